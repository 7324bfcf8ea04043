// The Relativity menu and its four calculators on the headless console.
#include "harness.hpp"
#include "relativity/calculators.hpp"
#include "relativity/relativity.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(RelativityMenu, ShowsItsItemsOnTheFirst) {
    const run_result r = run_function(relativity_menu);
    const console_state& s = r.screen;
    // The title, the five items and the highlight on the first, cell for cell with attributes.
    expect_golden(s, "relativity_menu");
    EXPECT_EQ(relativity_menu_item, 1);
}

TEST(RelativityMenu, EachItemStartsItsCalculatorAndEscReturnsToIt) {
    const struct {
        int item;
        std::vector<int> script;
        std::string first_line;
    } cases[] = {
        {1, keys(enter), "This function calculates kinetic energy at speeds"},
        {2, keys(down, enter), "This function calculates momentum at speeds"},
        {3, keys(down, down, enter), "Calculation of the Lorentz Factor at"},
        {4, keys(up, up, enter), "Calculation of the length dialation at"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_line);
        const run_result page = run_function(relativity_menu, c.script);
        EXPECT_EQ(line(page.screen, 5, 10), c.first_line) << dump(page.screen);

        std::vector<int> back = c.script;
        back.push_back(key_esc);
        const run_result menu = run_function(relativity_menu, back);
        const console_state& s = menu.screen;
        EXPECT_EQ(s.cells[3 + c.item][28].attr, select_attr)
            << "reopens on the item used" << dump(s);
        EXPECT_EQ(text_at(s, 5, 1, 25), std::string(25, ' ')) << "the page is gone" << dump(s);
        EXPECT_EQ(relativity_menu_item, c.item);
    }
}

TEST(RelativityMenu, ReturnItemAndEscLeaveWithAClearedWorkArea) {
    for (const auto& script : {keys(up, enter), keys(esc)}) {
        const run_result r = run_function(relativity_menu, script);
        EXPECT_TRUE(work_area_blank(r.screen, 1, 79)) << dump(r.screen);
        EXPECT_EQ(r.keys_read, static_cast<int>(script.size()));
        EXPECT_EQ(relativity_menu_item, 0);
        reset_relativity_state();
        EXPECT_EQ(relativity_menu_item, 1);
    }
}

TEST(RelativityLorentz, FactorAndSpeedParameterOrTheLightSpeedMessages) {
    const struct {
        const char* v;
        std::string row14, row15;
    } cases[] = {
        {"150000000", "Lorentz Factor  : 1.15", "Speed Parameter : 0.50035"},
        {"-150000000", "Lorentz Factor  : 1.15", "Speed Parameter : -0.50035"},
        {"0", "Lorentz Factor  : 1.00", "Speed Parameter : 0.00000"},
        {"299792457", "Lorentz Factor  : 1.22e+004", "Speed Parameter : 1.00000"},
        {"299792458", "Can't be the traveling the same speed as light", ""},
        {"300000000", "Can't be faster than light Dude.", ""},
        {"-299792458", "Can't be the traveling the same speed as light", ""},
        {"-300000000", "Can't be faster than light Dude.", ""},
        {"1e999", "Can't be faster than light Dude.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        const run_result r = run_function(lorentz_factor, keys(c.v, enter));
        const console_state& s = r.screen;
        EXPECT_EQ(line(s, 5, 10), "Calculation of the Lorentz Factor at") << dump(s);
        EXPECT_EQ(line(s, 6, 10), "velocities approaching the speed of light.");
        EXPECT_EQ(line(s, 10, 10), "Enter Velocity   (m/s)       : " + std::string(c.v) + " m/s");
        EXPECT_EQ(line(s, 14, 10), c.row14) << dump(s);
        EXPECT_EQ(line(s, 15, 10), c.row15) << dump(s);
        EXPECT_EQ(s.cells[14][10].attr, box_attr);
        EXPECT_EQ(line(s, 23, 14), "Press (y) to do another calc (n) to return to previous menu.");
    }
}

TEST(RelativityLorentz, ColoursOfThePage) {
    const run_result r = run_function(lorentz_factor, keys("5"));
    const console_state& s = r.screen;
    EXPECT_EQ(s.cells[5][10].attr, box_attr);
    EXPECT_EQ(s.cells[6][10].attr, box_attr);
    EXPECT_EQ(s.cells[10][10].attr, text_attr);
    EXPECT_EQ(s.cells[10][41], (console_cell{'5', box_attr})) << dump(s);
    EXPECT_EQ(s.row, 10);
    EXPECT_EQ(s.col, 42);
}

TEST(RelativityLengthDilation, ContractsTheLength) {
    const run_result r = run_function(length_dilation, keys("100", enter, "150000000", enter));
    const console_state& s = r.screen;
    EXPECT_EQ(line(s, 9, 10), "Enter Length in meters       : 100 meters") << dump(s);
    EXPECT_EQ(line(s, 10, 10), "Enter Velocity   (m/s)       : 150000000 m/s");
    EXPECT_EQ(line(s, 14, 10), "Lorentz Factor  : 1.15");
    EXPECT_EQ(line(s, 15, 10), "Speed Parameter : 0.50035");
    EXPECT_EQ(line(s, 16, 10), "Relative Length : 86.58 meters");
}

TEST(RelativityLengthDilation, RefusesSpeedsOutsideZeroToLightAndAsksAgain) {
    const struct {
        const char* v;
        std::string message;
    } cases[] = {
        {"299792458", "Value is too high - recheck and try again."},
        {"300000000", "Value is too high - recheck and try again."},
        {"0", "Value is too low - recheck and try again."},
        {"", "Value is too low - recheck and try again."},
        {"-5", "Value is too low - recheck and try again."},
        {"-299792458", "Value is too low - recheck and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message + " for " + c.v);
        const run_result waiting = run_function(length_dilation, keys("100", enter, c.v, enter));
        EXPECT_EQ(line(waiting.screen, 23, 14), c.message) << dump(waiting.screen);
        EXPECT_EQ(waiting.screen.cells[23][14].attr, box_attr);
        EXPECT_EQ(line(waiting.screen, 14, 10), "") << "no result yet";

        // Any key takes the message away and asks the same field again, emptied.
        const run_result again = run_function(length_dilation, keys("100", enter, c.v, enter, "x"));
        const console_state& s = again.screen;
        EXPECT_EQ(line(s, 23, 14), "") << dump(s);
        EXPECT_EQ(line(s, 10, 10), "Enter Velocity   (m/s)       :") << dump(s);
        EXPECT_EQ(s.row, 10);
        EXPECT_EQ(s.col, 41);

        const run_result done =
            run_function(length_dilation, keys("100", enter, c.v, enter, "x", "150000000", enter));
        EXPECT_EQ(line(done.screen, 10, 10), "Enter Velocity   (m/s)       : 150000000 m/s")
            << dump(done.screen);
        EXPECT_EQ(line(done.screen, 16, 10), "Relative Length : 86.58 meters");
    }
}

TEST(RelativityLengthDilation, EscInTheVelocityLoopLeaves) {
    const run_result r =
        run_function(length_dilation, keys("100", enter, "0", enter, "x", "12", esc));
    EXPECT_TRUE(work_area_blank(r.screen, 1, 79)) << dump(r.screen);
    EXPECT_EQ(r.keys_read, static_cast<int>(keys("100", enter, "0", enter, "x", "12", esc).size()));
}

TEST(RelativityMassPages, ResultsZeroTestsAndTheLightSpeedWarning) {
    const std::string ftl1 = "Your faster than the speed of light !";
    const std::string ftl2 = "Mathematically I'm in the imaginary region.";
    const struct {
        bool energy;
        const char *m, *v;
        std::string row14, row15;
    } cases[] = {
        {false, "1", "150000000", "Momentum is  1.73e+008 kg ∙ m/s", ""},
        {false, "2", "-150000000", "Momentum is  -3.46e+008 kg ∙ m/s", ""},
        {false, "0", "5", "Zero values entered...no momentum.", ""},
        {false, "5", "0", "Zero values entered...no momentum.", ""},
        {false, "0", "299792458", ftl1, ftl2},
        {false, "1", "-299792458", ftl1, ftl2},
        {false, "0", "-400000000", ftl1, ftl2},
        {true, "1", "150000000", "Kinetic energy is  1.39e+016 Joules", ""},
        // At everyday speeds K is ½mv²: gamma - 1 is worked without taking 1 from a number near
        // 1, and c² is c's own square (1 kg: 0.5 J at 1 m/s, 50 J at 10, 5000 J at 100).
        {true, "1", "1", "Kinetic energy is  5.00e-001 Joules", ""},
        {true, "1", "10", "Kinetic energy is  50.00 Joules", ""},
        {true, "1", "100", "Kinetic energy is  5000.00 Joules", ""},
        {true, "1", "-10", "Kinetic energy is  50.00 Joules", ""},
        // An electron (9.1e-31 kg) at 0.6c: Ek = m c² (1 / 0.8 - 1) = 9.1e-31 ∙ 8.98755e16 ∙ 0.25
        // = 2.04e-14 J, by hand (sosiologiku.com/?p=49585 takes c² as 9e16 and gets 2.05e-14).
        {true, "9.1e-31", "179875474.8", "Kinetic energy is  2.04e-014 Joules", ""},
        {true, "1", "-150000000", "Kinetic energy is  1.39e+016 Joules", ""},
        {true, "0", "5", "Zero values entered...no kinetic energy.", ""},
        {true, "5", "", "Zero values entered...no kinetic energy.", ""},
        {true, "0", "299792458", ftl1, ftl2},
        {true, "1", "-299792458", ftl1, ftl2},
        {true, "1", "-1e999", ftl1, ftl2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.energy ? "energy " : "momentum ") + c.m + " kg at " + c.v);
        const run_result r =
            run_function(c.energy ? relativistic_kinetic_energy : relativistic_momentum,
                         keys(c.m, enter, c.v, enter));
        const console_state& s = r.screen;
        EXPECT_EQ(line(s, 5, 10), c.energy ? "This function calculates kinetic energy at speeds"
                                           : "This function calculates momentum at speeds")
            << dump(s);
        EXPECT_EQ(line(s, 6, 10), "approaching the speed of light.");
        EXPECT_EQ(line(s, 9, 10), "Enter Mass       (kg)        : " + std::string(c.m) + " kg");
        EXPECT_EQ(line(s, 10, 10), std::string(c.energy ? "Enter Velocity   (m/s)       : "
                                                        : "Enter Velocity               : ") +
                                       c.v + " m/s");
        EXPECT_EQ(line(s, 14, 10), c.row14) << dump(s);
        EXPECT_EQ(line(s, 15, 10), c.row15) << dump(s);
        EXPECT_EQ(s.cells[14][10].attr, box_attr);
        EXPECT_EQ(line(s, 23, 14), "Press (y) to do another calc (n) to return to previous menu.");
    }
}

TEST(RelativityPages, AnotherCalculationStartsAFreshPageAndAnyOtherKeyLeaves) {
    const struct {
        const char* name;
        void (*calculator)();
        std::vector<int> pass;
    } cases[] = {
        {"energy", relativistic_kinetic_energy, keys("1", enter, "150000000", enter)},
        {"momentum", relativistic_momentum, keys("1", enter, "150000000", enter)},
        {"lorentz", lorentz_factor, keys("150000000", enter)},
        {"dilation", length_dilation, keys("100", enter, "150000000", enter)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> twice = c.pass;
        twice.push_back('y');
        const run_result fresh = run_function(c.calculator, twice);
        EXPECT_EQ(line(fresh.screen, 14, 10), "") << dump(fresh.screen);
        EXPECT_EQ(line(fresh.screen, 23, 14), "");
        EXPECT_EQ(fresh.screen.col, 41) << "the first field of a new page";

        std::vector<int> leave = c.pass;
        leave.push_back('n');
        const run_result left = run_function(c.calculator, leave);
        EXPECT_TRUE(work_area_blank(left.screen, 1, 79)) << dump(left.screen);
        EXPECT_EQ(left.keys_read, static_cast<int>(leave.size()));

        const run_result escaped = run_function(c.calculator, keys("12", esc));
        EXPECT_TRUE(work_area_blank(escaped.screen, 1, 79)) << dump(escaped.screen);
        EXPECT_EQ(escaped.keys_read, 3);
    }
}
