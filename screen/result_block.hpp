// The result block: one calculation as plain UTF-8 text, as its page showed it: when, the page
// and its heading, each value entered with its prompt and unit (a default the page put in
// marked as one, an empty field as the 0 it counts as), each result line, and the working that
// F1 shows. The same text is appended to the log (--log FILE) when the result is shown and is
// what F3 copies to the clipboard, at the result prompt and in the help window. Nothing is asked
// of the pages: the screen library notes where fields, results and headings stand as it draws
// them, and the block reads those rows from the screen once the result is up.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

// ---- Notes, from the screen library (semantics.cpp, draw.cpp, prompts.cpp) --------------------

// A field at (row, col) took the text in its cells up to `end_col` (exclusive).
void block_field_taken(int row, int col, int end_col);
// A result (or a message the page writes among its results) stands on `row`, around `col`.
void block_result(int row, int col);
// A page wrote text (print_at) at (row, col) of the work area.
void block_text(int row, int col);
// A heading box's text (UTF-8) at (row, col).
void block_heading(int row, int col, std::string_view text);
// Cells were cleared: what stood there is no longer part of the block.
void block_cleared(int top, int left, int bottom, int right);
// Back to nothing noted: part of console_reset.
void reset_result_block();

// ---- The block --------------------------------------------------------------------------------

// The block for the screen as it stands, stamped with `when` in local time. It ends with a line
// end; log blocks are separated by one empty line.
std::string result_block_text(std::time_t when);

// A page recorded the values of a result (help_record): its block is made, and appended to the
// log, when the program next waits for a key, by which time the result is drawn whole.
void result_recorded();
// Called by the key reader before each wait.
void result_before_wait();
// The page forgot its result (help_forget, a page entered or left): no block until the next.
void result_forgotten();
// The result prompt is up: a result that recorded nothing has its block made (and logged) now.
void result_shown();
// Whether a result's block is there to copy.
bool result_block_ready();
// The block of the result shown now (empty when none).
const std::string& result_block();
// Copies the block to the clipboard; the status-line text that says how it went.
std::string_view copy_result_block();

// What the status line says after F3.
inline constexpr std::string_view copied_text = "Copied to the clipboard.";
inline constexpr std::string_view copy_refused_text = "This terminal cannot copy to the clipboard.";
inline constexpr std::string_view copy_shown_text = "Copy the text shown below the page.";

// The clock the blocks are stamped with; tests set their own (null: the system's).
void set_result_clock(std::time_t (*clock)());
