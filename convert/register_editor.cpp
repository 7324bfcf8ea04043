// The register editor: single keys scale, pick, copy, rotate, divide, multiply and load the
// work register until Esc.
#include "convert/convert.hpp"

#include "screen/help.hpp"
#include "screen/screen.hpp"

namespace {

const char* const key_lines[6] = {
    "E      = 1 x 10^3",
    "Alt E  = 1 x 10^-3",
    "P = Pick work reg  M = Move reg",
    "R = Rotate Regs    / = Divide",
    "L = Load Reg       * = Multiply",
    "esc    = exit",
};

// The load field ends on Esc as on Enter, unlike a page's field, whose Esc leaves the page.
constexpr std::string_view load_note[] = {
    "Here Esc loads the number too, as Enter does, and the",
    "editor goes on; an empty field loads 0.",
};

void draw_key_box() {
    draw_box(14, 4, text_colour, 6, 40, 3, 0);
    for (int i = 0; i < 6; ++i) print_at(15 + i, 6, box_colour, key_lines[i]);
}

void rotate_registers() {
    const double first = registers[1];
    for (int n = 1; n < 9; ++n) registers[n] = registers[n + 1];
    registers[9] = first;
}

// One key of the editor. E, Alt-E, / and * redraw only the work line, so the register box
// keeps showing the old value until the next m, r or l. Esc in the Pick menu cancels the key.
void act_on_key(int key) {
    double& w = registers[work_register];
    switch (key) {
    case 'E':
    case 'e': w = w * 1000.0; break;
    case 'p':
        if (const int n = pick_register(); n != 0) work_register = n;
        break;
    case 'm':
        if (const int n = pick_register(); n != 0) {
            registers[n] = w;
            show_registers();
        }
        break;
    case 'r':
        rotate_registers();
        show_registers();
        break;
    case '/':
        if (const int n = pick_register(); n != 0) {
            if (registers[n] == 0.0)
                show_message("Divide by Zero - Aborted.", box_colour, 0);
            else
                w = w / registers[n];
        }
        break;
    case '*':
        if (const int n = pick_register(); n != 0) w = w * registers[n];
        break;
    case 'l': {
        clear_box(15, 53, 15, 72);
        // Esc keeps what was typed too (0.0 for nothing), so the result is not looked at.
        const help_keys_scope field(help_keys::real_field, load_note);
        input_real(15, 53, box_colour, w);
        show_registers();
        break;
    }
    }
}

} // namespace

void edit_work_register() {
    const help_keys_scope keys(help_keys::register_editor);
    draw_key_box();
    move_cursor(15, 53);
    for (;;) {
        const int key = read_key();
        if (key == key_esc) break;
        const int was_register = work_register;
        const double was_value = registers[work_register];
        if (key == key_extended) {
            if (read_key() == key_alt_e) registers[work_register] *= 0.001;
        } else {
            act_on_key(key);
        }
        refresh_work_line();
        // A work register that changed is the editor's result.
        if (work_register != was_register || registers[work_register] != was_value)
            result_written(15, 50);
    }
    clear_work_area(text_colour);
    clear_box(23, 14, 23, 78);
}
