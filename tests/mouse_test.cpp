// The mouse in the screen library: clicks, the wheel and right clicks in menus, the (y) of the
// another-calc prompt, waits for any key, and the places that take no mouse.
#include "classical/calculators.hpp"
#include "convert/convert.hpp"
#include "harness.hpp"
#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One column at (4, 10): the longest item is 7 cells, so the box's inside is columns 10 to 19
// and each item owns columns 11 to 18 of its row (its text and the blanks after it).
const char* const five[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};
// Two columns at (4, 10): 6-cell items, the first column at 11 to 17, the second at 18 to 24;
// item 11 is alone on row 9.
const char* const eleven[] = {"one",   "two",   "three", "four", "five",  "six",
                              "seven", "eight", "nine",  "ten",  "eleven"};

} // namespace

TEST(MouseInMenus, ClicksWheelAndRightClick) {
    const struct {
        const char* name;
        int columns, current;
        std::vector<int> script;
        int want;
    } cases[] = {
        {"a click on an item chooses it", 1, 1, keys(click(6, 11)), 3},
        {"on the blanks after a short item", 1, 1, keys(click(5, 16)), 2},
        {"on the blank between the columns", 1, 1, keys(click(7, 18)), 4},
        {"on the item already highlighted", 1, 4, keys(click(7, 12)), 4},
        {"the left margin is no item", 1, 1, keys(click(6, 10), enter), 1},
        {"the right margin is no item", 1, 1, keys(click(6, 19), enter), 1},
        {"the border is no item", 1, 1, keys(click(6, 9), click(6, 20), click(9, 12), enter), 1},
        {"the title is no item", 1, 2, keys(click(3, 14), enter), 2},
        {"a click outside the menu", 1, 2, keys(click(20, 60), click(0, 0), enter), 2},
        {"the wheel moves down", 1, 1, keys(wheel_down(6, 12), wheel_down(20, 70), enter), 3},
        {"the wheel moves up and wraps", 1, 1, keys(wheel_up(6, 12), enter), 5},
        {"the wheel then a click", 1, 1, keys(wheel_down(6, 12), click(8, 11)), 5},
        {"a right click is Esc", 1, 3, keys(right_click(6, 12)), 0},
        {"a right click outside is Esc", 1, 3, keys(down, right_click(22, 70)), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const menu_run m = run_menu(five, 5, c.columns, c.current, c.script, "Pick");
        EXPECT_EQ(m.result, c.want) << dump(m.run.screen);
    }
}

TEST(MouseInMenus, TwoColumnsAndTheEmptyEndOfTheLastRow) {
    const struct {
        const char* name;
        std::vector<int> script;
        int want;
    } cases[] = {
        {"second column", keys(click(5, 18)), 4},
        {"second column, last cell", keys(click(6, 24)), 6},
        {"the lone last item", keys(click(9, 11)), 11},
        {"beside the lone item", keys(click(9, 18), enter), 1},
        {"the wheel moves as Down does", keys(wheel_down(5, 12), enter), 3},
        {"the wheel moves as Up does", keys(wheel_up(5, 12), enter), 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_menu(eleven, 11, 2, 1, c.script, "Pick").result, c.want);
    }
}

TEST(MouseInMenus, TheClickedItemIsLeftHighlightedOrTheScreenRestored) {
    const menu_run kept = run_menu(five, 5, 1, 1, keys(click(7, 11)), "Pick");
    ASSERT_EQ(kept.result, 4);
    EXPECT_EQ(kept.run.screen.cells[7][11].attr, 48) << "the chosen item keeps the highlight";
    EXPECT_EQ(kept.run.screen.cells[4][11].attr, 14) << "the item left goes back to text colour";

    // With its save flag the menu gives back the cells under it after a click, as after Enter.
    const auto under = [] {
        for (int r = 3; r <= 10; ++r) print_at(r, 5, 2, "under the menu, row " + std::to_string(r));
    };
    int result = -1;
    const run_result with = run_function(
        [&] {
            under();
            result = menu_select(4, 10, 14, 48, 3, 5, 1, five, 0, 1, "Pick", 0, 1);
            read_key();
        },
        keys(click(6, 11)));
    const run_result without = run_function(
        [&] {
            under();
            read_key();
        },
        {});
    EXPECT_EQ(result, 3);
    for (int r = 0; r < 25; ++r)
        EXPECT_EQ(text_at(with.screen, r, 0, 80), text_at(without.screen, r, 0, 80));
}

TEST(MouseInMenus, NoMouseEventIsALetter) {
    // In letter mode a letter ends the menu; a click off the items, the wheel and the mouse's
    // code are none.
    const menu_run m =
        run_menu(five, 5, 1, 1, keys(click(20, 20), wheel_down(20, 20), "q"), "Pick", 1);
    EXPECT_EQ(m.result, 'q');
}

TEST(MouseInPrompts, TheYOfAnotherCalc) {
    const struct {
        const char* name;
        std::vector<int> script;
        int want;
    } cases[] = {
        {"on the y", keys(click(23, 21)), 1},
        {"on its opening bracket", keys(click(23, 20)), 1},
        {"on its closing bracket", keys(click(23, 22)), 1},
        {"beside it", keys(click(23, 23)), 0},
        {"on Press", keys(click(23, 14)), 0},
        {"on the (n)", keys(click(23, 44)), 0},
        {"on the y's column, another row", keys(click(22, 21)), 0},
        {"elsewhere", keys(click(10, 40)), 0},
        {"a right click on the y", keys(right_click(23, 21)), 0},
        {"the wheel is no answer", keys(wheel_down(23, 21), wheel_up(23, 21), "y"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int answer = -1, next = -1;
        const run_result r = run_function(
            [&] {
                answer = ask_another(3);
                next = read_key();
            },
            keys_of({key_item(c.script), key_item("x")}));
        EXPECT_EQ(answer, c.want);
        EXPECT_EQ(next, 'x') << "the click is taken whole";
        EXPECT_EQ(text_at(r.screen, 23, 13, 66), std::string(66, ' '));
    }
}

TEST(MouseInPrompts, AClickEndsAWaitForAnyKeyAndTheWheelDoesNot) {
    const struct {
        const char* name;
        void (*wait)();
    } waits[] = {
        {"press_any_key", [] { press_any_key(3); }},
        {"status_wait", [] { status_wait("Length contracted."); }},
        {"warn_one_unknown", [] { warn_one_unknown(); }},
        {"read_any_key", [] { read_any_key(); }},
    };
    for (const auto& w : waits) {
        SCOPED_TRACE(w.name);
        for (const key_item& press : {click(10, 10), right_click(23, 20)}) {
            int next = -1;
            run_function(
                [&] {
                    w.wait();
                    next = read_key();
                },
                keys(press, "x"));
            EXPECT_EQ(next, 'x');
        }
        int next = -1;
        const run_result r = run_function(
            [&] {
                w.wait();
                next = read_key();
            },
            keys(wheel_down(10, 10), wheel_up(10, 10), "x"));
        EXPECT_EQ(next, -1) << "the wheel passed, x ended the wait";
        EXPECT_EQ(r.keys_read, 3);
    }
}

TEST(MouseElsewhere, FieldsTakeNoMouse) {
    double value = 0.0;
    int result = -1;
    const run_result r =
        run_function([&] { result = input_real(10, 20, 3, value); },
                     keys("12", click(10, 25), right_click(10, 21), wheel_up(10, 20), "5", enter));
    EXPECT_EQ(result, 0);
    EXPECT_DOUBLE_EQ(value, 125.0);
    EXPECT_EQ(text_at(r.screen, 10, 20, 13), "125          ");

    short whole = 0;
    run_function([&] { result = input_integer(23, 61, 14, 2, whole); },
                 keys(click(23, 61), "7", right_click(0, 0), enter));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(whole, 7);
}

TEST(MouseElsewhere, TheRegisterEditorTakesNoMouse) {
    double after = 0.0;
    int work = 0;
    const run_result r = run_function(
        [&] {
            registers[1] = 2.0;
            edit_work_register();
            after = registers[1];
            work = work_register;
        },
        keys(click(17, 6), right_click(15, 53), wheel_down(15, 53), "e", esc));
    EXPECT_DOUBLE_EQ(after, 2000.0);
    EXPECT_EQ(work, 1);
}

TEST(MouseElsewhere, TheInertiaPagesWaitTakesTheClickWhole) {
    // "No Inertia value available - press any key." answered by a click on the menu's first item:
    // the wait takes the click, and the menu that opens again does not choose that item.
    const run_result r = run_function(rotational_inertia, keys(down, enter, click(4, 14)));
    EXPECT_EQ(text_at(r.screen, 23, 14, 44), std::string(44, ' ')) << dump(r.screen);
    EXPECT_EQ(text_at(r.screen, 18, 13, 27), std::string(27, ' ')) << dump(r.screen);
    EXPECT_EQ(r.screen.cells[15][14].attr, 48) << "item 12 highlighted" << dump_attrs(r.screen);
}
