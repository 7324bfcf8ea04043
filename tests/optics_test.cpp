// The Optics menu, the boundary angles with their material lists, double-slit interference and
// Rayleigh's criterion on the headless console.
#include "harness.hpp"
#include "optics/calculators.hpp"
#include "optics/optics.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Moves the material list's highlight from entry `from` down to entry `to` and chooses it.
std::vector<int> pick(int from, int to) {
    std::vector<int> out;
    for (int k = from; k != to; k = k % 14 + 1) out.insert(out.end(), {0, key_down});
    out.push_back(key_enter);
    return out;
}

void critical() { boundary_angle(1); }
void brewster() { boundary_angle(2); }

// The left part of a boundary-angle page, beside the material list that stays drawn.
std::string beside_list(const console_state& s, int row) { return trimmed(s, row, 10, 34); }

} // namespace

TEST(OpticsMenu, ShowsItsItemsOnTheFirst) {
    const run_result r = run_function(optics_menu);
    const console_state& s = r.screen;
    // The title, the five items and the highlight on the first, cell for cell with attributes.
    expect_golden(s, "optics_menu");
}

TEST(OpticsMenu, EachItemStartsItsCalculatorAndEscReturnsToIt) {
    const struct {
        int item;
        std::vector<int> script;
        std::string heading;
    } cases[] = {
        {1, keys(enter), "Calculate critical angle"},
        {2, keys(down, enter), "Calculate polarization angle"},
        {3, keys(down, down, enter), "Calculate linear and angular distance between"},
        {4, keys(up, up, enter), "This function uses Rayleighs Criterion to calculate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        const run_result page = run_function(optics_menu, c.script);
        EXPECT_EQ(trimmed(page.screen, 4, 10, static_cast<int>(c.heading.size())), c.heading)
            << dump(page.screen);

        std::vector<int> back = c.script;
        back.push_back(key_esc);
        const run_result menu = run_function(optics_menu, back);
        const console_state& s = menu.screen;
        EXPECT_EQ(s.cells[3 + c.item][29].attr, select_attr)
            << "reopens on the item used" << dump(s);
        EXPECT_EQ(text_at(s, 4, 1, 25), std::string(25, ' ')) << "the page is gone" << dump(s);
        EXPECT_EQ(optics_menu_item, c.item);
    }
}

TEST(OpticsMenu, ReturnItemAndEscLeaveWithAClearedWorkArea) {
    for (const auto& script : {keys(up, enter), keys(esc)}) {
        const run_result r = run_function(optics_menu, script);
        EXPECT_TRUE(work_area_blank(r.screen, 1, 79)) << dump(r.screen);
        EXPECT_EQ(r.keys_read, static_cast<int>(script.size()));
        EXPECT_EQ(optics_menu_item, 0);
        reset_optics_state();
        EXPECT_EQ(optics_menu_item, 1);
    }
}

TEST(OpticsMaterials, TheListAndItsIndexes) {
    const run_result r = run_function(critical);
    const console_state& s = r.screen;
    EXPECT_NE(line(s, 3, 44).find("►Material n1◄"), std::string::npos) << dump(s);
    for (int k = 0; k < 14; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(trimmed(s, 4 + k, 46, 20), material_index_table[k]) << dump(s);
        EXPECT_EQ(s.cells[4 + k][46].attr, k == 0 ? select_attr : text_attr);
    }
    EXPECT_EQ(text_at(s, 6, 46, 10), "Water 20°C");
    // Index of refraction table, livephysics.com (physical constants, optics): vacuum 1.00000,
    // air at STP 1.00029, water at 20 C 1.33, acetone 1.36, ethyl alcohol 1.36, fused quartz
    // 1.46, typical crown glass 1.52, carbon disulfide 1.63, heavy flint glass 1.65, sapphire
    // 1.77, diamond 2.417. Sodium chloride 1.5443, to two decimals 1.54; heaviest flint 1.89 as listed.
    const double expected[13] = {1.0,  1.00029, 1.33, 1.36, 1.36, 1.46, 1.52,
                                 1.54, 1.63,    1.65, 1.77, 1.89, 2.42};
    for (int k = 0; k < 13; ++k) EXPECT_EQ(material_indexes[k], expected[k]) << k + 1;
}

TEST(OpticsBoundaryAngle, AnglesMessagesAndUndefinedIndexes) {
    const std::string not_possible[3] = {"Reflection not possible with index of material",
                                         "less than or equal to the index of material the",
                                         "the ray is leaving."};
    const struct {
        const char* name;
        bool is_critical;
        std::vector<int> script;
        std::string n1, n2, radians, degrees;
        bool message;
    } cases[] = {
        {"water to air", true, keys(pick(1, 3), pick(3, 2)), "1.330", "1.000", "8.51e-001 radians",
         "48.77 degrees", false},
        {"diamond to vacuum", true, keys(pick(1, 13), pick(13, 1)), "2.420", "1.000",
         "4.26e-001 radians", "24.41 degrees", false},
        {"crown glass twice", true, keys(pick(1, 7), pick(7, 7)), "1.520", "1.520", "", "", true},
        // Crown glass (1.52) into water (1.33): sin θc = 1.33 / 1.52, θc = 61.0° (Giancoli,
        // Physics: Principles with Applications, 7th ed., ch. 23, problem 35, gradesaver.com).
        {"crown glass into water", true, keys(pick(1, 7), pick(7, 3)), "1.520", "1.330",
         "1.07 radians", "61.04 degrees", false},
        // Glass of 1.50 into air: θc = asin(1.00 / 1.50) = 41.8° (answer.ya.guru 73328).
        {"glass of 1.5 typed, into vacuum", true, keys(pick(1, 14), "1.5", enter, pick(14, 1)),
         "1.5", "1.000", "7.30e-001 radians", "41.81 degrees", false},
        {"air into water", true, keys(pick(1, 2), pick(2, 3)), "1.000", "1.330", "", "", true},
        {"typed", true, keys(pick(1, 14), "1.5", enter, pick(14, 14), "1", enter), "1.5", "1",
         "7.30e-001 radians", "41.81 degrees", false},
        {"typed then listed", true, keys(pick(1, 14), "2", enter, pick(14, 3)), "2", "1.330",
         "7.27e-001 radians", "41.68 degrees", false},
        // An index of 0 or less is refused and asked again; the angle is that of the next one.
        {"typed -1 refused, then 1", true,
         keys(pick(1, 14), "1.5", enter, pick(14, 14), "-1", enter, "1", enter), "1.5", "1",
         "7.30e-001 radians", "41.81 degrees", false},
        {"typed 0 refused, then 2", true, keys(pick(1, 14), "0", enter, "2", enter, pick(14, 3)),
         "2", "1.330", "7.27e-001 radians", "41.68 degrees", false},
        // Brewster's angle from air (1.00) to crown glass (1.52): tan θB = 1.52, θB = 56.7°.
        {"vacuum to crown glass", false, keys(pick(1, 1), pick(1, 7)), "1.000", "1.520",
         "9.89e-001 radians", "56.66 degrees", false},
        {"crown glass twice", false, keys(pick(1, 7), pick(7, 7)), "1.520", "1.520",
         "7.85e-001 radians", "45.00 degrees", false},
        {"into a thinner one", false, keys(pick(1, 13), pick(13, 1)), "2.420", "1.000",
         "3.92e-001 radians", "22.45 degrees", false},
        {"typed -1 refused, then 1.5", false,
         keys(pick(1, 14), "-1", enter, "1.5", enter, pick(14, 14), "2", enter), "1.5", "2",
         "9.27e-001 radians", "53.13 degrees", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.is_critical ? "critical, " : "Brewster, ") + c.name);
        const run_result r = run_function(c.is_critical ? critical : brewster, c.script);
        const console_state& s = r.screen;
        EXPECT_EQ(beside_list(s, 4),
                  c.is_critical ? "Calculate critical angle" : "Calculate polarization angle")
            << dump(s);
        EXPECT_EQ(beside_list(s, 5),
                  c.is_critical ? "between two materials." : "According to Brewsters Law.");
        EXPECT_EQ(beside_list(s, 7), "- REFLECTIVE INDEXES -");
        EXPECT_EQ(beside_list(s, 10), "Material n1 :" + c.n1) << dump(s);
        EXPECT_EQ(beside_list(s, 12), "Material n2 :" + c.n2);
        if (c.message) {
            for (int k = 0; k < 3; ++k) EXPECT_EQ(line(s, 19 + k, 10), not_possible[k]) << dump(s);
            EXPECT_EQ(s.cells[19][10].attr, text_attr);
            EXPECT_EQ(beside_list(s, 14), "");
            EXPECT_EQ(beside_list(s, 16), "");
        } else {
            EXPECT_EQ(beside_list(s, 14), c.is_critical ? "Critical angle" : "Brewsters angle")
                << dump(s);
            EXPECT_EQ(beside_list(s, 16), "Radians : " + c.radians) << dump(s);
            EXPECT_EQ(beside_list(s, 17), "Degrees : " + c.degrees);
            EXPECT_EQ(s.cells[16][10].attr, text_attr);
            EXPECT_EQ(line(s, 19, 10), "");
        }
        EXPECT_EQ(line(s, 23, 14), "Press (y) to do another calc (n) to return to previous menu.");
    }
}

// A typed index of 0 or less (an empty field too) gets a notice on the status line and the field
// again, blank, with the material list still beside it; the next good index clears the notice.
TEST(OpticsBoundaryAngle, AnIndexOfZeroOrLessIsAskedAgain) {
    const std::string notice = "Index must be greater than 0 - reenter data.";
    const struct {
        const char* name;
        void (*page)();
        std::vector<int> script;
        int row; // the field asked again
    } cases[] = {
        {"critical, first index -1", critical, keys(pick(1, 14), "-1", enter), 10},
        {"critical, first index empty", critical, keys(pick(1, 14), enter), 10},
        {"critical, second index 0", critical, keys(pick(1, 13), pick(13, 14), "0", enter), 12},
        {"Brewster, second index -1.33", brewster, keys(pick(1, 2), pick(2, 14), "-1.33", enter),
         12},
        {"Brewster, refused twice", brewster, keys(pick(1, 14), "0", enter, "-5", enter), 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function(c.page, c.script);
        const console_state& s = r.screen;
        EXPECT_EQ(line(s, 23, 14), notice) << dump(s);
        EXPECT_EQ(s.cells[23][14].attr, box_attr);
        EXPECT_EQ(trimmed(s, c.row, 10, 34), c.row == 10 ? "Material n1 :" : "Material n2 :")
            << dump(s);
        EXPECT_EQ(s.row, c.row);
        EXPECT_EQ(s.col, 23) << "the cursor waits in the field";
        EXPECT_NE(line(s, 3, 44).find("►Material n"), std::string::npos) << "the list stays";
        EXPECT_EQ(beside_list(s, 14), "") << "no angle";
    }
    const run_result ok =
        run_function(critical, keys(pick(1, 14), "-1", enter, "2", enter, pick(14, 1)));
    EXPECT_EQ(line(ok.screen, 23, 14),
              "Press (y) to do another calc (n) to return to previous menu.");
    EXPECT_EQ(beside_list(ok.screen, 10), "Material n1 :2");
    EXPECT_EQ(beside_list(ok.screen, 17), "Degrees : 30.00 degrees") << dump(ok.screen);
}

TEST(OpticsBoundaryAngle, ColoursOfThePage) {
    const run_result r = run_function(critical, keys(pick(1, 14), "1.5", enter, pick(14, 6)));
    const console_state& s = r.screen;
    EXPECT_EQ(s.cells[4][10].attr, box_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[7][10].attr, box_attr);
    EXPECT_EQ(s.cells[10][10].attr, text_attr);
    EXPECT_EQ(s.cells[10][23], (console_cell{'1', box_attr})) << "the typed index";
    EXPECT_EQ(s.cells[12][10].attr, text_attr);
    EXPECT_EQ(text_at(s, 12, 23, 5), "1.460");
}

TEST(OpticsBoundaryAngle, TheListsOpenOnTheMaterialChosenLast) {
    // The second list opens on the entry chosen for the first.
    const run_result second = run_function(critical, keys(pick(1, 3)));
    EXPECT_NE(line(second.screen, 3, 44).find("►Material n2◄"), std::string::npos)
        << dump(second.screen);
    EXPECT_EQ(second.screen.cells[6][46].attr, select_attr) << dump_attrs(second.screen);
    EXPECT_EQ(second.screen.cells[4][46].attr, text_attr);

    // The next page's first list opens on the entry chosen for the second, and so on.
    for (void (*calculator)() : {critical, brewster}) {
        const run_result next = run_function(calculator, keys(pick(1, 3), pick(3, 2), "y"));
        const console_state& s = next.screen;
        EXPECT_NE(line(s, 3, 44).find("►Material n1◄"), std::string::npos) << dump(s);
        EXPECT_EQ(s.cells[5][46].attr, select_attr) << dump_attrs(s);
        EXPECT_EQ(s.cells[4][46].attr, text_attr);
        EXPECT_EQ(beside_list(s, 10), "") << "a fresh page";

        const run_result after =
            run_function(calculator, keys(pick(1, 3), pick(3, 2), "y", pick(2, 5)));
        EXPECT_EQ(after.screen.cells[8][46].attr, select_attr) << dump_attrs(after.screen);

        const run_result typed =
            run_function(calculator, keys(pick(1, 3), pick(3, 14), "1", enter, "y"));
        EXPECT_EQ(typed.screen.cells[17][46].attr, select_attr) << dump_attrs(typed.screen);
    }

    // A new start of the calculator begins on the first entry again.
    const run_result again = run_function(critical);
    EXPECT_EQ(again.screen.cells[4][46].attr, select_attr);
}

TEST(OpticsBoundaryAngle, EscInAListOrAFieldLeavesAndAnyKeyButYLeaves) {
    const std::vector<int> scripts[] = {
        keys(esc),
        keys(pick(1, 3), esc),
        keys(pick(1, 14), "1", esc),
        keys(pick(1, 3), pick(3, 14), "1", esc),
        keys(pick(1, 3), pick(3, 2), "n"),
        keys(pick(1, 3), pick(3, 2), enter),
    };
    for (void (*calculator)() : {critical, brewster})
        for (const auto& script : scripts) {
            SCOPED_TRACE(script.size());
            const run_result r = run_function(calculator, script);
            EXPECT_TRUE(work_area_blank(r.screen, 1, 79)) << dump(r.screen);
            EXPECT_EQ(r.keys_read, static_cast<int>(script.size()));
        }
}

TEST(OpticsInterference, FirstFringes) {
    const run_result r =
        run_function(interference_patterns, keys("0.0001", enter, "1", enter, "5e-7", enter));
    const console_state& s = r.screen;
    EXPECT_EQ(line(s, 4, 10), "Calculate linear and angular distance between") << dump(s);
    EXPECT_EQ(line(s, 5, 10), "maximum and minimum interference patterns (m=1).");
    EXPECT_EQ(s.cells[4][10].attr, box_attr);
    EXPECT_EQ(line(s, 8, 10), "Enter distance between slits  : 0.0001");
    EXPECT_EQ(line(s, 9, 10), "Enter distance to Screen      : 1");
    EXPECT_EQ(line(s, 10, 10), "Enter Wavelength              : 5e-7");
    EXPECT_EQ(s.cells[8][10].attr, text_attr);
    EXPECT_EQ(s.cells[8][42], (console_cell{'0', box_attr}));
    const struct {
        int row;
        std::string expected;
    } rows[] = {
        {14, "Angular diplacement of Maximum  5.00e-003 radians"},
        {15, "                                2.86e-001 degrees"},
        {16, "Angular displacement of Minimum 2.50e-003 radians"},
        {17, "                                1.43e-001 degrees"},
        {18, "Linear displacement of maximum  5.00e-003"},
        {19, "Linear displacement of minimum  2.50e-003"},
    };
    for (const auto& row : rows) EXPECT_EQ(line(s, row.row, 10), row.expected) << dump(s);
    EXPECT_EQ(s.cells[14][10].attr, text_attr);
}

TEST(OpticsInterference, DataOutsideZeroToTheSlitDistanceIsAnError) {
    const struct {
        const char *d, *distance, *lambda;
    } cases[] = {
        {"0.001", "1", "0.001"}, {"0.001", "1", "0"}, {"0", "1", "5e-7"}, {"", "", ""},
        {"0.001", "1", "-5e-7"}, {"-1", "1", "-0.5"}, {"-1", "1", "0.5"}, {"0.001", "1", "0.002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.d) + " " + c.distance + " " + c.lambda);
        const run_result r = run_function(interference_patterns,
                                          keys(c.d, enter, c.distance, enter, c.lambda, enter));
        const console_state& s = r.screen;
        EXPECT_EQ(line(s, 14, 10), "Error in data - recheck and enter again.") << dump(s);
        EXPECT_EQ(s.cells[14][10].attr, text_attr);
        for (int row = 15; row <= 21; ++row) EXPECT_EQ(line(s, row, 1), "") << row;
        EXPECT_EQ(line(s, 23, 14), "Press (y) to do another calc (n) to return to previous menu.");
    }
}

TEST(OpticsInterference, AnotherPageAndLeaving) {
    const std::vector<int> pass = keys("0.0001", enter, "1", enter, "5e-7", enter);
    std::vector<int> twice = pass;
    twice.push_back('Y');
    const run_result fresh = run_function(interference_patterns, twice);
    EXPECT_EQ(line(fresh.screen, 14, 10), "") << dump(fresh.screen);
    EXPECT_EQ(line(fresh.screen, 8, 10), "Enter distance between slits  :");
    EXPECT_EQ(fresh.screen.row, 8);
    EXPECT_EQ(fresh.screen.col, 42);

    for (const auto& script : {keys("1", esc), keys("1", enter, "2", esc),
                               keys("1", enter, "2", enter, "3", esc), keys(pass, "n")}) {
        const run_result r = run_function(interference_patterns, script);
        EXPECT_TRUE(work_area_blank(r.screen, 1, 79)) << dump(r.screen);
        EXPECT_EQ(r.keys_read, static_cast<int>(script.size()));
    }
}

TEST(OpticsRayleigh, SolvesForTheVariableEnteredAsZero) {
    const std::string wavelength = "Enter wavelength   (meters) : ";
    const std::string lens = "Diameter of lens   (meters) : ";
    const std::string distance = "Distance away      (meters) : ";
    const std::string separation = "Object Separation  (meters) : ";
    const struct {
        const char* name;
        std::vector<int> script;
        std::string row8, row9, row10, row11, angle, degrees, solved;
    } cases[] = {
        {"separation", keys("5e-7", enter, "0.1", enter, "1000", enter), wavelength + "5e-7 meters",
         lens + "0.1 meters", distance + "1000 meters", "", "6.10e-006 radians",
         "3.50e-004 degrees", "Object separation           6.10e-003 meters"},
        {"wavelength", keys("0", enter, "0.1", enter, "1000", enter, "0.0061", enter),
         wavelength + "Solve for wavelength", lens + "0.1 meters", distance + "1000 meters",
         separation + "0.0061 meters", "6.10e-006 radians", "3.50e-004 degrees",
         "Wavelength                  5.00e-007 meters"},
        {"lens", keys("5e-7", enter, "0", enter, "1000", enter, "0.0061", enter),
         wavelength + "5e-7 meters", lens + "Solve for lens", distance + "1000 meters",
         separation + "0.0061 meters", "6.10e-006 radians", "3.50e-004 degrees",
         "Lens size (diameter)        1.00e-001 meters"},
        {"distance", keys("5e-7", enter, "0.1", enter, "0", enter, "0.0061", enter),
         wavelength + "5e-7 meters", lens + "0.1 meters", distance + "Solve for Distance",
         separation + "0.0061 meters", "6.10e-006 radians", "3.50e-004 degrees",
         "Distance away               1000.00 meters"},
        {"lens with no separation", keys("5e-7", enter, "", enter, "1000", enter, "0", enter),
         wavelength + "5e-7 meters", lens + "Solve for lens", distance + "1000 meters",
         separation + "0", "Undefined", "Undefined", "Lens size (diameter)        Undefined"},
        {"wavelength with no separation", keys("0", enter, "0.1", enter, "1000", enter, enter),
         wavelength + "Solve for wavelength", lens + "0.1 meters", distance + "1000 meters",
         separation.substr(0, separation.size() - 1), "0.0 radians", "0.0 degrees",
         "Wavelength                  0.0 meters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function(rayleigh_criterion, c.script);
        const console_state& s = r.screen;
        EXPECT_EQ(line(s, 4, 10), "This function uses Rayleighs Criterion to calculate") << dump(s);
        EXPECT_EQ(line(s, 5, 10), "angle of resolution, object separation, distance or");
        EXPECT_EQ(line(s, 6, 10), "wavelength.  Enter 0 for variable to be solved.");
        EXPECT_EQ(line(s, 8, 10), c.row8) << dump(s);
        EXPECT_EQ(line(s, 9, 10), c.row9);
        EXPECT_EQ(line(s, 10, 10), c.row10);
        EXPECT_EQ(line(s, 11, 10), c.row11);
        EXPECT_EQ(line(s, 13, 10), "Angle of Resolution         " + c.angle);
        EXPECT_EQ(line(s, 14, 38), c.degrees);
        EXPECT_EQ(line(s, 15, 10), c.solved);
        EXPECT_EQ(s.cells[13][10].attr, box_attr);
        EXPECT_EQ(s.cells[15][10].attr, box_attr);
        EXPECT_EQ(line(s, 23, 14), "Press (y) to do another calc (n) to return to previous menu.");
    }
}

TEST(OpticsRayleigh, MarksAndPromptsColours) {
    const run_result r = run_function(rayleigh_criterion, keys("0", enter));
    const console_state& s = r.screen;
    EXPECT_EQ(s.cells[4][10].attr, box_attr);
    EXPECT_EQ(s.cells[8][10].attr, box_attr);
    EXPECT_EQ(s.cells[8][40], (console_cell{'S', text_attr})) << dump_attrs(s);
    EXPECT_EQ(s.cells[9][10].attr, box_attr);
    EXPECT_EQ(s.row, 9);
    EXPECT_EQ(s.col, 40);
}

TEST(OpticsRayleigh, ASecondZeroIsRefusedAndTheFieldAskedAgain) {
    const struct {
        const char* name;
        std::vector<int> to_warning;
        int row;
        std::string prompt;
        std::vector<int> rest;
        std::string solved;
    } cases[] = {
        {"lens after wavelength", keys("0", enter, "0", enter), 9,
         "Diameter of lens   (meters) :", keys("0.1", enter, "1000", enter, "0.0061", enter),
         "Wavelength                  5.00e-007 meters"},
        {"distance after wavelength", keys("0", enter, "0.1", enter, "0000", enter), 10,
         "Distance away      (meters) :", keys("1000", enter, "0.0061", enter),
         "Wavelength                  5.00e-007 meters"},
        {"distance after lens", keys("5e-7", enter, "0", enter, "0", enter), 10,
         "Distance away      (meters) :", keys("1000", enter, "0.0061", enter),
         "Lens size (diameter)        1.00e-001 meters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result warned = run_function(rayleigh_criterion, c.to_warning);
        const console_state& w = warned.screen;
        EXPECT_EQ(line(w, 23, 14), "You can only solve for one variable - press enter key.")
            << dump(w);
        EXPECT_EQ(w.cells[23][14].attr, text_attr);
        EXPECT_EQ(line(w, c.row, 10), c.prompt) << "the field is cleared first" << dump(w);

        std::vector<int> again = c.to_warning;
        again.push_back('x');
        const run_result asked = run_function(rayleigh_criterion, again);
        EXPECT_EQ(line(asked.screen, 23, 14), "") << dump(asked.screen);
        EXPECT_EQ(asked.screen.row, c.row);
        EXPECT_EQ(asked.screen.col, 40);

        // A further zero is refused again; then a value is taken.
        std::vector<int> all = again;
        all.insert(all.end(), {'0', 13, 'x'});
        all.insert(all.end(), c.rest.begin(), c.rest.end());
        const run_result done = run_function(rayleigh_criterion, all);
        EXPECT_EQ(line(done.screen, 15, 10), c.solved) << dump(done.screen);
    }
}

TEST(OpticsRayleigh, AnotherPageStartsWithNothingChosenAndEscLeaves) {
    const std::vector<int> pass = keys("0", enter, "0.1", enter, "1000", enter, "0.0061", enter);
    const run_result fresh = run_function(rayleigh_criterion, keys(pass, "y", "0", enter));
    EXPECT_EQ(line(fresh.screen, 8, 10), "Enter wavelength   (meters) : Solve for wavelength")
        << dump(fresh.screen);
    EXPECT_EQ(line(fresh.screen, 13, 10), "");

    for (const auto& script :
         {keys("1", esc), keys("1", enter, "2", esc), keys("1", enter, "0", enter, "1", esc),
          keys("0", enter, "0", enter, "x", esc), keys("0", enter, "1", enter, "1", enter, esc),
          keys(pass, "n")}) {
        const run_result r = run_function(rayleigh_criterion, script);
        EXPECT_TRUE(work_area_blank(r.screen, 1, 79)) << dump(r.screen);
        EXPECT_EQ(r.keys_read, static_cast<int>(script.size()));
    }
}
