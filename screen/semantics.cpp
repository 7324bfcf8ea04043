#include "screen/semantics.hpp"

#include "screen/console.hpp"
#include "screen/cp437.hpp"
#include "screen/overlay.hpp"
#include "screen/result_block.hpp"

#include <algorithm>

namespace {

constexpr int status_row = 23, status_first_col = 13;

// What stands noted now. The menu and the field are what reads the keys; the window is drawn over
// them and, while it is open, is the screen.
described_menu menu;
described_field field;
described_window window;
bool window_from_cells = false;
std::string page;
int last_serial = 0;

// Where each field still on the screen ended, by the cell it starts on (-1: no field starts
// there): a later field on the same row takes its prompt from the cells after it.
signed char field_end[console_rows][console_cols];
bool field_ends_known = false;

void forget_field_ends(int top, int left, int bottom, int right) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) field_end[r][c] = -1;
}

// Results (a row, text empty) and messages (row -1), in the order they came since the screen was
// last shown; more than a screen holds are let go.
struct said_item {
    int row = -1, col = 0;
    std::string text;
};
constexpr int said_most = 32;
said_item pending[said_most];
int pending_count = 0;

void add_said(int row, int col, std::string text) {
    if (pending_count == said_most) return;
    pending[pending_count++] = {row, col, std::move(text)};
}

// Glyphs that draw rather than say: box lines, block shades, the pointers either side of a title,
// the scroll marks and the dots of a plot.
bool is_drawing(char32_t u) {
    return (u >= 0x2500 && u <= 0x259F) || (u >= 0x2800 && u <= 0x28FF) || u == 0x25BA ||
           u == 0x25C4 || u == 0x25B2 || u == 0x25BC;
}

bool draws_at(int row, int col) {
    const console_cell& cell = console().cells[row][col];
    return is_drawing(cell.wide ? cell.wide : cp437_glyph(cell.ch));
}

bool empty_at(int row, int col) {
    const console_cell& cell = console().cells[row][col];
    return draws_at(row, col) || (cell.wide == 0 && (cell.ch == ' ' || cell.ch == 0 || cell.ch == 255));
}

// The text of a result at (row, col): the row between the box lines either side of it.
std::string result_text(int row, int col) {
    if (row < 0 || row >= console_rows) return {};
    const screen_box line = line_between_lines(row, col);
    return screen_text(row, line.left, line.right);
}

void clamp_box(screen_box& b) {
    b.top = std::clamp(b.top, 0, console_rows - 1);
    b.bottom = std::clamp(b.bottom, 0, console_rows - 1);
    b.left = std::clamp(b.left, 0, console_cols - 1);
    b.right = std::clamp(b.right, 0, console_cols - 1);
}

// The prompt of a field at (row, col): the text before it on its row, from the end of the field
// before it there, or from the start of the status line, or from the row's start.
std::string prompt_of(int row, int col) {
    if (row < 0 || row >= console_rows) return {};
    int from = row == status_row ? status_first_col : 0;
    for (int c = 0; c < std::min(col, console_cols) && field_ends_known; ++c) {
        const int end = field_end[row][c];
        if (end >= 0 && end <= col) from = std::max(from, end);
    }
    return screen_text(row, from, col - 1);
}

} // namespace

namespace {

// The cells' text with what draws read as blanks: runs of blanks as one, or kept as they stand
// (`spaced`); no blank at either end.
std::string row_text(int row, int from, int to, bool spaced) {
    std::string out;
    if (row < 0 || row >= console_rows) return out;
    from = std::max(from, 0);
    to = std::min(to, console_cols - 1);
    int blanks = 0;
    for (int c = from; c <= to; ++c) {
        const console_cell& cell = console().cells[row][c];
        const char32_t u = cell.wide ? cell.wide : cp437_glyph(cell.ch);
        if (u == ' ' || u == 0xA0 || is_drawing(u)) {
            if (!out.empty()) ++blanks;
            continue;
        }
        if (blanks > 0) out.append(spaced ? static_cast<size_t>(blanks) : 1, ' ');
        blanks = 0;
        append_utf8(out, u);
    }
    return out;
}

} // namespace

std::string screen_text(int row, int from, int to) { return row_text(row, from, to, false); }

std::string screen_text_spaced(int row, int from, int to) { return row_text(row, from, to, true); }

bool screen_draws_at(int row, int col) {
    if (row < 0 || row >= console_rows || col < 0 || col >= console_cols) return true;
    return draws_at(row, col);
}

screen_box line_between_lines(int row, int col) {
    row = std::clamp(row, 0, console_rows - 1);
    col = std::clamp(col, 0, console_cols - 1);
    int from = col, to = col;
    while (from > 0 && !draws_at(row, from - 1)) --from;
    while (to < console_cols - 1 && !draws_at(row, to + 1)) ++to;
    return {row, from, row, to};
}

const std::string& noted_page() { return page; }

void note_menu_open(const described_menu& m) {
    menu = m;
    menu.serial = ++last_serial;
    clamp_box(menu.box);
}

void note_menu_selected(int selected) { menu.selected = selected; }

void note_menu_closed(std::string_view chosen, bool names_page) {
    menu = {};
    // Esc leaves the level that menu named.
    if (names_page) page = chosen;
}

void note_field_open(int row, int col, int width, bool integer) {
    field = {};
    field.serial = ++last_serial;
    field.integer = integer;
    field.row = row;
    field.col = col;
    field.width = width;
    field.prompt = prompt_of(row, col);
}

void note_field_closed(int end_col) {
    if (!field_ends_known) forget_field_ends(0, 0, console_rows - 1, console_cols - 1);
    field_ends_known = true;
    if (field.row >= 0 && field.row < console_rows && field.col >= 0 && field.col < console_cols) {
        field_end[field.row][field.col] = static_cast<signed char>(std::min(end_col, console_cols));
        block_field_taken(field.row, field.col, std::min(end_col, console_cols));
    }
    field = {};
}

void note_window_open(window_kind kind, std::string_view title, screen_box box,
                      std::vector<std::string> lines) {
    window.serial = ++last_serial;
    window.kind = kind;
    window.title = title;
    clamp_box(box);
    window.box = box;
    window_from_cells = lines.empty();
    window.lines = std::move(lines);
}

void note_window_closed() {
    window = {};
    window_from_cells = false;
}

void note_result(int row, int col) {
    block_result(row, col);
    // A line written in pieces (label, value, unit, a second value) is said once.
    for (int i = 0; i < pending_count; ++i)
        if (pending[i].row == row) return;
    add_said(row, col, {});
}

void note_message(std::string_view text) {
    // Blanks that line a text up on the screen are not heard.
    std::string said;
    bool blank = false;
    for (char ch : text) {
        if (ch == ' ') {
            blank = !said.empty();
            continue;
        }
        if (blank) said += ' ';
        blank = false;
        said += ch;
    }
    if (!said.empty()) add_said(-1, 0, std::move(said));
}

void note_cleared(int top, int left, int bottom, int right) {
    // A window's own clears are undone when it closes.
    if (!overlay_is_open()) block_cleared(top, left, bottom, right);
    if (field_ends_known) forget_field_ends(top, left, bottom, right);
}

screen_description describe_screen() {
    screen_description d;
    d.menu = menu;
    d.field = field;
    if (field.serial) {
        const console_state& s = console();
        d.field.text = screen_text(field.row, field.col, field.col + field.width - 1);
        d.field.caret = s.row == field.row ? std::clamp(s.col - field.col, 0, field.width) : 0;
    }
    d.window = window;
    if (window.serial && window_from_cells) {
        // The rows under the title; the bottom border says how to close the window.
        for (int r = window.box.top + 1; r <= window.box.bottom; ++r) {
            std::string line = screen_text(r, window.box.left, window.box.right);
            if (!line.empty()) d.window.lines.push_back(std::move(line));
        }
    }
    d.page = page;
    for (int i = 0; i < pending_count; ++i) {
        said_item& s = pending[i];
        std::string text = s.row >= 0 ? result_text(s.row, s.col) : std::move(s.text);
        if (text.empty()) continue;
        if (s.row >= 0) {
            // Its text alone, without the blanks around it.
            const screen_box line = line_between_lines(s.row, s.col);
            int from = line.left, to = line.right;
            while (from < to && empty_at(s.row, from)) ++from;
            while (to > from && empty_at(s.row, to)) --to;
            d.result = {s.row, from, s.row, to};
        }
        d.said.push_back(std::move(text));
    }
    forget_said();
    return d;
}

void forget_said() { pending_count = 0; }

void reset_semantics() {
    menu = {};
    field = {};
    window = {};
    window_from_cells = false;
    page.clear();
    field_ends_known = false;
    forget_said();
    reset_result_block();
}
