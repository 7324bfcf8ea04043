// The terminal's keys turned into the program's key codes.
#include "screen/terminal/terminal.hpp"

#include <curses.h>
#include <gtest/gtest.h>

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
