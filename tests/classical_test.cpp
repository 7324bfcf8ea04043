// The Classical Physics menu, the solve-for calculators (F = ma, w = √(k/m), F = -kx and the two
// kinematics equations) and the rotational inertia calculator.
#include "classical/calculators.hpp"
#include "classical/classical.hpp"
#include "harness.hpp"
#include "screen/screen.hpp"
#include "shell/shell.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {} // namespace

// ---- The Classical Physics menu ---------------------------------------------------------------

TEST(ClassicalMenu, SeventeenItemsInTwoColumnsOpenOnTheFirst) {
    // With no keys scripted, the run ends while the menu is still waiting for its first key, so
    // the screen captured here is the menu exactly as it opens.
    const run_result r = run_function(classical_menu);
    const console_state& s = r.screen;
    // The title, the seventeen items in their two columns and the highlight on the first, cell
    // for cell with attributes.
    expect_golden(s, "classical_menu");
    // While the menu is open the global holds the number of the highlighted item, counted from 1;
    // 0 is the value it has after a reset or once the menu has been left.
    EXPECT_EQ(classical_menu_item, 1);
}

// Two ways out are tried: Esc directly, and one Up from the first item, which wraps round to the
// return item at the end of the list, followed by Enter.
TEST(ClassicalMenu, ReturnItemAndEscLeaveWithTheWorkAreaCleared) {
    for (const std::vector<int>& script : {keys(esc), keys(up, enter)}) {
        SCOPED_TRACE(script.size());
        // The flag is set only after classical_menu() comes back, so it tells a real return from a
        // run that stopped because the script had no more keys.
        bool returned = false;
        const run_result r = run_function(
            [&] {
                classical_menu();
                returned = true;
            },
            script);
        EXPECT_TRUE(returned);
        // Going back to 0 on the way out is what lets a later entry start on the first item
        // instead of the one last used.
        EXPECT_EQ(classical_menu_item, 0);
        EXPECT_TRUE(work_area_blank(r.screen)) << dump(r.screen);
    }
}

// Up wraps from item 1 to the return item, the second Up goes to the last full row of the left
// column, and Right crosses to Newton's law. Esc then leaves only the calculator, so the run ends
// back in the Classical Physics menu.
TEST(ClassicalMenu, ReopensOnTheCalculatorJustLeft) {
    // Newton's law (item 16), left at once from its "Variable to Solve" menu.
    const run_result r = run_function(classical_menu, keys(up, up, right, enter, esc));
    const console_state& s = r.screen;
    // Cells are indexed as row, then column. Two items share each row from row 4, so item 16
    // stands in the right column on row 4 + 7 = 11.
    EXPECT_EQ(s.cells[11][38].attr, select_attr) << dump_attrs(s);
    // The first item must have lost the highlight; a menu that redrew item 1 as selected and then
    // added item 16 would fail here.
    EXPECT_EQ(s.cells[4][11].attr, text_attr);
    EXPECT_EQ(classical_menu_item, 16);
    EXPECT_TRUE(row_blank(s, 15)) << "the calculator cleared the work area" << dump(s);
}

// Every script stops right after the Enter that starts a calculator, so the text checked is what
// that calculator draws before any variable or body has been chosen.
TEST(ClassicalMenu, EachEntryStartsItsCalculator) {
    const struct {
        const char* name;
        std::vector<int> script;
        // An expected text is a row, a column and the string that starts there, with an attribute
        // where the colour matters too; entries without one fix no particular attribute.
        expected_text shows;
    } cases[] = {
        {"Kinematics #1", keys(enter), {5, 10, "Vf = Vo + at", box_attr}},
        {"Kinematics #2", keys(right, enter), {5, 10, "(X-X0) = Vot + 1/2at²", box_attr}},
        {"Inertia", keys(times(5, down), enter), {3, 12, "╔════════════►Rotational Inertia"}},
        {"Hooke", keys(times(5, down), right, enter), {5, 10, "F = -kx", box_attr}},
        {"Angular frequency", keys(times(6, down), enter), {5, 5, "Formula used is: w=√(k/m)"}},
        {"Newton", keys(up, up, right, enter), {4, 10, "Newtons Second Law - F = ma"}},
    };
    // Each entry gets its own run from the first item, so the key counts in a script do not depend
    // on the cases before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function(classical_menu, c.script);
        expect_texts(r.screen, {c.shows});
    }
}

// The first Enter opens the topic from the main menu, Newton's law is opened and left with Esc, a
// second Esc leaves the topic, and the last Enter opens it again. Unlike a return from a
// calculator, this new entry must not remember item 16.
TEST(ClassicalMenu, EnteringAgainFromTheMainMenuHighlightsTheFirstItem) {
    const run_result r = run_program(keys(enter, up, up, right, enter, esc, esc, enter));
    const console_state& s = r.screen;
    EXPECT_EQ(text_at(s, 4, 11, 18), "Kinematics - Eq #1") << dump(s);
    EXPECT_EQ(s.cells[4][11].attr, select_attr) << dump_attrs(s);
    // This is the cell of Newton's law, highlighted just before the topic was left, so plain text
    // here shows that the old position was dropped.
    EXPECT_EQ(s.cells[11][38].attr, text_attr);
}

TEST(ClassicalMenu, ResetPutsTheTopicGlobalsBack) {
    // Both globals are first given values that differ from their defaults, otherwise the checks
    // after the reset would pass even if it did nothing.
    classical_menu_item = 5;
    inertia_menu_item = 3;
    reset_program_state();
    EXPECT_EQ(classical_menu_item, 0);
    // The inertia menu's default is 11, not 0, because that menu opens on "Change mass of object",
    // its eleventh item.
    EXPECT_EQ(inertia_menu_item, 11);
}

// ---- Solve-for calculators: one pass each -----------------------------------------------------

struct solve_case {
    // Goes into the failure trace, so it has to identify the case within its table.
    const char* name;
    void (*calculator)();
    // The keys of exactly one pass: Downs to the variable to solve for, Enter, then each field's
    // text closed by Enter. An Enter with no text before it leaves that field empty.
    std::vector<int> script;
    // Texts expected once the result is out. Trailing blanks in a string count as well: they check
    // that the rest of the field has been overwritten or left empty.
    std::vector<expected_text> shows;
};

// Runs each script and looks at the screen where the keys ran out. A script must therefore end on
// the Enter that produces the result: one key fewer and the ask-another prompt is not up yet, one
// more and it has been answered.
void run_solve_cases(const std::vector<solve_case>& cases) {
    for (const solve_case& c : cases) {
        SCOPED_TRACE(c.name);
        const page_run r = run_page(c.calculator, c.script);
        // A calculator that has finished its pass is still waiting for the answer to ask-another,
        // so it must not have returned.
        EXPECT_FALSE(r.returned);
        expect_texts(r.run.screen, c.shows);
        // The prompt comes after the result, which makes its presence on row 23 proof that the
        // pass ran to its end, even for an Undefined result.
        expect_texts(r.run.screen, {{23, 14, another_calc, box_attr}});
    }
}

// The menu order is force, mass, acceleration, so zero, one or two Downs choose the unknown. Force
// and acceleration are printed on row 14 but mass on row 17. An empty acceleration field becomes
// -9.8 and an empty mass becomes 0.
TEST(SolveFor, NewtonsLaw) {
    // Worked values: 2 · 3 = 6.00 N, 19.6 / -9.8 = -2.00 kg and 8 / 4 = 2.00 kg. A zero result is
    // printed as 0.0, not 0.00, and 5 / 0 as Undefined. Esc in the acceleration field acts like
    // Enter there, while in the other fields it leaves the calculator.
    run_solve_cases({
        {"force, both fields empty",
         newton_fma,
         keys(enter, enter, enter),
         {{5, 51, "SOLVE FOR FORCE", box_attr},
          {10, 10, "Enter Mass (Kilograms)   :", text_attr},
          {10, 36, " Kg"},
          {11, 10, "Enter acceleration (9.8) :-9.8 m/s²"},
          {11, 36, "-9.8 m/s²", box_attr},
          {14, 10, "Force            : 0.0 Newtons  ", text_attr}}},
        {"force from mass and acceleration",
         newton_fma,
         keys(enter, "2", enter, "3", enter),
         {{10, 36, "2 Kg"}, {11, 36, "3 m/s²"}, {14, 10, "Force            : 6.00 Newtons"}}},
        {"mass, acceleration empty",
         newton_fma,
         keys(down, enter, enter, "19.6", enter),
         {{5, 49, "SOLVE FOR MASS", box_attr},
          {12, 10, "Enter Force   (Newtons)  :19.6 Newtons"},
          {17, 10, "Mass             : -2.00 kilograms", text_attr}}},
        {"acceleration with mass 0",
         newton_fma,
         keys(down, down, enter, "0", enter, "5", enter),
         {{5, 50, "SOLVE FOR ACCELERATION", box_attr},
          {11, 10, "                                "},
          {14, 10, "Acceleration     : Undefined" + std::string(17, ' '), text_attr}}},
        {"Esc in the acceleration field keeps the text typed and goes on",
         newton_fma,
         keys(down, enter, "4", esc, "8", enter),
         {{11, 36, "4 m/s²"}, {17, 10, "Mass             : 2.00 kilograms"}}},
        {"Esc in an empty acceleration field takes -9.8",
         newton_fma,
         keys(down, enter, esc, "19.6", enter),
         {{11, 36, "-9.8 m/s²"}, {17, 10, "Mass             : -2.00 kilograms"}}},
    });
}

// The unknowns come in the order frequency, spring constant, mass. The period on row 16
// accompanies whichever is solved, and it can be defined when the result is not: with k = 12 and m
// = 0, √(k/m) divides by zero, yet 2π√(m/k) is 0.
TEST(SolveFor, AngularFrequency) {
    // The first three cases are one set of values seen from three sides: w = 2, m = 3, k = 3 · 2²
    // = 12, and T = 2π/2 = 3.14. In the last case k = -12 and m = -3 give a positive ratio of 4,
    // so the period is still real.
    run_solve_cases({
        {"spring constant and period",
         angular_frequency,
         keys(down, enter, "2", enter, "3", enter),
         {{4, 5, "This function solves the Angular Frequency", box_attr},
          {5, 49, "SOLVE FOR SPRING CONSTANT", box_attr},
          {9, 10, "Enter angular frequency          :2  "},
          {11, 10, "Enter mass        (kilograms)    :3 kilograms"},
          {14, 10, "Spring Constant  : 12.00 N/m", box_attr},
          {16, 10, "Period  T: 3.14  ", box_attr}}},
        {"angular frequency",
         angular_frequency,
         keys(enter, "12", enter, "3", enter),
         {{5, 49, "SOLVE FOR ANGULAR FREQUENCY"},
          {10, 10, "Spring Constant                  :12 Newton/meters"},
          {14, 10, "Angular Frequency  : 2.00  ", box_attr},
          {16, 10, "Period  T: 3.14"}}},
        {"mass",
         angular_frequency,
         keys(down, down, enter, "2", enter, "12", enter),
         {{5, 52, "SOLVE FOR MASS"},
          {14, 10, "Mass    (Kg)     : 3.00 kilograms", box_attr},
          {16, 10, "Period  T: 3.14"}}},
        {"mass with w = 0 is Undefined, and so is the period worked from it",
         angular_frequency,
         keys(down, down, enter, "0", enter, "12", enter),
         {{14, 10, "Mass    (Kg)     : Undefined    "}, {16, 10, "Period  T: Undefined  "}}},
        {"frequency with m = 0 is Undefined; the period of no mass is 0",
         angular_frequency,
         keys(enter, "12", enter, "0", enter),
         {{14, 10, "Angular Frequency  : Undefined  "}, {16, 10, "Period  T: 0.0  "}}},
        {"k = 0: the period divides by zero",
         angular_frequency,
         keys(enter, "0", enter, "3", enter),
         {{14, 10, "Angular Frequency  : 0.0  "}, {16, 10, "Period  T: Undefined  "}}},
        {"k and m of opposite signs: no real root",
         angular_frequency,
         keys(enter, "-12", enter, "3", enter),
         {{14, 10, "Angular Frequency  : Undefined  "}, {16, 10, "Period  T: Undefined  "}}},
        {"spring constant of opposite sign from w and a negative mass",
         angular_frequency,
         keys(down, enter, "2", enter, "-3", enter),
         {{14, 10, "Spring Constant  : -12.00 N/m"}, {16, 10, "Period  T: 3.14"}}},
    });
}

// The minus sign of the law has to show in all three directions: -(50 · 2) = -100.00 N, -(-100)/50
// = 2.00 m and -(-100)/2 = 50.00 N/m. Solving for k divides by x and solving for x divides by k,
// so a zero in either gives Undefined.
TEST(SolveFor, HookesLaw) {
    run_solve_cases({
        {"force",
         hookes_law,
         keys(enter, "50", enter, "2", enter),
         {{4, 10, "This function solves Hooke's Law :", box_attr},
          {5, 52, "SOLVE FOR FORCE", box_attr},
          {10, 10, "Spring Constant                  :50 Newton/meters"},
          {11, 10, "Enter Distance in Meters         :2 meters"},
          {14, 10, "Force            : -100.00 Newtons", box_attr}}},
        {"distance",
         hookes_law,
         keys(down, down, enter, "-100", enter, "50", enter),
         {{5, 51, "SOLVE FOR DISTANCE"},
          {9, 10, "Enter Force        (Newtons)     :-100 Newtons"},
          {14, 10, "Distance         : 2.00 meters", text_attr}}},
        {"spring constant with x = 0 is Undefined",
         hookes_law,
         keys(down, enter, "5", enter, "0", enter),
         {{5, 49, "SOLVE FOR SPRING CONSTANT"},
          {14, 10, "Spring Constant  : Undefined" + std::string(20, ' '), text_attr}}},
        {"spring constant",
         hookes_law,
         keys(down, enter, "-100", enter, "2", enter),
         {{14, 10, "Spring Constant  : 50.00  "}}},
        {"distance with k = 0 is Undefined",
         hookes_law,
         keys(down, down, enter, "5", enter, "0", enter),
         {{14, 10, "Distance         : Undefined       "}}},
    });
}

// The order in the menu is final velocity, initial velocity, acceleration, time. The field of the
// chosen unknown is not asked and its row stays blank, as row 12 shows for final velocity and row
// 9 for time. Initial velocity is the one result printed on row 17.
TEST(SolveFor, KinematicsFirstEquation) {
    // Worked values: 0 - 9.8 · 2 = -19.60; (-19.6 - 0) / -9.8 = 2.00 s; 0 + 9.8 · 2 = 19.60; (5 -
    // 1) / 2 = 2.00; and 1 + 3 · 2 = 7.00. With t = 0 the acceleration would be (10 - 5) / 0,
    // hence Undefined.
    run_solve_cases({
        {"final velocity, acceleration empty",
         kinematics_eq1,
         keys(enter, "2", enter, "0", enter, enter),
         {{4, 10, "This function uses the formula :", box_attr},
          {5, 10, "Vf = Vo + at", box_attr},
          {5, 51, "SOLVE FOR FINAL VELOCITY", box_attr},
          {9, 10, "Enter time         (Seconds)     :2  ", text_attr},
          {10, 10, "Enter Initial Velocity   (M/sec) :0  "},
          {11, 10, "Enter acceleration (enter = 9.8) :-9.8 m/s²"},
          {11, 44, "-9.8 m/s²", box_attr},
          {12, 10, "                                  "},
          {14, 10, "Final Velocity   : -19.60 meters/second", text_attr}}},
        {"time, acceleration empty",
         kinematics_eq1,
         keys(times(3, down), enter, "0", enter, enter, "-19.6", enter),
         {{5, 52, "SOLVE FOR TIME"},
          {9, 10, "                                  "},
          {12, 10, "Enter Final Velocity     (M/sec) :-19.6  "},
          {14, 10, "Time             : 2.00 seconds", box_attr}}},
        {"initial velocity on row 17",
         kinematics_eq1,
         keys(down, enter, "2", enter, enter, "0", enter),
         {{5, 49, "SOLVE FOR INITIAL VELOCITY"},
          {14, 10, "          "},
          {17, 10, "Initial Velocity : 19.60 meters/sec", text_attr}}},
        {"acceleration",
         kinematics_eq1,
         keys(down, down, enter, "2", enter, "1", enter, "5", enter),
         {{5, 50, "SOLVE FOR ACCELERATION"},
          {14, 10, "Acceleration     : 2.00 meters/second squared", text_attr}}},
        {"acceleration with t = 0 is Undefined",
         kinematics_eq1,
         keys(down, down, enter, "0", enter, "5", enter, "10", enter),
         {{14, 10, "Acceleration     : Undefined" + std::string(17, ' ')}}},
        {"a typed acceleration is kept",
         kinematics_eq1,
         keys(enter, "2", enter, "1", enter, "3", enter),
         {{11, 44, "3 m/s²"}, {14, 10, "Final Velocity   : 7.00 meters/second"}}},
    });
}

// Solving for time means solving ½at² + Vo·t - X = 0, so it prints two solutions on rows 15 and 16
// under a heading on row 14. The other unknowns are linear and divide by t or t², which is why t =
// 0 gives Undefined for initial velocity and acceleration.
TEST(SolveFor, KinematicsSecondEquation) {
    // With a = -9.8, Vo = 0 and X = -19.6 the discriminant is 384.16, its root 19.6, and dividing
    // by 2 · (-4.9) puts -2.00 ahead of 2.00. For X = 19.6 the same negative divisor makes the
    // imaginary part -2.00, so the text reads "+ -2.00i". Vo = 2, a = -1, X = 2 gives discriminant
    // 0 and 2.00 twice.
    run_solve_cases({
        {"displacement, acceleration empty",
         kinematics_eq2,
         keys(enter, "2", enter, "0", enter, enter),
         {{5, 10, "(X-X0) = Vot + 1/2at²", box_attr},
          {5, 51, "SOLVE FOR DISTANCE", box_attr},
          {10, 10, "Enter Initial Velocity    (M/S)  :0  "},
          {11, 44, "-9.8 m/s²", box_attr},
          {14, 10, "Displacement     : -19.60 meters", text_attr}}},
        {"time: two real roots",
         kinematics_eq2,
         keys(times(3, down), enter, "0", enter, enter, "-19.6", enter),
         {{5, 52, "SOLVE FOR TIME"},
          {12, 10, "Enter change in displacement (m) :-19.6  "},
          {14, 10, "Solutions for time  ", box_attr},
          {15, 10, "1)   -2.00 seconds  "},
          {16, 10, "2)   2.00 seconds  "}}},
        {"time: a complex pair",
         kinematics_eq2,
         keys(times(3, down), enter, "0", enter, enter, "19.6", enter),
         {{14, 10, "Solutions for time are complex  ", box_attr},
          {15, 10, "1)   0.00 + -2.00i  "},
          {16, 10, "2)   0.00 - -2.00i  "}}},
        {"time: a double root is printed twice",
         kinematics_eq2,
         keys(times(3, down), enter, "2", enter, "-1", enter, "2", enter),
         {{15, 10, "1)   2.00 seconds"}, {16, 10, "2)   2.00 seconds"}}},
        {"initial velocity",
         kinematics_eq2,
         keys(down, enter, "2", enter, enter, "0", enter),
         {{5, 49, "SOLVE FOR INITIAL VELOCITY"},
          {17, 10, "Initial Velocity : 9.80 meters/sec", text_attr}}},
        {"acceleration",
         kinematics_eq2,
         keys(down, down, enter, "2", enter, "0", enter, "-19.6", enter),
         {{5, 49, "SOLVE FOR ACCELERATION"},
          {14, 10, "Acceleration     : -9.80 meters/second squared", text_attr}}},
        {"initial velocity with t = 0 cannot be solved",
         kinematics_eq2,
         keys(down, enter, "0", enter, "3", enter, "5", enter),
         {{11, 44, "3 m/s²"}, {17, 10, "Initial Velocity : Undefined  ", text_attr}}},
        {"acceleration with t = 0 cannot be solved",
         kinematics_eq2,
         keys(down, down, enter, "0", enter, "1", enter, "5", enter),
         {{14, 10, "Acceleration     : Undefined  ", text_attr}}},
    });
}

// ---- Solve-for calculators: leaving and passes ------------------------------------------------

TEST(SolveFor, EscAndExitLeaveWithTheWorkAreaCleared) {
    // Scripts that pass through an acceleration field need care: the first of two Escs there is
    // taken as -9.8, and the second, in the next field, is the one that leaves. At ask-another,
    // Enter alone counts as no, just like n.
    const struct {
        const char* name;
        void (*calculator)();
        std::vector<int> script;
    } cases[] = {
        {"Esc in the Newton menu", newton_fma, keys(esc)},
        {"Exit in the Newton menu", newton_fma, keys(up, enter)},
        {"Esc in the Newton mass field", newton_fma, keys(enter, "3", esc)},
        {"Esc in the Newton force field", newton_fma, keys(down, enter, enter, esc)},
        {"Exit in the Hooke menu", hookes_law, keys(times(3, down), enter)},
        {"Esc in the Hooke force field", hookes_law, keys(down, enter, esc)},
        {"Esc in the angular frequency mass field", angular_frequency,
         keys(enter, "1", enter, esc)},
        {"Exit in the kinematics #1 menu", kinematics_eq1, keys(up, enter)},
        {"Esc in the kinematics #1 time field", kinematics_eq1, keys(enter, esc)},
        {"Esc in the kinematics #1 final velocity field", kinematics_eq1,
         keys(down, enter, "1", enter, esc, esc)},
        {"Esc in the kinematics #2 menu", kinematics_eq2, keys(esc)},
        {"Esc in the kinematics #2 displacement field", kinematics_eq2,
         keys(down, enter, "1", enter, esc, esc)},
        {"n to ask-another", hookes_law, keys(enter, "1", enter, "1", enter, "n")},
        {"Enter to ask-another", kinematics_eq1, keys(enter, "1", enter, "1", enter, enter, enter)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const page_run r = run_page(c.calculator, c.script);
        EXPECT_TRUE(r.returned);
        // All keys must have been used, so the calculator left on the last key of the script and
        // not on an earlier one.
        EXPECT_EQ(r.run.keys_read, static_cast<int>(c.script.size()));
        EXPECT_TRUE(work_area_blank(r.run.screen)) << dump(r.run.screen);
    }
}

// What survives from one pass to the next is the menu position; the numbers typed and the rows
// they stood on do not.
TEST(SolveFor, AnotherPassOpensOnTheLastChoiceWithEveryVariableBackAtZero) {
    // One Down picks mass, then a = 4 and F = 8 give 2.00 kg. The values differ from the defaults,
    // so anything carried over would be noticed in the second pass.
    const std::vector<int> first = keys(down, enter, "4", enter, "8", enter);
    {
        const page_run r = run_page(newton_fma, first + keys("y"));
        const console_state& s = r.run.screen;
        EXPECT_EQ(s.cells[5][51].attr, select_attr) << "Mass highlighted" << dump_attrs(s);
        // Force, the item on row 4, would be highlighted if the menu had started again from the
        // top.
        EXPECT_EQ(s.cells[4][51].attr, text_attr);
        EXPECT_EQ(text_at(s, 4, 10, 27), "Newtons Second Law - F = ma");
        // These are the rows used for mass, acceleration, force and the two result positions; the
        // second pass has to begin with all of them blank.
        for (int row : {10, 11, 12, 14, 17}) EXPECT_TRUE(row_blank(s, row)) << row << dump(s);
    }
    {
        // Both fields empty in the second pass: -9.8 and 0 give a mass of 0.
        const page_run r = run_page(newton_fma, first + keys("Y", enter, enter, enter));
        // The second pass accepts the highlighted Mass with Enter alone. Had the old force of 8
        // been kept, the result would be 8 / -9.8 = -0.82 instead of 0.0.
        expect_texts(r.run.screen, {{5, 49, "SOLVE FOR MASS"},
                                    {11, 36, "-9.8 m/s²"},
                                    {12, 36, " Newtons     "},
                                    {17, 10, "Mass             : 0.0 kilograms"}});
    }
}

// The remembered choice belongs to one visit. After n the Classical Physics menu is back on
// Newton's law, so a single Enter reopens the calculator, now with Force highlighted and not Mass.
TEST(SolveFor, ANewVisitStartsOnTheFirstItem) {
    // Newton's law solved for mass, left with n, entered again from the Classical Physics menu.
    const run_result r = run_function(classical_menu, keys(up, up, right, enter, down, enter, "4",
                                                           enter, "8", enter, "n", enter));
    const console_state& s = r.screen;
    EXPECT_EQ(text_at(s, 4, 51, 5), "Force") << dump(s);
    EXPECT_EQ(s.cells[4][51].attr, select_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[5][51].attr, text_attr);
}

// ---- Rotational inertia -----------------------------------------------------------------------

namespace {

// From the menu's highlight on item `from` to item `to`, and Enter.
key_item pick(int from, int to) {
    // The distance is counted straight through the list without wrapping. Nothing checks `from`
    // against the program, so the caller has to know where the highlight stands: 11 when the menu
    // opens, afterwards the item used last.
    std::vector<int> codes = to > from ? times(to - from, down).codes : times(from - to, up).codes;
    codes.push_back(key_enter);
    return key_item(codes);
}

} // namespace

TEST(RotationalInertia, OpensOnChangeMassWithTheMenuOfThirteenItems) {
    // The thirteen items fill rows 4 to 16, which puts item n on row n + 3. "Change mass of
    // object", item 11, is therefore the highlighted line on row 14, and the frame closes on row
    // 17.
    const run_result r = run_function(rotational_inertia);
    const console_state& s = r.screen;
    const std::vector<expected_text> lines = {
        {4, 14, "Hoop - center axis", text_attr},
        {5, 14, "Annular cylinder - cylinder axis"},
        {6, 14, "Solid cylinder or disk - cylinder axis"},
        {7, 14, "Solid cylinder or disk - central diameter"},
        {8, 14, "Thin rod - axis through center perp. to length"},
        {9, 14, "Thin rod - axis through end perp. to length"},
        {10, 14, "Solid sphere - any axis"},
        {11, 14, "Thin Shell - any diameter"},
        {12, 14, "Hoop - any diameter"},
        {13, 14, "Slab - perpendicular axis through the center"},
        {14, 14, "Change mass of object", select_attr},
        {15, 14, "Parallel axis translation of inertia"},
        {16, 14, "Quit Selection"},
        {17, 12, "╚"},
    };
    expect_texts(s, lines);
    // Searched for within the top border instead of compared at a fixed column, so the test does
    // not depend on how the title is centred.
    EXPECT_NE(text_at(s, 3, 12, 60).find("►Rotational Inertia Menu◄"), std::string::npos);
}

TEST(RotationalInertia, SessionReusesTheMassAndAccumulatesTranslations) {
    // The mass starts unset, so the first body asks for it before its own dimensions: the 2 is the
    // mass, the 3 the radius, and the inertia is 2 · 3² = 18.
    const std::vector<int> hoop = keys(pick(11, 1), "2", enter, "3", enter);
    // No mass is typed here: the 5 goes directly to the radius, and 2/5 · 2 · 5² = 20. If the mass
    // were asked again, the 5 would be taken for it.
    const std::vector<int> sphere = hoop + keys(pick(1, 7), "5", enter);
    // A translation adds m·d² to the last inertia, here 20 + 2 · 1² = 22.
    const std::vector<int> shift = sphere + keys(pick(7, 12), "1", enter);
    // The highlight is still on item 12, so Enter alone repeats it. The sum starts from the
    // translated 22, not from the sphere's 20, and gives 24.
    const std::vector<int> shift_again = shift + keys(enter, "1", enter);
    const struct {
        const char* name;
        std::vector<int> script;
        std::vector<expected_text> shows;
    } steps[] = {
        {"hoop, mass asked first",
         hoop,
         {{18, 13, "Mass of Object :  2.0 kg" + std::string(20, ' '), text_attr},
          {19, 13, "Enter outside radius (m)  : 3 meters", text_attr},
          {19, 41, "3", box_attr},
          {20, 13, "                              "},
          {21, 13, "Rotational Inertia :  18.00  ", box_attr}}},
        {"sphere, mass kept",
         sphere,
         {{18, 13, "Mass of Object :  2.0 kg"},
          {19, 13, "Enter outside radius (m)  : 5 meters"},
          {21, 13, "Rotational Inertia :  20.00  "}}},
        {"translation by 1",
         shift,
         {{18, 13, "Mass of Object :  2.0 kg"},
          {19, 13, "Enter perpendicular distance (m) :  1 meters"},
          {21, 13, "Rotational Inertia :  22.00  "}}},
        {"translation by 1 again", shift_again, {{21, 13, "Rotational Inertia :  24.00  "}}},
    };
    // Each script contains the whole of the one before it and is replayed from the opening of the
    // calculator, so a failing step can be run without the others.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const page_run r = run_page(rotational_inertia, step.script);
        EXPECT_FALSE(r.returned);
        expect_texts(r.run.screen, step.shows);
        EXPECT_EQ(text_at(r.run.screen, 3, 12, 1), "╔") << "the menu stays on the screen";
    }
}

// The order of the typed numbers is mass, then the dimensions from top to bottom of the screen.
// Bodies that need only a length ask for it on row 20.
TEST(RotationalInertia, Bodies) {
    const struct {
        const char* name;
        std::vector<int> script;
        std::vector<expected_text> shows;
    } cases[] = {
        {"annular cylinder asks both radii",
         keys(pick(11, 2), "2", enter, "3", enter, "1", enter),
         {{19, 13, "Enter outside radius (m)  : 3 meters"},
          {20, 13, "Enter inside radius  (m)  : 1 meters"},
          {21, 13, "Rotational Inertia :  10.00"}}},
        {"slab asks width and length",
         keys(pick(11, 10), "12", enter, "3", enter, "4", enter),
         {{18, 13, "Mass of Object :  12.0 kg"},
          {19, 13, "Enter width  (m) : 3 meters"},
          {20, 13, "Enter length (m) : 4 meters"},
          {21, 13, "Rotational Inertia :  25.00"}}},
        {"solid cylinder, cylinder axis",
         keys(pick(11, 3), "2", enter, "3", enter),
         {{21, 13, "Rotational Inertia :  9.00"}}},
        {"solid cylinder, central diameter",
         keys(pick(11, 4), "12", enter, "1", enter, "2", enter),
         {{20, 13, "Enter length (m) : 2 meters"}, {21, 13, "Rotational Inertia :  7.00"}}},
        {"rod through the center",
         keys(pick(11, 5), "12", enter, "2", enter),
         {{20, 13, "Enter length (m) : 2 meters"}, {21, 13, "Rotational Inertia :  4.00"}}},
        {"rod through the end",
         keys(pick(11, 6), "3", enter, "2", enter),
         {{21, 13, "Rotational Inertia :  4.00"}}},
        {"thin shell",
         keys(pick(11, 8), "3", enter, "2", enter),
         {{21, 13, "Rotational Inertia :  8.00"}}},
        {"hoop about a diameter",
         keys(pick(11, 9), "2", enter, "3", enter),
         {{21, 13, "Rotational Inertia :  9.00"}}},
        {"a small inertia in e-notation",
         keys(pick(11, 1), "2", enter, "0.1", enter),
         {{18, 13, "Mass of Object :  2.0 kg"}, {21, 13, "Rotational Inertia :  2.00e-002"}}},
        {"a mass with one decimal",
         keys(pick(11, 1), "1.96", enter, "1", enter),
         {{18, 13, "Mass of Object :  2.0 kg"}, {21, 13, "Rotational Inertia :  1.96"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const page_run r = run_page(rotational_inertia, c.script);
        expect_texts(r.run.screen, c.shows);
    }
}

// The translation needs an earlier inertia to add to, so it is refused before either the mass or
// the distance is asked.
TEST(RotationalInertia, TranslationWithoutAnInertiaShowsTheMessageAndWaits) {
    {
        const run_result r = run_function(rotational_inertia, keys(pick(11, 12)));
        const console_state& s = r.screen;
        expect_texts(s, {{23, 14, "No Inertia value available - press any key.", box_attr}});
        // The cursor is parked at the start of row 24, below the message, while the key is
        // awaited.
        EXPECT_EQ(s.row, 24);
        EXPECT_EQ(s.col, 0);
        EXPECT_TRUE(row_blank(s, 18)) << "the mass is not asked" << dump(s);
    }
    {
        // Any key ends the wait; x has no other role here. The message is wiped and the highlight
        // stays on the translation, item 12 on row 15.
        const run_result r = run_function(rotational_inertia, keys(pick(11, 12), "x"));
        const console_state& s = r.screen;
        EXPECT_TRUE(row_blank(s, 23, 14)) << dump(s);
        EXPECT_EQ(s.cells[15][14].attr, select_attr) << "back in the menu" << dump_attrs(s);
    }
}

TEST(RotationalInertia, AMassNotAboveZeroShowsNothing) {
    {
        // 0: nothing shown, and the next body asks the mass again.
        const run_result r = run_function(rotational_inertia, keys(pick(11, 1), "0", enter));
        expect_texts(r.screen, {{18, 13, "Enter mass of object (kg) : 0 kg"}});
        EXPECT_TRUE(row_blank(r.screen, 19) && row_blank(r.screen, 21)) << dump(r.screen);
        // The second Enter picks the hoop again, since the highlight has stayed on item 1. An
        // empty mass prompt shows that 0 counts as no mass given.
        const run_result again =
            run_function(rotational_inertia, keys(pick(11, 1), "0", enter, enter));
        expect_texts(again.screen, {{18, 13, "Enter mass of object (kg) :              "}});
    }
    {
        // A negative mass stays: later bodies clear the inertia without a prompt.
        const std::vector<int> negative = keys(pick(11, 1), "-2", enter, pick(1, 7));
        // The -2 is nonzero and so counts as given, which is why the sphere does not ask for a
        // mass; as it is not above zero, no radius is asked either and rows 18 to 21 end up blank.
        const run_result r = run_function(rotational_inertia, negative);
        for (int row = 18; row <= 21; ++row)
            EXPECT_TRUE(row_blank(r.screen, row)) << dump(r.screen);
        // The sphere left no inertia behind, so the translation has nothing to start from and
        // answers with the message.
        const run_result shift = run_function(rotational_inertia, negative + keys(pick(7, 12)));
        expect_texts(shift.screen, {{23, 14, "No Inertia value available - press any key."}});
    }
    {
        // A hoop computed, then a zero mass: the inertia is gone.
        const run_result r =
            run_function(rotational_inertia, keys(pick(11, 1), "2", enter, "3", enter, pick(1, 11),
                                                  "0", enter, pick(11, 12)));
        // The inertia of 18 was valid until the mass became 0. A mass that is not above zero takes
        // the stored inertia with it, while a change to another positive mass keeps it.
        expect_texts(r.screen, {{23, 14, "No Inertia value available - press any key."}});
    }
}

TEST(RotationalInertia, ChangingTheMassShowsNothingAndKeepsTheInertia) {
    // A hoop of 2 kg and 3 m gives 18; ten Downs from item 1 then reach "Change mass of object",
    // where the mass becomes 4.
    const std::vector<int> change =
        keys(pick(11, 1), "2", enter, "3", enter, pick(1, 11), "4", enter);
    {
        const run_result r = run_function(rotational_inertia, change);
        expect_texts(r.screen, {{18, 13, "Enter mass of object (kg) : 4 kg  "}});
        // The hoop's radius and result were on these rows, so the change has to clear them even
        // though the inertia itself is kept.
        for (int row = 19; row <= 21; ++row)
            EXPECT_TRUE(row_blank(r.screen, row)) << dump(r.screen);
    }
    {
        // 18 from the old mass, plus the new mass times 1².
        const run_result r =
            run_function(rotational_inertia, change + keys(pick(11, 12), "1", enter));
        // The sum is 18 + 4 · 1² = 22. Had the hoop been worked again with the new mass, it would
        // be 36 + 4 = 40.
        expect_texts(r.screen, {{18, 13, "Mass of Object :  4.0 kg"},
                                {21, 13, "Rotational Inertia :  22.00"}});
    }
}

TEST(RotationalInertia, EscLeavesFromTheMenuAndEveryField) {
    // Esc is the last key of every script but "quit selection", which ends on the menu's own exit
    // item. No field here takes Esc as a default value the way the solve-for acceleration fields
    // do.
    const struct {
        const char* name;
        std::vector<int> script;
    } cases[] = {
        {"menu", keys(esc)},
        {"quit selection", keys(pick(11, 13))},
        {"mass field", keys(pick(11, 1), "2", esc)},
        {"change mass field", keys(enter, esc)},
        {"radius field", keys(pick(11, 1), "2", enter, esc)},
        {"inside radius field", keys(pick(11, 2), "2", enter, "3", enter, esc)},
        {"distance field", keys(pick(11, 1), "2", enter, "3", enter, pick(1, 12), esc)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const page_run r = run_page(rotational_inertia, c.script);
        EXPECT_TRUE(r.returned);
        // Equal counts show that the earlier keys were taken by the menu and the fields, and that
        // the last one caused the return.
        EXPECT_EQ(r.run.keys_read, static_cast<int>(c.script.size()));
        EXPECT_TRUE(work_area_blank(r.run.screen)) << dump(r.run.screen);
    }
}

// Mass and inertia last for one visit to the calculator. All three blocks share a script that
// leaves with Esc and comes back with Enter, the Classical Physics menu having kept its highlight
// on the calculator.
TEST(RotationalInertia, ANewVisitForgetsMassAndInertia) {
    // A hoop, Esc back to the Classical Physics menu, and in again.
    const std::vector<int> script =
        keys(times(5, down), enter, pick(11, 1), "2", enter, "3", enter, esc, enter);
    {
        const run_result r = run_function(classical_menu, script);
        // Row 14 is item 11 again; a remembered position would have highlighted the hoop on row 4.
        EXPECT_EQ(r.screen.cells[14][14].attr, select_attr) << dump_attrs(r.screen);
        EXPECT_TRUE(row_blank(r.screen, 21)) << dump(r.screen);
    }
    {
        const run_result r = run_function(classical_menu, script + keys(pick(11, 12)));
        // An inertia of 18 kept from the first visit would bring up the distance prompt instead of
        // this message.
        expect_texts(r.screen, {{23, 14, "No Inertia value available - press any key."}});
    }
    {
        const run_result r = run_function(classical_menu, script + keys(pick(11, 1)));
        // The prompt itself is the proof that the old mass is gone: with the 2 kg still held, the
        // hoop would go straight to its radius.
        expect_texts(r.screen, {{18, 13, "Enter mass of object (kg) :"}});
    }
}
