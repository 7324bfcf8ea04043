// The conversion calculator: its menu and register boxes, the sixteen conversions, the zero
// entry that takes a register, the store prompt, the register editor's keys, and the registers
// living on across visits.
#include "convert/convert.hpp"
#include "harness.hpp"
#include "screen/cp437.hpp"
#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The Pick menu's keys for register n (the highlight starts on "Reg 1 " every time).
std::vector<int> pick(int n) { return menu_item(n); }

void set_registers(const std::vector<double>& values) {
    for (size_t n = 1; n <= 9 && n <= values.size(); ++n) registers[n] = values[n - 1];
}

std::string register_line(const console_state& s, int n) { return text_at(s, n + 3, 50, 23); }

std::string padded(const std::string& text, int width) {
    const int n = cp437_length(text);
    return text + std::string(static_cast<size_t>(width > n ? width - n : 0), ' ');
}

std::string repeat(const std::string& glyph, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += glyph;
    return out;
}

} // namespace

// ---- The menu and the register boxes ----------------------------------------------------------

TEST(ConvertMenu, ScreenShowsTheMenuAndBothRegisterBoxes) {
    const run_result r = run_function([] { conversion_menu(); });
    const console_state& s = r.screen;
    // The whole screen, cell for cell with attributes: the menu's title and eighteen items in
    // their two columns with the highlight on the first, and both register boxes.
    expect_golden(s, "conversion_menu");

    EXPECT_EQ(text_at(s, 3, 48, 26), "╒" + repeat("═", 6) + "> REGISTERS <" + repeat("═", 5) + "╕")
        << dump(s);
    EXPECT_EQ(text_at(s, 13, 48, 1), "╘");
    EXPECT_EQ(text_at(s, 13, 73, 1), "╛");
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(text_at(s, n + 3, 48, 1), "│");
        EXPECT_EQ(text_at(s, n + 3, 73, 1), "│");
        EXPECT_EQ(register_line(s, n), padded("#" + std::to_string(n) + " = 0.00e+000", 23));
    }
    EXPECT_EQ(text_at(s, 14, 48, 26),
              "╓" + repeat("─", 3) + "> Work Register <" + repeat("─", 4) + "╖")
        << dump(s);
    EXPECT_EQ(text_at(s, 15, 48, 26), "║ 1: 0.000000e+000       ║");
    EXPECT_EQ(text_at(s, 16, 48, 26), "╙" + repeat("─", 24) + "╜");
    EXPECT_EQ(s.cells[3][48].attr, text_attr);
    EXPECT_EQ(s.cells[3][55].attr, text_attr);
    EXPECT_EQ(s.cells[14][52].attr, text_attr);
}

TEST(ConvertMenu, RegisterBoxShowsEveryRegisterAndTheWorkRegister) {
    const run_result r = run_function([] {
        set_registers({1.5, -2.0, 12345.678, 0.0, 1e-7, 6, 7, 8, -9.5e100});
        work_register = 9;
        show_registers();
        show_work_register();
    });
    const console_state& s = r.screen;
    const char* const want[9] = {"#1 = 1.50e+000", "#2 = -2.00e+000", "#3 = 1.23e+004",
                                 "#4 = 0.00e+000", "#5 = 1.00e-007",  "#6 = 6.00e+000",
                                 "#7 = 7.00e+000", "#8 = 8.00e+000",  "#9 = -9.50e+100"};
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(register_line(s, n), padded(want[n - 1], 23)) << dump(s);
    EXPECT_EQ(text_at(s, 15, 50, 23), padded("9: -9.500000e+100", 23)) << dump(s);
}

TEST(ConvertMenu, RedrawnRegisterBoxLeavesNoTailOfALongerValue) {
    const run_result r = run_function([] {
        registers[1] = -12.5;
        show_registers();
        registers[1] = 3.0;
        show_registers();
    });
    EXPECT_EQ(register_line(r.screen, 1), padded("#1 = 3.00e+000", 23)) << dump(r.screen);
}

TEST(ConvertMenu, EscAndReturnLeaveTheTopicWithTheWorkAreaCleared) {
    const struct {
        const char* name;
        std::vector<int> script;
    } cases[] = {
        {"Esc", keys(esc)},
        {"Return to main menu", menu_moves(18, 2) + keys(enter)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool returned = false;
        const run_result r = run_function(
            [&] {
                conversion_menu();
                returned = true;
            },
            c.script);
        EXPECT_TRUE(returned);
        EXPECT_TRUE(work_area_blank(r.screen)) << dump(r.screen);
        EXPECT_EQ(conversion_menu_item, 0);
    }
}

TEST(ConvertMenu, HighlightReturnsToTheConversionJustUsed) {
    const run_result r =
        run_function([] { conversion_menu(); }, menu_moves(6, 2) + keys(enter, "5", enter, enter));
    const console_state& s = r.screen;
    EXPECT_EQ(conversion_menu_item, 6);
    EXPECT_EQ(s.cells[6][25].attr, select_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[4][5].attr, text_attr);
    EXPECT_TRUE(row_blank(s, 18, 4, 46)) << "the page is gone" << dump(s);
}

// ---- The sixteen conversions -------------------------------------------------------------------

TEST(ConvertPages, EachConversionsTextsAndFactor) {
    const struct {
        int item;
        const char* typed;
        int field;
        int title_row;
        const char* title;
        const char* prompt;
        const char* input_unit;
        const char* label;
        const char* shown;
        const char* result_unit;
        double y;
    } cases[] = {
        {1, "10", 33, 16, "▀ Feet/sec to Meters/sec ▀", "Enter Velocity (in ft/s)  :", " ft/s",
         "Velocity                  :", "3.05", " m/s", 10 * 0.3048},
        {2, "10", 32, 16, "▀ Meters/sec to Feet/sec ▀", "Enter Velocity (in m/s)  :", " m/s",
         "Velocity                 :", "32.81", " ft/s", 10 / 0.3048},
        {3, "3.048", 35, 16, "▀ Meters to Feet ▀", "Enter Distance (in meters)  :", " meters",
         "Distance                    :", "10.00", " Feet", 3.048 / 0.3048},
        {4, "10", 33, 15, "▀ Feet to Meters ▀", "Enter distance (in feet)  :", " feet",
         "Distance                  :", "3.05", " meters", 10 * 0.3048},
        {5, "1", 28, 16, "▀ Pounds to Kilograms ▀", "Enter mass  (in lbs) :", " lbs",
         "Mass                 :", "4.54e-001", " kg", 1 * 0.45359237},
        {6, "0.45359237", 29, 16, "▀ Kilograms to Pounds ▀", "Enter mass   (in kgs) :", " kgs",
         "Mass                  :", "1.00", " lbs", 1.0},
        {7, "3.14159265359", 33, 16, "▀ Radians to Degrees ▀",
         "Enter angle (in radians)  :", " rads", "Degrees                   :", "180.00",
         " degrees", (3.14159265359 * 180) / 3.141592653589793},
        {8, "180", 33, 16, "▀ Degrees to Radians ▀", "Enter angle (in degrees)  :", " degrees",
         "Radians                   :", "3.14", " radians", (180 * 3.141592653589793) / 180},
        {9, "2", 21, 16, "▀ Inches to Centimeters ▀", "Enter inches  :", " inches",
         "Distance      :", "5.08", " cm", 2 * 2.54},
        {10, "100", 26, 16, "▀ Centimeters to Inches ▀", "Enter centimeters  :", " cm",
         "Distance           :", "39.37", " inches", 100 / 2.54},
        {11, "10000", 26, 16, "▀ Meters to Miles ▀", "Enter meters       :", " meters",
         "Distance           :", "6.21", " miles", 10000 / 1609.344},
        {12, "2", 26, 16, "▀ Miles to Meters ▀", "Enter miles        :", " miles",
         "Distance           :", "3218.69", " meters", 2 * 1609.344},
        {13, "-2", 27, 16, "▀ Slugs to Kilograms ▀", "Enter mass in slugs :", " slugs",
         "Mass                :", "-29.19", " Kg", -2 * (0.45359237 * 9.80665 / 0.3048)},
        {14, "100", 26, 16, "▀ Kilograms to Slugs ▀", "Enter mass in kg   :", " Kg",
         "Mass               :", "6.85", " slugs", 100 / (0.45359237 * 9.80665 / 0.3048)},
        {15, "4", 30, 16, "▀ Liters to Gallons ▀", "Enter volume in liters :", " liters",
         "Gallons                :", "1.06", " gallons", 4 / 3.785411784},
        {16, "1", 31, 16, "▀ Gallons to Liters ▀", "Enter volume in gallons :", " gallons",
         "Liters                  :", "3.79", " liters", 1 * 3.785411784},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Stop at the store prompt to see the page.
        const run_result page = run_function([&] { run_conversion(c.item); }, keys(c.typed, enter));
        const console_state& s = page.screen;
        const int prompt_row = c.title_row + 2, result_row = c.title_row + 3;
        const int field = c.field;
        const std::string prompt = c.prompt, label = c.label;
        EXPECT_TRUE(row_blank(s, c.title_row - 1, 1, 46));
        EXPECT_EQ(text_at(s, c.title_row, 5, 40), padded(c.title, 40)) << dump(s);
        EXPECT_TRUE(row_blank(s, c.title_row + 1, 1, 46));
        // One blank stands between the prompt's colon and the field.
        EXPECT_EQ(text_at(s, prompt_row, 5, field - 5), prompt + " ");
        const std::string echoed = std::string(c.typed) + c.input_unit;
        EXPECT_EQ(text_at(s, prompt_row, field, static_cast<int>(echoed.size()) + 1), echoed + " ")
            << dump(s);
        EXPECT_EQ(text_at(s, result_row, 5, field - 5), label + " ");
        const std::string result = std::string(c.shown) + c.result_unit;
        EXPECT_EQ(text_at(s, result_row, field, static_cast<int>(result.size()) + 1), result + " ")
            << dump(s);
        for (int col = 5; col < 5 + cp437_length(c.title); ++col)
            EXPECT_EQ(s.cells[c.title_row][col].attr, box_attr) << col;
        for (int col = 5; col < 5 + static_cast<int>(prompt.size()); ++col) {
            EXPECT_EQ(s.cells[prompt_row][col].attr, box_attr) << col;
            EXPECT_EQ(s.cells[result_row][col].attr, box_attr) << col;
        }
        EXPECT_EQ(text_at(s, 23, 14, 47), "Register Number to save - 'enter' to not save :");

        // The exact result, kept in register 1.
        double x = 0.0;
        const run_result stored = run_function(
            [&] {
                run_conversion(c.item);
                x = registers[1];
            },
            keys(c.typed, enter, "1", enter));
        EXPECT_EQ(x, c.y);
        EXPECT_TRUE(work_area_blank(stored.screen)) << dump(stored.screen);
        EXPECT_TRUE(row_blank(stored.screen, 23, 14, 78));
    }
}

TEST(ConvertPages, UnitTextFollowsTheWholeValueRead) {
    const struct {
        const char* name;
        std::vector<int> script;
        const char* field_text;
        const char* result_text;
    } cases[] = {
        {"a full field", keys("1234567890123", enter), "1234567890123 meters ", "4.05e+012 Feet "},
        {"the cursor moved back onto a digit", keys("123", left, left, enter), "12 meters ",
         "39.37 Feet "},
        {"a plain entry", keys("5", enter), "5 meters ", "16.40 Feet "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function([] { run_conversion(3); }, c.script);
        const std::string field = c.field_text, result = c.result_text;
        EXPECT_EQ(text_at(r.screen, 18, 35, static_cast<int>(field.size())), field)
            << dump(r.screen);
        EXPECT_EQ(text_at(r.screen, 19, 35, static_cast<int>(result.size())), result);
    }
}

TEST(ConvertPages, EscInTheFieldLeavesWithNoResultAndNoStorePrompt) {
    for (const char* typed : {"", "12"}) {
        SCOPED_TRACE(typed);
        const run_result r = run_function(
            [] {
                show_message("Something on the status line", 3, 0);
                registers[1] = 4.0;
                run_conversion(1);
            },
            keys(typed, esc));
        EXPECT_TRUE(work_area_blank(r.screen)) << dump(r.screen);
        EXPECT_EQ(text_at(r.screen, 23, 14, 28), "Something on the status line")
            << "no store prompt was shown";
        EXPECT_EQ(registers[1], 4.0);
    }
}

TEST(ConvertPages, AZeroEntryTakesARegistersValue) {
    const struct {
        const char* name;
        int item;
        std::vector<int> script;
        double y;
        int row, field;
        const char* field_text;
    } cases[] = {
        {"empty field", 3, keys(enter, pick(4)), 2.5 / 0.3048, 18, 35, "2.50e+000 meters "},
        {"typed 0", 3, keys("0", enter, pick(4)), 2.5 / 0.3048, 18, 35, "2.50e+000 meters "},
        {"a register holding 0.0", 3, keys(enter, pick(2)), 0.0, 18, 35, "0.00e+000 meters "},
        {"Feet to Meter, one row higher", 4, keys("-0.0", enter, pick(9)), -1e5 * 0.3048, 17, 33,
         "-1.00e+005 feet "},
        {"a long zero entry leaves no digit behind", 10, keys("0000000000000", enter, pick(4)),
         2.5 / 2.54, 18, 26, "2.50e+000 cm    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double kept = -1.0;
        const auto body = [&] {
            registers[4] = 2.5;
            registers[9] = -1e5;
            run_conversion(c.item);
            kept = registers[7];
        };
        const run_result page = run_function(body, c.script);
        const console_state& s = page.screen;
        const std::string want = c.field_text;
        EXPECT_EQ(text_at(s, c.row, c.field, static_cast<int>(want.size())), want) << dump(s);
        EXPECT_EQ(s.cells[c.row][c.field].attr, box_attr);
        EXPECT_EQ(text_at(s, 23, 14, 47), "Register Number to save - 'enter' to not save :");
        EXPECT_TRUE(row_blank(s, 3, 36, 46)) << "the Pick menu restored what was under it";

        run_function(body, c.script + keys("7", enter));
        EXPECT_EQ(kept, c.y);
    }
}

TEST(ConvertPages, EscInThePickMenuEndsTheConversionAsEscInTheField) {
    bool returned = false;
    const run_result r = run_function(
        [&] {
            registers[0] = 77.0;
            show_message("Before", 3, 0);
            run_conversion(5);
            returned = true;
        },
        keys("0", enter, esc));
    EXPECT_TRUE(returned);
    EXPECT_TRUE(work_area_blank(r.screen)) << dump(r.screen);
    EXPECT_EQ(text_at(r.screen, 23, 14, 6), "Before") << "no store prompt";
    EXPECT_EQ(registers[0], 77.0) << "no register 0 is read or written";
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(registers[n], 0.0);
}

// ---- The store prompt --------------------------------------------------------------------------

TEST(ConvertStore, PromptSitsOnTheStatusLine) {
    const run_result r = run_function([] { offer_to_store(1.0); });
    const console_state& s = r.screen;
    EXPECT_EQ(text_at(s, 23, 14, 48), "Register Number to save - 'enter' to not save : ")
        << dump(s);
    EXPECT_EQ(s.cells[23][14].attr, text_attr);
    EXPECT_EQ(s.row, 23);
    EXPECT_EQ(s.col, 61);
}

TEST(ConvertStore, OnlyOneToNineStore) {
    const struct {
        const char* name;
        std::vector<int> script;
        int stored_in; // 0: nothing stored
    } cases[] = {
        {"Enter on an empty field", keys(enter), 0},
        {"Esc on an empty field", keys(esc), 0},
        {"3 then Enter", keys("3", enter), 3},
        {"3 then Esc", keys("3", esc), 3},
        {"1", keys("1", enter), 1},
        {"9", keys("9", enter), 9},
        {"0", keys("0", enter), 0},
        {"10", keys("10", enter), 0},
        {"99", keys("99", enter), 0},
        {"-1", keys("-1", enter), 0},
        {"-9", keys("-9", enter), 0},
        {"a letter is refused, then 4", keys("x4", enter), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function(
            [] {
                for (double& v : registers) v = -1.0;
                clear_box(3, 1, 21, 78);
                print_at(18, 5, 3, "page text");
                offer_to_store(10.000488);
            },
            c.script);
        EXPECT_EQ(registers[0], -1.0);
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(registers[n], n == c.stored_in ? 10.000488 : -1.0) << n;
        EXPECT_TRUE(row_blank(r.screen, 23, 14, 78)) << dump(r.screen);
        EXPECT_TRUE(work_area_blank(r.screen)) << dump(r.screen);
    }
}

// ---- The register editor -----------------------------------------------------------------------

TEST(ConvertEditor, KeyBox) {
    const run_result r = run_function([] {
        show_registers();
        show_work_register();
        edit_work_register();
    });
    const console_state& s = r.screen;
    EXPECT_EQ(text_at(s, 14, 4, 42), "╓────────────────────────────────────────╖") << dump(s);
    EXPECT_EQ(text_at(s, 21, 4, 42), "╙────────────────────────────────────────╜");
    const char* const lines[6] = {"E      = 1 x 10^3",
                                  "Alt E  = 1 x 10^-3",
                                  "P = Pick work reg  M = Move reg",
                                  "R = Rotate Regs    / = Divide",
                                  "L = Load Reg       * = Multiply",
                                  "esc    = exit"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(text_at(s, 15 + i, 4, 42), "║ " + padded(lines[i], 39) + "║") << dump(s);
        EXPECT_EQ(s.cells[15 + i][6].attr, box_attr);
    }
    EXPECT_EQ(s.row, 15);
    EXPECT_EQ(s.col, 53);
}

TEST(ConvertEditor, EachKey) {
    const std::vector<double> start = {1.5, 3.0, 4.5, 0.0, 7.5, 9.0, 10.5, 12.0, 13.5};
    const struct {
        const char* name;
        std::vector<int> script;
        std::vector<double> want;
        int want_work;
        bool box_redrawn;
    } cases[] = {
        {"E", keys("E"), {1500, 3, 4.5, 0, 7.5, 9, 10.5, 12, 13.5}, 1, false},
        {"e", keys("e"), {1500, 3, 4.5, 0, 7.5, 9, 10.5, 12, 13.5}, 1, false},
        {"Alt-E", keys(alt_e), {1.5 * 0.001, 3, 4.5, 0, 7.5, 9, 10.5, 12, 13.5}, 1, false},
        {"p picks register 3", keys("p", pick(3)), start, 3, false},
        {"p then Esc", keys("p", esc), start, 1, false},
        {"p 3 then E",
         keys("p", pick(3), "E"),
         {1.5, 3, 4500, 0, 7.5, 9, 10.5, 12, 13.5},
         3,
         false},
        {"m into register 2",
         keys("m", pick(2)),
         {1.5, 1.5, 4.5, 0, 7.5, 9, 10.5, 12, 13.5},
         1,
         true},
        {"m into itself", keys("m", pick(1)), start, 1, true},
        {"m then Esc", keys("m", esc), start, 1, false},
        {"r", keys("r"), {3, 4.5, 0, 7.5, 9, 10.5, 12, 13.5, 1.5}, 1, true},
        {"/ by register 2", keys("/", pick(2)), {0.5, 3, 4.5, 0, 7.5, 9, 10.5, 12, 13.5}, 1, false},
        {"/ by itself", keys("/", pick(1)), {1, 3, 4.5, 0, 7.5, 9, 10.5, 12, 13.5}, 1, false},
        {"/ then Esc", keys("/", esc), start, 1, false},
        {"* by register 2", keys("*", pick(2)), {4.5, 3, 4.5, 0, 7.5, 9, 10.5, 12, 13.5}, 1, false},
        {"* by itself squares",
         keys("*", pick(1)),
         {2.25, 3, 4.5, 0, 7.5, 9, 10.5, 12, 13.5},
         1,
         false},
        {"* then Esc", keys("*", esc), start, 1, false},
        {"l 42 Enter", keys("l", "42", enter), {42, 3, 4.5, 0, 7.5, 9, 10.5, 12, 13.5}, 1, true},
        {"l 7 Esc keeps what was typed",
         keys("l", "7", esc),
         {7, 3, 4.5, 0, 7.5, 9, 10.5, 12, 13.5},
         1,
         true},
        {"l then Esc at once", keys("l", esc), {0, 3, 4.5, 0, 7.5, 9, 10.5, 12, 13.5}, 1, true},
        {"upper-case P M R L do nothing", keys("PMRL"), start, 1, false},
        {"other keys do nothing", keys("x1+ ", enter, up, f10, 0, 'e', backspace), start, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function(
            [&] {
                registers[0] = 55.0;
                set_registers(start);
                show_registers();
                show_work_register();
                edit_work_register();
            },
            c.script);
        const console_state& s = r.screen;
        EXPECT_EQ(registers[0], 55.0);
        for (int n = 1; n <= 9; ++n) EXPECT_EQ(registers[n], c.want[n - 1]) << "register " << n;
        EXPECT_EQ(work_register, c.want_work);
        char line[40];
        std::snprintf(line, sizeof line, "%d: %.6e", c.want_work, c.want[c.want_work - 1]);
        std::string work = line;
        // The C library writes two exponent digits; the program writes three.
        work.insert(work.size() - 2, "0");
        EXPECT_EQ(text_at(s, 15, 50, 23), padded(work, 23)) << dump(s);
        for (int n = 1; n <= 9; ++n) {
            SCOPED_TRACE(n);
            char shown[40];
            const double value = c.box_redrawn ? c.want[n - 1] : start[n - 1];
            std::snprintf(shown, sizeof shown, "#%d = %.2e", n, value);
            std::string text = shown;
            text.insert(text.size() - 2, "0");
            EXPECT_EQ(register_line(s, n), padded(text, 23)) << dump(s);
        }
        EXPECT_TRUE(row_blank(s, 23, 14, 78)) << dump(s);
        EXPECT_TRUE(row_blank(s, 3, 36, 46)) << "the Pick menu restored what was under it";
    }
}

TEST(ConvertEditor, RotationMovesEveryRegisterDownOne) {
    run_function(
        [] {
            set_registers({1, 2, 3, 4, 5, 6, 7, 8, 9});
            work_register = 4;
            edit_work_register();
        },
        keys("r"));
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(registers[n], n == 9 ? 1.0 : n + 1.0) << n;
    EXPECT_EQ(work_register, 4);
}

TEST(ConvertEditor, DivideByZeroIsRefusedAndTheMessageStaysUntilEsc) {
    const run_result r = run_function(
        [] {
            set_registers({6, 0, 2});
            show_registers();
            show_work_register();
            edit_work_register();
        },
        keys("/", pick(2), "/", pick(3)));
    const console_state& s = r.screen;
    EXPECT_EQ(registers[1], 3.0) << "the second division went ahead";
    EXPECT_EQ(registers[2], 0.0);
    EXPECT_EQ(text_at(s, 23, 14, 26), "Divide by Zero - Aborted. ") << dump(s);
    EXPECT_EQ(s.cells[23][14].attr, box_attr);

    const run_result gone = run_function(
        [] {
            set_registers({6, 0});
            edit_work_register();
        },
        keys("/", pick(2), esc));
    EXPECT_EQ(registers[1], 6.0);
    EXPECT_TRUE(row_blank(gone.screen, 23, 14, 78)) << dump(gone.screen);
    EXPECT_TRUE(work_area_blank(gone.screen)) << dump(gone.screen);
}

TEST(ConvertEditor, DividingAZeroWorkRegisterByItselfIsRefused) {
    const run_result r = run_function([] { edit_work_register(); }, keys("/", pick(1)));
    EXPECT_EQ(registers[1], 0.0);
    EXPECT_EQ(text_at(r.screen, 23, 14, 25), "Divide by Zero - Aborted.") << dump(r.screen);
}

TEST(ConvertEditor, EscReturnsToTheMenuWhichRedrawsTheBoxes) {
    const run_result r = run_function(
        [] { conversion_menu(); }, menu_moves(17, 2) + keys(enter, "E", "l", "8", enter, "E", esc));
    const console_state& s = r.screen;
    EXPECT_EQ(registers[1], 8000.0);
    EXPECT_EQ(register_line(s, 1), padded("#1 = 8.00e+003", 23)) << dump(s);
    EXPECT_EQ(text_at(s, 15, 48, 26), "║ 1: 8.000000e+003       ║") << dump(s);
    EXPECT_EQ(text_at(s, 12, 5, 18), "Edit work Register");
    EXPECT_EQ(s.cells[12][5].attr, select_attr) << "the highlight stays on the editor's item";
    EXPECT_TRUE(row_blank(s, 17, 1, 47)) << "the key box is gone";
}

// ---- End to end --------------------------------------------------------------------------------

TEST(ConvertFlow, ConvertStoreScaleAndFeedTheNextConversion) {
    // Feet to Meter with 10 into register 2; the editor picks register 2 and scales it by 1000;
    // Meter to Feet takes it with a zero entry and keeps its result in register 5.
    std::vector<int> script = menu_moves(4, 2) + keys(enter, "10", enter, "2", enter);
    script = script + keys(down, down, down, down, down, down, down, left, enter);
    script = script + keys("p", pick(2), "E", esc);
    script = script + keys(up, up, up, up, up, up, up, enter, "0", enter, pick(2));
    const run_result page = run_function([] { conversion_menu(); }, script);
    const console_state& s = page.screen;
    EXPECT_EQ(text_at(s, 18, 35, 17), "3.05e+003 meters ") << dump(s);
    EXPECT_EQ(text_at(s, 19, 35, 15), "1.00e+004 Feet ") << dump(s);

    run_function([] { conversion_menu(); }, script + keys("5", enter));
    EXPECT_EQ(registers[2], 10 * 0.3048 * 1000.0);
    // Feet to meters and back by the same definition: the 10000 feet typed, to the last bit.
    EXPECT_DOUBLE_EQ(registers[5], 10000.0);
}

TEST(ConvertFlow, RegistersOutliveTheTopicAndTheWorkRegisterStartsAtOneAgain) {
    // Into the calculator (main item 6), Mile to Meter with 3 kept in register 3, the editor's
    // work register moved to 5, out; then Color Modification (item 8) and Esc; then back in.
    std::vector<int> script = keys(down, down, down, down, down, enter);
    script = script + menu_moves(12, 2) + keys(enter, "3", enter, "3", enter);
    script = script + keys(down, down, down, left, enter, "p", pick(5), esc, esc);
    script = script + keys(down, down, enter, esc, up, up, enter);
    const run_result r = run_program(script);
    const console_state& s = r.screen;
    EXPECT_FALSE(r.status.has_value()) << dump(s);
    EXPECT_EQ(text_at(s, 3, 14, 21), "Conversion-Calculator") << dump(s);
    EXPECT_EQ(register_line(s, 3), padded("#3 = 4.83e+003", 23)) << dump(s);
    EXPECT_EQ(text_at(s, 15, 50, 23), padded("1: 0.000000e+000", 23)) << dump(s);
    EXPECT_EQ(work_register, 1);
    EXPECT_EQ(conversion_menu_item, 1);
    EXPECT_EQ(s.cells[4][5].attr, select_attr) << "the highlight is on item 1 again";
    EXPECT_EQ(registers[3], 3 * 1609.344);
}
