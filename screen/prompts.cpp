// The rule for printing a result and the prompts shared by every calculator on the status line.
#include "screen/console.hpp"
#include "screen/format.hpp"
#include "screen/internal.hpp"
#include "screen/result_block.hpp"
#include "screen/screen.hpp"
#include "screen/semantics.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The cells of "(y)" in the prompt: a click there answers y.
constexpr int prompt_row = 23, y_first_col = 20, y_last_col = 22;
constexpr int key_f3 = key_f(3);

bool clicked_y() {
    const console_mouse m = console_last_mouse();
    return m.action == mouse_action::left && m.row == prompt_row && m.col >= y_first_col &&
           m.col <= y_last_col;
}

} // namespace

int ask_another(int colour) {
    // The result is up (its block goes to the log), and F3 copies it while the prompt waits.
    result_shown();
    clear_status_line(13, 78);
    print_at(23, 14, colour, "Press (y) to do another calc (n) to return to previous menu.");
    int key = wait_one_key(help_keys::another_prompt);
    // F3 answers nothing: what became of the copy stays on the status line until the next key.
    while (key == key_extended && console_take_code(key_f3)) {
        const int row = cursor_row(), col = cursor_col();
        clear_status_line(13, 78);
        print_at(23, 14, colour, copy_result_block());
        move_cursor(row, col);
        key = wait_one_key(help_keys::another_prompt);
    }
    clear_status_line(13, 78);
    if (key == key_mouse) return clicked_y();
    return key == 'y' || key == 'Y';
}

void status_notice(std::string_view text, int colour) {
    clear_status_line(13, 78);
    print_at(23, 14, colour, text);
}

void status_wait(std::string_view text) {
    clear_status_line(13, 78);
    print_at(23, 14, box_colour, text);
    wait_one_key();
    clear_status_line(13, 78);
}

void warn_one_unknown() {
    clear_status_line(13, 27);
    print_at(23, 14, text_colour, "You can only solve for one variable - press enter key.");
    wait_one_key();
    clear_status_line(13, 78);
}

void warn_faster_than_light() {
    constexpr std::string_view first = "Your faster than the speed of light !";
    constexpr std::string_view second = "Mathematically I'm in the imaginary region.";
    print_at(14, 10, box_colour, first);
    print_at(15, 10, box_colour, second);
    note_message(std::string(first) + " " + std::string(second));
}

namespace {

// The forms a value may take, widest first: its own (fixed point, or print_real's magnitude
// rule: "0.0", "%4.2e" outside 1 <= |x| < 9999, else "%4.2lf"), then e-forms with fewer and
// fewer decimals.
constexpr int form_count = 4;

std::string value_form(const result_piece& p, int form) {
    switch (form) {
    case 0:
        if (p.decimals == conversion_form)
            return format_text(std::string(p.conversion).c_str(), p.value);
        if (p.decimals != real_form) return format_text("%.*lf", p.decimals, p.value);
        if (p.value == 0.0) return "0.0";
        if ((p.value < 1.0 && p.value > -1.0) || p.value >= 9999.0 || p.value <= -9999.0)
            return format_text("%4.2e", p.value);
        return format_text("%4.2lf", p.value);
    case 1: return format_text("%4.2e", p.value);
    case 2: return format_text("%.1e", p.value);
    default: return format_text("%.0e", p.value);
    }
}

} // namespace

void print_result(std::span<const result_piece> pieces, int last_col) {
    struct shown {
        std::string text, value; // code page 437 cells
        int form = 0;
    };
    std::vector<shown> line(pieces.size());
    int width = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        line[k].text = layout_cells(pieces[k].text);
        if (pieces[k].decimals != no_value) line[k].value = to_cells(value_form(pieces[k], 0));
        width += static_cast<int>(line[k].text.size() + line[k].value.size());
    }
    const int room = std::max(0, std::min(last_col, console_cols - 2) - cursor_col() + 1);
    // Too wide: the widest value that has a narrower form takes it, until the line fits.
    while (width > room) {
        size_t pick = pieces.size();
        int pick_form = 0;
        std::string pick_text;
        for (size_t k = 0; k < pieces.size(); ++k) {
            if (pieces[k].decimals == no_value) continue;
            if (pick < pieces.size() && line[k].value.size() <= line[pick].value.size()) continue;
            for (int form = line[k].form + 1; form < form_count; ++form) {
                std::string text = to_cells(value_form(pieces[k], form));
                if (text.size() < line[k].value.size()) {
                    pick = k;
                    pick_form = form;
                    pick_text = std::move(text);
                    break;
                }
            }
        }
        if (pick == pieces.size()) break;
        width -= static_cast<int>(line[pick].value.size() - pick_text.size());
        line[pick].value = std::move(pick_text);
        line[pick].form = pick_form;
    }
    std::string cells;
    for (const shown& s : line) cells += s.text + s.value;
    // The whole row is said once the page waits, with the label before the value and the unit
    // a page may print after it.
    note_result(cursor_row(), cursor_col());
    // Even the narrowest forms do not fit: the line stops at its last column.
    if (static_cast<int>(cells.size()) > room) cells.resize(static_cast<size_t>(room));
    console_write_text(cells);
}

void print_result(std::initializer_list<result_piece> pieces, int last_col) {
    print_result(std::span<const result_piece>(pieces.begin(), pieces.size()), last_col);
}

void result_written(int row, int col) { note_result(row, col); }

namespace {

// A format's text with "%%" read as '%'.
std::string literal_text(std::string_view text) {
    std::string out;
    for (size_t k = 0; k < text.size(); ++k) {
        out += text[k];
        if (text[k] == '%' && k + 1 < text.size() && text[k + 1] == '%') ++k;
    }
    return out;
}

} // namespace

void print_format(std::string_view format, double value, int last_col) {
    // The conversion: from its '%' (not one of "%%") to its type letter.
    size_t start = 0;
    while ((start = format.find('%', start)) != std::string_view::npos &&
           start + 1 < format.size() && format[start + 1] == '%')
        start += 2;
    const size_t end = start == std::string_view::npos ? std::string_view::npos
                                                       : format.find_first_of("fFeEgG", start + 1);
    if (end == std::string_view::npos) {
        print_result({{literal_text(format)}}, last_col);
        return;
    }
    const std::string before = literal_text(format.substr(0, start));
    const std::string after = literal_text(format.substr(end + 1));
    print_result({{before, value, conversion_form, format.substr(start, end + 1 - start)}, {after}},
                 last_col);
}

void print_real(double x, int last_col) { print_result({{{}, x, real_form}}, last_col); }

std::string real_text(double x) { return value_form({{}, x, real_form}, 0); }

void print_value(std::optional<double> value, std::string_view unit) {
    if (!value)
        print_result({{"Undefined"}});
    else
        print_result({{{}, *value, real_form}, {unit}});
}
