// The terminal's input side: the bytes the terminal sends turned into the program's key codes.
#pragma once

#include "screen/console.hpp"

#include <string_view>

// The key decoding table, for the tests: each returns how many codes (0, 1 or 2) it stored, the
// PC's codes of screen/keys.hpp.
// The key a terminfo key name (kcuu1, kf1 and the like) stands for, of those the program takes.
int decode_key_name(std::string_view capability, int codes[2]);
// A character the terminal sent, in a UTF-8 locale or not.
int decode_character(unsigned ch, bool utf8, int codes[2]);

// What the bytes at the head of the terminal's input are. `length` bytes were taken (0: they
// begin a key whose rest has not arrived yet, and nothing was taken), which give `count` codes (0:
// nothing the program takes, such as a byte that is not UTF-8, an escape sequence of a key it does
// not know, or a part of a control sequence or string); a mouse press gives 0, key_mouse and the
// event in `mouse`. A report of which terminal this is (the answer to a request for its secondary
// device attributes) sets `terminal_type` and `terminal_version` and gives no codes.
struct terminal_input {
    int length = 0;
    int count = 0;
    int codes[2] = {};
    bool is_mouse = false;
    console_mouse mouse;
    int terminal_type = -1;
    int terminal_version = 0;
};

// The terminal's input is read as ECMA-48 defines its parts, in the states of the DEC VT500
// series' parser: a control sequence (ESC [, parameter bytes 0x30-0x3F, intermediate bytes
// 0x20-0x2F, one final byte 0x40-0x7E) of any length, and SS3 (ESC O) with parameters, is one key
// or nothing; a control string (OSC ESC ], DCS ESC P, SOS ESC X, PM ESC ^, APC ESC _) is dropped
// through its BEL or ST (ESC \). No byte inside either reaches the program. Where the decoder
// stands between two reads is kept here: a sequence or string whose first bytes were taken.
struct input_decoder {
    enum class state : unsigned char { ground, sequence, string };
    state at = state::ground;
    // The sequence so far, its first bytes (enough for every key and mouse report); a longer one
    // is no key.
    static constexpr size_t kept = 40;
    char head[kept] = {};
    size_t head_length = 0;
    // A parameter byte after an intermediate, a byte that belongs in no sequence, or a head too
    // long to keep: the sequence is read to its end and is nothing.
    bool malformed = false;
    bool intermediates = false;
    // The bytes of the string so far.
    size_t string_length = 0;
};

// A control string longer than this is taken as one that never ends: from there on the input is
// read as keys again, so that a lost terminator cannot swallow the user's keys for good.
constexpr size_t longest_control_string = 1024;

// `complete`: nothing more is coming soon (the wait for the rest of a sequence is over): a lone
// Esc is Esc and an unfinished control sequence is dropped; a control string goes on (a terminal
// that sends one may pause in it), but an Esc then ends it, as the user's way out. `mouse`: mouse
// reports are taken (when false they are still read whole, and dropped).
terminal_input decode_input(input_decoder& decoder, std::string_view bytes, bool complete,
                            bool utf8, bool mouse);
// The same from the ground state, with nothing read before (for the tests of one key).
terminal_input decode_input(std::string_view bytes, bool complete, bool utf8, bool mouse);
// Whether the decoder is inside a control sequence, which the end of the wait for its rest ends:
// the reader then waits the escape delay for more even with no bytes left.
bool input_waits(const input_decoder& decoder);

// Takes the sequences the terminal description gives the keys the program takes, beside the
// forms known whatever it says. Curses must have set up the terminal.
void take_described_keys();
