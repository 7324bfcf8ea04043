// The terminal backend: shows the console model on a real terminal through ncurses and turns the
// terminal's keys into the program's key codes. Only this backend knows about curses.
#pragma once

#include "screen/console.hpp"

#include <string>

// What the command line and the environment choose about the terminal.
struct terminal_options {
    // Clicks and the wheel reported to the program (off: the terminal keeps its own selection).
    bool mouse = true;
};
// Takes over the terminal (or, when standard input or output is not a terminal, prints one line
// on stderr and ends with status 1) and makes the terminal the console's backend. The terminal
// is given back as it was found on every way the program ends.
void terminal_start(const terminal_options& options);
void terminal_start();

// The key decoding table, for the tests: each returns how many codes (0, 1 or 2) it stored.
// A curses function-key code (KEY_UP and the like).
int decode_function_key(int curses_key, int codes[2]);
// A character the terminal sent, in a UTF-8 locale or not.
int decode_character(unsigned ch, bool utf8, int codes[2]);
// The code of Alt with this letter (its PC scan code), or 0 for a key that is not a letter.
int alt_letter_code(unsigned ch);

// What the screen says at the end, as the lines printed on the normal screen so that it stays in
// the shell: the rows down to the last one with text, then as many empty lines as bring the
// shell's next line to the row the cursor was left on.
std::string last_words_text(const console_state& state, bool utf8);
