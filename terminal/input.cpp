// The terminal's input turned into the program's key codes: the escape sequences of keys, whether
// the terminal description names them or not, UTF-8 characters, Alt with a letter and mouse
// reports. Every key maps straight to the PC's codes (screen/keys.hpp).
#include "terminal/input.hpp"
#include "terminal/terminal.hpp"

#include "screen/cp437.hpp"
#include "screen/keys.hpp"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- Keys --------------------------------------------------------------------------------------

// A key a sequence stands for: an extended key's second code, or a character's code (a key of
// the keypad in application mode).
struct pc_key {
    bool extended;
    int code;
};
constexpr pc_key extended(int code) { return {true, code}; }
constexpr pc_key character(int code) { return {false, code}; }

// The keys the terminal description may name, by their terminfo names: the cursor and editing
// keys, the keypad's corners (Home, PgUp, End, PgDn), its Enter and F1 to F10.
constexpr struct {
    const char* capability;
    pc_key key;
} described_keys[] = {
    {"kcuu1", extended(key_up)},     {"kcud1", extended(key_down)},
    {"kcub1", extended(key_left)},   {"kcuf1", extended(key_right)},
    {"khome", extended(key_home)},   {"kend", extended(key_end)},
    {"kpp", extended(key_page_up)},  {"knp", extended(key_page_down)},
    {"kich1", extended(key_insert)}, {"kdch1", extended(key_delete)},
    {"ka1", extended(key_home)},     {"ka3", extended(key_page_up)},
    {"kc1", extended(key_end)},      {"kc3", extended(key_page_down)},
    {"kent", character(key_enter)},  {"kf1", extended(key_f(1))},
    {"kf2", extended(key_f(2))},     {"kf3", extended(key_f(3))},
    {"kf4", extended(key_f(4))},     {"kf5", extended(key_f(5))},
    {"kf6", extended(key_f(6))},     {"kf7", extended(key_f(7))},
    {"kf8", extended(key_f(8))},     {"kf9", extended(key_f(9))},
    {"kf10", extended(key_f(10))},
};

// Escape sequences of keys, known whatever the terminal description says: both cursor-key modes,
// the forms of Home, End, the editing keys and the function keys that xterm, rxvt, screen, tmux,
// PuTTY and the Linux console send, and the keypad in application mode. Without them such a key
// (Home as ESC [ 1 ~ under TERM=xterm-256color in tmux) would read as an Esc that leaves the page.
constexpr struct {
    const char* sequence;
    pc_key key;
} known_sequences[] = {
    {"\033[A", extended(key_up)},       {"\033[B", extended(key_down)},
    {"\033[C", extended(key_right)},    {"\033[D", extended(key_left)},
    {"\033OA", extended(key_up)},       {"\033OB", extended(key_down)},
    {"\033OC", extended(key_right)},    {"\033OD", extended(key_left)},
    {"\033[H", extended(key_home)},     {"\033[F", extended(key_end)},
    {"\033OH", extended(key_home)},     {"\033OF", extended(key_end)},
    {"\033[1~", extended(key_home)},    {"\033[7~", extended(key_home)},
    {"\033[4~", extended(key_end)},     {"\033[8~", extended(key_end)},
    {"\033[2~", extended(key_insert)},  {"\033[3~", extended(key_delete)},
    {"\033[5~", extended(key_page_up)}, {"\033[6~", extended(key_page_down)},
    {"\033OP", extended(key_f(1))},     {"\033OQ", extended(key_f(2))},
    {"\033OR", extended(key_f(3))},     {"\033OS", extended(key_f(4))},
    {"\033[11~", extended(key_f(1))},   {"\033[12~", extended(key_f(2))},
    {"\033[13~", extended(key_f(3))},   {"\033[14~", extended(key_f(4))},
    {"\033[15~", extended(key_f(5))},   {"\033[17~", extended(key_f(6))},
    {"\033[18~", extended(key_f(7))},   {"\033[19~", extended(key_f(8))},
    {"\033[20~", extended(key_f(9))},   {"\033[21~", extended(key_f(10))},
    {"\033[[A", extended(key_f(1))},    {"\033[[B", extended(key_f(2))},
    {"\033[[C", extended(key_f(3))},    {"\033[[D", extended(key_f(4))},
    {"\033[[E", extended(key_f(5))},    {"\033OM", character(key_enter)},
    {"\033Oj", character('*')},         {"\033Ok", character('+')},
    {"\033Ol", character(',')},         {"\033Om", character('-')},
    {"\033On", character('.')},         {"\033Oo", character('/')},
    {"\033Op", character('0')},         {"\033Oq", character('1')},
    {"\033Or", character('2')},         {"\033Os", character('3')},
    {"\033Ot", character('4')},         {"\033Ou", character('5')},
    {"\033Ov", character('6')},         {"\033Ow", character('7')},
    {"\033Ox", character('8')},         {"\033Oy", character('9')},
};

// What the terminal description names for the keys the program takes, beside the known forms.
struct described_sequence {
    std::string sequence;
    pc_key key;
};
std::vector<described_sequence> described_sequences;

// The longest sequence `bytes` begins with (its length and key, or 0), and whether `bytes` is the
// beginning of a longer one (its rest may still be on the way).
struct sequence_match {
    size_t length = 0;
    pc_key key = {};
    bool begins_longer = false;
};

sequence_match match_sequence(std::string_view bytes) {
    sequence_match best;
    const auto consider = [&](std::string_view sequence, pc_key key) {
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

int extended_codes(int code, int codes[2]) {
    codes[0] = key_extended;
    codes[1] = code;
    return 2;
}

} // namespace

int decode_key_name(std::string_view capability, int codes[2]) {
    for (const auto& k : described_keys)
        if (capability == k.capability)
            return k.key.extended
                       ? extended_codes(k.key.code, codes)
                       : decode_character(static_cast<unsigned>(k.key.code), false, codes);
    return 0;
}

int decode_character(unsigned ch, bool utf8, int codes[2]) {
    if (ch == '\r' || ch == '\n') {
        codes[0] = key_enter;
        return 1;
    }
    // DEL, which most terminals send for Backspace, and BS, which the others send.
    if (ch == 0x7F || ch == 0x08) {
        codes[0] = key_backspace;
        return 1;
    }
    // Ctrl-S and Ctrl-Q, which stop and start the output where the terminal's flow control is on
    // (the program turns it off): keys that do nothing.
    if (ch == 0x13 || ch == 0x11) return 0;
    if (ch > 0 && ch < 0x7F) {
        codes[0] = static_cast<int>(ch);
        return 1;
    }
    if (!utf8) {
        // A terminal that sends Alt as the meta bit.
        const int alt = ch >= 0x80 && ch < 0x100 ? key_alt(ch & 0x7F) : 0;
        if (!alt) return 0;
        return extended_codes(alt, codes);
    }
    // xterm, as it comes, sends Alt with a letter as the letter with the meta bit, which a UTF-8
    // locale receives as a Latin-1 character: Alt-E as å (Å with Shift). Alt-E is the one Alt key
    // the program reads (the register editor's ×0.001), so those two are taken as it; other
    // accented letters stay the characters they are.
    if (ch == 0xE5 || ch == 0xC5) return extended_codes(key_alt_e, codes);
    const int byte = cp437_from_unicode(static_cast<char32_t>(ch));
    if (byte <= 0) return 0;
    codes[0] = byte;
    return 1;
}

namespace {

terminal_input dropped(size_t length) {
    terminal_input key;
    key.length = static_cast<int>(length);
    return key;
}

// A key that is an extended key or a character.
terminal_input key_input(size_t length, pc_key key, bool utf8) {
    terminal_input input = dropped(length);
    input.count = key.extended
                      ? extended_codes(key.code, input.codes)
                      : decode_character(static_cast<unsigned>(key.code), utf8, input.codes);
    return input;
}

// A character the terminal sent, `length` bytes.
terminal_input character_input(size_t length, unsigned ch, bool utf8) {
    return key_input(length, character(static_cast<int>(ch)), utf8);
}

// One character in UTF-8. A byte that cannot begin one, or a sequence cut short or too long for
// its character (an overlong form, a surrogate, past U+10FFFF), is dropped, up to the byte that
// does not belong (which is then read on its own).
terminal_input utf8_input(std::string_view bytes, bool complete) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return character_input(1, lead, true);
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
    input.count = extended_codes(key_mouse, input.codes);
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
        return character_input(1, byte(0), false);
    }
    if (bytes.size() == 1) return complete ? character_input(1, key_esc, utf8) : terminal_input{};
    // The keys' own sequences first, whatever their form (some terminal descriptions name ones
    // that are no control sequence).
    const sequence_match match = match_sequence(bytes);
    if (match.length > 0) return key_input(match.length, match.key, utf8);
    if (match.begins_longer && !complete) return {};
    const unsigned char second = byte(1);
    if (second == '[') {
        // ESC [ alone after the wait is Esc, and the [ a key of its own.
        if (bytes.size() < 3)
            return complete ? character_input(1, key_esc, utf8) : terminal_input{};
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
    const int alt = key_alt(second);
    if (alt == 0) return character_input(1, key_esc, utf8);
    terminal_input input = dropped(2);
    input.count = extended_codes(alt, input.codes);
    return input;
}

// The sequences the terminal description gives the keys the program takes.
void take_described_keys() {
    for (const auto& k : described_keys) {
        const std::string sequence = terminal_key_sequence(k.capability);
        if (sequence.size() > 1 && sequence[0] == '\033')
            described_sequences.push_back({sequence, k.key});
    }
}
