// The console model: 25 rows by 80 columns of cells (a code page 437 byte and an attribute byte),
// a cursor with its visibility, the current text colour and a queue of key codes. Everything the
// program shows goes into this model; a backend shows it and supplies the keys.
#pragma once

#include "screen/keys.hpp"

#include <string_view>

constexpr int console_rows = 25;
constexpr int console_cols = 80;

// A cell may also carry a glyph outside code page 437 (a braille pattern of a plot), shown by a
// backend that can show it (console_wide_glyphs) in place of `ch`; 0 means the byte alone.
struct console_cell {
    unsigned char ch = ' ';
    unsigned char attr = 7;
    char16_t wide = 0;
    bool operator==(const console_cell&) const = default;
};

struct console_state {
    console_cell cells[console_rows][console_cols];
    int row = 0;
    int col = 0;
    bool cursor_visible = true;
    int text_colour = 7;
    // Every cell, the cursor and the colour alike: the same screen.
    bool operator==(const console_state&) const = default;
};

// What became of a text handed to the system clipboard: taken, refused (the terminal cannot take
// it), or shown for the user to select and copy by hand (a browser that refused the page's
// write).
enum class copy_outcome { copied, refused, shown };

// What shows the model and reads the keyboard: the terminal for the program, a key script for
// tests and benchmarks.
struct console_backend {
    virtual ~console_backend() = default;
    // Shows the model and blocks until a key press; stores its one or two codes (an extended key
    // is 0 then a second code) and returns how many.
    virtual int wait_key(const console_state& state, int codes[2]) = 0;
    // Ends the program with `status`. With `last_words` the text left on the model is also what
    // the user should still see once the program has gone.
    [[noreturn]] virtual void end(const console_state& state, int status, bool last_words) = 0;
    // Whether a text with a glyph outside code page 437 is an error (under test) or shown as '?'.
    virtual bool strict_text() const { return false; }
    // Whether the cells' wide glyphs can be shown (a UTF-8 terminal, the browser).
    virtual bool wide_glyphs() const { return false; }
    // Whether the console shows ASCII alone (a terminal whose locale is not UTF-8): texts are
    // then laid out with every other glyph spelled (screen/ascii.hpp).
    virtual bool ascii_only() const { return false; }
    // Whether mouse presses reach the program (a terminal that reports them, with the mouse not
    // left to the terminal by the user's choice).
    virtual bool mouse_reports() const { return true; }
    // The program has just replaced or removed a file it keeps (the settings file): a backend
    // whose files live in other storage (the browser's) saves them there, and says whether that
    // storage took them (false: refused, or there is none), waiting for its answer.
    virtual bool files_changed() { return true; }
    // Before each wait for a key: a backend that shows what the screen means beside its cells
    // takes describe_screen() (semantics.hpp) here; the others let what was said go.
    virtual void describe();
    // Puts `utf8` on the system clipboard: through the terminal where it accepts that, through
    // the browser's clipboard on the page.
    virtual copy_outcome copy_text(std::string_view utf8);
};

void set_console_backend(console_backend* backend);
const console_state& console();
bool console_strict_text();
bool console_wide_glyphs();
bool console_ascii_only();
bool console_mouse_reports();

// A fresh model: blank cells in light grey, cursor visible at (0, 0), text colour 7, no keys.
void console_reset();

// `count` copies of `ch` with `attr` from the cursor along the row; the cursor stays.
void console_write(unsigned char ch, unsigned char attr, int count);
// One cell at the cursor with the wide glyph `wide` and `ch` for a backend that cannot show it;
// the cursor stays.
void console_write_wide(char16_t wide, unsigned char ch, unsigned char attr);
// The cell under the cursor.
console_cell console_read();
// Clamped to the screen.
void console_move(int row, int col);
// The text colour: 0..31 is kept, anything else becomes 15.
void console_set_text_colour(int v);
unsigned char console_text_attr();
// Blanks in the text colour's attribute; corners in either order; cursor to (0, 0).
void console_clear(int top, int left, int bottom, int right);
// Code page 437 text from the cursor, keeping the cells' attributes, wrapping at column
// 79 and dropping what would fall past the last cell.
void console_write_text(std::string_view cp437);
// Hides or shows the cursor; it keeps its place either way.
void console_set_cursor_visible(bool visible);

// One key code, blocking. The model is shown first; the second code of an extended key waits in
// the queue for the next read. A key that opens an overlay (see console_set_overlays) is taken
// here: the overlay runs and closes, and the page never sees the key.
int console_read_key();

// The windows laid over any screen (help, plots) live above the model, in the screen library:
// whoever starts the program registers the function that opens them (overlay_key, overlay.hpp),
// and every key read is handed to it, its one or two codes, before a page sees it. It returns
// true when the key opened a window, which has then run and closed, so the key is taken; false
// leaves the key to the page. Without one no key opens anything. Kept across console_reset.
void console_set_overlays(bool (*open)(const int codes[2], int count));

// The whole model as it stands, and putting it back (cells, cursor, its visibility, text colour):
// what an overlay saves before it draws and restores when it closes. The key queue is not part
// of it.
void console_restore(const console_state& saved);

// ---- The mouse --------------------------------------------------------------------------------

// A mouse event reaches the program as an extended key: 0, then key_mouse. What it was waits in
// console_last_mouse() until the next one. Backends report presses only (no releases, no motion).
enum class mouse_action { left, right, wheel_up, wheel_down };
struct console_mouse {
    int row = 0, col = 0;
    mouse_action action = mouse_action::left;
};
// Called by a backend just before it returns the codes 0, key_mouse.
void console_set_mouse(const console_mouse& event);
console_mouse console_last_mouse();
// After a read gave 0: whether the second code waiting is key_mouse, which is then taken, so a
// wait that reads one code can take a click whole and leave an extended key's code waiting.
bool console_take_mouse();

// After a read gave 0: whether the second code waiting is `code`, which is then taken.
bool console_take_code(int code);

// Hands `utf8` to the backend's clipboard (see console_backend::copy_text); refused without a
// backend.
copy_outcome console_copy_text(std::string_view utf8);

// Tells the backend that a kept file changed (see console_backend::files_changed) and returns
// whether the change is kept; true without a backend.
bool console_files_changed();

// Ends the program through the backend (see console_backend::end).
[[noreturn]] void console_end(int status, bool last_words);

// How the program ends when the user leaves from where no page reads the keys (a terminal too
// small for the page): as Esc at the main menu ends it, by the function the program shell sets.
// Without one the program ends with status 0 and no last words.
void console_set_leave(void (*leave)());
[[noreturn]] void console_leave();
