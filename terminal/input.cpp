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

// Alt with a key, after ESC: the letters the program names, nothing for the rest.
terminal_input alt_input(size_t length, unsigned ch) {
    terminal_input input = dropped(length);
    if (const int alt = key_alt(ch)) input.count = extended_codes(alt, input.codes);
    return input;
}

// One character of the input: a byte outside a UTF-8 locale; in one, a UTF-8 character. A byte
// that cannot begin one, or a sequence cut short or too long for its character (an overlong
// form, a surrogate, past U+10FFFF), is no character (`valid` false), up to the byte that does
// not belong (which is then read on its own). `length` 0: cut short, and its rest may come.
struct input_char {
    size_t length = 0;
    char32_t code = 0;
    bool valid = true;
};

input_char char_at(std::string_view bytes, size_t at, bool utf8, bool complete) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    if (!utf8 || lead < 0x80) return {1, lead, true};
    const size_t size = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
    if (size == 0) return {1, 0, false};
    char32_t ch = lead & (0xFF >> (size + 1));
    for (size_t i = 1; i < size; ++i) {
        if (at + i >= bytes.size()) return complete ? input_char{i, 0, false} : input_char{};
        // The second byte's range also rules out the forms that are not characters.
        unsigned char low = 0x80, high = 0xBF;
        if (i == 1) {
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        if (byte(i) < low || byte(i) > high) return {i, 0, false};
        ch = (ch << 6) | (byte(i) & 0x3F);
    }
    return {size, ch, true};
}

bool is_c1(const input_char& c) { return c.valid && c.code >= 0x80 && c.code <= 0x9F; }

// A C1 control at bytes[at] inside a sequence or string: its length, 0 for none, or -1 where
// the bytes there may still become one (a UTF-8 lead byte whose next byte has not come).
int c1_length(std::string_view bytes, size_t at, bool utf8, bool complete) {
    const auto b = static_cast<unsigned char>(bytes[at]);
    if (!utf8) return b >= 0x80 && b <= 0x9F ? 1 : 0;
    if (b != 0xC2) return 0;
    if (at + 1 >= bytes.size()) return complete ? 0 : -1;
    const auto next = static_cast<unsigned char>(bytes[at + 1]);
    return next >= 0x80 && next <= 0x9F ? 2 : 0;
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
// The C1 controls the decoder gives a meaning (as code points; as bytes outside UTF-8).
constexpr char32_t c1_dcs = 0x90, c1_sos = 0x98, c1_csi = 0x9B, c1_st = 0x9C, c1_osc = 0x9D,
                   c1_pm = 0x9E, c1_apc = 0x9F, c1_ss3 = 0x8F;

bool is_parameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7E; }
// What follows ESC to open a control string: OSC, DCS, SOS, PM and APC.
bool opens_string(unsigned char b) {
    return b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_';
}
bool in_string(state at) { return at >= state::dcs_entry; }
bool in_sequence(state at) { return at != state::ground && !in_string(at); }

void keep(input_decoder& d, unsigned char b) {
    if (d.head_length < input_decoder::kept)
        d.head[d.head_length++] = static_cast<char>(b);
    else if (d.at >= state::csi_entry && d.at <= state::csi_ignore)
        d.at = state::csi_ignore;
}

// Enters a sequence or string whose 7-bit introducer is ESC and `introducer`.
void begin(input_decoder& d, state at, unsigned char introducer) {
    d = {};
    d.at = at;
    keep(d, esc);
    keep(d, introducer);
}

// The key the whole sequence kept in `d` names, whether a terminal description names it or it is
// one of the forms known whatever the description says; or nothing.
terminal_input named_key(const input_decoder& d, size_t length, bool utf8) {
    const std::string_view sequence(d.head, d.head_length);
    for (const auto& known : known_sequences)
        if (sequence == known.sequence) return key_input(length, known.key, utf8);
    for (const described_sequence& described : described_sequences)
        if (sequence == described.sequence) return key_input(length, described.key, utf8);
    return dropped(length);
}

// A whole control sequence, kept in `d`: the key it names, a mouse report, the terminal's own
// type, or nothing. `length` bytes of the input were taken for its last part.
terminal_input sequence_end(const input_decoder& d, size_t length, bool utf8, bool mouse) {
    if (d.at == state::csi_ignore) return dropped(length);
    terminal_input input = named_key(d, length, utf8);
    if (input.count > 0 || d.head[1] != '[') return input;
    const std::string_view sequence(d.head, d.head_length);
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

// The plain mouse report kept in `d`: ESC [ M and three bytes, each a value plus 32.
terminal_input plain_mouse_end(const input_decoder& d, size_t length, bool mouse) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(d.head[i]); };
    const int button = byte(3) - 32;
    const bool press = (button & 64) || (button & 3) != 3;
    return mouse_input(length, button, byte(4) - 32, byte(5) - 32, press, mouse);
}

// The next state of a control sequence (escape, CSI or SS3) after the byte `b`, which is a
// parameter or an intermediate byte.
state sequence_state(state at, unsigned char b) {
    if (at == state::csi_ignore) return at;
    if (is_intermediate(b)) return at == state::escape_intermediate ? at : state::csi_intermediate;
    // A parameter byte: after an intermediate (or an ESC) it belongs in no sequence; a private
    // marker (< = > ?) only stands first.
    if (at == state::csi_intermediate || at == state::escape_intermediate) return state::csi_ignore;
    if (at == state::csi_param && b >= 0x3C) return state::csi_ignore;
    return state::csi_param;
}

// The bytes of an escape or control sequence from bytes[from] on: up to its final byte, which
// ends it, or all that has come. A C0 control inside it is dropped with it (no terminal sends one
// there), except CAN and SUB, which cancel it, and ESC, which ends it and begins what follows; so
// does a C1 control, except ST, which just ends it.
terminal_input sequence_input(input_decoder& d, std::string_view bytes, size_t from, bool complete,
                              bool utf8, bool mouse) {
    for (size_t i = from; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (d.at == state::mouse_report) {
            // Any byte at all: three of them make the report.
            keep(d, b);
            if (d.head_length < 6) continue;
            const terminal_input key = plain_mouse_end(d, i + 1, mouse);
            d = {};
            return key;
        }
        if (d.at == state::console_key) {
            // The Linux console's F1-F5: ESC [ [ and a letter; anything else is read on its own.
            if (!is_final(b)) {
                d = {};
                return dropped(i);
            }
            keep(d, b);
            const terminal_input key = named_key(d, i + 1, utf8);
            d = {};
            return key;
        }
        if (b >= 0x80) {
            const int c1 = c1_length(bytes, i, utf8, complete);
            if (c1 < 0) return dropped(i);
            if (c1 > 0) {
                const bool st = static_cast<unsigned char>(bytes[i + c1 - 1]) == c1_st;
                d = {};
                return dropped(st ? i + c1 : i);
            }
            // Not a byte of a sequence at all (one of UTF-8): the sequence is nothing.
            if (d.at == state::escape_intermediate) {
                d = {};
                return dropped(i);
            }
            d.at = state::csi_ignore;
            continue;
        }
        if (d.at == state::csi_entry && d.head[1] == '[' && (b == 'M' || b == '[')) {
            d.at = b == 'M' ? state::mouse_report : state::console_key;
            keep(d, b);
            continue;
        }
        // An escape sequence ends at 0x30, a control sequence at 0x40.
        const bool final = d.at == state::escape_intermediate ? b >= 0x30 && b <= 0x7E : is_final(b);
        if (final) {
            keep(d, b);
            const terminal_input key = d.at == state::escape_intermediate
                                           ? named_key(d, i + 1, utf8)
                                           : sequence_end(d, i + 1, utf8, mouse);
            d = {};
            return key;
        }
        if (is_parameter(b) || is_intermediate(b)) {
            d.at = sequence_state(d.at, b);
            keep(d, b);
        } else if (b == can || b == sub) {
            d = {};
            return dropped(i + 1);
        } else if (b == esc) {
            d = {};
            return dropped(i);
        }
        // Other C0 controls and DEL are dropped with the sequence.
    }
    // The wait for the rest is over: what came is dropped.
    if (complete) d = {};
    return dropped(bytes.size());
}

// The header of a DCS, in the parser's states: parameters, intermediates and a final byte, then
// the data through ST. A malformed header makes no difference here: the string is dropped whole
// either way.
state dcs_state(state at, unsigned char b) {
    switch (at) {
    case state::dcs_entry:
    case state::dcs_param:
        if (is_intermediate(b)) return state::dcs_intermediate;
        if (b == ':' || (at == state::dcs_param && b >= 0x3C && b <= 0x3F)) return state::dcs_ignore;
        if (is_parameter(b)) return state::dcs_param;
        return is_final(b) ? state::dcs_passthrough : at;
    case state::dcs_intermediate:
        if (is_parameter(b)) return state::dcs_ignore;
        return is_final(b) ? state::dcs_passthrough : at;
    default:
        return at;
    }
}

// The bytes of a control string from bytes[from] on: up to its BEL or ST, or all that has come,
// however many. CAN and SUB cancel it. An ESC that is not the start of ST ends the string too and
// begins what follows, so any key sent with an Esc prefix brings the input back; a lone Esc after
// the wait ends the string and is taken with it. A C1 control ends it likewise (ST as its end).
terminal_input string_input(input_decoder& d, std::string_view bytes, size_t from, bool complete,
                            bool utf8) {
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
        if (b >= 0x80) {
            const int c1 = c1_length(bytes, i, utf8, complete);
            if (c1 < 0) return dropped(i);
            if (c1 > 0) {
                const bool st = static_cast<unsigned char>(bytes[i + c1 - 1]) == c1_st;
                d = {};
                return dropped(st ? i + c1 : i);
            }
            continue;
        }
        d.at = dcs_state(d.at, b);
    }
    return dropped(bytes.size());
}

// What a C1 control at the head of the input begins, as its ESC form would.
terminal_input c1_input(input_decoder& d, std::string_view bytes, char32_t code, size_t length,
                        bool complete, bool utf8, bool mouse) {
    switch (code) {
    case c1_csi:
        begin(d, state::csi_entry, '[');
        return sequence_input(d, bytes, length, complete, utf8, mouse);
    case c1_ss3:
        begin(d, state::csi_entry, 'O');
        return sequence_input(d, bytes, length, complete, utf8, mouse);
    case c1_dcs:
        begin(d, state::dcs_entry, 'P');
        return string_input(d, bytes, length, complete, utf8);
    case c1_osc:
        begin(d, state::osc_string, ']');
        return string_input(d, bytes, length, complete, utf8);
    case c1_sos:
    case c1_pm:
    case c1_apc:
        begin(d, state::sos_pm_apc_string, code == c1_sos ? 'X' : code == c1_pm ? '^' : '_');
        return string_input(d, bytes, length, complete, utf8);
    default: // ST alone, and the controls no terminal sends as a key
        return dropped(length);
    }
}

// ESC at the head of the input, with what follows it.
terminal_input escape_input(input_decoder& d, std::string_view bytes, bool complete, bool utf8,
                            bool mouse) {
    if (bytes.size() == 1) return complete ? character_input(1, key_esc, utf8) : terminal_input{};
    // The keys' own sequences first, whatever their form (some terminal descriptions name ones
    // that are no control sequence).
    const sequence_match match = match_sequence(bytes);
    if (match.length > 0) return key_input(match.length, match.key, utf8);
    if (match.begins_longer && !complete) return {};
    const auto second = static_cast<unsigned char>(bytes[1]);
    // Another ESC: this one was an Esc alone (pressed twice, or before a key of its own).
    if (second == esc) return character_input(1, key_esc, utf8);
    if (second == '[' || second == 'O' || opens_string(second)) {
        // Alone after the wait, the pair was typed: Alt with the letter (ESC O, ESC P, ESC X),
        // or Alt with a key the program names none for (ESC [, ESC ] and the others).
        if (bytes.size() == 2) return complete ? alt_input(2, second) : terminal_input{};
        const auto third = static_cast<unsigned char>(bytes[2]);
        if (second == '[') {
            begin(d, state::csi_entry, '[');
            return sequence_input(d, bytes, 2, complete, utf8, mouse);
        }
        if (second == 'O') {
            // SS3: one final byte, or parameters and one; else Alt-O and a key of its own.
            if (!is_parameter(third) && !is_final(third)) return alt_input(2, second);
            begin(d, state::csi_entry, 'O');
            return sequence_input(d, bytes, 2, complete, utf8, mouse);
        }
        begin(d,
              second == ']'   ? state::osc_string
              : second == 'P' ? state::dcs_entry
                              : state::sos_pm_apc_string,
              second);
        return string_input(d, bytes, 2, complete, utf8);
    }
    if (is_intermediate(second)) {
        begin(d, state::escape_intermediate, second);
        return sequence_input(d, bytes, 2, complete, utf8, mouse);
    }
    // ESC and any other printable byte (ESC 7, ESC \, ESC c): Alt with it.
    if (second > 0x20 && second < del) return alt_input(2, second);
    // ESC and a control or DEL: Alt with that key (Alt-Enter, Alt-Backspace), which the program
    // names none for; with CAN or SUB, cancelled.
    if (second < 0x80) return dropped(2);
    // ESC and a character beyond ASCII, which it may still be waiting for; before a C1 control,
    // the ESC is nothing and the control is read on its own.
    const input_char next = char_at(bytes, 1, utf8, complete);
    if (next.length == 0) return {};
    if (is_c1(next)) return dropped(1);
    return dropped(1 + next.length);
}

} // namespace

bool input_waits(const input_decoder& decoder) { return in_sequence(decoder.at); }

terminal_input decode_input(std::string_view bytes, bool complete, bool utf8, bool mouse) {
    input_decoder decoder;
    return decode_input(decoder, bytes, complete, utf8, mouse);
}

terminal_input decode_input(input_decoder& d, std::string_view bytes, bool complete, bool utf8,
                            bool mouse) {
    // Inside a sequence or string begun before. One that ends at the ESC or C1 control at the
    // head of the bytes has taken nothing: that is read from the ground state at once.
    if (d.at != state::ground) {
        const terminal_input input = in_string(d.at)
                                         ? string_input(d, bytes, 0, complete, utf8)
                                         : sequence_input(d, bytes, 0, complete, utf8, mouse);
        if (input.length > 0 || d.at != state::ground || bytes.empty()) return input;
    }
    if (bytes.empty()) return {};
    if (static_cast<unsigned char>(bytes[0]) == esc)
        return escape_input(d, bytes, complete, utf8, mouse);
    const input_char ch = char_at(bytes, 0, utf8, complete);
    if (ch.length == 0) return {};
    if (!ch.valid) return dropped(ch.length);
    if (is_c1(ch)) return c1_input(d, bytes, ch.code, ch.length, complete, utf8, mouse);
    return character_input(ch.length, static_cast<unsigned>(ch.code), utf8);
}

// The sequences the terminal description gives the keys the program takes.
void take_described_keys() {
    for (const auto& k : described_keys) {
        const std::string sequence = terminal_key_sequence(k.capability);
        if (sequence.size() > 1 && sequence[0] == '\033')
            described_sequences.push_back({sequence, k.key});
    }
}
