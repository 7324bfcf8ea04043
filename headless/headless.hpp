// The headless backend: the console without a terminal, for tests and benchmarks. Keys come from
// a script; when it runs out the backend throws `keys_exhausted`, and ending the program throws
// `program_ended`, so a caller can look at the screen as it stood.
#pragma once

#include "screen/console.hpp"
#include "screen/semantics.hpp"

#include <string>
#include <vector>

struct keys_exhausted {};
struct program_ended {
    int status;
};

// Resets the console model and makes the headless backend active with `script`, one key code
// per read (an extended key is two entries: 0 and its second code).
void headless_start(std::vector<int> script);
// A mouse event as one entry of a script: read, it is stored with console_set_mouse and gives
// the codes 0, key_mouse, as a terminal reports a click or a turn of the wheel.
int headless_mouse(const console_mouse& event);

// How many codes of the script have been read.
int headless_keys_read();
// Whether the headless console counts as one that shows wide glyphs (a UTF-8 terminal, the
// browser) or not (LANG=C); not, until set. Kept across headless_start.
void headless_set_wide_glyphs(bool shown);
// Whether the headless console counts as one that shows ASCII alone (LANG=C), so that texts are
// spelled in ASCII; not, until set. Kept across headless_start.
void headless_set_ascii_only(bool ascii);
// Whether the headless console counts as one that mouse presses reach (a terminal reporting the
// mouse) or not (--no-mouse, a terminal without one); it does, until set. Kept across
// headless_start.
void headless_set_mouse_reports(bool on);
// Whether the headless console keeps the description of the screen at each wait for a key, as
// the browser page is given it; not, until set. Kept across headless_start, which forgets the
// descriptions kept.
void headless_set_describing(bool on);
// What the program handed the clipboard (F3), in order; forgotten by headless_start. Each copy
// ends as `outcome` says (copied, until set; kept across headless_start).
const std::vector<std::string>& headless_copies();
void headless_set_copy_outcome(copy_outcome outcome);
// Whether the files the program changes count as kept (as a terminal's are, and the browser's
// when its storage takes them) or not (a browser storage that refuses them); kept, until set.
// Kept across headless_start.
void headless_set_files_kept(bool kept);
// The descriptions kept, one per key read from the script, the first before the first key.
const std::vector<screen_description>& headless_descriptions();

// What a cell shows, as UTF-8: its wide glyph where it has one, else its code page 437 glyph
// (a blank for the bytes 0 and 255, which draw nothing).
std::string headless_glyph(const console_cell& cell);

// The screen as text, the form quorlix_screens --cells writes and the tests' golden screens keep:
// twenty-five rows of glyphs (UTF-8; a wide glyph where a cell has one), twenty-five of their
// ASCII stand-ins, twenty-five of attribute bytes in hex, then "cursor ROW COL VISIBLE", each
// line ended by a newline.
std::string headless_cells_text(const console_state& s);
