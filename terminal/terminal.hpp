// The terminal backend: shows the console model on a real terminal, writing the terminal's bytes
// itself from its terminfo description, and turns the terminal's keys into the program's key
// codes. Only this backend knows about terminfo.
#pragma once

#include "screen/console.hpp"
#include "terminal/input.hpp"

#include <string>
#include <string_view>

// What the command line and the environment choose about the terminal.
struct terminal_options {
    // Clicks and the wheel reported to the program (off: the terminal keeps its own selection).
    bool mouse = true;
    // Plots in braille patterns where the locale is UTF-8 (off: in ASCII marks, for a font
    // without braille).
    bool braille = true;
};
// Takes over the terminal and makes it the console's backend; when standard input or output is
// not a terminal, or TERM names one that cannot run the program (terminal_unusable), it prints
// one line on stderr and ends with status 1 before anything is sent to the terminal. The
// terminal is given back as it was found on every way the program ends.
void terminal_start(const terminal_options& options);
void terminal_start();

// Why the terminal type `term` (the value of TERM, or null) cannot run the program, as one line
// for stderr naming what is missing and what to set; empty when it can. It looks only at the
// terminal description: nothing is sent to the terminal.
std::string terminal_unusable(const char* term);

// Reads the description of the terminal TERM names, for this program's output; false when there
// is none.
bool terminal_setup();

// Whether the current terminal description gives the string capability `capability` (such as
// "smcup") a non-empty value.
bool terminal_has(const char* capability);

// A numeric capability of the current description (such as "lines"), or -1.
int terminal_number(const char* capability);

// The sequence the current description gives the key of a terminfo name (such as "kcuu1"), or
// empty.
std::string terminal_key_sequence(const char* capability);

// What tells whether the terminal takes a copy for the clipboard (OSC 52): the description's
// Ms capability, TERM, $TMUX and $STY (a tmux or GNU screen session), and the terminal's answer
// to ESC [ > c (type -1 before it came).
struct terminal_kind {
    bool described = false;
    const char* term = nullptr;
    const char* tmux = nullptr;
    const char* screen_session = nullptr;
    int type = -1, version = 0;
};
bool clipboard_accepted(const terminal_kind& kind);
// The sequence that sets the clipboard to `utf8`: OSC 52 for the clipboard ('c'), the text in
// base64, ended by ST.
std::string clipboard_sequence(std::string_view utf8);
std::string base64_text(std::string_view bytes);

// What the screen says at the end, as the lines printed on the normal screen so that it stays in
// the shell: the rows down to the last one with text, then as many empty lines as bring the
// shell's next line to the row the cursor was left on.
std::string last_words_text(const console_state& state, bool utf8);
