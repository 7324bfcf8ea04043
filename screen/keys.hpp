// The program's key codes, the PC keyboard's: a key read is one code, a character's code page 437
// byte (Enter 13, Esc 27, Backspace 8, 'y' 121), or two, key_extended and then the key's second
// code (Up: 0, 72; F1: 0, 59; Alt-E: 0, 18). Every part of the program names them from here: the
// screen library and the pages, the backends' decoders, the tests and the tools.
#pragma once

// ---- Codes of their own ------------------------------------------------------------------------

// The first code of an extended key; its second code follows.
constexpr int key_extended = 0;

constexpr int key_backspace = 8;
constexpr int key_tab = 9;
constexpr int key_enter = 13;
constexpr int key_esc = 27;
constexpr int key_space = ' ';

// Help, beside F1: a key every terminal lets through (some keep F1 for their own manual), and one
// no screen takes for anything else (no field accepts it).
constexpr int key_help = '?';

// ---- Second codes of extended keys -------------------------------------------------------------

constexpr int key_up = 72;
constexpr int key_down = 80;
constexpr int key_left = 75;
constexpr int key_right = 77;
constexpr int key_home = 71;
constexpr int key_end = 79;
constexpr int key_page_up = 73;
constexpr int key_page_down = 81;
constexpr int key_insert = 82;
constexpr int key_delete = 83;

// F1 to F10 are 59 to 68, in order.
constexpr int key_f(int n) { return 58 + n; }
constexpr int key_f1 = key_f(1);
constexpr int key_f2 = key_f(2);
constexpr int key_f10 = key_f(10);

// Alt with a letter: the letter's scan code, which the PC's keyboard gives as the second code;
// 0 for a character that is no letter.
constexpr int key_alt(unsigned letter) {
    constexpr unsigned char scan_codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    return letter >= 'a' && letter <= 'z' ? scan_codes[letter - 'a'] : 0;
}
constexpr int key_alt_e = key_alt('e');

// A mouse press: past every second code a keyboard gives. What it was waits in
// console_last_mouse() (console.hpp).
constexpr int key_mouse = 256;
