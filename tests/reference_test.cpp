// The Display menu and its eight reference sheets.
#include "harness.hpp"
#include "numerics/constants.hpp"
#include "reference/reference.hpp"
#include "reference/sheets.hpp"
#include "screen/ascii.hpp"
#include "screen/cp437.hpp"
#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Keys that move the Display menu from its first item to `item` and choose it.
std::vector<int> choose(int item) { return menu_item(item); }

// Sheet `item` chosen from the Display menu run alone, as it stands waiting for its key.
run_result sheet_alone(int item) {
    return run_function([] { display_menu(); }, choose(item));
}

// From the main menu to the Display menu.
const std::vector<int> to_display_info = keys(down, down, down, down, down, down, enter);

// The column where the next text of a sheet's row starts after `line`, or the frame's.
int next_text_col(const sheet& sh, const sheet_line& line) {
    int next = 79;
    for (const sheet_line& other : sh.lines)
        if (other.row == line.row && other.col > line.col) next = std::min(next, other.col);
    return next;
}

} // namespace

// Each sheet as it stands: its golden screen (every text, its place and its colours, and the
// prompt on the status line) is reviewed whenever a sheet changes.
TEST(ReferenceSheets, EachSheetIsItsGoldenScreen) {
    for (int item = 1; item <= sheet_count; ++item) {
        SCOPED_TRACE(item);
        const run_result r = sheet_alone(item);
        expect_golden(r.screen, "reference_sheet_" + std::to_string(item));
    }
}

// The drawing against the program's own table: each line of a sheet at its cell in the box
// colour, blanks everywhere else in the work area (so neither a misplaced line nor a remnant of
// the menu can pass), the prompt on the status line, and nothing above the work area.
TEST(ReferenceSheets, EachSheetFillsTheWorkAreaWithExactlyItsLines) {
    for (int item = 1; item <= sheet_count; ++item) {
        SCOPED_TRACE(item);
        const sheet& sh = reference_sheets[item - 1];
        const run_result r = sheet_alone(item);
        const console_state& s = r.screen;

        std::vector<std::string> want(22, std::string(78, ' '));
        for (const sheet_line& line : sh.lines) {
            const std::string cells = cp437_from_utf8(line.text);
            want[line.row].replace(line.col - 1, cells.size(), cells);
        }
        for (int row = 3; row <= 21; ++row)
            EXPECT_EQ(text_at(s, row, 1, 78), cp437_to_utf8(want[row])) << "row " << row << dump(s);
        for (const sheet_line& line : sh.lines) {
            const int length = cp437_length(line.text);
            for (int col = line.col; col < line.col + length; ++col)
                EXPECT_EQ(s.cells[line.row][col].attr, box_attr) << line.row << "," << col;
        }

        EXPECT_EQ(text_at(s, 23, 14, 27), "Press any key to continue. ") << dump(s);
        for (int col = 14; col < 40; ++col)
            EXPECT_EQ(s.cells[23][col].attr, *sh.prompt_colour) << col;
        EXPECT_EQ(text_at(s, 1, 8, 11), "           ") << "the sheet stays inside the work area";
    }
}

// On an ASCII console each sheet is spelled in ASCII (box lines kept as single cells), and each
// spelled text still ends before the next text on its row and inside the frame; the golden screens
// show the spellings.
TEST(ReferenceSheets, AsciiSpellingsKeepInsideTheirColumns) {
    const ascii_console ascii;
    for (int item = 1; item <= sheet_count; ++item) {
        SCOPED_TRACE(item);
        const sheet& sh = reference_sheets[item - 1];
        const run_result r = sheet_alone(item);
        const console_state& s = r.screen;
        expect_golden(s, "reference_sheet_" + std::to_string(item) + "_ascii");
        for (int row = 3; row <= 21; ++row)
            for (int col = 1; col <= 78; ++col)
                EXPECT_TRUE(s.cells[row][col].ch < 128 || ascii_keeps(s.cells[row][col].ch))
                    << row << "," << col << dump(s);
        for (const sheet_line& line : sh.lines) {
            SCOPED_TRACE(std::string(line.text));
            const int next = next_text_col(sh, line);
            EXPECT_TRUE(row_blank(s, line.row, next - 1, next - 1))
                << "a blank before the next text" << dump(s);
        }
    }
}

// The formulas and constants that once read wrong, each with the text it must no longer show:
// the sound text stands at its place in box_colour, followed by blanks up to the next text on
// its row (or the frame), and nothing of the old text is left behind it.
TEST(ReferenceSheets, CorrectedTextsStandInPlace) {
    const struct {
        int item, row, col;
        const char* sound;
        const char* old;
    } cases[] = {
        {1, 12, 10, "Vo  │  X-Xo = Vt - ½at²", "Vo  │  X-Xo = Vt + ½at²"},
        {1, 12, 40, "wo   │  Θ = wt - ½αt²", "wo   │  Θ = wt + ½αt²"},
        {1, 18, 10, "Range  R = (Vo²/g)*sin(2Θ)", "Range  R = (Vo²/y)*sin(2Θ)"},
        {1, 19, 10, "Traj   y = (X*tan Θ) - (g/(2*(Vo*cos Θ)²))*X²",
         "Traj   y = (X*tan Θ) - (g/(2*cos Θ)²)*X²"},
        {2, 6, 10, "W    = ½kXi² - ½kXf²", "W    = -½kXi² - ½kXf²"},
        {2, 9, 10, "F(x) = -kx", "F(x) = -kN"},
        {2, 10, 40, "V1f = (m1-m2)/(m1+m2)*V1i", "V1f = (m1-m2/m1+m2)"},
        {2, 11, 40, "V2f = 2m1/(m1+m2)*V1i", "V2f = (2m1/m1+m2)"},
        {3, 9, 42, "Dist. earth to moon = 3.84e8 m", "Dist. earth to moon = 3.82e10 m"},
        {3, 11, 6, "Speed of light (vacumn)    :2.99792458E8 m/s",
         "Speed of light (vacumn)    :2.99792458E8 m/s²"},
        {3, 14, 6, "Neutron rest mass  (Mn)    :1.675e-27 kg",
         "Neutron rest mass  (Mn)    :1.68e-28 kg"},
        {6, 9, 10, "Field effect on particle -> F = qE", "Field effect on particle -> F = E/q"},
        {7, 10, 10, "Spherical Cap.      -->  C = 4πεo(ab/(b-a))",
         "Spherical Cap.      -->  C = 4πεo(ab/b-a)"},
        {7, 14, 10, "Series Capacitors   -->  1/Ceq = Σ1/Cn", "Series Capacitors   -->  Ceq = ΣCn"},
        {7, 15, 10, "Charging Cap.       -->  q = CE(1-e^(-t/RC))",
         "Charging Cap.       -->  q = CE(1-e^t/RC"},
        {7, 16, 10, "Discharging Cap.    -->  q = qo e^(-t/RC)",
         "Discharging Cap.    -->  q = qo e^t/RC"},
        // "10E6" is ten times 10^6; the masses rounded to three figures (Earth 5.972e24 kg, the
        // Moon 7.346e22 kg: NASA's planetary fact sheets); the exponents read as written.
        {3, 5, 6, "1 kW∙h = 3.6e6 Joules", "3.6 X 10E6"},
        {3, 6, 6, "1 eV   = 1.6e-19 Joules", "1.6 X 10E-19"},
        {3, 5, 42, "Earth Mass   = 5.97e24 kg", "5.98e24"},
        {3, 7, 42, "Moon Mass   = 7.35e22 kg", "7.36e22"},
        {7, 15, 10, "Charging Cap.       -->  q = CE(1-e^(-t/RC))", "e^-t/RC"},
        {8, 9, 10, "Toroid Inductance   -->  L   = (µoN²h/2π)ln(b/a)", "2π(ln b/a)"},
        {8, 11, 10, "Rise of current     -->  i   = E/R (1-e^(-t/tL))", "e^-t/tL"},
        {8, 12, 10, "Decay of current    -->  i   = i0 e^(-t/tL)", "i0 e^-t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        // From the main menu, so that the frame stands around the sheet.
        const run_result r = run_program(to_display_info + choose(c.item));
        const console_state& s = r.screen;
        const int length = cp437_length(c.sound);
        EXPECT_EQ(text_at(s, c.row, c.col, length), c.sound) << dump(s);
        for (int col = c.col; col < c.col + length; ++col)
            EXPECT_EQ(s.cells[c.row][col].attr, 3) << col;
        // Up to the next text on the row (the right-hand column) or the frame: blanks only.
        const int next = next_text_col(reference_sheets[c.item - 1], {c.row, c.col, c.sound});
        EXPECT_EQ(text_at(s, c.row, c.col + length, next - c.col - length),
                  std::string(static_cast<size_t>(next - c.col - length), ' '))
            << dump(s);
        EXPECT_EQ(dump(s).find(c.old), std::string::npos) << dump(s);
        EXPECT_EQ(text_at(s, c.row, 0, 1), "║") << "the left frame";
        EXPECT_EQ(text_at(s, c.row, 79, 1), "║") << "the right frame";
    }
}

// Every line of every sheet, as the program holds them, keeps inside the frame and leaves at
// least one blank before the next text on its row.
TEST(ReferenceSheets, EveryLineFitsInsideTheFrameAndBeforeItsNeighbour) {
    for (int k = 0; k < sheet_count; ++k) {
        for (const sheet_line& line : reference_sheets[k].lines) {
            SCOPED_TRACE(std::string(line.text));
            const int end = line.col + cp437_length(line.text); // one past the last cell
            EXPECT_GE(line.col, 1);
            EXPECT_LE(end, 79);
            EXPECT_GE(line.row, 3);
            EXPECT_LE(line.row, 21);
            for (const sheet_line& other : reference_sheets[k].lines) {
                if (other.row == line.row && other.col > line.col) {
                    EXPECT_LT(end, other.col);
                }
            }
        }
    }
}

TEST(ReferenceSheets, PromptAndLinesFollowTheColoursOfTheMoment) {
    const struct {
        int item, line_colour, prompt_colour;
    } cases[] = {{1, 5, 5}, {2, 5, 5}, {3, 5, 2}, {8, 5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const run_result r = run_function(
            [] {
                text_colour = 2;
                box_colour = 5;
                display_menu();
            },
            choose(c.item));
        const sheet_line& first = reference_sheets[c.item - 1].lines.front();
        EXPECT_EQ(r.screen.cells[first.row][first.col].attr, c.line_colour) << dump(r.screen);
        EXPECT_EQ(r.screen.cells[23][14].attr, c.prompt_colour) << dump(r.screen);
    }
}

TEST(DisplayMenu, ShowsItsNineItemsWithTheFirstHighlighted) {
    const run_result r = run_function([] { display_menu(); });
    const console_state& s = r.screen;
    // The title, the nine items and the highlight on the first, cell for cell with attributes.
    expect_golden(s, "display_menu");
}

TEST(DisplayMenu, AnyKeyClosesASheetAndTheMenuComesBackOnThatItem) {
    const struct {
        const char* name;
        int item;
        std::vector<int> key;
    } cases[] = {
        {"a letter", 3, {'x'}}, {"Enter", 1, {key_enter}}, {"Esc", 8, {key_esc}},
        {"a blank", 5, {' '}},  {"a digit", 2, {'7'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function([] { display_menu(); }, choose(c.item) + c.key);
        const console_state& s = r.screen;
        EXPECT_EQ(r.keys_read, static_cast<int>((choose(c.item) + c.key).size()));
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(s.cells[3 + k][27].attr, k == c.item ? 48 : 14) << k << dump(s);
        EXPECT_EQ(text_at(s, 23, 14, 26), std::string(26, ' ')) << "the prompt is cleared";
        EXPECT_EQ(text_at(s, 19, 10, 20), std::string(20, ' ')) << "the sheet is cleared";
        EXPECT_EQ(display_menu_item, c.item);
    }
}

TEST(DisplayMenu, EscOrReturnLeavesAtOnceWithTheWorkAreaClear) {
    const struct {
        const char* name;
        std::vector<int> script;
    } cases[] = {
        {"Esc", {key_esc}},
        {"Return to main menu", choose(9)},
        {"Esc after a sheet", choose(4) + std::vector<int>{'x', key_esc}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool returned = false;
        const run_result r = run_function(
            [&] {
                display_menu();
                returned = true;
            },
            c.script);
        EXPECT_TRUE(returned);
        EXPECT_EQ(r.keys_read, static_cast<int>(c.script.size()));
        EXPECT_EQ(display_menu_item, 0);
        EXPECT_TRUE(work_area_blank(r.screen)) << dump(r.screen);
    }
}

TEST(DisplayMenu, FromTheMainMenuEachVisitStartsOnTheFirstItem) {
    // Display Info, the Constants sheet, a key, Esc back to the main menu (still on Display
    // Info), and Display Info again.
    const std::vector<int> to_display = keys(down, down, down, down, down, down, enter);
    const run_result r =
        run_program(to_display + choose(3) + std::vector<int>{'x', key_esc, key_enter});
    const console_state& s = r.screen;
    EXPECT_EQ(text_at(s, 3, 25, 26), "╔═══════►Display◄════════╗") << dump(s);
    EXPECT_EQ(s.cells[4][27].attr, 48) << dump_attrs(s);
    EXPECT_EQ(s.cells[6][27].attr, 14);
    EXPECT_FALSE(r.status.has_value());
}

// Every constant the constants sheet states is right to the digits it shows: CODATA 2018 from
// the program's table, the conversions from the units' definitions (1 J = 1 / (0.3048 ∙
// 0.45359237 ∙ 9.80665) ft∙lb = 0.7376 ft∙lb; 1 hp = 550 ft∙lb/s = 745.7 W), the masses of the
// Earth and the Moon from their GM (IERS Conventions 2010: 3.986004418e14 m³/s²; JPL DE430:
// 4.9028e12 m³/s²) over G, 5.9722e24 and 7.3458e22 kg as NASA's planetary fact sheets give them
// (nssdc.gsfc.nasa.gov/planetary/factsheet), the radii and distance from the same sheets
// (6.371e6 m, 1.7374e6 m, 3.844e8 m).
TEST(ReferenceSheets, TheConstantsSheetIsRightToItsDigits) {
    const double foot_pound = foot * pound * standard_gravity; // one ft∙lb in joules
    const struct {
        int row, col;
        const char* before;
        double value;
    } stated[] = {
        {5, 6, "1 kW∙h = ", kilowatt_hour},
        {6, 6, "1 eV   = ", electronvolt},
        {7, 6, "N∙m  =  ", 1 / foot_pound},
        {9, 6, "ft∙lb/s  = ", 550 * foot_pound},
        {5, 42, "Earth Mass   = ", 3.986004418e14 / gravitational_constant},
        {6, 42, "Earth Radius = ", 6.371e6},
        {7, 42, "Moon Mass   = ", 4.9028e12 / gravitational_constant},
        {8, 42, "Moon Radius = ", 1.7374e6},
        {9, 42, "Dist. earth to moon = ", 3.844e8},
        {11, 6, ":", speed_of_light},
        {12, 6, ":", electron_mass},
        {13, 6, ":", proton_mass},
        {14, 6, ":", neutron_mass},
        {16, 6, ":", gravitational_constant},
        {18, 6, ":", planck_constant},
        {19, 33, ":", planck_constant_ev},
    };
    const sheet& constants = reference_sheets[2];
    for (const auto& c : stated) {
        SCOPED_TRACE(c.before);
        const auto line =
            std::find_if(constants.lines.begin(), constants.lines.end(),
                         [&](const sheet_line& l) { return l.row == c.row && l.col == c.col; });
        ASSERT_NE(line, constants.lines.end());
        const std::optional<stated_number> n = number_after(line->text, c.before);
        ASSERT_TRUE(n) << line->text;
        EXPECT_EQ(n->value, rounded_to(c.value, n->digits)) << line->text;
    }
}
