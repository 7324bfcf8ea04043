// The real and integer field editors: what each key sequence stores, returns and shows.
#include "harness.hpp"
#include "screen/internal.hpp"
#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The starting value and result match no expectation in the tables below. A row expecting 0.0 and
// 0 can therefore pass only if the editor stored the value and returned the result itself, as in
// the untouched-field rows.
struct real_run {
    double value = -12345.0;
    int result = -99;
    run_result run;
};

// The lambda captures r by reference, so the editor's result and value land in r while
// run_function feeds it the script. The screen it returns is stored last. The field starts at row
// 10, column 20, in colour 3, and the tests below repeat these numbers in their checks.
real_run edit_real(const std::vector<int>& script) {
    real_run r;
    r.run = run_function([&] { r.result = input_real(10, 20, 3, r.value); }, script);
    return r;
}

// Same idea as real_run: -1234 and -99 are expected by no row. The result marker must also differ
// from -1, which the integer editor can return.
struct integer_run {
    short value = -1234;
    int result = -99;
    run_result run;
};

// Unlike the real field, whose width is fixed, the width here comes from the caller, so each row
// can pick the size at which a key is refused or a character replaced.
integer_run edit_integer(int digits, const std::vector<int>& script) {
    integer_run r;
    r.run = run_function([&] { r.result = input_integer(10, 20, 3, digits, r.value); }, script);
    return r;
}

} // namespace

// The rows fix the cursor model. After "12" the cursor is on the blank third cell; one Backspace
// moves it onto the 2 without erasing, the next erases the 2 and moves onto the 1. Enter counts
// the character under the cursor, so "12", Backspace, Enter gives 12, while Esc stops before it
// and gives 1. Point, minus and exponent letter are judged against what is still in the field, so
// erasing or overwriting one allows it again.
TEST(InputReal, KeySequences) {
    const struct {
        const char* name;
        std::vector<int> script;
        double value;
        // 0 when Enter ends the edit, 1 when Esc does. Esc still stores a value, so a caller must
        // look at the result to tell the two apart.
        int result;
        const char* shown; // the 13 cells afterwards
    } cases[] = {
        {"Enter on an untouched field", keys(enter), 0.0, 0, "             "},
        {"Esc on an untouched field", keys(esc), 0.0, 1, "             "},
        {"a decimal", keys("1.5", enter), 1.5, 0, "1.5          "},
        {"a second point is refused", keys("1.5.", enter), 1.5, 0, "1.5          "},
        {"backspace moves onto the last character, which counts", keys("12", backspace, enter), 12,
         0, "12           "},
        {"two backspaces erase it", keys("12", backspace, backspace, enter), 1, 0, "1            "},
        {"three backspaces empty the field", keys("12", backspace, backspace, backspace, enter), 0,
         0, "             "},
        {"the point erased lets a new one in",
         keys("1.", backspace, backspace, backspace, "2.5", enter), 2.5, 0, "2.5          "},
        {"a digit over the point lets a new point in", keys("1.", backspace, "5.2", enter), 15.2, 0,
         "15.2         "},
        {"minus first", keys("-2.5", enter), -2.5, 0, "-2.5         "},
        {"minus after a digit is refused", keys("2-5", enter), 25, 0, "25           "},
        {"minus once after the exponent", keys("1E-5", enter), 0.00001, 0, "1E-5         "},
        {"a second minus after the exponent is refused", keys("1e--5", enter), 0.00001, 0,
         "1e-5         "},
        {"a second exponent letter is refused", keys("1E2e3", enter), 1e23, 0, "1E23         "},
        {"an exponent without digits", keys("1E", enter), 1, 0, "1E           "},
        {"no mantissa", keys("E5", enter), 0, 0, "E5           "},
        {"the blank left by Right ends the number", keys("1", right, "5", enter), 1, 0,
         "1 5          "},
        {"Left steps back like Backspace", keys("34", left, "7", enter), 37, 0, "37           "},
        {"a second Left erases", keys("34", left, left, "7", enter), 7, 0, "7            "},
        {"Left on the first cell blanks it", keys("9", left, left, left, enter), 0, 0,
         "             "},
        {"Esc takes only the cells before the cursor", keys("12", backspace, esc), 1, 1,
         "12           "},
        {"Esc after typing", keys("19.6", esc), 19.6, 1, "19.6         "},
        {"other characters are ignored", keys("+1/a 2", enter), 12, 0, "12           "},
        {"extended keys are ignored", keys("4", up, down, home, f10, page_down, "2", enter), 42, 0,
         "42           "},
        {"an 'E' erased by Backspace lets a new one in",
         keys("2E", backspace, backspace, "2E3", enter), 2000, 0, "2E3          "},
        {"a '-' over an erased 'E' is a plain character",
         keys("2E-", backspace, backspace, backspace, "25E-1", enter), 2.5, 0, "25E-1        "},
        {"thirteen digits all count", keys("1234567890123", enter), 1234567890123.0, 0,
         "1234567890123"},
        {"a fourteenth digit replaces the thirteenth", keys("12345678901234", enter),
         1234567890124.0, 0, "1234567890124"},
        {"Right stops at the last cell",
         keys("1", right, right, right, right, right, right, right, right, right, right, right,
              right, right, right, "7", enter),
         1, 0, "1           7"},
        {"Esc on the last cell leaves it out", keys("1234567890123", esc), 123456789012.0, 1,
         "1234567890123"},
        {"a point over a point is refused", keys("1.", backspace, ".", enter), 1, 0,
         "1.           "},
        {"minus on the first cell over a digit", keys("5", backspace, "-3", enter), -3, 0,
         "-3           "},
    };
    // The checks are EXPECT, not ASSERT, so one failing row does not hide the later ones, and the
    // trace names the row that failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const real_run r = edit_real(c.script);
        EXPECT_EQ(r.result, c.result);
        // Allows a few units in the last place, which matters for values such as 0.00001 and 1e23
        // that a double cannot hold exactly.
        EXPECT_DOUBLE_EQ(r.value, c.value);
        EXPECT_EQ(text_at(r.run.screen, 10, 20, 13), c.shown) << dump(r.run.screen);
    }
}

// The sixteen digits push against the right end of the field, then the cursor keys and refused or
// replacing characters follow, so a write beyond the thirteen cells would show up somewhere on the
// screen.
TEST(InputReal, NeverWritesOutsideItsCellsAndEchoesInTheFieldColour) {
    const real_run r = edit_real(keys("1234567890123456", right, left, backspace, "-.E", enter));
    const console_state& s = r.run.screen;
    // The scan covers the whole 25 by 80 screen, including the status line. The notice raised by
    // typing past the thirteenth digit must therefore be gone again by the end, with its cells
    // back to blank and attribute 7.
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) {
            // Columns 20 to 32 are the thirteen cells of the field.
            if (row == 10 && col >= 20 && col <= 32) continue;
            EXPECT_EQ(s.cells[row][col], (console_cell{' ', 7})) << row << "," << col;
        }
    // The colour must cover blank cells too, not only those that hold a character.
    for (int col = 20; col <= 32; ++col) EXPECT_EQ(s.cells[10][col].attr, 3) << col;
}

TEST(InputReal, CursorStandsOnTheEditCellAndEndsAfterTheText) {
    // No Enter or Esc here, so the screen is seen in mid-edit: four characters from column 20 put
    // the cursor on column 24, where the next one would go.
    const real_run r = edit_real(keys("19.6"));
    EXPECT_EQ(r.run.screen.row, 10);
    EXPECT_EQ(r.run.screen.col, 24);
    EXPECT_TRUE(r.run.screen.cursor_visible);
    // The final column depends on which cells count. For "12" and Backspace the cursor is on
    // column 21; Enter takes the 2 and moves on to 22, Esc leaves it out and stays at 21. A full
    // field ends at 33, one past its last cell, although the cursor stands on column 32 while
    // editing.
    const struct {
        const char* name;
        std::vector<int> script;
        int col;
    } cases[] = {
        {"typed text", keys("19.6", enter), 24},
        {"Esc", keys("19.6", esc), 24},
        {"Enter with the cursor moved back onto a digit", keys("12", backspace, enter), 22},
        {"Esc with the cursor moved back onto a digit", keys("12", backspace, esc), 21},
        {"a full field", keys("1234567890123", enter), 33},
        {"Right after typing", keys("1", right, enter), 22},
        {"Right after Backspace moved back onto a digit", keys("12", backspace, right, enter), 22},
        {"Right after Left moved back onto a digit", keys("34", left, right, enter), 22},
        {"Right after Backspace, then more digits", keys("12", backspace, right, "5", enter), 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const real_run done = edit_real(c.script);
        EXPECT_EQ(done.run.screen.col, c.col) << "a unit printed next starts right after the text";
    }
}

// The value is the typed number reduced to 16 bits: 40000 - 65536 = -25536, and 123457 - 131072 =
// -7615. In these rows -1 comes back when a text without a minus wraps to a negative value. 65536
// wraps to 0 and -32769 to 32767, and both return 0, so a result of 0 does not prove that the
// number fitted. Backspace also depends on the width: after "12" it only steps back in a
// three-cell field, but erases the 2 in a two-cell one, where the cursor is already on it.
TEST(InputInteger, KeySequences) {
    const struct {
        const char* name;
        int digits;
        std::vector<int> script;
        short value;
        int result;
        const char* shown;
    } cases[] = {
        {"two digits", 2, keys("15", enter), 15, 0, "15"},
        {"a third digit replaces the second", 2, keys("157", enter), 17, 0, "17"},
        {"minus refused in a one-digit field", 1, keys("-4", enter), 4, 0, "4"},
        {"minus first in a wider field", 3, keys("-42", enter), -42, 0, "-42"},
        {"minus refused after a digit", 3, keys("4-2", enter), 42, 0, "42 "},
        {"only digits and minus", 3, keys("1.5e", enter), 15, 0, "15 "},
        {"Enter on an untouched field", 2, keys(enter), 0, 0, "  "},
        {"Esc", 2, keys("7", esc), 7, 1, "7 "},
        {"backspace onto the first digit keeps it", 3, keys("12", backspace, enter), 12, 0, "12 "},
        {"backspace on the last cell erases it", 2, keys("12", backspace, enter), 1, 0, "1 "},
        {"too large for 16 bits gives -1", 6, keys("40000", enter), -25536, -1, "40000 "},
        {"65536 wraps to 0", 6, keys("65536", enter), 0, 0, "65536 "},
        {"32767 fits", 6, keys("32767", enter), 32767, 0, "32767 "},
        {"-32768 fits", 6, keys("-32768", enter), -32768, 0, "-32768"},
        {"-32769 wraps to a positive value", 6, keys("-32769", enter), 32767, 0, "-32769"},
        {"more than six digits are taken as six", 9, keys("1234567", enter), -7615, -1, "123457"},
        {"Right stops at the last cell", 2, keys("1", right, right, "5", enter), 15, 0, "15"},
        {"extended keys are ignored", 2, keys("3", up, f10, enter), 3, 0, "3 "},
        {"the blank left by Right ends the number", 3, keys("1", right, "5", enter), 1, 0, "1 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const integer_run r = edit_integer(c.digits, c.script);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.value, c.value);
        // The editor takes a width above six as six, so the check must clamp too; with 9 digits
        // asked for, "1234567" ends as "123457" in six cells.
        const int width = c.digits > 6 ? 6 : c.digits;
        EXPECT_EQ(text_at(r.run.screen, 10, 20, width), c.shown) << dump(r.run.screen);
        // For the clamped row this looks at column 26, which would hold a character if the editor
        // had used the width it was asked for.
        EXPECT_EQ(text_at(r.run.screen, 10, 20 + width, 1), " ") << "nothing past the field";
    }
}

// Conversion stops where the text stops being a number and drops an exponent that has no digits,
// so "1e-" gives 1 and "1e2.5" gives 100. A text with no numeric start gives 0. Too large an
// exponent gives infinity, too small a one 0.
TEST(Conversions, RealTextsTakeTheirLongestNumericStart) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},          {"   ", 0},          {" 12", 12},    {"-", 0},       {".", 0},
        {".5", 0.5},      {"5.", 5},           {"1e", 1},      {"1e-", 1},     {"1e-2", 0.01},
        {"2.5e3x", 2500}, {"1-2", 1},          {"1.2.3", 1.2}, {"1e2.5", 100}, {"-0.25", -0.25},
        {"E5", 0},        {"1e999", INFINITY}, {"1e-999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An exact comparison, so "1e-2" must give the same double as the literal 0.01.
        EXPECT_EQ(convert_real(c.text), c.value);
    }
}

// A unit printed after the field stands where it stands for the same text typed straight,
// whichever keys moved the cursor back and on again.
TEST(InputReal, UnitAfterBackspaceAndRightStandsAsForTheTextTypedStraight) {
    // Right blanks the cell it leaves when the cursor had moved back onto a character. "12",
    // Backspace, Right therefore leaves a 1 and a blank with the cursor on column 22, just as "1",
    // Right does, and the K of " Kg" lands on column 23 in both.
    const struct {
        const char* name;
        std::vector<int> edited, straight;
        const char* shown;
    } cases[] = {
        {"Backspace, Right", keys("12", backspace, right, enter), keys("1", right, enter), "1  Kg"},
        {"Left, Right", keys("12", left, right, enter), keys("1", right, enter), "1  Kg"},
        {"Backspace, Right, a digit", keys("12", backspace, right, "5", enter),
         keys("1", right, "5", enter), "1 5 Kg"},
        {"two Backspaces, Right", keys("123", backspace, backspace, right, enter),
         keys("1", right, enter), "1  Kg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unit is printed with no cursor positioning of its own, so where it appears shows
        // where the editor left the cursor.
        const auto with_unit = [](const std::vector<int>& script, double& value) {
            return run_function(
                [&] {
                    input_real(10, 20, 3, value);
                    cprintf(" Kg");
                },
                script);
        };
        double edited = 0.0, straight = 0.0;
        const run_result a = with_unit(c.edited, edited);
        const run_result b = with_unit(c.straight, straight);
        EXPECT_EQ(text_at(a.screen, 10, 20, 13), text_at(b.screen, 10, 20, 13)) << dump(a.screen);
        // Comparing the two screens alone would pass if both were wrong in the same way, so the
        // text is also checked against a literal. That literal is not padded to thirteen cells,
        // hence the prefix.
        EXPECT_EQ(text_at(a.screen, 10, 20, 13).substr(0, std::string(c.shown).size()), c.shown)
            << dump(a.screen);
        EXPECT_EQ(a.screen.col, b.screen.col);
        EXPECT_DOUBLE_EQ(edited, straight);
    }
}

TEST(InputInteger, UnitAfterBackspaceAndRightStandsAsForTheTextTypedStraight) {
    const auto with_unit = [](const std::vector<int>& script) {
        return run_function(
            [] {
                // The number is not checked here; only the place of the unit matters, so the value
                // can stay local to the lambda.
                short value = 0;
                input_integer(10, 20, 3, 6, value);
                cprintf(" #");
            },
            script);
    };
    const run_result edited = with_unit(keys("12", backspace, right, enter));
    const run_result straight = with_unit(keys("1", right, enter));
    // The field is six cells wide and the text short, so the unit lands inside the field: 1, the
    // blanked cell, the space of " #", then # on column 23.
    EXPECT_EQ(text_at(edited.screen, 10, 20, 6), "1  #  ") << dump(edited.screen);
    EXPECT_EQ(text_at(straight.screen, 10, 20, 6), "1  #  ") << dump(straight.screen);
}

// A character that replaces the last one of a full real field says so on the status line until
// the next key, which gives the status line back as it was; filling the field, correcting its
// last character after a Backspace, and the integer field say nothing.
TEST(InputReal, AFullFieldSaysSoUntilTheNextKey) {
    const std::string notice = "Field full (13 characters) - use E: 9.109E-31";
    const std::string before = "Something on the status line";
    // The status line is filled before the editor starts, in colour 3, so that a notice taken away
    // must bring back both the old text and its colour. A blank line would not show whether
    // anything was restored.
    const auto edit_under_text = [&](const std::vector<int>& script) {
        return run_function(
            [&] {
                status_notice(before, 3);
                double value = 0.0;
                input_real(10, 20, 3, value);
            },
            script);
    };
    // No script ends with Enter, because that key would itself remove the notice. In the electron
    // row the e takes the thirteenth cell and the final 1 ends up there instead, so the exponent
    // is lost, which is what the notice warns of. In the last row the 6 goes into a cell that
    // Backspace had emptied, so nothing is replaced and no notice appears.
    const struct {
        const char* name;
        std::vector<int> script;
        bool shown;
        const char* field;
    } cases[] = {
        {"thirteen characters fill the field", keys("1234567890123"), false, "1234567890123"},
        {"a fourteenth replaces the thirteenth", keys("12345678901234"), true, "1234567890124"},
        {"the electron's mass typed in full", keys("9.1093837015e-31"), true, "9.10938370151"},
        {"the next key takes it away", keys("12345678901234", backspace), false, "123456789012 "},
        {"a digit typed after it shows it again", keys("12345678901234", "5"), true,
         "1234567890125"},
        {"typing again into cells Backspace emptied",
         keys("1234567890123", backspace, backspace, "456"), false, "1234567890456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = edit_under_text(c.script);
        EXPECT_EQ(text_at(r.screen, 10, 20, 13), c.field) << dump(r.screen);
        if (c.shown) {
            // 66 columns run from column 14 to the right edge. The padding checks that no part of
            // the old text is left behind the notice.
            EXPECT_EQ(text_at(r.screen, 23, 14, 66), notice + std::string(66 - notice.size(), ' '))
                << dump(r.screen);
            EXPECT_EQ(r.screen.cells[23][14].attr, box_colour);
        } else {
            // The notice is longer than the text it covered, 45 characters against 28, so the
            // padding also catches a tail of it left on the line.
            EXPECT_EQ(text_at(r.screen, 23, 14, 66), before + std::string(66 - before.size(), ' '))
                << dump(r.screen);
            EXPECT_EQ(r.screen.cells[23][14].attr, 3);
        }
    }
    // The 3 replaces the 2 in this two-digit field, the same situation that raises the notice in a
    // real field. Nothing was put on the status line first, so it must simply still be blank.
    const run_result integer = run_function(
        [] {
            short value = 0;
            input_integer(10, 20, 3, 2, value);
        },
        keys("123"));
    EXPECT_EQ(text_at(integer.screen, 23, 14, 20), std::string(20, ' ')) << dump(integer.screen);
}
