// The register boxes, the Pick menu, and the two steps every conversion shares: reading its
// input (where a zero entry takes a register's value) and offering to keep its result.
#include "convert/convert.hpp"

#include "screen/help.hpp"
#include "screen/screen.hpp"

namespace {

const char* const register_items[9] = {"Reg 1 ", "Reg 2 ", "Reg 3 ", "Reg 4 ", "Reg 5 ",
                                       "Reg 6 ", "Reg 7 ", "Reg 8 ", "Reg 9 "};

constexpr int field_width = 13;

void print_work_line() {
    move_cursor(15, 50);
    cprintf("%d: %le", work_register, registers[work_register]);
}

void clear_status_line() { clear_box(23, 14, 23, 78); }

constexpr std::string_view zero_takes_a_register[] = {
    "Empty or 0 here opens the Pick menu: the register",
    "chosen gives the value (Esc there gives up).",
};
constexpr std::string_view store_note[] = {
    "A register number 1 to 9 keeps the result there;",
    "Enter alone, 0 or another number keeps nothing.",
};

} // namespace

void show_registers() {
    draw_box(3, 48, text_colour, 9, 24, 4, 0);
    print_at(3, 55, text_colour, "> REGISTERS <");
    for (int n = 1; n <= 9; ++n) {
        // The editor redraws this box over itself: a shorter value must not leave the tail of
        // a longer one behind.
        clear_box(n + 3, 50, n + 3, 72);
        move_cursor(n + 3, 50);
        cprintf("#%d = %4.2e", n, registers[n]);
    }
}

void show_work_register() {
    draw_box(14, 48, text_colour, 1, 24, 3, 0);
    print_at(14, 52, text_colour, "> Work Register <");
    print_work_line();
}

void refresh_work_line() {
    clear_box(15, 50, 15, 72);
    print_work_line();
}

int pick_register() {
    return menu_select(4, 37, text_colour, select_colour, box_colour, 9, 1, register_items, 0, 1,
                       "Pick", 0, 1);
}

int read_value_or_register(int row, int col, double& value) {
    const help_keys_scope keys(help_keys::real_field, zero_takes_a_register);
    if (input_real(row, col, box_colour, value) == 1) {
        clear_work_area(text_colour);
        return -1;
    }
    if (value != 0.0) return 0;
    const int n = pick_register();
    // Esc in the Pick menu gives up the conversion as Esc in the field would.
    if (n == 0) {
        clear_work_area(text_colour);
        return -1;
    }
    value = registers[n];
    // Blank the whole field first: a long zero entry ("0.0000000000") would otherwise leave
    // digits after the shorter register value.
    move_cursor(row, col);
    put_char_attr(box_colour, field_width, ' ');
    cprintf("%4.2e", value);
    return 0;
}

void offer_to_store(double value) {
    clear_status_line();
    print_at(23, 14, text_colour, "Register Number to save - 'enter' to not save :");
    short n = 0;
    {
        const help_keys_scope keys(help_keys::integer_field, store_note);
        input_integer(23, 61, text_colour, 2, n);
    }
    if (n >= 1 && n <= 9) {
        registers[n] = value;
        clear_status_line();
        move_cursor(23, 14);
        cprintf("Number stored in register #%d.", n);
    }
    clear_status_line();
    clear_work_area(text_colour);
}
