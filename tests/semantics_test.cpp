// What the screen library says the screen means, as the browser page is told it before each key:
// the menu and its highlighted item, a field with its prompt and text, help and plot windows,
// and each result line and status-line message once, as it appears.
#include "harness.hpp"
#include "headless/headless.hpp"
#include "screen/screen.hpp"
#include "screen/semantics.hpp"
#include "shell/shell.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The headless console keeps its descriptions while a test runs.
struct describing {
    describing() { headless_set_describing(true); }
    ~describing() { headless_set_describing(false); }
};

const std::vector<int> newton_mass =
    keys(enter, up, up, right, enter, down, enter, "9.8", enter, "686", enter);

std::vector<std::string> all_said(const std::vector<screen_description>& ds) {
    std::vector<std::string> out;
    for (const screen_description& d : ds) out.insert(out.end(), d.said.begin(), d.said.end());
    return out;
}

std::string selected_text(const described_menu& m) {
    if (m.selected < 1 || m.selected > m.count) return "(none)";
    return m.items[m.selected - 1];
}

TEST(Semantics, MenusNameTheirItemsAndFollowTheHighlight) {
    const describing on;
    // First run: the monitor question, Down, Enter; then the main menu, Down, Up.
    run_program(keys(down, enter, down, up), std::nullopt);
    const std::vector<screen_description>& ds = headless_descriptions();
    ASSERT_EQ(ds.size(), 5u);
    const struct {
        const char* title;
        const char* selected;
    } want[] = {
        {"Pick Monitor", "Color Monitor"},  {"Pick Monitor", "Monochrome Monitor"},
        {"Main Menu", "Classical Physics"}, {"Main Menu", "Relativity Physics"},
        {"Main Menu", "Classical Physics"},
    };
    for (size_t i = 0; i < ds.size(); ++i) {
        SCOPED_TRACE("description " + std::to_string(i));
        EXPECT_EQ(ds[i].menu.title, want[i].title);
        EXPECT_EQ(selected_text(ds[i].menu), want[i].selected);
        EXPECT_EQ(ds[i].field.serial, 0);
        EXPECT_EQ(ds[i].window.serial, 0);
    }
    // A move keeps the menu (its serial); the next menu is a new one.
    EXPECT_EQ(ds[0].menu.serial, ds[1].menu.serial);
    EXPECT_NE(ds[1].menu.serial, ds[2].menu.serial);
    // The main menu: nine items, where they stand, inside the box drawn round them.
    const described_menu& main = ds[2].menu;
    ASSERT_EQ(main.count, 9);
    EXPECT_EQ(described_item_row(main, 1), 4);
    EXPECT_EQ(described_item_col(main, 1), 28);
    EXPECT_EQ(described_item_row(main, 9), 12);
    EXPECT_EQ(std::string(main.items[8]), "Quit");
    EXPECT_EQ(main.box.top, 3);
    EXPECT_EQ(main.box.left, 26);
    EXPECT_EQ(main.box.bottom, 13);
    EXPECT_EQ(main.box.right, 53);
}

TEST(Semantics, AFieldHasItsPromptAndTextAndTheResultIsSaidOnce) {
    const describing on;
    run_program(newton_mass);
    const std::vector<screen_description>& ds = headless_descriptions();
    ASSERT_GE(ds.size(), 2u);
    // The acceleration field once 9.8 is typed, before Enter.
    const screen_description* typed = nullptr;
    for (const screen_description& d : ds)
        if (d.field.serial && d.field.text == "9.8") typed = &d;
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->field.prompt, "Enter acceleration (9.8) :");
    EXPECT_EQ(typed->field.row, 11);
    EXPECT_EQ(typed->field.caret, 3);
    EXPECT_FALSE(typed->field.integer);
    EXPECT_EQ(typed->menu.serial, 0);
    EXPECT_EQ(typed->page, "Newtons Second Law - F=ma");

    // At the prompt after the result: the result line, label to unit, then the prompt.
    const screen_description& last = ds.back();
    EXPECT_EQ(last.field.serial, 0);
    EXPECT_EQ(last.said, (std::vector<std::string>{
                             "Mass : 70.00 kilograms",
                             "Press (y) to do another calc (n) to return to previous menu."}));
    // Nothing was said twice, and no field or menu move said anything.
    const std::vector<std::string> said = all_said(ds);
    EXPECT_EQ(std::count(said.begin(), said.end(), "Mass : 70.00 kilograms"), 1) << said.size();
}

TEST(Semantics, HelpAndPlotAreWindowsWithTitlesOverWhatReadsTheKeys) {
    const describing on;
    // F1 in the acceleration field, Esc; then the quadratic's plot.
    run_program(keys(enter, up, up, right, enter, down, enter, f1, esc));
    {
        const std::vector<screen_description>& ds = headless_descriptions();
        ASSERT_GE(ds.size(), 2u);
        const screen_description& help = ds[ds.size() - 2];
        EXPECT_EQ(help.window.kind, window_kind::help);
        EXPECT_EQ(help.window.title, "Help");
        ASSERT_FALSE(help.window.lines.empty());
        EXPECT_EQ(help.window.lines.back(), "↑ ↓ PgUp PgDn: more F1, ? or Esc: close");
        EXPECT_NE(help.field.serial, 0) << "the field still reads the keys under the window";
        const screen_description& closed = ds.back();
        EXPECT_EQ(closed.window.serial, 0);
        EXPECT_EQ(closed.field.serial, help.field.serial);
        EXPECT_TRUE(closed.said.empty()) << "the screen put back says nothing again";
    }

    const std::vector<int> f2{0, key_f2};
    run_program(keys(down, down, down, down, enter, down, down, enter, "1", enter, "-3", enter, "2",
                     enter, f2));
    const std::vector<screen_description>& ds = headless_descriptions();
    ASSERT_FALSE(ds.empty());
    const described_window& plot = ds.back().window;
    EXPECT_EQ(plot.kind, window_kind::plot);
    EXPECT_EQ(plot.title, "y = 1.00x² - 3.00x + 2.00");
    ASSERT_GE(plot.lines.size(), 3u);
    EXPECT_EQ(plot.lines.back(), "F2 or Esc: close");
    EXPECT_EQ(plot.box.top, 3);
    EXPECT_EQ(plot.box.bottom, 21);
    bool across = false;
    for (const std::string& line : plot.lines)
        across = across || line.starts_with("Across: x, from");
    EXPECT_TRUE(across) << plot.lines.front();
}

TEST(Semantics, PromptsStopAtTheFieldBeforeThemAndAtTheStatusLine) {
    const describing on;
    run_function(
        [] {
            title_screen(text_colour, box_colour, "≡ QUORLIX ≡  Version 3.1a");
            double m = 0, x = 0;
            print_at(9, 5, box_colour, "Enter Mass 1 >");
            input_real(9, 21, box_colour, m);
            print_at(9, 29, box_colour, "X Distance >");
            input_real(9, 42, box_colour, x);
            print_at(23, 14, text_colour, "Register Number to save - 'enter' to not save :");
            short n = 0;
            input_integer(23, 61, text_colour, 2, n);
        },
        keys("2.5", enter, "3", enter));
    const std::vector<screen_description>& ds = headless_descriptions();
    std::vector<described_field> fields;
    for (const screen_description& d : ds)
        if (d.field.serial && (fields.empty() || fields.back().serial != d.field.serial))
            fields.push_back(d.field);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].prompt, "Enter Mass 1 >");
    EXPECT_EQ(fields[1].prompt, "X Distance >");
    EXPECT_EQ(fields[2].prompt, "Register Number to save - 'enter' to not save :");
    EXPECT_TRUE(fields[2].integer);
    EXPECT_EQ(fields[2].width, 2);
    // The prompt on the status line is a message too.
    EXPECT_EQ(ds.back().said,
              (std::vector<std::string>{"Register Number to save - 'enter' to not save :"}));
}

TEST(Semantics, MessagesAndWarningsAreSaidAsWritten) {
    const describing on;
    run_function(
        [] {
            title_screen(text_colour, box_colour, "≡ QUORLIX ≡  Version 3.1a");
            warn_faster_than_light();
            warn_one_unknown();
            show_message("  Divide by Zero -   Aborted.", box_colour, 0);
            press_any_key(box_colour);
        },
        keys(enter, enter));
    const std::vector<screen_description>& ds = headless_descriptions();
    ASSERT_EQ(ds.size(), 2u);
    EXPECT_EQ(ds[0].said, (std::vector<std::string>{
                              "Your faster than the speed of light ! Mathematically I'm in the "
                              "imaginary region.",
                              "You can only solve for one variable - press enter key."}));
    EXPECT_EQ(ds[1].said, (std::vector<std::string>{"Divide by Zero - Aborted.",
                                                    "Press any key to continue."}));
}

// Results a page writes by formatted output are said too: the register editor's work register
// when it changes, the voltage divider's table of formats.
TEST(Semantics, ResultsWrittenByFormatsAreSaid) {
    const describing on;
    run_program(keys(up, up, up, up, enter, up, enter, "l", "2.5", enter, "x"));
    std::vector<std::string> said = all_said(headless_descriptions());
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "1: 2.500000e+000");
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](const std::string& s) {
                                return s.find("2.500000e+000") != std::string::npos;
                            }),
              1)
        << "a key that changes nothing says nothing";

    // The voltage divider: R1 1000, R2 3000, Vin 8.
    run_program(keys(down, down, enter, down, down, down, down, down, down, down, enter, "1000",
                     enter, "3000", enter, "8", enter));
    said = all_said(headless_descriptions());
    // 8 V over 1000 + 3000 ohms: 2 mA, 2 V and 6 V, 4 mW and 12 mW.
    EXPECT_EQ(said, (std::vector<std::string>{
                        "Vr1 = 2.00 volts P1 = 4.00e-003 watts",
                        "Vr2 = 6.00 volts P2 = 1.20e-002 watts",
                        "I = 2.00e-003 amps PT = 1.60e-002 watts",
                        "Press (y) to do another calc (n) to return to previous menu.",
                    }));
}

TEST(Semantics, ScreenTextLeavesOutBoxLinesAndRunsOfBlanks) {
    run_function(
        [] {
            title_screen(text_colour, box_colour, "≡ QUORLIX ≡  Version 3.1a");
            print_at(5, 3, text_colour, "a  b");
            draw_box(4, 20, text_colour, 1, 5, 2, 0);
            print_at(5, 22, text_colour, "½√");
        },
        {});
    EXPECT_EQ(screen_text(5, 0, 79), "a b ½√");
    EXPECT_EQ(screen_text(23, 0, 79), "MESSAGES >>");
    EXPECT_EQ(screen_text(1, 0, 79),
              "≡ QUORLIX ≡ Version 3.1a - a physics calculator and reference");
    EXPECT_EQ(screen_text(0, 0, 79), "");
}

} // namespace
