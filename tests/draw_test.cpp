// Cells, boxes, the frame, the status line and the fatal error screen.
#include "harness.hpp"
#include "screen/screen.hpp"

#include <gtest/gtest.h>

namespace {

unsigned char ch_at(const console_state& s, int r, int c) { return s.cells[r][c].ch; }
unsigned char attr_at(const console_state& s, int r, int c) { return s.cells[r][c].attr; }

} // namespace

TEST(PrintAt, WritesEachCellInItsColourAndLeavesOneBlankColumn) {
    const run_result r = run_function([] {
        print_at(5, 10, 0x1E, "Mass");
        cprintf("%d", 42);
    });
    const console_state& s = r.screen;
    EXPECT_EQ(text_at(s, 5, 10, 7), "Mass 42") << dump(s);
    for (int c = 10; c < 14; ++c) EXPECT_EQ(attr_at(s, 5, c), 0x1E);
    EXPECT_EQ(attr_at(s, 5, 15), 7) << "formatted output keeps the cell's attribute";
    EXPECT_EQ(s.text_colour, 30);
    const run_result high = run_function([] { print_at(0, 0, 48, "x"); });
    EXPECT_EQ(high.screen.text_colour, 15) << "a colour above 31 sets the text colour to 15";
    EXPECT_EQ(high.screen.cells[0][0].attr, 48) << "the cell still takes the colour itself";
}

TEST(PrintAt, EdgeCases) {
    const struct {
        const char* name;
        int row, col;
        const char* text;
        int want_row, want_col;
        const char* at79;
    } cases[] = {
        {"empty text", 3, 7, "", 3, 8, " "},
        {"runs past column 79", 2, 76, "abcdef", 2, 79, "f"},
        {"glyphs count as one cell", 1, 0, "≡ QUORLIX ≡", 1, 12, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function([&] { print_at(c.row, c.col, 3, c.text); });
        EXPECT_EQ(r.screen.row, c.want_row);
        EXPECT_EQ(r.screen.col, c.want_col);
        EXPECT_EQ(text_at(r.screen, c.row, 79, 1), c.at79) << dump(r.screen);
    }
    const run_result r = run_function([] { print_at(1, 0, 3, "≡►◄°²√"); });
    const unsigned char bytes[] = {240, 16, 17, 248, 253, 251};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ch_at(r.screen, 1, i), bytes[i]) << i;
}

TEST(DrawBox, EveryStyleAndTheFallbackToDoubleLines) {
    const struct {
        int style;
        unsigned char tl, tr, bl, br, h, v;
    } cases[] = {
        {1, 201, 187, 200, 188, 205, 186},  {2, 218, 191, 192, 217, 196, 179},
        {3, 214, 183, 211, 189, 196, 186},  {4, 213, 184, 212, 190, 205, 179},
        {0, 201, 187, 200, 188, 205, 186},  {5, 201, 187, 200, 188, 205, 186},
        {-1, 201, 187, 200, 188, 205, 186},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const run_result r = run_function([&] { draw_box(4, 10, 0x13, 2, 5, c.style, 0); });
        const console_state& s = r.screen;
        EXPECT_EQ(ch_at(s, 4, 10), c.tl) << dump(s);
        EXPECT_EQ(ch_at(s, 4, 16), c.tr);
        EXPECT_EQ(ch_at(s, 7, 10), c.bl);
        EXPECT_EQ(ch_at(s, 7, 16), c.br);
        for (int col = 11; col <= 15; ++col) {
            EXPECT_EQ(ch_at(s, 4, col), c.h);
            EXPECT_EQ(ch_at(s, 7, col), c.h);
            EXPECT_EQ(ch_at(s, 5, col), ' ') << "the inside is not touched";
        }
        for (int row = 5; row <= 6; ++row) {
            EXPECT_EQ(ch_at(s, row, 10), c.v);
            EXPECT_EQ(ch_at(s, row, 16), c.v);
        }
        EXPECT_EQ(attr_at(s, 4, 10), 0x13);
        EXPECT_EQ(ch_at(s, 8, 10), ' ');
        EXPECT_EQ(ch_at(s, 4, 17), ' ');
    }
}

TEST(DrawFrame, DividerRowAndDividerColumnJoints) {
    const struct {
        int style, divider_row, divider_col;
        unsigned char first, line, last;
    } cases[] = {
        {1, 2, 0, 204, 205, 185}, {2, 2, 0, 195, 196, 180}, {3, 2, 0, 199, 196, 182},
        {4, 2, 0, 198, 205, 181}, {1, 0, 3, 203, 186, 202}, {2, 0, 3, 194, 179, 193},
        {3, 0, 3, 210, 186, 208}, {4, 0, 3, 209, 179, 207},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " row " << c.divider_row);
        const run_result r = run_function(
            [&] { draw_frame(2, 5, 14, 4, 8, c.style, c.divider_row, c.divider_col); });
        const console_state& s = r.screen;
        if (c.divider_row > 0) {
            EXPECT_EQ(ch_at(s, 4, 5), c.first) << dump(s);
            for (int col = 6; col <= 13; ++col) EXPECT_EQ(ch_at(s, 4, col), c.line);
            EXPECT_EQ(ch_at(s, 4, 14), c.last);
        } else {
            EXPECT_EQ(ch_at(s, 2, 8), c.first) << dump(s);
            for (int row = 3; row <= 6; ++row) EXPECT_EQ(ch_at(s, row, 8), c.line);
            EXPECT_EQ(ch_at(s, 7, 8), c.last);
        }
        EXPECT_FALSE(r.status.has_value());
    }
}

TEST(DrawFrame, BadDividersEndWithTheirLibraryError) {
    const struct {
        int divider_row, divider_col;
        const char* number;
    } cases[] = {{4, 0, "003"}, {0, 8, "003"}, {9, 9, "003"}, {1, 1, "004"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const run_result r =
            run_function([&] { draw_frame(2, 5, 14, 4, 8, 1, c.divider_row, c.divider_col); });
        ASSERT_EQ(r.status, 1);
        EXPECT_EQ(text_at(r.screen, 0, 0, 26), std::string("QUELTA04.LIB - Error # ") + c.number)
            << dump(r.screen);
    }
}

TEST(LibraryFatal, ClearsTheScreenShowsTheNumberAndEndsWithStatusOne) {
    const run_result r = run_function([] {
        print_at(10, 10, 14, "left over");
        library_fatal(0);
    });
    ASSERT_EQ(r.status, 1);
    EXPECT_EQ(text_at(r.screen, 0, 0, 27), "QUELTA04.LIB - Error # 000 ") << dump(r.screen);
    EXPECT_EQ(attr_at(r.screen, 0, 0), 15);
    EXPECT_EQ(text_at(r.screen, 10, 10, 9), "         ");
}

TEST(TitleScreen, FrameBannerNoticeAndStatusLabel) {
    const run_result r = run_function([] { title_screen(14, 3, "≡ QUORLIX ≡  Version 3.1a"); });
    const console_state& s = r.screen;
    EXPECT_EQ(
        text_at(s, 0, 0, 80), "╔" +
                                  [] {
                                      std::string line;
                                      for (int i = 0; i < 78; ++i) line += "═";
                                      return line;
                                  }() +
                                  "╗")
        << dump(s);
    EXPECT_EQ(text_at(s, 1, 8, 62),
              "≡ QUORLIX ≡  Version 3.1a - a physics calculator and reference");
    EXPECT_EQ(text_at(s, 1, 0, 1), "║");
    EXPECT_EQ(text_at(s, 1, 79, 1), "║");
    for (int row : {2, 22}) {
        EXPECT_EQ(text_at(s, row, 0, 2), "╠═") << row;
        EXPECT_EQ(text_at(s, row, 78, 2), "═╣") << row;
    }
    for (int row = 3; row <= 21; ++row) {
        EXPECT_EQ(text_at(s, row, 0, 1), "║");
        EXPECT_EQ(text_at(s, row, 1, 78), std::string(78, ' '));
        EXPECT_EQ(text_at(s, row, 79, 1), "║");
    }
    EXPECT_EQ(text_at(s, 23, 0, 14), "║ MESSAGES >> ");
    EXPECT_EQ(text_at(s, 24, 0, 1), "╚");
    EXPECT_EQ(text_at(s, 24, 79, 1), "╝");
    EXPECT_EQ(attr_at(s, 0, 0), 14) << "the frame in the frame colour";
    EXPECT_EQ(attr_at(s, 23, 2), 14) << "MESSAGES >> in the frame colour";
    EXPECT_EQ(attr_at(s, 22, 0), 14);
    EXPECT_EQ(attr_at(s, 1, 8), 3) << "the banner in the title colour";
    EXPECT_EQ(attr_at(s, 1, 69), 3) << "the notice in the title colour";
    EXPECT_EQ(s.row, 23);
    EXPECT_EQ(s.col, 14);
}

TEST(StatusLine, ShowMessageClearsAndParks) {
    const struct { int park, want_row, want_col; } cases[] = {{1, 24, 0}, {0, 23, 20}, {2, 23, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.park);
        const run_result r = run_function([&] {
            print_at(23, 13, 14, std::string(66, '#') + "x");
            show_message("Hello", 3, c.park);
        });
        const console_state& s = r.screen;
        EXPECT_EQ(text_at(s, 23, 13, 67), "#Hello" + std::string(60, ' ') + "x") << dump(s);
        EXPECT_EQ(attr_at(s, 23, 14), 3);
        EXPECT_EQ(s.row, c.want_row);
        EXPECT_EQ(s.col, c.want_col);
    }
}

TEST(StatusLine, PressAnyKeyConsumesOneCodeAndHidesTheCursorWhileWaiting) {
    int next = -1;
    const run_result r = run_function(
        [&] {
            print_at(23, 14, 14, "old text on the status line, long enough to reach column 78..");
            press_any_key(3);
            next = read_key();
        },
        keys(up));
    EXPECT_EQ(next, 72) << "the second code of the arrow stays waiting";
    EXPECT_EQ(text_at(r.screen, 23, 14, 65), std::string(65, ' ')) << dump(r.screen);
    EXPECT_TRUE(r.screen.cursor_visible);

    const run_result waiting = run_function([] { press_any_key(3); });
    EXPECT_EQ(text_at(waiting.screen, 23, 14, 26), "Press any key to continue.");
    EXPECT_EQ(attr_at(waiting.screen, 23, 14), 3);
    EXPECT_FALSE(waiting.screen.cursor_visible) << "hidden while the key is awaited";
}

TEST(LabelBox, ClearsDrawsAndWritesTheLabel) {
    const run_result r = run_function([] {
        for (int row = 4; row <= 6; ++row) print_at(row, 10, 14, std::string(30, 'x'));
        label_box(4, 12, 14, 3, "SOLVE FOR FORCE");
    });
    const console_state& s = r.screen;
    // The box spans columns 12 to 31; the clear before it stops at column 29.
    EXPECT_EQ(text_at(s, 4, 10, 24), "xx╔══════════════════╗xx") << dump(s);
    EXPECT_EQ(text_at(s, 5, 10, 24), "xx║ SOLVE FOR FORCE x║xx");
    EXPECT_EQ(text_at(s, 6, 10, 24), "xx╚══════════════════╝xx");
    EXPECT_EQ(attr_at(s, 5, 14), 3);
    EXPECT_EQ(attr_at(s, 4, 12), 14);
}

TEST(ClearBox, SwappedCornersAndTheWorkArea) {
    const run_result r = run_function([] {
        for (int row = 0; row < 25; ++row) print_at(row, 0, 14, std::string(80, '#'));
        console_set_text_colour(3);
        clear_box(21, 78, 3, 1);
    });
    const run_result w = run_function([] {
        for (int row = 0; row < 25; ++row) print_at(row, 0, 14, std::string(80, '#'));
        console_set_text_colour(3);
        clear_work_area(99);
    });
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) {
            EXPECT_EQ(r.screen.cells[row][col], w.screen.cells[row][col]) << row << "," << col;
            const bool inside = row >= 3 && row <= 21 && col >= 1 && col <= 78;
            EXPECT_EQ(ch_at(w.screen, row, col), inside ? ' ' : '#');
            if (inside) {
                EXPECT_EQ(attr_at(w.screen, row, col), 3);
            }
        }
}
