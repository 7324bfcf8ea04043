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

// The terminal's input is read as ECMA-35 and ECMA-48 define its parts, in the states of the DEC
// VT500 series' parser. ESC and the byte after it are read together (the ESC waits at the head of
// the input until that byte comes, or the pause after it says it was an Esc alone): ESC and
// intermediate bytes (0x20-0x2F) up to a final byte (0x30-0x7E) are one key or nothing; ESC and
// any other printable byte is Alt with that byte, or nothing where the program names no such Alt
// key. A control sequence (CSI: ESC [ or 0x9B, parameter bytes 0x30-0x3F, intermediate bytes
// 0x20-0x2F, one final byte 0x40-0x7E) of any length, and SS3 (ESC O) with parameters, is one
// key or nothing; a control string (OSC, DCS, SOS, PM, APC) is dropped through its BEL or ST
// however long it is. The C1 controls (0x80-0x9F: bytes outside a UTF-8 locale, the characters
// U+0080-U+009F in one) are controls, never characters: CSI, SS3, DCS, OSC, SOS, PM and APC
// begin what their ESC forms begin, ST ends a string, the others are nothing. No byte inside a
// sequence or string reaches the program. Where the decoder stands between two reads is kept
// here: a sequence or string whose first bytes were taken.
struct input_decoder {
    enum class state : unsigned char {
        ground,
        escape_intermediate,
        csi_entry,
        csi_param,
        csi_intermediate,
        // A control sequence gone wrong (a parameter byte after an intermediate, a byte that
        // belongs in none, a head too long to keep): read to its final byte, and nothing.
        csi_ignore,
        // ESC [ M: the three bytes of a mouse report in the plain form.
        mouse_report,
        // ESC [ [: the letter of one of the Linux console's function keys.
        console_key,
        dcs_entry,
        dcs_param,
        dcs_intermediate,
        dcs_passthrough,
        dcs_ignore,
        osc_string,
        sos_pm_apc_string,
    };
    state at = state::ground;
    // The sequence so far in its 7-bit form (ESC [ for CSI, ESC O for SS3), its first bytes
    // (enough for every key and mouse report); a longer one is no key.
    static constexpr size_t kept = 40;
    char head[kept] = {};
    size_t head_length = 0;
};

// `complete`: nothing more is coming soon (the wait for the rest of a sequence is over): a lone
// Esc is Esc and an unfinished escape or control sequence is dropped; a control string goes on
// (a terminal that sends one may pause in it, and it may be of any length), but an Esc alone
// then ends it, as the user's way out. `mouse`: mouse reports are taken (when false they are
// still read whole, and dropped).
terminal_input decode_input(input_decoder& decoder, std::string_view bytes, bool complete,
                            bool utf8, bool mouse);
// The same from the ground state, with nothing read before (for the tests of one key).
terminal_input decode_input(std::string_view bytes, bool complete, bool utf8, bool mouse);
// Whether the decoder is inside an escape or control sequence, which the end of the wait for its
// rest ends: the reader then waits the escape delay for more even with no bytes left.
bool input_waits(const input_decoder& decoder);

// Takes the sequences the terminal description gives the keys the program takes, beside the
// forms known whatever it says. Curses must have set up the terminal.
void take_described_keys();
