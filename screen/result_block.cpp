#include "screen/result_block.hpp"

#include "screen/console.hpp"
#include "screen/cp437.hpp"
#include "screen/help.hpp"
#include "screen/result_log.hpp"
#include "screen/screen.hpp"
#include "screen/semantics.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A field still on the screen and the text it took (UTF-8, as its cells showed it then).
struct taken_field {
    int row = 0, col = 0, end_col = 0;
    std::string typed;
};
// A result line or a heading still on the screen.
struct noted_place {
    int row = 0, col = 0;
};
struct noted_heading {
    int row = 0, col = 0;
    std::string text;
};

std::vector<taken_field> fields;
std::vector<noted_place> results;
// Text a page wrote in the work area: below its first field or result, a message in place of a
// result ("Radius is <= zero - Acceleration is zero.") or the rest of one.
std::vector<noted_place> texts;
std::vector<noted_heading> headings;

bool inside(int row, int col, int top, int left, int bottom, int right) {
    return row >= top && row <= bottom && col >= left && col <= right;
}

std::time_t (*clock_source)() = nullptr;

// A result recorded whose block is not made yet; the block of the result on the screen now.
bool pending = false;
bool ready = false;
std::string shown_block;

// One cell as UTF-8, a blank for what draws.
std::string glyph_at(int row, int col) {
    if (screen_draws_at(row, col)) return " ";
    const console_cell& cell = console().cells[row][col];
    std::string out;
    append_utf8(out, cell.wide ? cell.wide : cp437_glyph(cell.ch));
    if (out == "\u00a0") out = " ";
    return out;
}

bool blank_at(int row, int col) { return glyph_at(row, col) == " "; }

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A row that holds fields: its cells as they stand, with a blank between a prompt and the value
// typed right after it, the 0 an empty field counts as, and after each value what it was when
// the page did not show what was typed: a default it put in, or an empty field.
std::string field_line(int row, const std::vector<const taken_field*>& on_row) {
    const screen_box line = line_between_lines(row, on_row.front()->col);
    const int width = line.right - line.left + 1;
    std::vector<std::string> before(static_cast<size_t>(width)), after(before.size());
    auto at = [&](int col) -> size_t { return static_cast<size_t>(col - line.left); };
    for (size_t k = 0; k < on_row.size(); ++k) {
        const taken_field& f = *on_row[k];
        if (f.col < line.left || f.col > line.right) continue;
        const int next =
            k + 1 < on_row.size() ? std::min(on_row[k + 1]->col, line.right + 1) : line.right + 1;
        const int typed_end = std::max(f.col, std::min(f.end_col, next)) - 1;
        const std::string now = screen_text_spaced(row, f.col, typed_end);
        const bool empty = f.typed.empty() && blank_at(row, f.col);
        const bool replaced = !empty && (f.typed.empty() || now != f.typed);
        if (f.col > line.left && !blank_at(row, f.col - 1)) before[at(f.col)] += " ";
        if (empty) before[at(f.col)] += "0";
        if (!empty && !replaced) continue;
        // The value's text and the unit after it run to the first two blanks (the unit after an
        // empty field begins on its first cell, with a blank).
        int last = -1;
        for (int c = f.col; c < next; ++c) {
            if (!blank_at(row, c)) {
                last = c;
                continue;
            }
            if (last < 0 && c > f.col) break;
            if (last >= 0 && (c + 1 >= next || blank_at(row, c + 1))) break;
        }
        // A page's word in place of a value ("Solve for lens") is no default.
        const std::string put = glyph_at(row, f.col);
        if (!empty && std::string_view("0123456789-+.").find(put[0]) == std::string_view::npos)
            continue;
        const char* mark = empty ? " (empty)" : " (default)";
        if (last < 0)
            before[at(f.col)] += mark;
        else
            after[at(last)] += mark;
    }
    std::string out;
    for (int c = line.left; c <= line.right; ++c)
        out += before[at(c)] + glyph_at(row, c) + after[at(c)];
    return trimmed(out);
}

} // namespace

void block_field_taken(int row, int col, int end_col) {
    std::erase_if(fields, [&](const taken_field& f) { return f.row == row && f.col == col; });
    fields.push_back({row, col, end_col, screen_text_spaced(row, col, end_col - 1)});
}

void block_result(int row, int col) {
    for (const noted_place& p : results)
        if (p.row == row) return;
    results.push_back({row, col});
}

void block_text(int row, int col) {
    for (const noted_place& p : texts)
        if (p.row == row && p.col == col) return;
    texts.push_back({row, col});
}

void block_heading(int row, int col, std::string_view text) {
    std::erase_if(headings, [&](const noted_heading& h) { return h.row == row && h.col == col; });
    headings.push_back({row, col, std::string(text)});
}

void block_cleared(int top, int left, int bottom, int right) {
    std::erase_if(fields, [&](const taken_field& f) {
        return inside(f.row, f.col, top, left, bottom, right);
    });
    for (std::vector<noted_place>* places : {&results, &texts})
        std::erase_if(*places, [&](const noted_place& p) {
            return inside(p.row, p.col, top, left, bottom, right);
        });
    // A heading's text stands inside its box.
    std::erase_if(headings, [&](const noted_heading& h) {
        return inside(h.row + 1, h.col + 2, top, left, bottom, right);
    });
}

void reset_result_block() {
    fields.clear();
    results.clear();
    texts.clear();
    headings.clear();
    result_forgotten();
}

std::string result_block_text(std::time_t when) {
    std::string out;
    std::tm local{};
    char stamp[64];
    if (localtime_r(&when, &local) &&
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S %z", &local))
        out += std::string(stamp) + "\n";

    std::string title = help_page_title();
    if (!headings.empty()) title += (title.empty() ? "" : ": ") + headings.back().text;
    if (!title.empty()) out += title + "\n";

    // Each row once, top to bottom, as the page shows them.
    std::vector<int> rows;
    for (const taken_field& f : fields) rows.push_back(f.row);
    for (const noted_place& p : results) rows.push_back(p.row);
    const int first = rows.empty() ? console_rows : *std::min_element(rows.begin(), rows.end());
    for (const noted_place& p : texts)
        if (p.row >= first) rows.push_back(p.row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        std::vector<const taken_field*> on_row;
        for (const taken_field& f : fields)
            if (f.row == row) on_row.push_back(&f);
        std::sort(on_row.begin(), on_row.end(),
                  [](const taken_field* a, const taken_field* b) { return a->col < b->col; });
        std::string line;
        if (!on_row.empty()) {
            line = field_line(row, on_row);
        } else {
            int col = 0;
            for (const std::vector<noted_place>* places : {&texts, &results})
                for (const noted_place& p : *places)
                    if (p.row == row) col = p.col;
            const screen_box span = line_between_lines(row, col);
            line = screen_text_spaced(row, span.left, span.right);
        }
        if (!line.empty()) out += "  " + line + "\n";
    }

    const std::vector<std::string> working = help_working();
    if (!working.empty()) {
        out += std::string(help_working_heading) + ":\n";
        for (const std::string& line : working) out += "  " + line + "\n";
    }
    return out;
}

void set_result_clock(std::time_t (*clock)()) { clock_source = clock; }

namespace {

// The block of the screen as it stands, kept for F3 and appended to the log.
void take_block() {
    pending = false;
    shown_block = result_block_text(clock_source ? clock_source() : std::time(nullptr));
    ready = true;
    if (!result_log_active()) return;
    if (const int error = result_log_append(shown_block)) {
        // Said at once, so that nobody counts on a log that lacks this result; then the screen
        // is as the page left it, its prompt included.
        std::string why = "Not written to the log: " + std::string(std::strerror(error));
        if (why.size() > 63) why.resize(63);
        const console_state saved = console();
        status_wait(why + ".");
        console_restore(saved);
    }
}

} // namespace

void result_recorded() {
    pending = true;
    ready = false;
    shown_block.clear();
}

void result_before_wait() {
    if (pending) take_block();
}

void result_forgotten() {
    pending = false;
    ready = false;
    shown_block.clear();
}

void result_shown() {
    if (!ready) take_block();
}

bool result_block_ready() { return ready; }

const std::string& result_block() { return shown_block; }

std::string_view copy_result_block() {
    switch (console_copy_text(shown_block)) {
    case copy_outcome::copied: return copied_text;
    case copy_outcome::shown: return copy_shown_text;
    case copy_outcome::refused: break;
    }
    return copy_refused_text;
}
