// The terminal's keys turned into the program's key codes.
#include "screen/terminal/terminal.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<int> codes_of(int n, const int codes[2]) { return {codes, codes + n}; }

} // namespace

TEST(Keys, FunctionKeysBecomeExtendedCodes) {
    const struct {
        int curses_key;
        std::vector<int> codes;
    } cases[] = {
        {KEY_UP, {0, 72}},   {KEY_DOWN, {0, 80}}, {KEY_LEFT, {0, 75}},  {KEY_RIGHT, {0, 77}},
        {KEY_HOME, {0, 71}}, {KEY_END, {0, 79}},  {KEY_PPAGE, {0, 73}}, {KEY_NPAGE, {0, 81}},
        {KEY_IC, {0, 82}},   {KEY_DC, {0, 83}},   {KEY_F(1), {0, 59}},  {KEY_F(10), {0, 68}},
        {KEY_A1, {0, 71}},   {KEY_C3, {0, 81}},   {KEY_BACKSPACE, {8}}, {KEY_ENTER, {13}},
        {KEY_F(11), {}},     {KEY_MOUSE, {}},     {KEY_B2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curses_key);
        int codes[2] = {-1, -1};
        const int n = decode_function_key(c.curses_key, codes);
        EXPECT_EQ(codes_of(n, codes), c.codes);
    }
}

TEST(Keys, CharactersBecomeTheirCodePage437Codes) {
    const struct {
        unsigned ch;
        bool utf8;
        std::vector<int> codes;
    } cases[] = {
        {'a', true, {'a'}},     {'9', true, {'9'}},     {'\r', true, {13}},  {'\n', true, {13}},
        {127, true, {8}},       {8, true, {8}},         {'y', false, {'y'}}, {U'é', true, {130}},
        {U'½', true, {171}},    {U'€', true, {}},       {U'日', true, {}},   {0xE5, false, {0, 18}},
        {0xC5, false, {0, 18}}, {0xE1, false, {0, 30}}, {0xA0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ch);
        int codes[2] = {-1, -1};
        const int n = decode_character(c.ch, c.utf8, codes);
        EXPECT_EQ(codes_of(n, codes), c.codes);
    }
}

TEST(Keys, AltLettersGiveTheirScanCodes) {
    const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const int first[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i) {
            SCOPED_TRACE(rows[r][i]);
            EXPECT_EQ(alt_letter_code(static_cast<unsigned char>(rows[r][i])), first[r] + i);
            EXPECT_EQ(alt_letter_code(static_cast<unsigned char>(rows[r][i] - 'a' + 'A')),
                      first[r] + i);
        }
    EXPECT_EQ(alt_letter_code('e'), 18);
    EXPECT_EQ(alt_letter_code('1'), 0);
    EXPECT_EQ(alt_letter_code('['), 0);
}

namespace {

struct decoded {
    int length;
    std::vector<int> codes;
    bool operator==(const decoded&) const = default;
};

std::ostream& operator<<(std::ostream& out, const decoded& d) {
    out << "length " << d.length << ", codes {";
    for (int code : d.codes) out << ' ' << code;
    return out << " }";
}

decoded decode(std::string_view bytes, bool complete, bool utf8 = true, bool mouse = true) {
    const terminal_input key = decode_input(bytes, complete, utf8, mouse);
    return {key.length, codes_of(key.count, key.codes)};
}

// The bytes as C escapes, to name a case.
std::string shown(std::string_view bytes) {
    std::string text;
    for (unsigned char ch : bytes) {
        char hex[8];
        std::snprintf(hex, sizeof hex, ch >= 0x20 && ch < 0x7F ? "%c" : "\\x%02X", ch);
        text += hex;
    }
    return text;
}

} // namespace

// Whole escape sequences are one key whatever the terminal description says; a sequence that is
// no key the program knows is read whole and does nothing, so it is never an Esc.
TEST(Keys, EscapeSequencesAreReadWhole) {
    const struct {
        std::string_view bytes;
        decoded want;
    } cases[] = {
        {"\033[A", {3, {0, 72}}},   {"\033[B", {3, {0, 80}}},   {"\033[C", {3, {0, 77}}},
        {"\033[D", {3, {0, 75}}},   {"\033OA", {3, {0, 72}}},   {"\033OB", {3, {0, 80}}},
        {"\033OC", {3, {0, 77}}},   {"\033OD", {3, {0, 75}}},   {"\033[1~", {4, {0, 71}}},
        {"\033[4~", {4, {0, 79}}},  {"\033[7~", {4, {0, 71}}},  {"\033[8~", {4, {0, 79}}},
        {"\033[H", {3, {0, 71}}},   {"\033[F", {3, {0, 79}}},   {"\033OH", {3, {0, 71}}},
        {"\033OF", {3, {0, 79}}},   {"\033[5~", {4, {0, 73}}},  {"\033[6~", {4, {0, 81}}},
        {"\033[2~", {4, {0, 82}}},  {"\033[3~", {4, {0, 83}}},  {"\033OP", {3, {0, 59}}},
        {"\033OQ", {3, {0, 60}}},   {"\033OR", {3, {0, 61}}},   {"\033OS", {3, {0, 62}}},
        {"\033[11~", {5, {0, 59}}}, {"\033[12~", {5, {0, 60}}}, {"\033[13~", {5, {0, 61}}},
        {"\033[14~", {5, {0, 62}}}, {"\033[15~", {5, {0, 63}}}, {"\033[17~", {5, {0, 64}}},
        {"\033[18~", {5, {0, 65}}}, {"\033[19~", {5, {0, 66}}}, {"\033[20~", {5, {0, 67}}},
        {"\033[21~", {5, {0, 68}}}, {"\033[[A", {4, {0, 59}}},  {"\033[[E", {4, {0, 63}}},
        {"\033OM", {3, {13}}},      {"\033Op", {3, {'0'}}},     {"\033Oy", {3, {'9'}}},
        {"\033On", {3, {'.'}}},     {"\033Om", {3, {'-'}}},     {"\033[23~", {5, {}}},
        {"\033[1;5A", {6, {}}},     {"\033[3;2~", {6, {}}},     {"\033[200~", {6, {}}},
        {"\033[?1;2c", {7, {}}},    {"\033[ q", {4, {}}},       {"\033[[Z", {4, {}}},
        {"\033OZ", {3, {}}},        {"\033[Ax", {3, {0, 72}}},  {"\033[1~\033[4~", {4, {0, 71}}},
        {"\033[12\x01", {4, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        EXPECT_EQ(decode(c.bytes, false), c.want);
        EXPECT_EQ(decode(c.bytes, true), c.want);
    }
}

// The beginning of a sequence waits for its rest (length 0) while more may come; once the escape
// delay is over, a lone Esc is Esc, ESC O is Alt-O and a sequence cut short does nothing.
TEST(Keys, SequencesCutShortWaitThenEnd) {
    const struct {
        std::string_view bytes;
        decoded when_complete;
    } cases[] = {
        {"\033", {1, {27}}},     {"\033[", {1, {27}}},  {"\033O", {2, {0, 24}}},
        {"\033[1", {3, {}}},     {"\033[15", {4, {}}},  {"\033[[", {3, {}}},
        {"\033[<0;12", {7, {}}}, {"\033[M", {3, {}}},   {"\033[M !", {5, {}}},
        {"\xC3", {1, {}}},       {"\xE2\x89", {2, {}}}, {"\xF0\x9F\x98", {3, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        EXPECT_EQ(decode(c.bytes, false), (decoded{0, {}}));
        EXPECT_EQ(decode(c.bytes, true), c.when_complete);
    }
}

// Esc with a letter is Alt with it, at once; Esc before anything else is Esc alone, and what
// follows is read on its own.
TEST(Keys, EscapeBeforeALetterIsAlt) {
    const struct {
        std::string_view bytes;
        decoded want;
    } cases[] = {
        {"\033e", {2, {0, 18}}},   {"\033E", {2, {0, 18}}}, {"\033q", {2, {0, 16}}},
        {"\033m", {2, {0, 50}}},   {"\033\033", {1, {27}}}, {"\0331", {1, {27}}},
        {"\033\033[A", {1, {27}}}, {"\033 ", {1, {27}}},    {"\033O\033", {2, {0, 24}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        EXPECT_EQ(decode(c.bytes, false), c.want);
    }
}

// A byte that is not UTF-8 is dropped (one byte, or up to the byte that does not belong), and
// nothing else: the key after it is read as usual.
TEST(Keys, BytesThatAreNotUtf8AreDropped) {
    const struct {
        std::string_view bytes;
        decoded want;
    } cases[] = {
        {"\xE9\033[B", {1, {}}},
        {"\xFF", {1, {}}},
        {"\x80", {1, {}}},
        {"\xBF", {1, {}}},
        {"\xC0\x80", {1, {}}},
        {"\xC1\xBF", {1, {}}},
        {"\xF5\x80\x80\x80", {1, {}}},
        {"\xC3x", {1, {}}},
        {"\xE2\x89x", {2, {}}},
        {"\xE0\x80\x80", {1, {}}},
        {"\xED\xA0\x80", {1, {}}},
        {"\xF0\x80\x80\x80", {1, {}}},
        {"\xF4\x90\x80\x80", {1, {}}},
        {"\xC3\xA9", {2, {130}}},
        {"\xE2\x89\xA1", {3, {240}}},
        {"\xC2\xBD", {2, {171}}},
        {"\xE2\x82\xAC", {3, {}}},
        {"\xF0\x9F\x98\x80", {4, {}}},
        {"x", {1, {'x'}}},
        {"\r", {1, {13}}},
        {"\x7F", {1, {8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        EXPECT_EQ(decode(c.bytes, false), c.want);
    }
    // What follows a dropped byte is a key of its own.
    EXPECT_EQ(decode("\033[B", false), (decoded{3, {0, 80}}));
    EXPECT_EQ(decode("x", false), (decoded{1, {'x'}}));
}

// Outside a UTF-8 locale each byte is a character; one with the high bit is Alt (a meta key).
TEST(Keys, BytesOutsideUtf8AreCharactersOrAlt) {
    EXPECT_EQ(decode("\xE5", false, false), (decoded{1, {0, 18}}));
    EXPECT_EQ(decode("\xFF", false, false), (decoded{1, {}}));
    EXPECT_EQ(decode("a", false, false), (decoded{1, {'a'}}));
    EXPECT_EQ(decode("\033[4~", false, false), (decoded{4, {0, 79}}));
}

// Mouse reports, in the SGR form and the plain one: presses of the left and right buttons and
// the wheel become the mouse key with the 0-based cell; releases, motion, the middle button and
// every report while the mouse is off are read whole and dropped.
TEST(Keys, MouseReportsBecomeTheMouseKey) {
    const struct {
        std::string_view bytes;
        bool mouse;
        int length;
        bool taken;
        console_mouse event;
    } cases[] = {
        {"\033[<0;10;5M", true, 10, true, {4, 9, mouse_action::left}},
        {"\033[<2;1;1M", true, 9, true, {0, 0, mouse_action::right}},
        {"\033[<64;80;25M", true, 12, true, {24, 79, mouse_action::wheel_up}},
        {"\033[<65;3;4M", true, 10, true, {3, 2, mouse_action::wheel_down}},
        {"\033[<16;200;50M", true, 13, true, {49, 199, mouse_action::left}},
        {"\033[<0;10;5m", true, 10, false, {}},
        {"\033[<32;10;5M", true, 11, false, {}},
        {"\033[<35;10;5M", true, 11, false, {}},
        {"\033[<1;10;5M", true, 10, false, {}},
        {"\033[<66;10;5M", true, 11, false, {}},
        {"\033[<0;0;5M", true, 9, false, {}},
        {"\033[<0;10M", true, 8, false, {}},
        {"\033[<0;10;5M", false, 10, false, {}},
        {"\033[M *%", true, 6, true, {4, 9, mouse_action::left}},
        {"\033[M\"!!", true, 6, true, {0, 0, mouse_action::right}},
        {"\033[M`!!", true, 6, true, {0, 0, mouse_action::wheel_up}},
        {"\033[Ma!!", true, 6, true, {0, 0, mouse_action::wheel_down}},
        {"\033[M#*%", true, 6, false, {}},
        {"\033[M *%", false, 6, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        const terminal_input key = decode_input(c.bytes, false, true, c.mouse);
        EXPECT_EQ(key.length, c.length);
        EXPECT_EQ(key.is_mouse, c.taken);
        if (!c.taken) {
            EXPECT_EQ(key.count, 0);
            continue;
        }
        EXPECT_EQ(codes_of(key.count, key.codes), (std::vector<int>{0, key_mouse}));
        EXPECT_EQ(key.mouse.row, c.event.row);
        EXPECT_EQ(key.mouse.col, c.event.col);
        EXPECT_EQ(key.mouse.action, c.event.action);
    }
}
