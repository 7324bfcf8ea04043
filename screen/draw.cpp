// Cells, boxes, the page frame, the status line and the library's fatal error.
#include "screen/ascii.hpp"
#include "screen/console.hpp"
#include "screen/cp437.hpp"
#include "screen/format.hpp"
#include "screen/internal.hpp"
#include "screen/overlay.hpp"
#include "screen/plot.hpp"
#include "screen/result_block.hpp"
#include "screen/screen.hpp"
#include "screen/semantics.hpp"

#include <stdexcept>
#include <string>

int text_colour = 7;
int select_colour = 112;
int box_colour = 15;
int spare_colour = 7;
int alert_colour = 143;
int notice_colour = 7;

namespace {

constexpr int status_row = 23, status_first_col = 13;

unsigned char attr_byte(int colour) { return static_cast<unsigned char>(colour & 255); }

struct line_style {
    unsigned char top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
    unsigned char row_left, row_line, row_right, col_top, col_line, col_bottom;
};

constexpr line_style styles[4] = {
    {201, 187, 200, 188, 205, 186, 204, 205, 185, 203, 186, 202},
    {218, 191, 192, 217, 196, 179, 195, 196, 180, 194, 179, 193},
    {214, 183, 211, 189, 196, 186, 199, 196, 182, 210, 186, 208},
    {213, 184, 212, 190, 205, 179, 198, 205, 181, 209, 179, 207},
};

const line_style& style_of(int style) { return styles[(style >= 1 && style <= 4) ? style - 1 : 0]; }

void put_at(int row, int col, int attribute, int count, int ch) {
    // A run that starts left of the screen loses the cells that fall off it, instead of starting
    // on the clamped column with its whole length and overshooting the box it belongs to.
    if (col < 0 && count > 1) {
        count += col;
        col = 0;
        if (count <= 0) return;
    }
    console_move(row, col);
    put_char_attr(attribute, count, ch);
}

void box_lines(int row, int col, int colour, int height, int width, const line_style& s) {
    const int bottom = row + height + 1, right = col + width + 1;
    put_at(row, col, colour, 1, s.top_left);
    for (int r = row + 1; r < bottom; ++r) put_at(r, col, colour, 1, s.vertical);
    put_at(bottom, col, colour, 1, s.bottom_left);
    put_at(bottom, col + 1, colour, width, s.horizontal);
    put_at(bottom, right, colour, 1, s.bottom_right);
    for (int r = bottom - 1; r > row; --r) put_at(r, right, colour, 1, s.vertical);
    put_at(row, col + 1, colour, width, s.horizontal);
    put_at(row, right, colour, 1, s.top_right);
}

} // namespace

std::string to_cells(std::string_view utf8) {
    bool ok = true;
    std::string cells = cp437_from_utf8(utf8, &ok);
    if (!ok && console_strict_text())
        throw std::logic_error("text outside code page 437: " + std::string(utf8));
    return cells;
}

std::string layout_cells(std::string_view utf8, int room) {
    std::string cells = to_cells(utf8);
    if (!console_ascii_only()) return cells;
    return room < 0 ? ascii_spelled(cells) : ascii_spelled(cells, room);
}

std::string layout_centred(std::string_view utf8, int room) {
    std::string cells = to_cells(utf8);
    if (!console_ascii_only()) return cells;
    std::string spelled = ascii_spelled_centred(cells);
    return static_cast<int>(spelled.size()) <= room ? spelled : ascii_spelled(cells, room);
}

namespace {

bool blank_cell(const console_cell& cell) {
    return (cell.ch == ' ' || cell.ch == 0 || cell.ch == 255) && !cell.wide;
}

// Whether `spelled`, a text of `own` cells as written in the source, fits at (row, col): what
// it writes past its own cells goes on blanks (or on what it wrote there itself the last time)
// no further than `last_col`, and a blank stays between it and what stands after it.
bool fits_at(std::string_view spelled, size_t own, int row, int col, int last_col) {
    if (spelled.size() <= own) return true;
    if (row < 0 || row >= console_rows || col < 0) return false;
    const int end = col + static_cast<int>(spelled.size());
    if (end - 1 > std::min(last_col, console_cols - 1)) return false;
    const console_cell* cells = console().cells[row];
    for (int c = col + static_cast<int>(own); c < end; ++c)
        if (!blank_cell(cells[c]) && cells[c].ch != static_cast<unsigned char>(spelled[c - col]))
            return false;
    return end >= console_cols || blank_cell(cells[end]);
}

} // namespace

std::string layout_cells_at(std::string_view utf8, int row, int col, int last_col) {
    std::string cells = to_cells(utf8);
    if (!console_ascii_only()) return cells;
    const size_t own = cells.size();
    // A prompt keeps to its own cells where its blanks allow: the field after it may stand at
    // a fixed column right after them.
    if (!cells.empty() && cells.back() == ':')
        if (auto s = ascii_fitted(cells, [own](std::string_view t) { return t.size() <= own; }))
            return *s;
    return ascii_spelled(
        cells, [&](std::string_view spelled) { return fits_at(spelled, own, row, col, last_col); });
}

void put_cells(int row, int col, int attribute, std::string_view cells) {
    for (size_t i = 0; i < cells.size(); ++i)
        put_at(row, col + static_cast<int>(i), attribute, 1, static_cast<unsigned char>(cells[i]));
}

void clear_status_line(int from, int to) { clear_box(23, from, 23, to); }

int wait_one_key(help_keys keys) {
    hide_cursor();
    const int key = read_any_key(keys);
    show_cursor();
    return key;
}

int read_any_key(help_keys keys) {
    const help_keys_scope scope(keys);
    for (;;) {
        const int key = read_key();
        if (key != key_extended || !console_take_mouse()) return key;
        const mouse_action action = console_last_mouse().action;
        if (action == mouse_action::left || action == mouse_action::right) return key_mouse;
    }
}

int read_any_key() { return read_any_key(help_keys::any_key); }

void move_cursor(int row, int col) { console_move(row, col); }
int cursor_row() { return console().row; }
int cursor_col() { return console().col; }
void hide_cursor() { console_set_cursor_visible(false); }
void show_cursor() { console_set_cursor_visible(true); }
void clear_screen() { console_clear(0, 0, console_rows - 1, console_cols - 1); }
int read_key() {
    // A result drawn since the last wait is made into its block (and logged) now, whole.
    result_before_wait();
    return console_read_key();
}

void cprintf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = format_text_v(fmt, args);
    va_end(args);
    console_write_text(layout_cells_at(text, console().row, console().col));
}

void put_char_attr(int attribute, int count, int character) {
    console_write(static_cast<unsigned char>(character), attr_byte(attribute), count);
}

void put_char_attr_page(int attribute, int count, int character, int /*page: always 0*/) {
    put_char_attr(attribute, count, character);
}

void read_char_attr(int /*page: always 0*/, unsigned char& character, unsigned char& attribute) {
    const console_cell cell = console_read();
    character = cell.ch;
    attribute = cell.attr;
}

void print_at(int row, int col, int colour, std::string_view text) {
    print_at_within(row, col, 79, colour, text);
}

void print_at_within(int row, int col, int last_col, int colour, std::string_view text) {
    // Every message of the program is written on the status line by print_at.
    if (row == status_row && col >= status_first_col) note_message(text);
    // What a page writes in the work area, for the block of its result (a window's text is not).
    if (row >= 3 && row <= 21 && !overlay_is_open()) block_text(row, col);
    console_set_text_colour(colour);
    const std::string cells = layout_cells_at(text, row, col, last_col);
    put_cells(row, col, colour, cells);
    console_move(row, col + static_cast<int>(cells.size()) + 1);
}

void clear_box(int top, int left, int bottom, int right, int /*colour: unused*/) {
    console_clear(top, left, bottom, right);
}

void clear_work_area(int /*colour: the cells take the current text colour*/) {
    clear_box(3, 1, 21, 78);
    // The result is off the screen, so F2 no longer draws it (a window drawn over the page
    // clears nothing of it).
    if (!overlay_is_open()) plot_forget();
}

void draw_box(int row, int col, int colour, int height, int width, int style, int /*page*/) {
    console_set_text_colour(colour);
    box_lines(row, col, colour, height, width, style_of(style));
}

void draw_frame(int row, int col, int colour, int height, int width, int style, int divider_row,
                int divider_col) {
    if (divider_row >= height || divider_col >= width) library_fatal(3);
    if (divider_row > 0 && divider_col > 0) library_fatal(4);
    console_set_text_colour(colour);
    const line_style& s = style_of(style);
    box_lines(row, col, colour, height, width, s);
    if (divider_row > 0) {
        put_at(row + divider_row, col, colour, 1, s.row_left);
        put_at(row + divider_row, col + 1, colour, width, s.row_line);
        put_at(row + divider_row, col + width + 1, colour, 1, s.row_right);
    }
    if (divider_col > 0) {
        put_at(row, col + divider_col, colour, 1, s.col_top);
        for (int r = row + 1; r <= row + height; ++r)
            put_at(r, col + divider_col, colour, 1, s.col_line);
        put_at(row + height + 1, col + divider_col, colour, 1, s.col_bottom);
    }
}

void show_message(std::string_view text, int colour, int park) {
    clear_status_line(14, 78);
    print_at(23, 14, colour, text);
    if (park == 1) console_move(24, 0);
}

void press_any_key(int colour) {
    clear_status_line(14, 77);
    print_at(23, 14, colour, "Press any key to continue.");
    wait_one_key(help_keys::any_key);
    clear_status_line(14, 78);
}

void label_box(int row, int col, int frame_colour, int text_colour_arg, std::string_view text) {
    // The box is as wide as the text as it is shown (spelled, on an ASCII console).
    const std::string cells = layout_cells(text, std::max(cp437_length(text), 74 - col));
    const int n = static_cast<int>(cells.size());
    clear_box(row, col, row + 2, col + n + 2);
    draw_box(row, col, frame_colour, 1, n + 3, 1, 0);
    console_set_text_colour(text_colour_arg);
    put_cells(row + 1, col + 2, text_colour_arg, cells);
    console_move(row + 1, col + 2 + n + 1);
    block_heading(row, col, text);
}

void title_screen(int frame_colour, int title_colour, std::string_view banner) {
    clear_screen();
    const int n = static_cast<int>(layout_cells(banner).size());
    const int start = (75 - (n + 37)) / 2 + 2;
    draw_frame(0, 0, frame_colour, 23, 78, 1, 2, 0);
    print_at(1, start, title_colour, banner);
    print_at(1, start + n, title_colour, maker_notice);
    draw_box(22, 0, frame_colour, 1, 78, 1, 0);
    put_at(22, 0, frame_colour, 1, 204);
    put_at(22, 79, frame_colour, 1, 185);
    print_at(23, 2, frame_colour, "MESSAGES >>");
    console_move(23, 14);
}

void library_fatal(int number) {
    clear_screen();
    print_at(0, 0, 15, "QUELTA04.LIB - Error #");
    cprintf("00%d", number);
    console_end(1, true);
}
