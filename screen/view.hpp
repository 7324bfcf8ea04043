// The part of the 80x25 page a screen smaller than the page shows, and where: a window of the
// page's rows 0 to 22 that follows the work (the highlighted menu item, the cursor in a field, the
// newest result, a help or plot window, the cursor where nothing else is noted), with the status
// line (row 23) always in view under it, wrapped onto more lines where the screen is narrower than
// its text. The rule is a function of what the screen means (semantics.hpp), the cells and the
// window shown before: nothing else, so that any backend can use it. The window moves only when
// the work would leave it, and then as little as it can.
#pragma once

#include "screen/console.hpp"
#include "screen/semantics.hpp"

#include <string>

// The smallest screen the page is shown on; below it a backend shows a notice instead.
constexpr int view_least_rows = 12, view_least_cols = 40;
// The status line takes at most this many lines of a small screen.
constexpr int view_most_status_lines = 3;

// A stretch of the status line's cells, both ends included, shown on one line of the screen.
struct view_stretch {
    int from = 0, to = -1;
};

struct page_view {
    // The screen holds the whole page (80x24 or larger): nothing is chosen, the page is shown as
    // it is (without its bottom edge at 24 rows).
    bool whole = true;
    // The page cell at the window's top-left, and the window's size in cells.
    int top = 0, left = 0, rows = console_rows, cols = console_cols;
    // The lines under the window that show the status line.
    int status_lines = 0;
    view_stretch status[view_most_status_lines];
    // Whether the page has text beyond each edge of the window.
    bool more_up = false, more_down = false, more_left = false, more_right = false;
    // The help or plot window it followed (its serial), so that one just opened is seen from
    // its top, and where the window stood before it opened, to go back there when it closes
    // (the page under it comes back exactly).
    int window_serial = 0;
    int under_top = 0, under_left = 0;
    // The page it showed (screen_description::page): a page just opened with nothing noted on
    // it (a reference sheet) is seen from the top-left of its text.
    std::string page;
};

// The window of the page for a screen of `height` rows and `width` columns (at least the least
// size), after `previous` (a default page_view for none).
page_view choose_view(const console_state& state, const screen_description& described, int height,
                      int width, const page_view& previous);

// The lines a screen `cols` wide shows the status line on, into `lines`; returns how many. Where
// the label and the message fit on one line, one line from the label on; else the message from
// its column, broken at the status line's blanks, on up to view_most_status_lines lines. A screen
// 80 wide shows the row whole. `field_end` is the last column of a field on the status line
// (status_field_end), -1 for none: the lines reach past it and past the cursor there. (A backend
// that shows the page's rows its own way, the browser's upright phone, uses it alone.)
int view_status_lines(const console_state& state, int field_end, int cols,
                      view_stretch lines[view_most_status_lines]);
// The last column of the field a description notes on the status line, -1 for none.
int status_field_end(const screen_description& described);

// The page's cells as a small screen shows them: `rows` x `cols` cells into `out` (each row of
// out console_cols long), the window, its marks of more beyond an edge, then the status lines.
// The screen's cell of the page's cursor goes into `row` and `col`.
void compose_view(const page_view& view, const console_state& state,
                  console_cell out[console_rows][console_cols], int& row, int& col);

// The status line on `count` lines of `cols` cells (view_status_lines), line i into out[i]: what
// compose_view puts under the window, for a backend that shows the page's rows otherwise (the
// browser's part view). Returns the line the cursor stands in, with its column there in `col`,
// or -1 where the cursor is above the status line.
int compose_status(const view_stretch lines[], int count, int cols, const console_state& state,
                   console_cell out[][console_cols], int& col);

// The page cell under cell (row, col) of the screen the view was chosen for; false for a cell
// that shows none.
bool view_page_cell(const page_view& view, int& row, int& col);
