// The two field editors: a 13-cell real field and a short integer field. Each edits a row of
// cells in place, refuses what cannot belong to its kind of number, and converts its text on
// Enter or Esc.
#include "screen/help.hpp"
#include "screen/internal.hpp"
#include "screen/screen.hpp"
#include "screen/semantics.hpp"

#include <cstdlib>
#include <string>

namespace {

bool is_exponent(char ch) { return ch == 'E' || ch == 'e'; }

struct field {
    int row, col, colour, width;
    std::string text; // one character per cell
    int p = 0;        // the cursor cell
    bool on_text = false;

    void show(int cell, char ch) {
        text[static_cast<size_t>(cell)] = ch;
        move_cursor(row, col + cell);
        put_char_attr(colour, 1, static_cast<unsigned char>(ch));
    }
    void erase() { show(p, ' '); }
    void accept(char ch) {
        show(p, ch);
        if (p < width - 1) {
            ++p;
            on_text = false;
        }
    }
    // The text converted on Enter (with the cell under the cursor when the user left a
    // character there or typed into the last cell) or on Esc (only the cells before the cursor).
    std::string chosen(bool enter) const {
        const bool with_cursor_cell = enter && (on_text || p == width - 1);
        return text.substr(0, static_cast<size_t>(p + (with_cursor_cell ? 1 : 0)));
    }
};

// The counts the real editor's refusals depend on, taken from what the field holds, so they are
// right whichever key changed it.
struct real_counts {
    int points = 0, exponents = 0, exponent_minus = 0;
};

real_counts count(const std::string& text) {
    real_counts n;
    for (char ch : text) {
        if (ch == '.') ++n.points;
        if (is_exponent(ch)) ++n.exponents;
        if (ch == '-' && n.exponents > 0) ++n.exponent_minus;
    }
    return n;
}

bool accepts_real(const field& f, char ch) {
    if (ch >= '0' && ch <= '9') return true;
    const real_counts n = count(f.text);
    if (ch == '.') return n.points == 0;
    if (is_exponent(ch)) return n.exponents == 0;
    if (ch == '-') return f.p == 0 || (n.exponents > 0 && n.exponent_minus == 0);
    return false;
}

bool accepts_integer(const field& f, char ch) {
    if (ch >= '0' && ch <= '9') return true;
    return ch == '-' && f.p == 0 && f.width > 1;
}

// What the status line shows while a character typed into a full real field has replaced its
// last one, so that a number longer than the field is not taken for another one unawares.
constexpr std::string_view field_full_notice = "Field full (13 characters) - use E: 9.109E-31";
constexpr int status_row = 23, status_first_col = 13, status_last_col = 78;

// The status line under the notice, put back at the next key.
class status_under_notice {
public:
    void show() {
        if (!shown_) {
            for (int c = status_first_col; c <= status_last_col; ++c) {
                move_cursor(status_row, c);
                read_char_attr(0, cells_[c - status_first_col], attrs_[c - status_first_col]);
            }
        }
        shown_ = true;
        clear_status_line(status_first_col, status_last_col);
        print_at(status_row, status_first_col + 1, box_colour, field_full_notice);
    }
    void take_away() {
        if (!shown_) return;
        shown_ = false;
        for (int c = status_first_col; c <= status_last_col; ++c) {
            move_cursor(status_row, c);
            put_char_attr(attrs_[c - status_first_col], 1, cells_[c - status_first_col]);
        }
    }

private:
    bool shown_ = false;
    unsigned char cells_[status_last_col - status_first_col + 1] = {};
    unsigned char attrs_[status_last_col - status_first_col + 1] = {};
};

// Runs the editor until Enter or Esc; returns 1 for Esc, 0 for Enter. A mouse event (0 and a
// second code past every key's) is no key of the field's and changes nothing. In a real field a
// character that replaces the last one shows field_full_notice until the next key.
int edit(field& f, bool (*accepts)(const field&, char), help_keys keys) {
    const help_keys_scope help(keys);
    const bool real = accepts == accepts_real;
    status_under_notice notice;
    for (;;) {
        move_cursor(f.row, f.col + f.p);
        const int key = read_key();
        notice.take_away();
        if (key == key_extended) {
            const int code = read_key();
            if (code == key_left) {
                f.erase();
                if (f.p > 0) {
                    --f.p;
                    f.on_text = true;
                }
            } else if (code == key_right && f.p < f.width - 1) {
                // The cell moved onto is blank: a character left under the cursor by a move
                // back is erased here, so the text taken ends before the cursor, as it would
                // had the user typed the same text straight.
                f.erase();
                ++f.p;
                f.on_text = false;
            }
            continue;
        }
        if (key == key_enter) return 0;
        if (key == key_esc) return 1;
        if (key == key_backspace) {
            f.erase();
            if (f.p > 0) {
                --f.p;
                f.on_text = true;
            }
            continue;
        }
        if (key > 0 && key < 128 && accepts(f, static_cast<char>(key))) {
            const bool replaces_last =
                f.p == f.width - 1 && f.text[static_cast<size_t>(f.p)] != ' ';
            f.accept(static_cast<char>(key));
            if (real && replaces_last) notice.show();
        }
    }
}

} // namespace

double convert_real(const std::string& text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0.0;
    const size_t start = i;
    const auto digits = [&] {
        size_t n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++n;
        return n;
    };
    if (text[i] == '-') ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return 0.0;
    size_t end = i;
    if (i < text.size() && is_exponent(text[i])) {
        ++i;
        if (i < text.size() && text[i] == '-') ++i;
        if (digits() > 0) end = i;
    }
    return std::strtod(text.substr(start, end - start).c_str(), nullptr);
}

short convert_integer(const std::string& text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    unsigned value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = (value * 10 + static_cast<unsigned>(text[i] - '0')) & 0xFFFF;
    if (negative) value = (0x10000 - value) & 0xFFFF;
    return static_cast<short>(value);
}

namespace {

// Leaves the cursor just after the text taken, where a unit printed next belongs: past the cell
// under the cursor when that cell counted.
void park_after(const field& f, const std::string& text) {
    move_cursor(f.row, f.col + static_cast<int>(text.size()));
}

} // namespace

int input_real(int row, int col, int colour, double& value) {
    field f{row, col, colour, 13, std::string(13, ' ')};
    note_field_open(row, col, f.width, false);
    const int result = edit(f, accepts_real, help_keys::real_field);
    const std::string text = f.chosen(result == 0);
    note_field_closed(col + static_cast<int>(text.size()));
    value = convert_real(text);
    park_after(f, text);
    return result;
}

int input_integer(int row, int col, int colour, int digits, short& value) {
    const int width = digits > 6 ? 6 : (digits < 1 ? 1 : digits);
    field f{row, col, colour, width, std::string(static_cast<size_t>(width), ' ')};
    note_field_open(row, col, width, true);
    const int result = edit(f, accepts_integer, help_keys::integer_field);
    const std::string text = f.chosen(result == 0);
    note_field_closed(col + static_cast<int>(text.size()));
    value = convert_integer(text);
    park_after(f, text);
    if (value < 0 && (text.empty() || text[0] != '-')) return -1;
    return result;
}
