// The terminal's input decoder fed what terminals send. The fuzzer's bytes choose a stream of
// pieces, each with what it must give: keys (characters, Alt with a letter, a lone Esc after a
// pause, the escape sequences of keys, mouse reports), control sequences of unknown keys with
// any parameter and intermediate bytes (nothing, or one extended key), SS3 with parameters,
// control strings of any length, escape sequences with intermediates, Alt with a digit or
// punctuation, and the C1 forms of control sequences and strings (as bytes outside a UTF-8
// locale, as characters in one) (nothing at all), and pauses. The stream is cut into reads where the fuzzer
// says. Every key the decoder gives is put down to the piece its last byte came from: each piece
// must give exactly what it should, so no byte inside a sequence or string ever reaches the
// program. With the first byte odd, the rest is sent raw instead: the decoder must never stall,
// keep no more than its bounds, and after a pause, an Esc and a pause read the next key as it is.
#include "screen/console.hpp"
#include "terminal/input.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool ok, int line = __builtin_LINE()) {
    if (!ok) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}

// The fuzzer's bytes, read one at a time; 0 once they run out.
struct source {
    const uint8_t* data;
    size_t size, at = 0;
    bool more() const { return at < size; }
    unsigned next() { return at < size ? data[at++] : 0; }
    unsigned pick(unsigned n) { return next() % n; }
};

enum class gives { exactly, at_most_one_extended_key };

struct piece {
    std::string bytes;
    std::vector<int> codes; // what it gives (exactly), or nothing beyond one extended key
    gives kind = gives::exactly;
    bool pause_after = false;
    bool utf8_text = false; // a UTF-8 character, which outside UTF-8 is bytes of their own
};

// Keys and what they read as, written out here apart from the decoder's own tables.
const struct {
    const char* bytes;
    std::vector<int> codes;
} keys[] = {
    {"\033[A", {0, key_up}}, {"\033[B", {0, key_down}}, {"\033[C", {0, key_right}},
    {"\033[D", {0, key_left}}, {"\033OA", {0, key_up}}, {"\033OB", {0, key_down}},
    {"\033[H", {0, key_home}}, {"\033[F", {0, key_end}}, {"\033[1~", {0, key_home}},
    {"\033[4~", {0, key_end}}, {"\033[5~", {0, key_page_up}}, {"\033[6~", {0, key_page_down}},
    {"\033[2~", {0, key_insert}}, {"\033[3~", {0, key_delete}}, {"\033OP", {0, key_f1}},
    {"\033OS", {0, key_f(4)}}, {"\033[11~", {0, key_f1}}, {"\033[21~", {0, key_f10}},
    {"\033[[A", {0, key_f1}}, {"\033OM", {key_enter}}, {"\033Op", {'0'}},
    {"\033Oy", {'9'}}, {"\033e", {0, key_alt_e}}, {"\033q", {0, key_alt('q')}},
    {"\033[<0;10;5M", {0, key_mouse}}, {"\033[<2;1;1M", {0, key_mouse}}, {"\033[<0;10;5m", {}},
    {"\033[M *%", {0, key_mouse}}, {"\r", {key_enter}}, {"\x7f", {key_backspace}},
    {"\xC3\xA9", {130}}, {"\xE2\x89\xA1", {240}}, {"\x13", {}},
    {"\x11", {}},
};

// A C1 control as the locale sends it: the byte, or the UTF-8 of its character.
std::string c1(unsigned char control, bool utf8) {
    return utf8 ? std::string{'\xC2', static_cast<char>(control)}
                : std::string(1, static_cast<char>(control));
}

// Bytes of a control string's content: anything but BEL, CAN, SUB, ESC and a C1 control (in a
// UTF-8 locale, the byte 0xC2 that begins one).
char string_byte(source& in, bool utf8) {
    for (;;) {
        const unsigned b = in.next() & 0xFF;
        const bool control = utf8 ? b == 0xC2 : b >= 0x80 && b <= 0x9F;
        if (b != 0x07 && b != 0x18 && b != 0x1A && b != 0x1B && !control)
            return static_cast<char>(b);
        if (!in.more()) return 'x';
    }
}

// A control string's content and its end: BEL, ESC \ or the C1 ST.
void string_end(source& in, piece& p, bool utf8) {
    // Now and then one of several kilobytes, past any bound a decoder might keep.
    const unsigned length = in.pick(8) == 0 ? 1000 + in.pick(4000) : in.pick(200);
    for (unsigned n = length; n > 0; --n) p.bytes += string_byte(in, utf8);
    const unsigned end = in.pick(3);
    p.bytes += end == 0 ? std::string("\a") : end == 1 ? std::string("\033\\") : c1(0x9C, utf8);
}

piece next_piece(source& in, bool utf8) {
    piece p;
    switch (in.pick(10)) {
    case 0: { // a printable character
        const char ch = static_cast<char>(0x20 + in.pick(0x7F - 0x20));
        p.bytes = std::string(1, ch);
        p.codes = {static_cast<unsigned char>(ch)};
        break;
    }
    case 1: { // a key's sequence
        const auto& k = keys[in.pick(std::size(keys))];
        p.bytes = k.bytes;
        p.codes = k.codes;
        p.utf8_text = static_cast<unsigned char>(p.bytes[0]) >= 0x80;
        break;
    }
    case 2: { // a control sequence: parameters, intermediates, maybe parameters again, a final
        p.bytes = "\033[";
        for (unsigned n = in.pick(60); n > 0; --n) p.bytes += static_cast<char>(0x30 + in.pick(16));
        for (unsigned n = in.pick(3); n > 0; --n) p.bytes += static_cast<char>(0x20 + in.pick(16));
        for (unsigned n = in.pick(2) ? in.pick(3) : 0; n > 0; --n)
            p.bytes += static_cast<char>(0x30 + in.pick(16));
        char final = static_cast<char>(0x40 + in.pick(0x7F - 0x40));
        // ESC [ M and ESC [ [ take the bytes after them (a plain mouse report, the Linux
        // console's function keys): not sent bare here.
        if (p.bytes.size() == 2 && (final == 'M' || final == '[')) final = 'A';
        p.bytes += final;
        p.kind = gives::at_most_one_extended_key;
        break;
    }
    case 3: { // SS3 with parameters
        p.bytes = "\033O";
        for (unsigned n = 1 + in.pick(4); n > 0; --n)
            p.bytes += static_cast<char>(0x30 + in.pick(16));
        p.bytes += static_cast<char>(0x40 + in.pick(0x7F - 0x40));
        break;
    }
    case 4: { // a control string and its end
        static constexpr char opens[] = {']', 'P', 'X', '^', '_'};
        p.bytes = std::string("\033") + opens[in.pick(5)];
        string_end(in, p, utf8);
        break;
    }
    case 5: { // ESC, intermediates and a final byte (a designation, DECALN, S7C1T): nothing
        p.bytes = "\033";
        for (unsigned n = 1 + in.pick(3); n > 0; --n) p.bytes += static_cast<char>(0x20 + in.pick(16));
        p.bytes += static_cast<char>(0x30 + in.pick(0x7F - 0x30));
        break;
    }
    case 6: { // ESC and a printable byte that opens nothing: Alt with it, a letter's or nothing
        char ch;
        do {
            ch = static_cast<char>(0x30 + in.pick(0x7F - 0x30));
        } while (std::string_view("[O]PX^_").find(ch) != std::string_view::npos);
        p.bytes = std::string("\033") + ch;
        if (const int alt = key_alt(static_cast<unsigned char>(ch))) p.codes = {0, alt};
        break;
    }
    case 7: { // the C1 forms: a control sequence or SS3, a control string, a control alone
        static constexpr unsigned char strings[] = {0x90, 0x98, 0x9D, 0x9E, 0x9F};
        switch (in.pick(3)) {
        case 0: {
            // CSI as one extended key or nothing, SS3 with a parameter as nothing (bare, it may
            // be a key of the keypad, a character).
            const bool csi = in.pick(2);
            p.bytes = c1(csi ? 0x9B : 0x8F, utf8);
            for (unsigned n = in.pick(8) + (csi ? 0 : 1); n > 0; --n)
                p.bytes += static_cast<char>(0x30 + in.pick(12));
            p.bytes += static_cast<char>(0x40 + in.pick(0x7F - 0x40));
            // The C1 forms of ESC [ M and ESC [ [, which take the bytes after them: not bare.
            if (p.bytes.size() == c1(0x9B, utf8).size() + 1 &&
                (p.bytes.back() == 'M' || p.bytes.back() == '['))
                p.bytes.back() = 'A';
            if (csi) p.kind = gives::at_most_one_extended_key;
            break;
        }
        case 1:
            p.bytes = c1(strings[in.pick(5)], utf8);
            string_end(in, p, utf8);
            break;
        default:
            p.bytes = c1(static_cast<unsigned char>(0x80 + in.pick(32)), utf8);
            // The ones that open something are closed at once.
            p.bytes += c1(0x9C, utf8);
            break;
        }
        break;
    }
    case 8: // a lone Esc, with the pause that tells it from a sequence
        p.bytes = "\033";
        p.codes = {key_esc};
        p.pause_after = true;
        break;
    default: // a pause
        p.pause_after = true;
        break;
    }
    if (in.pick(8) == 0) p.pause_after = true;
    return p;
}

// The decoder as the terminal backend drives it: bytes arrive in reads; after each, keys are
// taken while whole ones are there; after a pause, until nothing is left to take.
struct reader {
    input_decoder decoder;
    std::string input;
    size_t taken = 0; // bytes of the stream taken so far
    struct key {
        std::vector<int> codes;
        size_t last_byte; // the stream offset of the last byte taken for it
    };
    std::vector<key> keys;
    bool utf8 = true;

    void take(bool complete) {
        for (;;) {
            const terminal_input k = decode_input(decoder, input, complete, utf8, true);
            check(k.length >= 0 && static_cast<size_t>(k.length) <= input.size());
            check(k.count >= 0 && k.count <= 2);
            check(decoder.head_length <= input_decoder::kept);
            // After the wait nothing stalls: what is there is taken.
            if (complete && !input.empty()) check(k.length > 0);
            if (k.length == 0) {
                check(k.count == 0);
                return;
            }
            input.erase(0, static_cast<size_t>(k.length));
            taken += static_cast<size_t>(k.length);
            if (k.count > 0) keys.push_back({{k.codes, k.codes + k.count}, taken - 1});
        }
    }
    void read(const std::string& bytes) {
        input += bytes;
        take(false);
    }
    void pause() { take(true); }
};

void pieces(source& in) {
    std::vector<piece> stream;
    std::vector<size_t> ends; // each piece's end in the stream
    std::string all;
    reader r;
    r.utf8 = in.pick(4) != 0;
    while (in.more() && stream.size() < 200) {
        stream.push_back(next_piece(in, r.utf8));
        all += stream.back().bytes;
        ends.push_back(all.size());
    }
    // Each piece's bytes, cut into reads where the fuzzer says; a pause only between pieces.
    size_t from = 0;
    for (size_t i = 0; i < stream.size(); ++i) {
        while (from < ends[i]) {
            const size_t cut = std::min(ends[i], from + 1 + in.pick(16));
            r.read(all.substr(from, cut - from));
            from = cut;
        }
        if (stream[i].pause_after) r.pause();
    }
    r.pause();
    check(r.input.empty());
    // Each key to the piece its last byte came from.
    std::vector<std::vector<std::vector<int>>> given(stream.size());
    for (const reader::key& k : r.keys) {
        size_t i = 0;
        while (ends[i] <= k.last_byte) ++i;
        given[i].push_back(k.codes);
    }
    for (size_t i = 0; i < stream.size(); ++i) {
        const piece& p = stream[i];
        std::vector<int> codes;
        for (const std::vector<int>& k : given[i]) codes.insert(codes.end(), k.begin(), k.end());
        // Outside UTF-8 a UTF-8 character is two or three bytes, each a key or none of its own.
        if (!r.utf8 && p.utf8_text) continue;
        if (p.kind == gives::exactly) {
            check(codes == p.codes);
        } else {
            check(given[i].empty() || (given[i].size() == 1 && codes.size() == 2 && codes[0] == 0));
        }
    }
}

void raw(source& in) {
    reader r;
    r.utf8 = in.pick(2) != 0;
    while (in.more()) {
        const unsigned n = 1 + in.pick(64);
        std::string bytes;
        for (unsigned k = 0; k < n && in.more(); ++k) bytes += static_cast<char>(in.next());
        r.read(bytes);
        if (in.pick(4) == 0) r.pause();
    }
    // Whatever came, a pause, an Esc and a pause bring the input back: the next key is itself.
    r.pause();
    r.read("\033");
    r.pause();
    const size_t before = r.keys.size();
    r.read("x");
    r.pause();
    check(r.keys.size() == before + 1 && r.keys.back().codes == std::vector<int>{'x'});
    check(r.decoder.at == input_decoder::state::ground);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    source in{data + 1, size - 1};
    if (data[0] & 1)
        raw(in);
    else
        pieces(in);
    return 0;
}
