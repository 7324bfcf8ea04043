// The help window (F1 or ?) and what it shows: the keys of what reads the key now and of the screen
// around it, the page's own text and, after a result, the working.
#include "screen/help.hpp"

#include "screen/console.hpp"
#include "screen/internal.hpp"
#include "screen/overlay.hpp"
#include "screen/plot.hpp"
#include "screen/result_block.hpp"
#include "screen/screen.hpp"
#include "screen/semantics.hpp"

#include <algorithm>
#include <optional>

namespace {

const help_entry* current_entry = nullptr;
std::vector<double> current_values;
std::string current_title;

// What reads the key now (a menu, a field, a wait) and the screen around it (the register editor,
// the colour set-up, a sheet) are kept apart, so the one does not hide the other.
struct keys_slot {
    help_keys keys = help_keys::none;
    std::span<const std::string_view> note;
};
keys_slot reading, screen;

bool is_screen_kind(help_keys keys) {
    return keys == help_keys::register_editor || keys == help_keys::colour_setup ||
           keys == help_keys::sheet;
}

keys_slot& slot_of(help_keys keys) { return is_screen_kind(keys) ? screen : reading; }

void add_keys(std::vector<help_line>& lines, const keys_slot& slot) {
    const help_keys_text* text = help_keys_table(slot.keys);
    if (!text) return;
    if (!lines.empty()) lines.push_back({});
    lines.push_back({std::string(text->heading), true});
    for (std::string_view line : text->lines) lines.push_back({std::string(line)});
    if (console_mouse_reports())
        for (std::string_view line : text->mouse) lines.push_back({std::string(line)});
    if (slot.note.empty()) {
        if (!text->empty_field.empty()) lines.push_back({std::string(text->empty_field)});
    } else {
        for (std::string_view line : slot.note) lines.push_back({std::string(line)});
    }
}

} // namespace

help_page_scope::help_page_scope(const help_entry& entry)
    : outer(current_entry), outer_values(std::move(current_values)),
      outer_title(std::move(current_title)) {
    current_entry = &entry;
    current_values.clear();
    result_forgotten();
    // The item that opened the page names it, whatever menus the page runs of its own.
    current_title = noted_page();
}

help_page_scope::~help_page_scope() {
    current_entry = outer;
    current_values = std::move(outer_values);
    current_title = std::move(outer_title);
    result_forgotten();
}

const std::string& help_page_title() { return current_title; }

help_keys_scope::help_keys_scope(help_keys keys, std::span<const std::string_view> note)
    : kind(keys), outer(slot_of(keys).keys), outer_note(slot_of(keys).note) {
    keys_slot& slot = slot_of(keys);
    if (!(note.empty() && keys == slot.keys)) slot.note = note;
    slot.keys = keys;
}

help_keys_scope::~help_keys_scope() {
    keys_slot& slot = slot_of(kind);
    slot.keys = outer;
    slot.note = outer_note;
}

void help_record(std::initializer_list<double> values) {
    current_values.assign(values);
    result_recorded();
}

void help_record(std::span<const double> values) {
    current_values.assign(values.begin(), values.end());
    result_recorded();
}

void help_forget() {
    current_values.clear();
    result_forgotten();
}

std::vector<help_line> help_window_lines() {
    std::vector<help_line> lines;
    add_keys(lines, reading);
    add_keys(lines, screen);
    if (current_entry && !current_entry->text.empty()) {
        if (!lines.empty()) lines.push_back({});
        lines.push_back({"This page", true});
        for (std::string_view line : current_entry->text) lines.push_back({std::string(line)});
    }
    std::vector<std::string> working = help_working();
    if (!working.empty()) {
        if (!lines.empty()) lines.push_back({});
        lines.push_back({std::string(help_working_heading), true});
        for (std::string& line : working) lines.push_back({std::move(line)});
        if (result_block_ready()) {
            lines.push_back({});
            lines.push_back({"F3         copy the result and this working to the clipboard"});
        }
    }
    // The plot is there only once the page has a result to draw.
    if (plot_recorded()) {
        if (!lines.empty()) lines.push_back({});
        lines.push_back({"F2         draw this result; F2 or Esc closes the plot"});
    }
    return lines;
}

std::vector<std::string> help_working() {
    std::vector<std::string> working;
    if (current_entry && current_entry->working && !current_values.empty())
        current_entry->working(current_values, working);
    return working;
}

std::vector<std::string> help_lines() {
    std::vector<std::string> lines;
    for (help_line& line : help_window_lines()) lines.push_back(std::move(line.text));
    return lines;
}

void reset_help_state() {
    current_entry = nullptr;
    current_values.clear();
    current_title.clear();
    reading = {};
    screen = {};
}

// ---- The window -------------------------------------------------------------------------------

namespace {

// A double box in columns 8 to 71, as tall as its text up to 19 rows and centred on the screen:
// the text area inside it has one blank column on each side.
constexpr int window_left = 8, window_width = help_text_width + 2;
constexpr int text_col = window_left + 2;

constexpr int key_f3 = key_f(3);
constexpr int wheel_lines = 3;

// How each key moves the text, in lines; a step of a whole text goes to its first or last line.
constexpr int whole = 1 << 20;
constexpr struct {
    int code;
    int step;
} scroll_keys[] = {
    {key_up, -1},
    {key_down, 1},
    {key_page_up, -help_text_rows},
    {key_page_down, help_text_rows},
    {key_home, -whole},
    {key_end, whole},
};

struct window_line {
    std::string cells;
    bool heading;
};

// The lines as cells, each longer one broken at its last blank that fits (or at the width, for
// a word longer than the line); a broken line goes on under its own indentation.
std::vector<window_line> wrapped(const std::vector<help_line>& lines) {
    std::vector<window_line> out;
    for (const help_line& line : lines) {
        std::string rest = layout_cells(line.text);
        const size_t indent = std::min(rest.find_first_not_of(' '), rest.size());
        const size_t width = static_cast<size_t>(help_text_width);
        while (rest.size() > width) {
            size_t cut = rest.rfind(' ', width);
            if (cut == std::string::npos || cut <= indent) cut = width;
            out.push_back({rest.substr(0, cut), line.heading});
            const size_t next = rest.find_first_not_of(' ', cut);
            rest = std::string(indent, ' ') + (next == std::string::npos ? "" : rest.substr(next));
            if (rest.size() <= indent) rest.clear();
        }
        out.push_back({rest, line.heading});
    }
    return out;
}

// A text between ► and ◄, centred on a border row, as a menu's title stands.
void border_label(int row, std::string_view text) {
    const std::string cells = "\x10" + layout_centred(text, window_width - 2) + "\x11";
    const int at = window_left + 1 + (window_width - static_cast<int>(cells.size())) / 2;
    put_cells(row, at, box_colour, cells);
}

void draw_window(const std::vector<window_line>& lines, int top) {
    const int count = static_cast<int>(lines.size());
    const int rows = std::clamp(count, 1, help_text_rows);
    const int window_top = (console_rows - (rows + 2)) / 2, text_row = window_top + 1;
    for (int r = text_row; r < text_row + rows; ++r) {
        move_cursor(r, window_left + 1);
        put_char_attr(text_colour, window_width, ' ');
    }
    draw_box(window_top, window_left, box_colour, rows, window_width, 1, 0);
    border_label(window_top, "Help");
    for (int i = 0; i < rows && top + i < count; ++i) {
        const window_line& line = lines[static_cast<size_t>(top + i)];
        put_cells(text_row + i, text_col, line.heading ? box_colour : text_colour, line.cells);
    }
    const bool scrolls = count > rows;
    if (top > 0) put_cells(text_row, text_col + help_text_width, box_colour, "\x1e");
    if (top + rows < count)
        put_cells(text_row + rows - 1, text_col + help_text_width, box_colour, "\x1f");
    border_label(text_row + rows,
                 scrolls ? "↑ ↓ PgUp PgDn: more   F1, ? or Esc: close" : "F1, ? or Esc: close");
}

} // namespace

void help_open() { help_show(help_window_lines()); }

void help_add_keys(std::vector<help_line>& lines, help_keys keys) { add_keys(lines, {keys, {}}); }

void help_show(const std::vector<help_line>& shown) {
    std::vector<help_line> text = shown;
    if (text.empty()) text.push_back({"No help for this screen."});
    const std::vector<window_line> lines = wrapped(text);
    const int last_top = std::max(0, static_cast<int>(lines.size()) - help_text_rows);
    int top = 0;
    const int rows = std::clamp(static_cast<int>(lines.size()), 1, help_text_rows);
    const int window_top = (console_rows - (rows + 2)) / 2;
    note_window_open(
        window_kind::help, "Help",
        {window_top, window_left, window_top + rows + 1, window_left + window_width + 1});
    hide_cursor();
    std::optional<console_state> copy_said;
    for (;;) {
        draw_window(lines, top);
        const int key = console_read_key();
        // A copy's word on the status line, under the window, stays until the next key.
        if (copy_said) {
            console_restore(*copy_said);
            copy_said.reset();
        }
        if (key == key_esc || key == key_help) return;
        if (key != key_extended) continue;
        const int code = console_read_key();
        if (code == key_f1) return;
        if (code == key_f3 && result_block_ready()) {
            copy_said = console();
            status_notice(copy_result_block(), box_colour);
            continue;
        }
        int step = 0;
        for (const auto& k : scroll_keys)
            if (k.code == code) step = k.step;
        if (code == key_mouse) {
            const console_mouse m = console_last_mouse();
            if (m.action == mouse_action::right) return;
            if (m.action == mouse_action::wheel_up) step = -wheel_lines;
            if (m.action == mouse_action::wheel_down) step = wheel_lines;
        }
        top = std::clamp(top + step, 0, last_top);
    }
}
