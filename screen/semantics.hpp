// What the screen means, beside its cells: the menu that reads the keys and its highlighted item,
// the field being edited and its prompt, a window open over the screen, and each result line and
// status-line message as it appears. The screen library notes these as it draws; each time the
// screen is shown, a backend that asks for it gets a description of the screen. The browser page
// turns it into what a screen reader reads (a list box, a labelled text field, a dialog, a live
// region); a terminal smaller than the page asks, to choose the part of it shown (view.hpp). The cells stay what is shown: the texts of a description
// are read from them, except a menu's items and a window's title, which the library draws itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A rectangle of cells, both ends included.
struct screen_box {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The menu reading the keys; serial 0 when none does. Each call of menu_select has a serial of
// its own, so a menu opened again is a new menu. Its items are the caller's table, which lives
// as long as the menu runs: item k (from 1) stands at described_item_row and _col.
struct described_menu {
    int serial = 0;
    std::string title;
    const char* const* items = nullptr; // UTF-8
    int count = 0, columns = 1;
    int row = 0, col = 0, longest = 0; // the first item's cell, the longest item's length
    int selected = 0;                  // 1-based
    screen_box box;                    // the border included
};
inline int described_item_row(const described_menu& m, int k) {
    return m.row + (k - 1) / m.columns;
}
inline int described_item_col(const described_menu& m, int k) {
    return m.col + 1 + (k - 1) % m.columns * (m.longest + 1);
}

// The field being edited; serial 0 when none is. `prompt` is the text left of it on its row (up
// to the field before it on that row, if any), `text` what the field holds, `caret` the cursor
// cell from 0.
struct described_field {
    int serial = 0;
    bool integer = false;
    int row = 0, col = 0, width = 0;
    std::string prompt, text;
    int caret = 0;
};

enum class window_kind { help, plot };

// A window open over the screen (F1 help, F2 plot); serial 0 when none is. `lines` is its text,
// line by line, without the title.
struct described_window {
    int serial = 0;
    window_kind kind = window_kind::help;
    std::string title;
    std::vector<std::string> lines;
    screen_box box;
};

struct screen_description {
    described_menu menu;
    described_field field;
    described_window window;
    // What the page is: the item last chosen in a menu that opens a page or a topic.
    std::string page;
    // Result lines and status-line messages that appeared since the screen was last shown, in
    // the order they appeared.
    std::vector<std::string> said;
    // Where the newest of those result lines stands (its text, from the first cell to the last);
    // top -1 when none appeared.
    screen_box result{-1, 0, -1, -1};
};

// ---- Notes, from the screen library -------------------------------------------------------------

// A menu starts reading keys (`menu` without its serial); the highlight moves; the menu returns.
// `chosen` is the item chosen (empty for Esc); with `names_page` it names the page that follows
// (for Esc, none).
void note_menu_open(const described_menu& menu);
void note_menu_selected(int selected);
void note_menu_closed(std::string_view chosen, bool names_page);

// A field of `width` cells at (row, col) starts and ends; `end_col` is the column after the text
// it took, where the prompt of a field after it on the same row begins.
void note_field_open(int row, int col, int width, bool integer);
void note_field_closed(int end_col);

// A window opens over the screen and closes. Without `lines` the window's text is read from its
// cells each time the screen is shown (help scrolls); a plot gives the lines that say what it
// draws.
void note_window_open(window_kind kind, std::string_view title, screen_box box,
                      std::vector<std::string> lines = {});
void note_window_closed();

// A value of a result has been written at (row, col): the row's text around it, label and unit
// included, up to the box lines either side (the frame, a box beside it), is said when the
// screen is next shown.
void note_result(int row, int col);
// A message (UTF-8) shown on the status line or as a warning on the page.
void note_message(std::string_view text);

// Cells were cleared: a field there no longer bounds the prompt of a field after it.
void note_cleared(int top, int left, int bottom, int right);

// ---- For the console and backends ---------------------------------------------------------------

// The screen as it stands, with what was said since the last call, which it then forgets.
screen_description describe_screen();
// Forgets what was said, for a backend that does not describe the screen.
void forget_said();
// Back to nothing noted: part of console_reset.
void reset_semantics();

// The text of a row's cells from `from` to `to`, as UTF-8, as a screen reader should hear it:
// box lines, block shades, the pointers of a title and plot dots left out, runs of blanks as one,
// no blank at either end.
std::string screen_text(int row, int from, int to);
// The same with the blanks inside the text kept as they stand, so that lines written one under
// another still line up as plain text.
std::string screen_text_spaced(int row, int from, int to);
// Whether the cell draws rather than says (a box line, a block shade, a pointer); a cell off the
// screen counts as drawing.
bool screen_draws_at(int row, int col);
// The run of row `row` around `col` between the box lines either side of it (both ends included).
screen_box line_between_lines(int row, int col);
// The page the user is on: the item last chosen in a menu that opens a page or a topic.
const std::string& noted_page();
