// The pop-up menu: geometry, highlight, moves, letter mode, errors and the save buffer.
#include "harness.hpp"
#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Nine items as long as the main menu's: the first 17 cells, the third (the longest) 23.
const char* const nine[] = {
    "First item, short",
    "Second item",
    "The longest third item.",
    "Fourth",
    "Fifth",
    "Sixth",
    "Seventh",
    "Eighth",
    "Ninth",
};
const char* const eleven[] = {"one",   "two",   "three", "four", "five",  "six",
                              "seven", "eight", "nine",  "ten",  "eleven"};

} // namespace

// The program's main menu as it opens and with its third item highlighted, cell for cell with
// attributes, inside the frame.
TEST(Menu, MainMenuIsItsGoldenScreen) {
    expect_golden(run_program({}).screen, "main_menu");
    expect_golden(run_program(keys(down, down)).screen, "main_menu_third_item");
}

// The first screen of a start without a settings file, the monitor question: the browser page
// shows this golden screen before its program runs (web/assemble.py writes it into the page).
TEST(Menu, FreshStartIsItsGoldenScreen) {
    expect_golden(run_program({}, std::nullopt).screen, "fresh_start");
}

TEST(Menu, GeometryAndHighlight) {
    const run_result r =
        run_function([] { menu_select(4, 27, 14, 48, 3, 9, 1, nine, 0, 3, "Main Menu", 0, 0); });
    const console_state& s = r.screen;
    EXPECT_EQ(text_at(s, 3, 26, 28), "╔═══════►Main Menu◄════════╗") << dump(s);
    EXPECT_EQ(text_at(s, 13, 26, 28), "╚══════════════════════════╝");
    for (int row = 4; row <= 12; ++row) {
        EXPECT_EQ(text_at(s, row, 26, 2), "║ ") << row;
        EXPECT_EQ(text_at(s, row, 53, 1), "║") << row;
        const std::string item = nine[row - 4];
        EXPECT_EQ(text_at(s, row, 28, 23), item + std::string(23 - item.size(), ' '));
    }
    EXPECT_EQ(s.cells[3][34].ch, 16);
    EXPECT_EQ(s.cells[3][44].ch, 17);
    EXPECT_EQ(s.cells[3][35].attr, 3) << "title in the box colour";
    EXPECT_EQ(s.cells[3][26].attr, 3) << "border in the box colour";
    // Item 3 highlighted: only its own characters take the select colour.
    for (int col = 28; col < 28 + 23; ++col) EXPECT_EQ(s.cells[6][col].attr, 48) << col;
    EXPECT_EQ(s.cells[6][51].attr, 7) << "the bar covers the item text only";
    EXPECT_EQ(s.cells[4][28].attr, 14);
    EXPECT_EQ(s.cells[4][45].attr, 7) << "past a short item the cleared blank keeps its colour";
}

TEST(Menu, MovesInAnOddTwoColumnMenu) {
    const struct {
        const char* name;
        int current;
        key_item key;
        int want;
    } cases[] = {
        {"up from 1 goes to the lone last item", 1, up, 11},
        {"up from 2 goes to the last full row", 2, up, 10},
        {"down from 10 wraps to 2", 10, down, 2},
        {"down from 11 wraps to 1", 11, down, 1},
        {"down from 1", 1, down, 3},
        {"up from 3", 3, up, 1},
        {"right on the lone item does nothing", 11, right, 11},
        {"left on the lone item does nothing", 11, left, 11},
        {"right from the last column wraps to the first", 2, right, 1},
        {"left from the first column wraps to the last", 1, left, 2},
        {"right within the row", 5, right, 6},
        {"left within the row", 6, left, 5},
        {"capital H moves up", 3, 'H', 1},
        {"capital P moves down", 1, 'P', 3},
        {"capital K moves left", 2, 'K', 1},
        {"capital M moves right", 1, 'M', 2},
        {"lower-case p does nothing", 1, 'p', 1},
        {"lower-case h does nothing", 3, 'h', 3},
        {"a function key does nothing", 4, f10, 4},
        {"current 0 means item 1", 0, 'x', 1},
        {"a negative current means item 1", -4, 'x', 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const menu_run m = run_menu(eleven, 11, 2, c.current, keys(c.key, enter));
        EXPECT_EQ(m.result, c.want) << dump(m.run.screen);
    }
}

TEST(Menu, FullRowsAndOneColumn) {
    const char* const six[] = {"a", "b", "c", "d", "e", "f"};
    const struct {
        const char* name;
        int columns, current;
        key_item key;
        int want;
    } cases[] = {
        {"full two-column menu: right on the last item of the top row", 2, 2, right, 1},
        {"full two-column menu: up from the top row", 2, 2, up, 6},
        {"three columns: left from the first column", 3, 4, left, 6},
        {"three columns: down from the last row", 3, 5, down, 2},
        {"one column: left stays", 1, 3, left, 3},
        {"one column: right stays", 1, 3, right, 3},
        {"one column: up from the top wraps", 1, 1, up, 6},
        {"one column: down from the bottom wraps", 1, 6, down, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_menu(six, 6, c.columns, c.current, keys(c.key, enter)).result, c.want);
    }
}

TEST(Menu, EscReturnsZeroAndTheHighlightFollowsTheMoves) {
    EXPECT_EQ(run_menu(eleven, 11, 2, 7, keys(down, esc)).result, 0);
    const menu_run m = run_menu(eleven, 11, 2, 1, keys(down));
    const console_state& s = m.run.screen;
    // Item 1 (grid 0,0) back in the text colour, item 3 (grid 1,0) highlighted.
    EXPECT_EQ(s.cells[4][11].attr, 14) << dump_attrs(s);
    EXPECT_EQ(s.cells[5][11].attr, 48);
    EXPECT_EQ(text_at(s, 5, 11, 5), "three");
    EXPECT_EQ(text_at(s, 4, 18, 3), "two") << "item 2 one column to the right (width L + 1 = 7)";
}

TEST(Menu, LetterModeEndsOnLettersButNotOnCapitalA) {
    const char* const items[] = {"x", "y"};
    const struct {
        key_item key;
        int want;
    } cases[] = {{'b', 'b'}, {'Z', 'Z'}, {'z', 'z'}, {'B', 'B'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(run_menu(items, 2, 1, 1, keys(c.key), "", 1).result, c.want);
    }
    EXPECT_EQ(run_menu(items, 2, 1, 1, keys('A', enter), "", 1).result, 1);
    EXPECT_EQ(run_menu(items, 2, 1, 1, keys('P', enter), "", 1).result, 2) << "P is a move first";
    EXPECT_EQ(run_menu(items, 2, 1, 1, keys('b', enter), "", 0).result, 1)
        << "off: letters do nothing";
    EXPECT_EQ(run_menu(items, 2, 1, 1, keys('b', enter), "", 7).result, 1) << "7 is taken as 0";
}

TEST(Menu, GeometryErrorsComeFirstAndInOrder) {
    const char* const wide[] = {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"};
    const char* const short_item[] = {"ab"};
    const struct {
        const char* name;
        int row, col, count, columns;
        const char* const* items;
        const char* title;
        const char* number;
    } cases[] = {
        // (L + 2) * columns + col > 80, even with a long title and too many rows.
        {"too wide", 20, 27, 1, 1, wide, "a title far longer than the box could hold", "001"},
        {"title too long", 4, 10, 1, 1, short_item, "abc", "000"},
        {"too tall", 22, 10, 1, 1, short_item, "", "002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function([&] {
            menu_select(c.row, c.col, 14, 48, 3, c.count, c.columns, c.items, 0, 1, c.title, 0, 1);
        });
        ASSERT_EQ(r.status, 1);
        EXPECT_EQ(text_at(r.screen, 0, 0, 26), std::string("QUELTA04.LIB - Error # ") + c.number)
            << dump(r.screen);
    }
    // W = 1 * (2 + 1) + 2 = 5: a title of 1 fits exactly (1 + 4 = 5), two do not.
    const run_result fits = run_function(
        [&] { menu_select(4, 10, 14, 48, 3, 1, 1, short_item, 0, 1, "a", 0, 0); }, keys(enter));
    EXPECT_FALSE(fits.status.has_value()) << dump(fits.screen);
}

TEST(Menu, SaveRestoresEveryCellUnderTheBoxExactly) {
    for (int save : {1, 0}) {
        SCOPED_TRACE(save);
        console_state before;
        const run_result r = run_function(
            [&] {
                title_screen(14, 3, "≡ QUORLIX ≡  Version 3.1a");
                for (int row = 3; row <= 21; ++row)
                    for (int col = 1; col <= 78; ++col) {
                        move_cursor(row, col);
                        put_char_attr((row * 7 + col) & 255, 1, 'A' + (row + col) % 26);
                    }
                before = console();
                menu_select(4, 10, 14, 48, 3, 11, 2, eleven, 0, 1, "Pick", 0, save);
            },
            keys(down, right, enter));
        int differing = 0;
        for (int row = 0; row < 25; ++row)
            for (int col = 0; col < 80; ++col)
                differing += !(r.screen.cells[row][col] == before.cells[row][col]);
        if (save == 1)
            EXPECT_EQ(differing, 0) << dump(r.screen);
        else
            EXPECT_GT(differing, 0) << "without the save flag the box stays";
    }
}
