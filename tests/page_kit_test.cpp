// The page kit's contract, which every calculator page relies on: fields asked in order with their
// units, a fallback shown over its field, Esc ending the asking (true = went on, false = Esc),
// Esc taken like Enter where a field says so, and run_page's passes.
#include "harness.hpp"

#include "screen/page.hpp"
#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The tests run one small three-field page against scripted keys, then compare what the kit
// returned, the values it stored and the text left at fixed screen cells. The fixtures below are
// shared, so a changed row, column or label has to be followed in the expected strings and in the
// widths read back.
constexpr std::string_view zero_note[] = {"Empty or 0 here means 5."};

constexpr page_line lines[] = {
    {4, 10, &box_colour, "A page of the kit."},
};
// Order matters: it decides which entry of the values each field fills. Only the second field has
// a fallback, 5.0, with the text to draw for it.
constexpr page_field fields[] = {
    {8, 10, &text_colour, "First  :", 20, " m"},
    {9, 10, &text_colour, "Second :", 20, " s", 5.0, "5 s", zero_note},
    {10, 10, &text_colour, "Third  :", 20},
};
constexpr page_layout layout{lines, fields};

struct asked {
    std::optional<bool> went_on; // what ask_page returned, none while it still asks
    // One entry per field. They start at -1.0, which no script types, so an entry that was never
    // filled can't pass for a typed value or a zero.
    std::vector<double> values = std::vector<double>(3, -1.0);
};

// The lambda writes into `a` by reference, so values stored before the script ran out are kept
// even when ask_page never returned and went_on is still empty. The final screen goes out through
// `screen`.
asked ask(const std::vector<int>& script, console_state& screen) {
    asked a;
    screen = run_function([&] { a.went_on = ask_page(layout, a.values); }, script).screen;
    return a;
}

} // namespace

TEST(PageKit, FieldsAreAskedInOrderWithTheirUnitsAndTheFallback) {
    struct case_ {
        const char* name;
        std::vector<int> script;
        double second;
        const char* second_row; // row 9 from the prompt, as drawn
    } cases[] = {
        {"a typed value keeps its unit", keys("2", enter, "3", enter, "4", enter), 3.0,
         "Second :  3 s"},
        {"an empty field takes the fallback", keys("2", enter, enter, "4", enter), 5.0,
         "Second :  5 s"},
        {"a zero takes it too", keys("2", enter, "0", enter, "4", enter), 5.0, "Second :  5 s"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        console_state s;
        const asked a = ask(c.script, s);
        // The assertion ends the whole test at the first case that fails, so the cases after it
        // are not run.
        ASSERT_EQ(a.went_on, std::optional(true)) << dump(s);
        EXPECT_EQ(a.values, (std::vector<double>{2.0, c.second, 4.0}));
        EXPECT_EQ(text_at(s, 4, 10, 18), "A page of the kit.");
        EXPECT_EQ(text_at(s, 8, 10, 13), "First  :  2 m");
        EXPECT_EQ(text_at(s, 9, 10, 13), c.second_row);
        // No unit: nothing follows the value.
        EXPECT_EQ(text_at(s, 10, 10, 14), "Third  :  4   ");
    }
}

TEST(PageKit, EscEndsTheAskingAndTheLaterFieldsAreNotDrawn) {
    console_state s;
    const asked a = ask(keys("2", esc), s);
    EXPECT_EQ(a.went_on, std::optional(false));
    // Fourteen cells are read, three past the typed 2, so a stray " m" would show up.
    EXPECT_EQ(text_at(s, 8, 10, 14), "First  :  2   ") << "no unit after a field left by Esc";
    EXPECT_EQ(text_at(s, 9, 10, 8), "        ") << dump(s);

    // Esc now comes in the third field: the answer is still false, but the two values already
    // entered stay in place.
    const asked later = ask(keys("2", enter, "3", enter, esc), s);
    EXPECT_EQ(later.went_on, std::optional(false));
    EXPECT_EQ(later.values[0], 2.0);
    EXPECT_EQ(later.values[1], 3.0);
}

TEST(PageKit, AFieldThatTakesEscLikeEnterGoesOn) {
    page_field f{8, 10, &text_colour, "Angle  :", 20, " degrees"};
    // With this flag the typed 30 is stored and its unit drawn although Esc, not Enter, ended the
    // field.
    f.esc_as_enter = true;
    std::optional<bool> went_on;
    double value = 0.0;
    const console_state s =
        run_function([&] { went_on = ask_field(f, value); }, keys("30", esc)).screen;
    EXPECT_EQ(went_on, std::optional(true));
    EXPECT_EQ(value, 30.0);
    EXPECT_EQ(text_at(s, 8, 10, 20), "Angle  :  30 degrees");
}

TEST(PageKit, RunPageStartsAFreshPassOnYAndLeavesOnAnyOtherKeyOrEsc) {
    const page_result result{14, 10, &box_colour, "Sum    :", " m"};
    int passes = 0;
    // The callback counts a pass only once all three fields are entered, so `passes` counts
    // finished passes, not started ones.
    const auto body = [&] {
        run_page(layout, [&](std::span<const double> v) {
            ++passes;
            show_result(result, v[0] + v[1] + v[2]);
        });
    };
    // The first pass's result, then a fresh pass waiting in its first field.
    console_state s = run_function(body, keys("1", enter, "2", enter, "3", enter, "y", "7")).screen;
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(text_at(s, 14, 10, 8), "        ") << "a new pass clears the last result";
    EXPECT_EQ(text_at(s, 8, 10, 11), "First  :  7");

    struct way_out {
        const char* name;
        std::vector<int> script;
        int passes;
    } ways_out[] = {
        {"another key at the prompt", keys("1", enter, "2", enter, "3", enter, "n"), 1},
        {"Esc in a field", keys("1", enter, esc), 0},
    };
    for (const way_out& w : ways_out) {
        SCOPED_TRACE(w.name);
        // `body` holds the counter by reference, so without this reset the passes of earlier runs
        // would be added in.
        passes = 0;
        bool returned = false;
        s = run_function(
                [&] {
                    body();
                    // Reached only if run_page itself returns; a script that ran out while it
                    // still waited for a key would leave this false.
                    returned = true;
                },
                w.script)
                .screen;
        EXPECT_TRUE(returned);
        EXPECT_EQ(passes, w.passes);
        EXPECT_EQ(text_at(s, 4, 10, 18), std::string(18, ' ')) << "the work area is cleared";
    }
}

TEST(PageKit, ResultsReadUndefinedOrATextInPlaceOfTheValue) {
    const page_result r{14, 10, &box_colour, "Force  :", " N"};
    const console_state s =
        run_function([&] {
            show_result(r, 12.5);
            show_result({15, 10, &box_colour, "Field  :", " N/C"}, std::nullopt);
            show_result_text({16, 10, &box_colour, "Force  :"}, "Infinite");
        }).screen;
    EXPECT_EQ(text_at(s, 14, 10, 16), "Force  : 12.50 N");
    // The four blanks after the word cover the width of " N/C", so a unit drawn there would fail
    // the comparison.
    EXPECT_EQ(text_at(s, 15, 10, 22), "Field  : Undefined    ") << "no unit after Undefined";
    EXPECT_EQ(text_at(s, 16, 10, 17), "Force  : Infinite");
}
