// The Display menu and its eight reference sheets.
#include "harness.hpp"
#include "numerics/constants.hpp"
#include "reference/reference.hpp"
#include "reference/sheets.hpp"
#include "screen/cp437.hpp"
#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct expected_line {
    int row, col;
    const char* text;
};

struct expected_sheet {
    const char* name;
    std::vector<expected_line> lines;
    bool prompt_in_box_colour;
};

// Written out again from the sheets as a reader sees them, so that a slip in the program's
// tables shows up here.
const expected_sheet sheets[] = {
    {"Constant acceleration",
     {
         {4, 18, "<<<< CONSTANT ACCELERATION EQUATIONS >>>>"},
         {6, 10, "Linear Acceleration"},
         {6, 40, "Angular Acceleration"},
         {8, 10, "X   │     V = Vo + at"},
         {8, 40, "Θ    │  w = wo + αt"},
         {9, 10, "V   │  X-Xo = Vot + ½at²"},
         {9, 40, "w    │  Θ = wot + ½αt²"},
         {10, 10, "t   │    V² = Vo² + 2a(X-Xo)"},
         {10, 40, "t    │  w² = wo² + 2αΘ"},
         {11, 10, "a   │  X-Xo = ½(Vo+V)t"},
         {11, 40, "α    │  Θ = ½(wo+w)t"},
         {12, 10, "Vo  │  X-Xo = Vt - ½at²"},
         {12, 40, "wo   │  Θ = wt - ½αt²"},
         {14, 40, "V = wr"},
         {15, 40, "a(tang) = αr"},
         {16, 40, "a(radial) = V²/r"},
         {18, 10, "Range  R = (Vo²/g)*sin(2Θ)"},
         {19, 10, "Traj   y = (X*tan Θ) - (g/(2*(Vo*cos Θ)²))*X²"},
     },
     true},
    {"Work, energy, momentum",
     {
         {4, 22, "<<<< WORK - ENERGY - MOMENTUM >>>>"},
         {6, 10, "W    = ½kXi² - ½kXf²"},
         {6, 40, "a = V²/r"},
         {7, 10, "K    = ½mv²"},
         {7, 40, "f ≤ µsN"},
         {8, 10, "δU   = -W"},
         {8, 40, "P = mv"},
         {9, 10, "F(x) = -kx"},
         {10, 10, "U(y) = mgy"},
         {10, 40, "V1f = (m1-m2)/(m1+m2)*V1i"},
         {11, 40, "V2f = 2m1/(m1+m2)*V1i"},
         {12, 40, "J   = Fbar * δt"},
         {13, 10, "K    = ½Iw²"},
         {13, 40, "E   = ½mv² + U"},
         {14, 10, "I    = Icm + Mh²"},
         {14, 40, "E   = mc²"},
         {16, 10, "t = rFsinφ"},
         {17, 40, "hv  = Ex - Ey"},
         {19, 10, "Ui + Ki + Wother = Uf + Kf"},
         {20, 10, "W = ½Iwf² - ½Iwi² = Kf - Ki = δK"},
     },
     true},
    {"Constants",
     {
         {5, 6, "1 kW∙h = 3.6e6 Joules"},
         {5, 42, "Earth Mass   = 5.97e24 kg"},
         {6, 6, "1 eV   = 1.6e-19 Joules"},
         {6, 42, "Earth Radius = 6.37e6 m"},
         {7, 6, "1 J    = 1 N∙m  =  0.738 ft∙lb"},
         {7, 42, "Moon Mass   = 7.35e22 kg"},
         {8, 6, "1 Watt = 1 J/s"},
         {8, 42, "Moon Radius = 1.74e6 m"},
         {9, 6, "1 hp   = 550 ft∙lb/s  = 746 Watts"},
         {9, 42, "Dist. earth to moon = 3.84e8 m"},
         {11, 6, "Speed of light (vacumn)    :2.99792458E8 m/s"},
         {12, 6, "Electron rest mass (Me)    :9.11e-31 kg"},
         {13, 6, "Proton rest mass   (Mp)    :1.67e-27 kg"},
         {14, 6, "Neutron rest mass  (Mn)    :1.675e-27 kg"},
         {16, 6, "Gravitational constant (G) :6.67e-11 meters cubed/s² ∙ kg"},
         {18, 6, "Planks Constant (h)        :6.63e-34 Joules ∙ sec"},
         {19, 33, ":4.14e-15 eV ∙ sec"},
     },
     false},
    {"Geometric areas",
     {
         {5, 24, "<<<<<  Geometric Areas  >>>>>"},
         {7, 15, "Triangle        A = ½bh "},
         {8, 15, "Parallelogram   A = bh"},
         {9, 15, "Circle          A = πr²            C = 2πr"},
         {10, 15, "Cylinder        V = πr²h           S = 2πrh"},
         {11, 15, "Cone            V = 1/3πr²h        S = πrs"},
         {12, 15, "Sphere          V = 4/3πr(cubed)   S = 4πr²"},
         {13, 15, "Any cone        V = 1/3*(Base Area)*h"},
     },
     false},
    {"Graphing formulas",
     {
         {5, 22, "<<<<<  Graphing Formulas  >>>>>>"},
         {7, 10, "Log - Linear    X = Ba^(md)  where a = any base"},
         {8, 10, "                (Log a X2 - Log a X1)/(d2-d1) = m"},
         {10, 10, "Log - Log       (Log Y1 - Log Y0)/(Log X1 - Log X0) = m"},
         {11, 10, "                Y1 = Bx^m"},
         {12, 10, "                Log y = mLogx + logB   where logB = b"},
     },
     false},
    {"Electrostatics",
     {
         {5, 25, "<<<<<  Electrostatics  >>>>>"},
         {7, 10, "Coulombs Law             -> F = k*q1*q2/r²"},
         {8, 10, "Field of a particle      -> E = k*Q/r²"},
         {9, 10, "Field effect on particle -> F = qE"},
         {10, 10, "Field of Dipole          -> E = (1/2πεo)*(P/z cubed)"},
         {11, 10, "Charged Disk             -> E = (σ/2εo)*(1-z/(√(z²+R²)))"},
         {12, 10, "Infinite Sheet           -> E = σ/2εo"},
         {14, 10, "Gauss' Law               -> Φ = q/εo"},
         {15, 10, "Charged conductor - Surf -> E = σ/εo"},
         {16, 10, "Line of charge - Infin   -> E = lamda/2π(εo)r"},
         {17, 10, "Sheet of charge - Infin  -> E = σ/2εo"},
         {18, 10, "Spherical Shell - r > R  -> E = k*q/r²"},
         {20, 10, "k = 1/4πεo N∙m²/C²"},
     },
     false},
    {"Capacitance",
     {
         {5, 25, "<<<<<  Capacitance  >>>>>"},
         {7, 10, "Capacitance Defined -->  q = CV"},
         {8, 10, "Parallel Plate Cap  -->  C = εoA/d"},
         {9, 10, "Cylindrical Cap.    -->  C = 2πεo(L/ln(b/a))"},
         {10, 10, "Spherical Cap.      -->  C = 4πεo(ab/(b-a))"},
         {11, 10, "Isolated Sphere     -->  C = 4πεoR [b->∞]"},
         {12, 10, "Potential Energy    -->  U = q²/2C = .5CV²"},
         {13, 10, "Energy Density      -->  u = .5εoE²"},
         {14, 10, "Series Capacitors   -->  1/Ceq = Σ1/Cn"},
         {15, 10, "Charging Cap.       -->  q = CE(1-e^(-t/RC))"},
         {16, 10, "Discharging Cap.    -->  q = qo e^(-t/RC)"},
     },
     false},
    {"Inductance",
     {
         {5, 25, "<<<<<  Inductance  >>>>>"},
         {7, 10, "Inductance Defined  -->  L   = NΦ/i"},
         {8, 10, "Solenoid Inductance -->  L/l = µon²A"},
         {9, 10, "Toroid Inductance   -->  L   = (µoN²h/2π)ln(b/a)"},
         {10, 10, "Self Induction      -->  E   = -L di/dt"},
         {11, 10, "Rise of current     -->  i   = E/R (1-e^(-t/tL))"},
         {12, 10, "Decay of current    -->  i   = i0 e^(-t/tL)"},
         {13, 10, "Magnetic Energy     -->  U   = .5Li²"},
         {14, 10, "Magnetic Density    -->  ub  = B²/2µo"},
         {15, 10, "Mutual Inductance   -->  E2  = -M di1/dt and E1 = -M di2/dt"},
     },
     false},
};

const char* const item_texts[] = {
    "Constant Acceleration", "Work/Energy Momentum", "Constants",
    "Area Formulas",         "Graphing Formulas",    "Electrostatics",
    "Capacitance",           "Inductance",           "Return to main menu",
};

// The UTF-8 text split into one string per screen cell.
std::vector<std::string> cells_of(const std::string& utf8) {
    std::vector<std::string> cells;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        cells.push_back(utf8.substr(i, n));
        i += n;
    }
    return cells;
}

// Keys that move the Display menu from its first item to `item` and choose it.
std::vector<int> choose(int item) {
    std::vector<int> script;
    for (int k = 1; k < item; ++k)
        script.insert(script.end(), down.codes.begin(), down.codes.end());
    script.push_back(key_enter);
    return script;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// From the main menu to the Display menu.
const std::vector<int> to_display_info = keys(down, down, down, down, down, down, enter);

constexpr int work_top = 3, work_bottom = 21, work_left = 1, work_width = 78;

bool work_area_blank(const console_state& s) {
    for (int r = work_top; r <= work_bottom; ++r)
        if (text_at(s, r, work_left, work_width) != std::string(work_width, ' ')) return false;
    return true;
}

} // namespace

TEST(ReferenceSheets, EachSheetFillsTheWorkAreaWithExactlyItsLines) {
    int item = 0;
    for (const expected_sheet& sheet : sheets) {
        ++item;
        SCOPED_TRACE(sheet.name);
        const run_result r = run_function([] { display_menu(); }, choose(item));
        const console_state& s = r.screen;

        // The whole work area, cell by cell: the sheet's lines and blanks everywhere else, so
        // neither a misplaced line nor a remnant of the menu can pass.
        std::vector<std::vector<std::string>> want(
            work_bottom + 1, std::vector<std::string>(work_left + work_width, " "));
        for (const expected_line& line : sheet.lines) {
            const std::vector<std::string> cells = cells_of(line.text);
            for (size_t i = 0; i < cells.size(); ++i) want[line.row][line.col + i] = cells[i];
        }
        for (int row = work_top; row <= work_bottom; ++row) {
            std::string expected;
            for (int col = work_left; col < work_left + work_width; ++col)
                expected += want[row][col];
            EXPECT_EQ(text_at(s, row, work_left, work_width), expected) << "row " << row << dump(s);
        }
        for (const expected_line& line : sheet.lines) {
            const int length = static_cast<int>(cells_of(line.text).size());
            for (int col = line.col; col < line.col + length; ++col)
                EXPECT_EQ(s.cells[line.row][col].attr, 3) << line.row << "," << col;
        }

        EXPECT_EQ(text_at(s, 23, 14, 27), "Press any key to continue. ") << dump(s);
        const int prompt = sheet.prompt_in_box_colour ? 3 : 14;
        for (int col = 14; col < 40; ++col) EXPECT_EQ(s.cells[23][col].attr, prompt) << col;
        EXPECT_EQ(text_at(s, 1, 8, 11), "           ") << "the sheet stays inside the work area";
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
        int next = 79;
        for (const expected_line& line : sheets[c.item - 1].lines)
            if (line.row == c.row && line.col > c.col) next = std::min(next, line.col);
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
        const expected_line& first = sheets[c.item - 1].lines.front();
        EXPECT_EQ(r.screen.cells[first.row][first.col].attr, c.line_colour) << dump(r.screen);
        EXPECT_EQ(r.screen.cells[23][14].attr, c.prompt_colour) << dump(r.screen);
    }
}

TEST(DisplayMenu, ShowsItsNineItemsWithTheFirstHighlighted) {
    const run_result r = run_function([] { display_menu(); });
    const console_state& s = r.screen;
    EXPECT_EQ(text_at(s, 3, 25, 26), "╔═══════►Display◄════════╗") << dump(s);
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(item_texts[k]);
        EXPECT_EQ(text_at(s, 4 + k, 27, static_cast<int>(std::string(item_texts[k]).size())),
                  item_texts[k]);
        EXPECT_EQ(s.cells[4 + k][27].attr, k == 0 ? 48 : 14);
    }
    EXPECT_EQ(text_at(s, 13, 25, 1), "╚");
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
