// The terminal's keys turned into the program's key codes.
#include "terminal/terminal.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<int> codes_of(int n, const int codes[2]) { return {codes, codes + n}; }

} // namespace

// The names are the PC's codes: its keyboard's scan codes for the extended keys and Alt with a
// letter, the ASCII controls for the others.
TEST(Keys, NamesAreThePcsCodes) {
    const struct {
        const char* name;
        int code, pc;
    } cases[] = {
        {"Backspace", key_backspace, 8},
        {"Tab", key_tab, 9},
        {"Enter", key_enter, 13},
        {"Esc", key_esc, 27},
        {"Up", key_up, 72},
        {"Down", key_down, 80},
        {"Left", key_left, 75},
        {"Right", key_right, 77},
        {"Home", key_home, 71},
        {"End", key_end, 79},
        {"PgUp", key_page_up, 73},
        {"PgDn", key_page_down, 81},
        {"Ins", key_insert, 82},
        {"Del", key_delete, 83},
        {"F1", key_f1, 59},
        {"F2", key_f2, 60},
        {"F5", key_f(5), 63},
        {"F10", key_f10, 68},
        {"Alt-E", key_alt_e, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.code, c.pc);
    }
    EXPECT_EQ(key_extended, 0);
}

// The keys a terminal description names, by their terminfo names (terminfo(5): the keypad's
// corners a1, a3, c1 and c3 are Home, PgUp, End and PgDn on a PC keypad; b2, its centre, is no
// key of the PC's).
TEST(Keys, DescribedKeysBecomeThePcsCodes) {
    const struct {
        const char* capability;
        std::vector<int> codes;
    } cases[] = {
        {"kcuu1", {0, key_up}},
        {"kcud1", {0, key_down}},
        {"kcub1", {0, key_left}},
        {"kcuf1", {0, key_right}},
        {"khome", {0, key_home}},
        {"kend", {0, key_end}},
        {"kpp", {0, key_page_up}},
        {"knp", {0, key_page_down}},
        {"kich1", {0, key_insert}},
        {"kdch1", {0, key_delete}},
        {"kf1", {0, key_f1}},
        {"kf10", {0, key_f10}},
        {"ka1", {0, key_home}},
        {"ka3", {0, key_page_up}},
        {"kc1", {0, key_end}},
        {"kc3", {0, key_page_down}},
        {"kent", {key_enter}},
        {"kf11", {}},
        {"kmous", {}},
        {"kb2", {}},
        {"kbs", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capability);
        int codes[2] = {-1, -1};
        const int n = decode_key_name(c.capability, codes);
        EXPECT_EQ(codes_of(n, codes), c.codes);
    }
}

TEST(Keys, CharactersBecomeTheirCodePage437Codes) {
    const struct {
        unsigned ch;
        bool utf8;
        std::vector<int> codes;
    } cases[] = {
        {'a', true, {'a'}},
        {'9', true, {'9'}},
        {'\r', true, {key_enter}},
        {'\n', true, {key_enter}},
        {127, true, {key_backspace}},
        {8, true, {key_backspace}},
        {'y', false, {'y'}},
        {U'é', true, {130}},
        {U'½', true, {171}},
        {U'€', true, {}},
        {U'日', true, {}},
        {0xE5, false, {0, key_alt_e}},
        {0x13, true, {}},
        {0x11, true, {}},
        {0x13, false, {}},
        {0x01, true, {1}},
        {0xC5, false, {0, key_alt_e}},
        {0xE1, false, {0, key_alt('a')}},
        {0xA0, false, {}},
        // xterm's Alt-E (the meta bit on e) in a UTF-8 locale: å, or Å with Shift.
        {U'å', true, {0, key_alt_e}},
        {U'Å', true, {0, key_alt_e}},
        {U'á', true, {160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ch);
        int codes[2] = {-1, -1};
        const int n = decode_character(c.ch, c.utf8, codes);
        EXPECT_EQ(codes_of(n, codes), c.codes);
    }
}

// The PC's scan codes run along the keyboard's rows: Q to P from 16, A to L from 30, Z to M
// from 44.
TEST(Keys, AltLettersGiveTheirScanCodes) {
    const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const int first[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i) {
            SCOPED_TRACE(rows[r][i]);
            EXPECT_EQ(key_alt(static_cast<unsigned char>(rows[r][i])), first[r] + i);
            EXPECT_EQ(key_alt(static_cast<unsigned char>(rows[r][i] - 'a' + 'A')), first[r] + i);
        }
    EXPECT_EQ(key_alt('1'), 0);
    EXPECT_EQ(key_alt('['), 0);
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

namespace {

// What the program reads from `pieces` sent one after another: with `pauses`, each piece is
// followed by a wait longer than the escape delay (as keys typed by a person), without, the
// pieces come as one stream (as a terminal sends a report) and only the last has a wait after
// it. The decoder is driven as the terminal backend drives it. A mouse press reads as 0,
// key_mouse.
std::vector<int> read_from(std::initializer_list<std::string_view> pieces, bool pauses = false,
                           bool utf8 = true) {
    input_decoder decoder;
    std::string input;
    std::vector<int> codes;
    const auto take = [&](bool complete) {
        for (;;) {
            const terminal_input key = decode_input(decoder, input, complete, utf8, true);
            codes.insert(codes.end(), key.codes, key.codes + key.count);
            if (key.length == 0) return;
            input.erase(0, static_cast<size_t>(key.length));
        }
    };
    size_t left = pieces.size();
    for (std::string_view piece : pieces) {
        input += piece;
        take(false);
        if (pauses || --left == 0) take(true);
    }
    return codes;
}

const std::vector<int> just_5 = {'5'};

} // namespace

// Whole escape sequences are one key whatever the terminal description says; a sequence that is
// no key the program knows is read whole and does nothing, so it is never an Esc.
TEST(Keys, EscapeSequencesAreReadWhole) {
    const struct {
        std::string_view bytes;
        decoded want;
    } cases[] = {
        {"\033[A", {3, {0, key_up}}},
        {"\033[B", {3, {0, key_down}}},
        {"\033[C", {3, {0, key_right}}},
        {"\033[D", {3, {0, key_left}}},
        {"\033OA", {3, {0, key_up}}},
        {"\033OB", {3, {0, key_down}}},
        {"\033OC", {3, {0, key_right}}},
        {"\033OD", {3, {0, key_left}}},
        {"\033[1~", {4, {0, key_home}}},
        {"\033[4~", {4, {0, key_end}}},
        {"\033[7~", {4, {0, key_home}}},
        {"\033[8~", {4, {0, key_end}}},
        {"\033[H", {3, {0, key_home}}},
        {"\033[F", {3, {0, key_end}}},
        {"\033OH", {3, {0, key_home}}},
        {"\033OF", {3, {0, key_end}}},
        {"\033[5~", {4, {0, key_page_up}}},
        {"\033[6~", {4, {0, key_page_down}}},
        {"\033[2~", {4, {0, key_insert}}},
        {"\033[3~", {4, {0, key_delete}}},
        {"\033OP", {3, {0, key_f1}}},
        {"\033OQ", {3, {0, key_f2}}},
        {"\033OR", {3, {0, key_f(3)}}},
        {"\033OS", {3, {0, key_f(4)}}},
        {"\033[11~", {5, {0, key_f1}}},
        {"\033[12~", {5, {0, key_f2}}},
        {"\033[13~", {5, {0, key_f(3)}}},
        {"\033[14~", {5, {0, key_f(4)}}},
        {"\033[15~", {5, {0, key_f(5)}}},
        {"\033[17~", {5, {0, key_f(6)}}},
        {"\033[18~", {5, {0, key_f(7)}}},
        {"\033[19~", {5, {0, key_f(8)}}},
        {"\033[20~", {5, {0, key_f(9)}}},
        {"\033[21~", {5, {0, key_f10}}},
        {"\033[[A", {4, {0, key_f1}}},
        {"\033[[E", {4, {0, key_f(5)}}},
        {"\033OM", {3, {key_enter}}},
        {"\033Op", {3, {'0'}}},
        {"\033Oy", {3, {'9'}}},
        {"\033On", {3, {'.'}}},
        {"\033Om", {3, {'-'}}},
        {"\033[23~", {5, {}}},
        {"\033[1;5A", {6, {}}},
        {"\033[3;2~", {6, {}}},
        {"\033[200~", {6, {}}},
        {"\033[?1;2c", {7, {}}},
        {"\033[ q", {4, {}}},
        {"\033[[Z", {4, {}}},
        {"\033OZ", {3, {}}},
        {"\033[Ax", {3, {0, key_up}}},
        {"\033[1~\033[4~", {4, {0, key_home}}},
        {"\033[12\x01"
         "A",
         {6, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        EXPECT_EQ(decode(c.bytes, false), c.want);
        EXPECT_EQ(decode(c.bytes, true), c.want);
    }
}

// The beginning of a sequence gives nothing while more may come; once the escape delay is over,
// a lone Esc is Esc, ESC O is Alt-O, ESC [ is Alt with a key the program names none for, and a
// sequence or character cut short does nothing. The 5 after the pause is a key of its own.
TEST(Keys, SequencesCutShortWaitThenEnd) {
    const struct {
        std::string_view bytes;
        std::vector<int> when_complete;
    } cases[] = {
        {"\033", {key_esc}},       {"\033[", {}},         {"\033O", {0, key_alt('o')}},
        {"\033[1", {}},            {"\033[15", {}},       {"\033[[", {}},
        {"\033[M", {}},            {"\033[M !", {}},      {"\033 ", {}},
        {"\033#", {}},             {"\033(", {}},         {"\xC3", {}},
        {"\xE2\x89", {}},          {"\xF0\x9F\x98", {}}, {"\033\xC3", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        EXPECT_EQ(decode(c.bytes, false).codes, std::vector<int>{});
        std::vector<int> want = c.when_complete;
        want.push_back('5');
        EXPECT_EQ(read_from({c.bytes, "5"}, true), want);
    }
}

// ESC and a printable byte is Alt with it: Alt with a letter is its key, at once; Alt with a
// digit or punctuation is nothing. ESC, intermediate bytes and a final byte (the forms of
// ECMA-35: designations, DECALN, S7C1T) are read whole and are nothing. ESC before a control or
// DEL is Alt with that key, nothing. So none is ever an Esc followed by a typed character (the
// 5 after each is read as a 5), whether the bytes come together or one by one with pauses.
TEST(Keys, EscapeBeforeAPrintableByteIsAltNeverEscAndTheByte) {
    // `whole`: the bytes are a whole form on their own; the others (ESC P, ESC (, ESC ESC ...)
    // begin a longer one when more follows at once, so they are Alt or nothing after a pause.
    const struct {
        std::string_view bytes;
        std::vector<int> codes;
        bool whole = true;
    } cases[] = {
        {"\033e", {0, key_alt_e}},             {"\033E", {0, key_alt_e}},
        {"\033q", {0, key_alt('q')}},          {"\033m", {0, key_alt('m')}},
        {"\0337", {}},                         {"\0338", {}},
        {"\0331", {}},                         {"\0330", {}},
        {"\033\\", {}},                        {"\033=", {}},
        {"\033>", {}},                         {"\033~", {}},
        {"\033}", {}},                         {"\033(B", {}},
        {"\033)0", {}},                        {"\033#8", {}},
        {"\033 F", {}},                        {"\033%G", {}},
        {"\033$)A", {}},                       {"\033\r", {}},
        {"\033\t", {}},                        {"\033\x7f", {}},
        {"\033\x18", {}},                      {"\033\xC3\xA9", {}},
        {"\033P", {0, key_alt('p')}, false},   {"\033X", {0, key_alt('x')}, false},
        {"\033O", {0, key_alt('o')}, false},   {"\033(", {}, false},
        {"\033!", {}, false},                  {"\033]", {}, false},
        {"\033^", {}, false},                  {"\033_", {}, false},
        {"\033[", {}, false},                  {"\033\033", {key_esc, key_esc}, false},
        {"\033\033[A", {key_esc, 0, key_up}},   {"\033O\033", {0, key_alt('o'), key_esc}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        std::vector<int> want = c.codes;
        want.push_back('5');
        EXPECT_EQ(read_from({c.bytes, "5"}, true), want);
        if (!c.whole) continue;
        EXPECT_EQ(read_from({c.bytes, "5"}), want);
        // Cut after the pair, as a slow link may deliver it, it reads the same.
        if (c.bytes.size() > 2) {
            const std::string_view all = c.bytes;
            EXPECT_EQ(read_from({all.substr(0, 2), all.substr(2), "5"}), want);
        }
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
        {"\xC3\xA5", {2, {0, key_alt_e}}},
        {"\xE2\x89\xA1", {3, {240}}},
        {"\xC2\xBD", {2, {171}}},
        {"\xE2\x82\xAC", {3, {}}},
        {"\xF0\x9F\x98\x80", {4, {}}},
        {"x", {1, {'x'}}},
        {"\r", {1, {key_enter}}},
        {"\x7F", {1, {key_backspace}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        EXPECT_EQ(decode(c.bytes, false), c.want);
    }
    // What follows a dropped byte is a key of its own.
    EXPECT_EQ(decode("\033[B", false), (decoded{3, {0, key_down}}));
    EXPECT_EQ(decode("x", false), (decoded{1, {'x'}}));
}

// Outside a UTF-8 locale each byte is a character; one with the high bit is Alt (a meta key).
TEST(Keys, BytesOutsideUtf8AreCharactersOrAlt) {
    EXPECT_EQ(decode("\xE5", false, false), (decoded{1, {0, key_alt_e}}));
    EXPECT_EQ(decode("\xFF", false, false), (decoded{1, {}}));
    EXPECT_EQ(decode("a", false, false), (decoded{1, {'a'}}));
    EXPECT_EQ(decode("\033[4~", false, false), (decoded{4, {0, key_end}}));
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

// Control strings, control sequences of any length and with any parameter and intermediate
// bytes, and SS3 with parameters: each is read whole and is one key or nothing, and not one of
// its bytes reaches the program; the 5 after each is read as a 5.
TEST(Keys, ControlStringsAndSequencesGiveNoByteOfTheirOwn) {
    const std::string hundred_parameters = [] {
        std::string s = "\033[";
        for (int i = 0; i < 100; ++i) s += i ? ";1" : "1";
        return s + "m";
    }();
    // An OSC 52 clipboard reply of a few kilobytes, and a DCS as long.
    std::string base64;
    for (int i = 0; i < 3000; ++i) base64 += "QUJD5"[i % 5];
    const std::string clipboard = "\033]52;c;" + base64 + "\a";
    const std::string long_dcs = "\033P1$r" + base64 + "\033\\";
    const struct {
        const char* name;
        std::string bytes;
        std::vector<int> codes; // of the form itself, before the 5
    } cases[] = {
        {"OSC ended by BEL", "\033]0;a title 55\a", {}},
        {"OSC ended by ST", "\033]11;rgb:ffff/ffff/ffff\033\\", {}},
        {"OSC with control characters and UTF-8 inside", "\033]2;t\r\t\xC3\xA9 5\a", {}},
        {"an OSC 52 reply of 3000 bytes", clipboard, {}},
        {"a DCS of 3000 bytes", long_dcs, {}},
        {"DCS", "\033P1$r0;55m\033\\", {}},
        {"SOS", "\033X55\033\\", {}},
        {"PM", "\033^55\033\\", {}},
        {"APC", "\033_Gi=1;OK\033\\", {}},
        {"CSI with 100 parameters", hundred_parameters, {}},
        {"CSI longer than 40 bytes", "\033[?1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17c", {}},
        {"SGR mouse report with minus signs", "\033[<0;-5;-5M", {}},
        {"an intermediate before parameters", "\033[1 5q", {}},
        {"a private parameter", "\033[?25h", {}},
        {"DEL inside", "\033[1\x7f;5A", {}},
        {"a control character inside", "\033[5\r;5A", {}},
        {"a UTF-8 character inside", "\033[5\xC3\xA9;5A", {}},
        {"cancelled by CAN", "\033[5;5\x18", {}},
        {"cancelled by SUB", "\033]0;55\x1a", {}},
        {"SS3 with a parameter (Ctrl-F1)", "\033O5P", {}},
        {"SS3 with parameters", "\033O1;5Q", {}},
        {"SS3 with an unknown final", "\033OZ", {}},
        {"a device attributes report", "\033[>83;40900;0c", {}},
        {"Up, a whole sequence", "\033[A", {0, key_up}},
        {"Up after the sequence the ESC ends", "\033[12\033[A", {0, key_up}},
        {"Down after the string the ESC ends", "\033]0;title\033[B", {0, key_down}},
        {"Alt-E after the string the ESC ends", "\033_x\033e", {0, key_alt_e}},
        {"a mouse press", "\033[<0;10;5M", {0, key_mouse}},
        {"DECALN", "\033#8", {}},
        {"S7C1T", "\033 F", {}},
        {"a designation of G0", "\033(B", {}},
        {"ESC 7 (Alt-7)", "\0337", {}},
        {"ST alone", "\033\\", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> want = c.codes;
        want.push_back('5');
        EXPECT_EQ(read_from({c.bytes, "5"}), want);
        // Cut anywhere, as a slow link delivers it, it reads the same.
        for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
            SCOPED_TRACE(cut);
            const std::string_view all = c.bytes;
            ASSERT_EQ(read_from({all.substr(0, cut), all.substr(cut), "5"}), want);
        }
        // Outside a UTF-8 locale too.
        EXPECT_EQ(read_from({c.bytes, "5"}, false, false), want);
    }
}

// A control string goes on over pauses (a terminal may send it in parts) and takes what is
// typed, however much, until its end or an Esc; a control sequence ends at a pause. Typed alone,
// the pairs that open them are Alt with their byte: Alt-O, Alt-P, Alt-X, and nothing for the
// others.
TEST(Keys, ControlStringsOutlastPausesUntilTheirEndOrAnEsc) {
    const std::string tens_of_kilobytes(100000, 'x');
    const struct {
        const char* name;
        std::initializer_list<std::string_view> typed;
        std::vector<int> codes;
    } cases[] = {
        {"an open string takes what is typed", {"\033]0;tit", "le 55", "5"}, {}},
        {"its BEL ends it", {"\033]0;tit", "55", "\a", "5"}, just_5},
        {"its ST ends it", {"\033P1$r", "55", "\033\\", "5"}, just_5},
        {"an Esc ends it and is taken with it", {"\033]0;never", "55", "\033", "5"}, just_5},
        {"an arrow ends it and is read", {"\033]0;never", "55", "\033[B", "5"}, {0, key_down, '5'}},
        {"100000 bytes do not end it", {"\033]0;", tens_of_kilobytes, "55", "5"}, {}},
        {"its BEL after 100000 bytes", {"\033_G", tens_of_kilobytes, "\a", "5"}, just_5},
        {"an Esc after 100000 bytes", {"\033P1", tens_of_kilobytes, "\033", "5"}, just_5},
        {"a sequence ends at a pause", {"\033[1;2", "5"}, just_5},
        {"SS3 ends at a pause", {"\033O1", "5"}, just_5},
        {"an escape sequence ends at a pause", {"\033 ", "5"}, just_5},
        {"ESC O alone is Alt-O", {"\033O", "5"}, {0, key_alt('o'), '5'}},
        {"ESC P alone is Alt-P", {"\033P", "5"}, {0, key_alt('p'), '5'}},
        {"ESC X alone is Alt-X", {"\033X", "5"}, {0, key_alt('x'), '5'}},
        {"ESC ] alone is nothing", {"\033]", "5"}, just_5},
        {"ESC [ alone is nothing", {"\033[", "5"}, just_5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_from(c.typed, true), c.codes);
    }
}

namespace {

// The bytes with each C1 control (0x80-0x9F) written as the UTF-8 of its character.
std::string c1_in_utf8(std::string_view bytes) {
    std::string text;
    for (unsigned char ch : bytes) {
        if (ch >= 0x80 && ch <= 0x9F) text += '\xC2';
        text += static_cast<char>(ch);
    }
    return text;
}

} // namespace

// The C1 controls are controls, never characters: the bytes 0x80-0x9F outside a UTF-8 locale,
// the characters U+0080-U+009F in one. CSI and SS3 begin control sequences, OSC, DCS, SOS, PM and
// APC control strings, ST ends one, and the rest are nothing; each cuts short a sequence or
// string it comes into, as ESC does. The 5 after each is read as a 5.
TEST(Keys, C1ControlsAreControlsNeverCharacters) {
    const struct {
        const char* name;
        std::string_view bytes; // as 8-bit bytes
        std::vector<int> codes;
    } cases[] = {
        {"CSI Up", "\x9B" "A", {0, key_up}},
        {"CSI Home", "\x9B" "1~", {0, key_home}},
        {"CSI F5", "\x9B" "15~", {0, key_f(5)}},
        {"CSI with parameters", "\x9B" "55;55A", {}},
        {"CSI mouse press", "\x9B" "<0;10;5M", {0, key_mouse}},
        {"SS3 F1", "\x8F" "P", {0, key_f1}},
        {"SS3 with a parameter", "\x8F" "5P", {}},
        {"OSC ended by ST", "\x9D" "0;title 55" "\x9C", {}},
        {"OSC ended by BEL", "\x9D" "52;c;QUJD55" "\a", {}},
        {"OSC ended by ESC \\", "\x9D" "0;55\033\\", {}},
        {"OSC opened by ESC ] and ended by ST", "\033]0;55\x9C", {}},
        {"DCS", "\x90" "1$r0;55m" "\x9C", {}},
        {"SOS", "\x98" "55" "\x9C", {}},
        {"PM", "\x9E" "55" "\x9C", {}},
        {"APC", "\x9F" "Gi=1;55" "\x9C", {}},
        {"ST alone", "\x9C", {}},
        {"NEL", "\x85", {}},
        {"a CSI cut short by a C1 CSI", "\033[12\x9B" "B", {0, key_down}},
        {"a CSI ended by ST", "\033[12\x9C", {}},
        {"an OSC ended by a C1 CSI", "\033]0;55\x9B" "B", {0, key_down}},
        {"ESC before a C1 CSI", "\033\x9B" "B", {0, key_down}},
    };
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "8-bit");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string bytes = utf8 ? c1_in_utf8(c.bytes) : std::string(c.bytes);
            std::vector<int> want = c.codes;
            want.push_back('5');
            EXPECT_EQ(read_from({bytes, "5"}, false, utf8), want);
            for (size_t cut = 1; cut < bytes.size(); ++cut) {
                SCOPED_TRACE(cut);
                const std::string_view all = bytes;
                ASSERT_EQ(read_from({all.substr(0, cut), all.substr(cut), "5"}, false, utf8), want);
            }
        }
        // Every C1 control, followed by ST: nothing (a sequence or string it opens, ST ends).
        for (int control = 0x80; control <= 0x9F; ++control) {
            SCOPED_TRACE(control);
            const std::string bytes = std::string(1, static_cast<char>(control)) + "\x9C";
            EXPECT_EQ(read_from({utf8 ? c1_in_utf8(bytes) : bytes, "5"}, true, utf8), just_5);
        }
    }
}

// The answer to ESC [ > c names the terminal; it gives no key.
TEST(Keys, ATerminalsSecondaryAttributesNameIt) {
    const struct {
        std::string_view bytes;
        int type, version;
    } cases[] = {
        {"\033[>83;40900;0c", 83, 40900},
        {"\033[>84;0;0c", 84, 0},
        {"\033[>41;353;0c", 41, 353},
        {"\033[>1;2c", 1, 2},
        {"\033[>0c", -1, 0},
        {"\033[?1;2c", -1, 0},
        {"\033[>83;40900;0;1c", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        const terminal_input key = decode_input(c.bytes, false, true, true);
        EXPECT_EQ(key.length, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(key.count, 0);
        EXPECT_EQ(key.terminal_type, c.type);
        if (c.type >= 0) {
            EXPECT_EQ(key.terminal_version, c.version);
        }
    }
}
