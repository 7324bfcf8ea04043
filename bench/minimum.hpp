// The fewest bytes for a change of screen: an encoder over the terminal model that writes, from
// what one screen shows, what another shows, as cheaply as it can find: the cheapest cursor
// motion of cup, hpa, vpa (where the terminal has them), the relative moves, CR, LF, BS, tab and
// the automatic wrap; one merged
// SGR sequence per change of colours and rendition; erasing (ECH where the terminal has it, EL
// and what follows on the row drawn again, a whole-screen clear) where
// a stretch of blanks is cheaper cleared than written (only blanks of the terminal's own background
// where the description has no bce); and only the cells whose look differs
// (a blank counts by its background); REP, the repeat of the last character, for a character of
// one byte where the terminal has it (a UTF-8 one is not repeated by every terminal that claims
// REP: tmux's emulator, for one). Two encoders try, a greedy one and a search over the ways of writing each cell that
// differs, and the shorter output counts: both bound the true minimum from above, the search
// more closely.
#pragma once

#include "bench/vt.hpp"

#include <string>

struct vt_terminal {
    const char* name;      // TERM
    int colours;           // 8 or 256: which SGR colour numbers it takes
    bool alternate_screen; // smcup: the full screen starts on a blank page of its own
    bool application_keys; // its cursor keys send ESC O A in keypad mode, else ESC [ A
    bool repeat = false;   // rep: CSI n b repeats the last character printed
    bool bce = true;       // bce: an erase fills with the current background, not the terminal's own
    bool counts = true;    // ECH, CHA and VPA: erase cells, go to a column or a row by number
};

// Bytes that turn what `from` shows into what `to` shows: every cell's look, the cursor's
// visibility and, where it is visible, its place.
std::string minimum_update(const vt_screen& from, const vt_screen& to, const vt_terminal& term);

// Whether `a` shows what `b` shows: every cell's look, the cursor's visibility and, where it is
// visible, its place.
bool vt_shows_same(const vt_screen& a, const vt_screen& b);
