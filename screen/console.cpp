#include "screen/console.hpp"

#include "screen/semantics.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

console_state model;
console_backend* active_backend = nullptr;

// Codes already read from the backend but not yet from the program: at most the second code of
// an extended key.
int pending[2];
int pending_count = 0;

// Set once formatted output has filled the last cell: later text is dropped until the cursor is
// placed again.
bool past_end = false;

console_mouse last_mouse;

// What opens the overlays, registered from above.
bool (*open_overlay)(const int codes[2], int count) = nullptr;

int clamp(int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); }

console_backend& backend() {
    if (!active_backend) throw std::logic_error("console used without a backend");
    return *active_backend;
}

} // namespace

void console_backend::describe() { forget_said(); }

copy_outcome console_backend::copy_text(std::string_view) { return copy_outcome::refused; }

void set_console_backend(console_backend* backend) { active_backend = backend; }

const console_state& console() { return model; }

bool console_strict_text() { return active_backend && active_backend->strict_text(); }

bool console_wide_glyphs() { return active_backend && active_backend->wide_glyphs(); }

bool console_ascii_only() { return active_backend && active_backend->ascii_only(); }

bool console_mouse_reports() { return active_backend && active_backend->mouse_reports(); }

void console_reset() {
    model = console_state{};
    pending_count = 0;
    past_end = false;
    last_mouse = console_mouse{};
    reset_semantics();
}

void console_write(unsigned char ch, unsigned char attr, int count) {
    for (int c = model.col; c < console_cols && c < model.col + count; ++c)
        model.cells[model.row][c] = {ch, attr};
}

void console_write_wide(char16_t wide, unsigned char ch, unsigned char attr) {
    model.cells[model.row][model.col] = {ch, attr, wide};
}

console_cell console_read() { return model.cells[model.row][model.col]; }

void console_move(int row, int col) {
    model.row = clamp(row, console_rows - 1);
    model.col = clamp(col, console_cols - 1);
    past_end = false;
}

void console_set_text_colour(int v) { model.text_colour = (v >= 0 && v <= 31) ? v : 15; }

unsigned char console_text_attr() {
    const int v = model.text_colour;
    return static_cast<unsigned char>((v & 15) | ((v & 16) << 3));
}

void console_clear(int top, int left, int bottom, int right) {
    if (top > bottom) std::swap(top, bottom);
    if (left > right) std::swap(left, right);
    top = clamp(top, console_rows - 1);
    bottom = clamp(bottom, console_rows - 1);
    left = clamp(left, console_cols - 1);
    right = clamp(right, console_cols - 1);
    const unsigned char attr = console_text_attr();
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) model.cells[r][c] = {' ', attr};
    note_cleared(top, left, bottom, right);
    model.row = 0;
    model.col = 0;
    past_end = false;
}

void console_write_text(std::string_view cp437) {
    for (unsigned char ch : cp437) {
        if (past_end) return;
        model.cells[model.row][model.col].ch = ch;
        model.cells[model.row][model.col].wide = 0;
        if (++model.col == console_cols) {
            model.col = 0;
            if (++model.row == console_rows) {
                // Text past the last cell is dropped; the cursor rests on the last cell.
                model.row = console_rows - 1;
                model.col = console_cols - 1;
                past_end = true;
            }
        }
    }
}

void console_set_cursor_visible(bool visible) { model.cursor_visible = visible; }

int console_read_key() {
    for (;;) {
        if (pending_count > 0) {
            const int code = pending[0];
            pending[0] = pending[1];
            --pending_count;
            return code;
        }
        int codes[2];
        backend().describe();
        int n = backend().wait_key(model, codes);
        if (n == 1 && codes[0] == key_extended) {
            // A backend that gives an extended key's codes one per read (a key script): the
            // second is needed to tell an overlay's key.
            int more[2];
            backend().wait_key(model, more);
            codes[1] = more[0];
            n = 2;
        }
        if (open_overlay && open_overlay(codes, n)) continue;
        if (n > 1) {
            pending[0] = codes[1];
            pending_count = 1;
        }
        return codes[0];
    }
}

void console_set_overlays(bool (*open)(const int codes[2], int count)) { open_overlay = open; }

void console_restore(const console_state& saved) {
    model = saved;
    past_end = false;
}

void console_set_mouse(const console_mouse& event) { last_mouse = event; }

console_mouse console_last_mouse() { return last_mouse; }

bool console_take_code(int code) {
    if (pending_count == 0 || pending[0] != code) return false;
    pending[0] = pending[1];
    --pending_count;
    return true;
}

bool console_take_mouse() { return console_take_code(key_mouse); }

copy_outcome console_copy_text(std::string_view utf8) {
    return active_backend ? active_backend->copy_text(utf8) : copy_outcome::refused;
}

bool console_files_changed() { return !active_backend || active_backend->files_changed(); }

void console_end(int status, bool last_words) {
    backend().end(model, status, last_words);
    std::abort(); // a backend's end never returns
}

namespace {
void (*leave_program)() = nullptr;
}

void console_set_leave(void (*leave)()) { leave_program = leave; }

void console_leave() {
    if (leave_program) leave_program();
    console_end(0, false);
}
