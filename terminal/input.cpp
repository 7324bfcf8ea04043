// The terminal's input turned into the program's key codes: the escape sequences of keys, whether
// the terminal description names them or not, UTF-8 characters, Alt with a letter and mouse
// reports. Curses is used only for its key numbers and the terminal description's key strings.
#include "terminal/input.hpp"
#include "terminal/terminal.hpp"

#include "screen/cp437.hpp"

#include <cstdlib>
// For the key codes alone: no curses call is made.
#define NCURSES_NOMACROS
#include <curses.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- Keys --------------------------------------------------------------------------------------

struct function_key {
    int curses_key;
    int code;
};

// Function keys that are extended keys (0, then the code), keypad keys included.
constexpr function_key function_keys[] = {
    {KEY_UP, 72},  {KEY_DOWN, 80},  {KEY_LEFT, 75},  {KEY_RIGHT, 77}, {KEY_HOME, 71},
    {KEY_END, 79}, {KEY_PPAGE, 73}, {KEY_NPAGE, 81}, {KEY_IC, 82},    {KEY_DC, 83},
    {KEY_A1, 71},  {KEY_A3, 73},    {KEY_C1, 79},    {KEY_C3, 81},
};

// Escape sequences of keys, known whatever the terminal description says: both cursor-key modes,
// the forms of Home, End, the editing keys and the function keys that xterm, rxvt, screen, tmux,
// PuTTY and the Linux console send, and the keypad in application mode. Without them such a key
// (Home as ESC [ 1 ~ under TERM=xterm-256color in tmux) would read as an Esc that leaves the page.
// A key below 256 is a character.
constexpr struct {
    const char* sequence;
    int key;
} known_sequences[] = {
    {"\033[A", KEY_UP},     {"\033[B", KEY_DOWN},    {"\033[C", KEY_RIGHT},  {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},     {"\033OB", KEY_DOWN},    {"\033OC", KEY_RIGHT},  {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME},   {"\033[F", KEY_END},     {"\033OH", KEY_HOME},   {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},  {"\033[7~", KEY_HOME},   {"\033[4~", KEY_END},   {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},     {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
    {"\033OP", KEY_F(1)},   {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},   {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)},  {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
    {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)}, {"\033[19~", KEY_F(8)},
    {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)}, {"\033[[A", KEY_F(1)},  {"\033[[B", KEY_F(2)},
    {"\033[[C", KEY_F(3)},  {"\033[[D", KEY_F(4)},   {"\033[[E", KEY_F(5)},  {"\033OM", KEY_ENTER},
    {"\033Oj", '*'},        {"\033Ok", '+'},         {"\033Ol", ','},        {"\033Om", '-'},
    {"\033On", '.'},        {"\033Oo", '/'},         {"\033Op", '0'},        {"\033Oq", '1'},
    {"\033Or", '2'},        {"\033Os", '3'},         {"\033Ot", '4'},        {"\033Ou", '5'},
    {"\033Ov", '6'},        {"\033Ow", '7'},         {"\033Ox", '8'},        {"\033Oy", '9'},
};

// What the terminal description names for the keys the program takes, beside the known forms.
struct described_sequence {
    std::string sequence;
    int key;
};
std::vector<described_sequence> described_sequences;

// The longest sequence `bytes` begins with (its length and key, or 0), and whether `bytes` is the
// beginning of a longer one (its rest may still be on the way).
struct sequence_match {
    size_t length = 0;
    int key = 0;
    bool begins_longer = false;
};

sequence_match match_sequence(std::string_view bytes) {
    sequence_match best;
    const auto consider = [&](std::string_view sequence, int key) {
        if (bytes.starts_with(sequence)) {
            if (sequence.size() > best.length) best = {sequence.size(), key, best.begins_longer};
        } else if (sequence.starts_with(bytes)) {
            best.begins_longer = true;
        }
    };
    for (const auto& known : known_sequences) consider(known.sequence, known.key);
    for (const described_sequence& d : described_sequences) consider(d.sequence, d.key);
    return best;
}

// PC scan codes of the letters a to z.
constexpr unsigned char scan_codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
} // namespace

int decode_function_key(int curses_key, int codes[2]) {
    if (curses_key == KEY_BACKSPACE) {
        codes[0] = 8;
        return 1;
    }
    if (curses_key == KEY_ENTER) {
        codes[0] = 13;
        return 1;
    }
    if (curses_key >= KEY_F(1) && curses_key <= KEY_F(10)) {
        codes[0] = 0;
        codes[1] = 59 + (curses_key - KEY_F(1));
        return 2;
    }
    for (const function_key& k : function_keys)
        if (k.curses_key == curses_key) {
            codes[0] = 0;
            codes[1] = k.code;
            return 2;
        }
    return 0;
}

int decode_character(unsigned ch, bool utf8, int codes[2]) {
    if (ch == '\r' || ch == '\n') {
        codes[0] = 13;
        return 1;
    }
    if (ch == 127 || ch == 8) {
        codes[0] = 8;
        return 1;
    }
    // Ctrl-S and Ctrl-Q, which stop and start the output where the terminal's flow control is on
    // (the program turns it off): keys that do nothing.
    if (ch == 0x13 || ch == 0x11) return 0;
    if (ch > 0 && ch < 127) {
        codes[0] = static_cast<int>(ch);
        return 1;
    }
    if (!utf8) {
        // A terminal that sends Alt as the meta bit.
        const int alt = ch >= 0x80 && ch < 0x100 ? alt_letter_code(ch & 0x7F) : 0;
        if (!alt) return 0;
        codes[0] = 0;
        codes[1] = alt;
        return 2;
    }
    // xterm, as it comes, sends Alt with a letter as the letter with the meta bit, which a UTF-8
    // locale receives as a Latin-1 character: Alt-E as å (Å with Shift). Alt-E is the one Alt key
    // the program reads (the register editor's ×0.001), so those two are taken as it; other
    // accented letters stay the characters they are.
    if (ch == 0xE5 || ch == 0xC5) {
        codes[0] = 0;
        codes[1] = alt_letter_code('e');
        return 2;
    }
    const int byte = cp437_from_unicode(static_cast<char32_t>(ch));
    if (byte <= 0) return 0;
    codes[0] = byte;
    return 1;
}

int alt_letter_code(unsigned ch) {
    if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
    return (ch >= 'a' && ch <= 'z') ? scan_codes[ch - 'a'] : 0;
}

namespace {

terminal_input dropped(size_t length) {
    terminal_input key;
    key.length = static_cast<int>(length);
    return key;
}

// A key that is a curses key code or (below 256) a character.
terminal_input key_input(size_t length, int key, bool utf8) {
    terminal_input input = dropped(length);
    input.count = key < 256 ? decode_character(static_cast<unsigned>(key), utf8, input.codes)
                            : decode_function_key(key, input.codes);
    return input;
}

// One character in UTF-8. A byte that cannot begin one, or a sequence cut short or too long for
// its character (an overlong form, a surrogate, past U+10FFFF), is dropped, up to the byte that
// does not belong (which is then read on its own).
terminal_input utf8_input(std::string_view bytes, bool complete) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return key_input(1, lead, true);
    const size_t size = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
    if (size == 0) return dropped(1);
    char32_t ch = lead & (0xFF >> (size + 1));
    for (size_t i = 1; i < size; ++i) {
        if (i >= bytes.size()) return complete ? dropped(i) : terminal_input{};
        // The second byte's range also rules out the forms that are not characters.
        unsigned char low = 0x80, high = 0xBF;
        if (i == 1) {
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        if (byte(i) < low || byte(i) > high) return dropped(i);
        ch = (ch << 6) | (byte(i) & 0x3F);
    }
    terminal_input input = dropped(size);
    input.count = decode_character(static_cast<unsigned>(ch), true, input.codes);
    return input;
}

// A mouse report: xterm's button code (the low two bits the button, 32 motion, 64 the wheel, 4,
// 8 and 16 the modifier keys, 128 the extra buttons) and the 1-based column and row. Only
// presses of the left and right buttons and turns of the wheel reach the program.
terminal_input mouse_input(size_t length, int button, int col, int row, bool press, bool taken) {
    terminal_input input = dropped(length);
    if (!taken || !press || (button & (32 | 128)) || col < 1 || row < 1) return input;
    const int which = button & 3;
    mouse_action action;
    if (button & 64) {
        if (which > 1) return input;
        action = which == 0 ? mouse_action::wheel_up : mouse_action::wheel_down;
    } else if (which == 0) {
        action = mouse_action::left;
    } else if (which == 2) {
        action = mouse_action::right;
    } else {
        return input;
    }
    input.count = 2;
    input.codes[0] = 0;
    input.codes[1] = key_mouse;
    input.is_mouse = true;
    input.mouse = {row - 1, col - 1, action};
    return input;
}

// The numbers of a sequence's parameters, separated by ';' (an empty one is 0): how many there
// are, or -1 when the text holds anything else or more than `most`.
int parameters(std::string_view text, int numbers[], int most) {
    int k = 0;
    numbers[0] = 0;
    for (char ch : text) {
        if (ch == ';') {
            if (++k >= most) return -1;
            numbers[k] = 0;
        } else if (ch >= '0' && ch <= '9' && numbers[k] < 100000) {
            numbers[k] = numbers[k] * 10 + (ch - '0');
        } else {
            return -1;
        }
    }
    return k + 1;
}

// The numbers of an SGR mouse report (b;x;y), or false.
bool sgr_numbers(std::string_view text, int numbers[3]) { return parameters(text, numbers, 3) == 3; }

using state = input_decoder::state;

constexpr unsigned char esc = 0x1B, bel = 0x07, can = 0x18, sub = 0x1A, del = 0x7F;

bool is_parameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7E; }
// What follows ESC to open a control string: OSC, DCS, SOS, PM and APC.
bool opens_string(unsigned char b) {
    return b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_';
}

void keep(input_decoder& d, unsigned char b) {
    if (d.head_length < input_decoder::kept)
        d.head[d.head_length++] = static_cast<char>(b);
    else
        d.malformed = true;
}

// A whole control sequence, kept in `d`: the key it names, a mouse report, the terminal's own
// type, or nothing. `length` bytes of the input were taken for its last part.
terminal_input sequence_end(const input_decoder& d, size_t length, bool utf8, bool mouse) {
    terminal_input input = dropped(length);
    if (d.malformed) return input;
    const std::string_view sequence(d.head, d.head_length);
    for (const auto& known : known_sequences)
        if (sequence == known.sequence) return key_input(length, known.key, utf8);
    for (const described_sequence& described : described_sequences)
        if (sequence == described.sequence) return key_input(length, described.key, utf8);
    if (sequence[1] != '[') return input;
    const std::string_view body = sequence.substr(2, sequence.size() - 3);
    const char final = sequence.back();
    int numbers[3];
    if (body.starts_with('<') && (final == 'M' || final == 'm') &&
        sgr_numbers(body.substr(1), numbers))
        return mouse_input(length, numbers[0], numbers[1], numbers[2], final == 'M', mouse);
    // The answer to ESC [ > c: the terminal's type, its version and more.
    if (body.starts_with('>') && final == 'c' && parameters(body.substr(1), numbers, 3) >= 2) {
        input.terminal_type = numbers[0];
        input.terminal_version = numbers[1];
    }
    return input;
}

// The bytes of a control sequence from bytes[from] on: up to its final byte, which ends it, or
// all that has come. A control character inside it is dropped with it (no terminal sends one
// there), except CAN and SUB, which cancel it, and ESC, which ends it and begins what follows.
terminal_input sequence_input(input_decoder& d, std::string_view bytes, size_t from, bool complete,
                              bool utf8, bool mouse) {
    for (size_t i = from; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (is_final(b)) {
            keep(d, b);
            const terminal_input key = sequence_end(d, i + 1, utf8, mouse);
            d = {};
            return key;
        }
        if (is_parameter(b)) {
            if (d.intermediates) d.malformed = true;
            keep(d, b);
        } else if (is_intermediate(b)) {
            d.intermediates = true;
            keep(d, b);
        } else if (b == can || b == sub) {
            d = {};
            return dropped(i + 1);
        } else if (b == esc) {
            d = {};
            return dropped(i);
        } else if (b != del && b >= 0x20) {
            // Not a byte of a control sequence at all (one of UTF-8): the sequence is nothing.
            d.malformed = true;
        }
    }
    // The wait for the rest is over: what came is dropped.
    if (complete) d = {};
    return dropped(bytes.size());
}

// The bytes of a control string from bytes[from] on: up to its BEL or ST, or all that has come.
// An ESC that is not the start of ST ends the string too and begins what follows, so any key sent
// with an Esc prefix brings the input back; a lone Esc after the wait ends the string and is taken
// with it. After longest_control_string bytes the string is taken as ended.
terminal_input string_input(input_decoder& d, std::string_view bytes, size_t from, bool complete) {
    for (size_t i = from; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == bel || b == can || b == sub) {
            d = {};
            return dropped(i + 1);
        }
        if (b == esc) {
            if (i + 1 < bytes.size()) {
                d = {};
                return dropped(bytes[i + 1] == '\\' ? i + 2 : i);
            }
            if (complete) {
                d = {};
                return dropped(i + 1);
            }
            return dropped(i); // the byte after the ESC decides
        }
        if (++d.string_length > longest_control_string) {
            d = {};
            return dropped(i);
        }
    }
    return dropped(bytes.size());
}

} // namespace

bool input_waits(const input_decoder& decoder) { return decoder.at == state::sequence; }

terminal_input decode_input(std::string_view bytes, bool complete, bool utf8, bool mouse) {
    input_decoder decoder;
    return decode_input(decoder, bytes, complete, utf8, mouse);
}

terminal_input decode_input(input_decoder& d, std::string_view bytes, bool complete, bool utf8,
                            bool mouse) {
    // Inside a sequence or string begun before. One that ends at the ESC at the head of the bytes
    // has taken nothing: the ESC is read from the ground state at once.
    if (d.at == state::sequence) {
        const terminal_input input = sequence_input(d, bytes, 0, complete, utf8, mouse);
        if (input.length > 0 || d.at != state::ground || bytes.empty()) return input;
    } else if (d.at == state::string) {
        const terminal_input input = string_input(d, bytes, 0, complete);
        if (input.length > 0 || d.at != state::ground || bytes.empty()) return input;
    }
    if (bytes.empty()) return {};
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (byte(0) != esc) {
        if (utf8) return utf8_input(bytes, complete);
        return key_input(1, byte(0), false);
    }
    if (bytes.size() == 1) return complete ? key_input(1, 27, utf8) : terminal_input{};
    // The keys' own sequences first, whatever their form (some terminal descriptions name ones
    // that are no control sequence).
    const sequence_match match = match_sequence(bytes);
    if (match.length > 0) return key_input(match.length, match.key, utf8);
    if (match.begins_longer && !complete) return {};
    const unsigned char second = byte(1);
    if (second == '[') {
        // ESC [ alone after the wait is Esc, and the [ a key of its own.
        if (bytes.size() < 3) return complete ? key_input(1, 27, utf8) : terminal_input{};
        if (bytes[2] == 'M') {
            // A mouse report in the plain form: three bytes, each a value plus 32.
            if (bytes.size() < 6) return complete ? dropped(bytes.size()) : terminal_input{};
            const int button = byte(3) - 32;
            const bool press = (button & 64) || (button & 3) != 3;
            return mouse_input(6, button, byte(4) - 32, byte(5) - 32, press, mouse);
        }
        if (bytes[2] == '[') {
            // The Linux console's function keys: ESC [ [ and a letter.
            if (bytes.size() < 4) return complete ? dropped(3) : terminal_input{};
            return dropped(is_final(byte(3)) ? 4 : 3);
        }
        d = {};
        d.at = state::sequence;
        keep(d, esc);
        keep(d, '[');
        return sequence_input(d, bytes, 2, complete, utf8, mouse);
    }
    if (second == 'O' || opens_string(second)) {
        // Alone after the wait, the pair was typed: Alt with the letter (ESC O, ESC P, ESC X) or
        // an Esc (the others) below.
        if (bytes.size() == 2 && !complete) return {};
        if (bytes.size() > 2 && second != 'O') {
            d = {};
            d.at = state::string;
            return string_input(d, bytes, 2, complete);
        }
        // SS3: one final byte, or parameters and one.
        if (bytes.size() > 2 && (is_parameter(byte(2)) || is_final(byte(2)))) {
            d = {};
            d.at = state::sequence;
            keep(d, esc);
            keep(d, 'O');
            return sequence_input(d, bytes, 2, complete, utf8, mouse);
        }
    }
    // Esc and a letter together are Alt with the letter; Esc before anything else is Esc alone.
    const int alt = alt_letter_code(second);
    if (alt == 0) return key_input(1, 27, utf8);
    terminal_input input = dropped(2);
    input.count = 2;
    input.codes[0] = 0;
    input.codes[1] = alt;
    return input;
}

// The sequences the terminal description gives the keys the program takes.
void take_described_keys() {
    std::vector<int> keys = {KEY_ENTER};
    for (const function_key& k : function_keys) keys.push_back(k.curses_key);
    for (int f = 1; f <= 10; ++f) keys.push_back(KEY_F(f));
    for (int key : keys) {
        const std::string sequence = terminal_key_sequence(key);
        if (sequence.size() > 1 && sequence[0] == '\033')
            described_sequences.push_back({sequence, key});
    }
}
