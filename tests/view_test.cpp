// The part of the page a small screen shows: the window follows the work (the highlighted item,
// the field and its prompt, the newest result, a help window), moves only when the work would
// leave it, keeps the status line under it (wrapped where it is wider than the screen), marks
// where the page has more, and maps the screen's cells back to the page's.
#include "harness.hpp"
#include "headless/headless.hpp"
#include "screen/semantics.hpp"
#include "screen/view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct describing {
    describing() { headless_set_describing(true); }
    ~describing() { headless_set_describing(false); }
};

// What a screen of height x width shows before the first key of `script` and after each: the
// program run up to each key in turn, the view chosen from the one before, as a terminal does
// before each wait.
struct shown {
    page_view view;
    console_state page;
    console_cell cells[console_rows][console_cols];
    int row = 0, col = 0;
};
std::vector<shown> views_along(const std::vector<int>& script, int height, int width) {
    const describing on;
    std::vector<shown> out;
    page_view view;
    for (size_t n = 0; n <= script.size(); ++n) {
        // Not between an extended key's two codes.
        if (n > 0 && script[n - 1] == 0 && (n < 2 || script[n - 2] != 0)) continue;
        const std::vector<int> part(script.begin(), script.begin() + static_cast<long>(n));
        const run_result r = run_program(part);
        if (r.status) continue;
        const screen_description& d = headless_descriptions().back();
        shown s;
        s.page = r.screen;
        view = choose_view(r.screen, d, height, width, view);
        s.view = view;
        compose_view(view, r.screen, s.cells, s.row, s.col);
        out.push_back(s);
    }
    return out;
}

// The screen's rows as text.
std::string row_text(const shown& s, int row) {
    std::string text;
    for (int c = 0; c < s.view.cols; ++c) {
        const unsigned char ch = s.cells[row][c].ch;
        text += ch >= 32 && ch < 127 ? static_cast<char>(ch) : '.';
    }
    return text;
}
std::string screen_of(const shown& s) {
    std::string text;
    for (int r = 0; r < s.view.rows + s.view.status_lines; ++r) text += row_text(s, r) + "\n";
    return text;
}
bool shows(const shown& s, const std::string& text) {
    return screen_of(s).find(text) != std::string::npos;
}
// The status line as its lines show it, joined again where they break.
std::string status_of(const shown& s) {
    std::string text;
    for (int i = 0; i < s.view.status_lines; ++i) {
        std::string line = row_text(s, s.view.rows + i);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!text.empty()) text += ' ';
        text += line;
    }
    return text;
}
// Whether the screen cell under the cursor shows the page's cursor cell.
bool cursor_in_view(const shown& s) {
    int row = s.row, col = s.col;
    return view_page_cell(s.view, row, col) && row == std::min(s.page.row, 23) && col == s.page.col;
}

const std::vector<int> newton_mass =
    keys(enter, up, up, right, enter, down, enter, "9.8", enter, "686", enter);

} // namespace

// Newtons Second Law solved for mass at each size a terminal opens at below 80x24: at every field
// its prompt, the cursor and what is typed are in view, and at the end the result and the whole
// status prompt.
TEST(View, ACalculationStaysInViewAtEverySize) {
    const struct { int height, width; } sizes[] = {{23, 80}, {20, 71}, {20, 60}, {12, 40}};
    const char* const prompts[] = {"Enter acceleration (9.8) :", "Enter Force   (Newtons)  :"};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const std::vector<shown> along = views_along(newton_mass, size.height, size.width);
        ASSERT_FALSE(along.empty());
        int fields = 0;
        for (const shown& s : along) {
            SCOPED_TRACE(screen_of(s));
            EXPECT_FALSE(s.view.whole);
            EXPECT_LE(s.view.rows + s.view.status_lines, size.height);
            EXPECT_EQ(s.view.cols, std::min(size.width, 80));
            const std::string prompt_row = text_at(s.page, 11 + fields, 10, 26);
            if (s.page.cursor_visible && fields < 2 && prompt_row == prompts[fields]) {
                EXPECT_TRUE(shows(s, prompts[fields]));
                EXPECT_TRUE(cursor_in_view(s));
            }
            if (s.page.cursor_visible && s.page.row == 12) fields = 1;
        }
        const shown& last = along.back();
        SCOPED_TRACE(screen_of(last));
        EXPECT_TRUE(shows(last, "Mass             : 70.00 kilograms"));
        EXPECT_TRUE(shows(last, "686 Newtons"));
        EXPECT_NE(
            status_of(last).find("Press (y) to do another calc (n) to return to previous menu."),
            std::string::npos);
    }
}

// 80x23 loses the frame's top and bottom edges and nothing else, with no mark: there is no text
// beyond them.
TEST(View, EightyByTwentyThreeLosesOnlyTheFramesEdges) {
    for (const shown& s : views_along(newton_mass, 23, 80)) {
        SCOPED_TRACE(screen_of(s));
        EXPECT_EQ(s.view.top, 1);
        EXPECT_EQ(s.view.left, 0);
        EXPECT_EQ(s.view.rows, 22);
        ASSERT_EQ(s.view.status_lines, 1);
        EXPECT_FALSE(s.view.more_up || s.view.more_down || s.view.more_left || s.view.more_right);
        for (int r = 0; r < 23; ++r)
            for (int c = 0; c < 80; ++c)
                ASSERT_EQ(s.cells[r][c], s.page.cells[r + 1][c]) << r << "," << c;
    }
}

// Every cell of the screen but a mark shows the page cell view_page_cell names, and the marks
// stand where the page has text beyond that edge.
TEST(View, CellsMapBackToThePageAndMarksTellOfMore) {
    for (const shown& s : views_along(newton_mass, 12, 40)) {
        SCOPED_TRACE(screen_of(s));
        int marks = 0;
        for (int r = 0; r < s.view.rows + s.view.status_lines; ++r)
            for (int c = 0; c < s.view.cols; ++c) {
                int pr = r, pc = c;
                if (!view_page_cell(s.view, pr, pc)) {
                    // Past the end of a status line: blank.
                    EXPECT_GE(r, s.view.rows);
                    EXPECT_EQ(s.cells[r][c].ch, ' ');
                    continue;
                }
                const unsigned char ch = s.cells[r][c].ch;
                if (r < s.view.rows && (ch == 16 || ch == 17 || ch == 30 || ch == 31) &&
                    !(s.cells[r][c] == s.page.cells[pr][pc])) {
                    ++marks;
                    continue;
                }
                ASSERT_EQ(s.cells[r][c], s.page.cells[pr][pc]) << r << "," << c;
            }
        EXPECT_EQ(marks, s.view.more_up + s.view.more_down + s.view.more_left + s.view.more_right);
    }
    // The result page at 40x12: the title and the heading above, the heading's box to the right.
    const shown last = views_along(newton_mass, 12, 40).back();
    EXPECT_TRUE(last.view.more_up);
    EXPECT_FALSE(last.view.more_down);
    EXPECT_FALSE(last.view.more_left);
}

// The window moves only when the work would leave it: a highlight moving inside it leaves it
// where it is; one that leaves it moves it as little as brings the item back.
TEST(View, MovesOnlyWhenTheWorkWouldLeave) {
    // The Classical Physics menu at 40x12 (58 columns wide): down its left column, then across.
    const std::vector<shown> along =
        views_along(keys(enter, down, down, down, down, down, down, right, left), 12, 40);
    ASSERT_GE(along.size(), 9u);
    for (size_t i = 2; i < along.size(); ++i) {
        const shown& s = along[i];
        SCOPED_TRACE("key " + std::to_string(i) + "\n" + screen_of(s));
        // The highlighted item's first cell is in view: the highlight is drawn in select_colour.
        bool highlight = false;
        for (int r = 0; r < s.view.rows; ++r)
            for (int c = 0; c < s.view.cols; ++c)
                highlight = highlight || (s.cells[r][c].attr & 0x70) == 0x30;
        EXPECT_TRUE(highlight);
    }
    // Down the left column the window stays; Right to the item 27 columns over brings it in at
    // the right edge; Left goes back only as far as the item needs.
    for (size_t i = 2; i < 8; ++i) {
        EXPECT_EQ(along[i].view.left, along[1].view.left) << i;
        EXPECT_EQ(along[i].view.top, along[1].view.top) << i;
    }
    EXPECT_GT(along[8].view.left, along[7].view.left);
    EXPECT_LT(along[9].view.left, along[8].view.left);
    EXPECT_EQ(along[9].view.left, 11);
}

// A help window taller than the view: its title first, its end (the line that says how to close
// it) once its text is scrolled to the end; across, its left edge.
TEST(View, AWindowTallerThanTheViewShowsItsTopThenItsEnd) {
    for (const auto& size : {std::pair{20, 60}, std::pair{12, 40}}) {
        SCOPED_TRACE(std::to_string(size.second) + "x" + std::to_string(size.first));
        const std::vector<shown> along =
            views_along(keys(enter, up, up, right, enter, down, enter, f1, page_down, page_down,
                             page_down, page_down),
                        size.first, size.second);
        const shown& opened = along[along.size() - 5];
        SCOPED_TRACE(screen_of(opened));
        EXPECT_NE(row_text(opened, 0).find("Help"), std::string::npos);
        EXPECT_TRUE(shows(opened, "Keys in this number field"));
        EXPECT_TRUE(opened.view.more_down);
        const shown& end = along.back();
        SCOPED_TRACE(screen_of(end));
        EXPECT_NE(row_text(end, end.view.rows - 1).find("PgUp PgDn: more"), std::string::npos);
        EXPECT_EQ(end.view.left, 8);
    }
}

// The quadratic's results come before its Pick menu: they are in view when it opens, the menu
// once a key moves its highlight.
TEST(View, AResultIsReadBeforeTheMenuThatFollowsIt) {
    const std::vector<shown> along =
        views_along(keys(down, down, down, down, enter, down, down, enter, "1", enter, "-3", enter,
                         "2", enter, down),
                    12, 40);
    const shown& result = along[along.size() - 2];
    SCOPED_TRACE(screen_of(result));
    EXPECT_TRUE(shows(result, "Solution 2     : 1.00"));
    const shown& menu = along.back();
    SCOPED_TRACE(screen_of(menu));
    EXPECT_TRUE(shows(menu, "Pick"));
    EXPECT_TRUE(shows(menu, "Edit B"));
}

// At 80x24 and larger nothing is chosen: the page is shown as it is.
TEST(View, TheWholePageNeedsNoWindow) {
    const run_result r = run_program(keys(enter));
    const screen_description none;
    for (const auto& size : {std::pair{24, 80}, std::pair{25, 80}, std::pair{40, 120}})
        EXPECT_TRUE(choose_view(r.screen, none, size.first, size.second, page_view{}).whole);
    const page_view small = choose_view(r.screen, none, 24, 79, page_view{});
    EXPECT_FALSE(small.whole);
    EXPECT_EQ(small.cols, 79);
}

// A page that notes nothing (a reference sheet, waiting for any key) is seen from the top-left of
// its text when it opens, wherever the menu before it had put the window.
TEST(View, APageWithNothingNotedOpensAtTheStartOfItsText) {
    const std::vector<shown> along =
        views_along(keys(down, down, down, down, down, down, enter, right, enter), 12, 40);
    const shown& sheet = along.back();
    SCOPED_TRACE(screen_of(sheet));
    EXPECT_NE(row_text(sheet, 0).find("<<<<"), std::string::npos);
    EXPECT_EQ(row_text(sheet, 2).rfind("Linear Acceleration", 0), 0u);
    EXPECT_NE(status_of(sheet).find("Press any key to continue."), std::string::npos);
}

// The status line's rule alone, as the browser's part view uses it: the register prompt with its
// two-cell field at column 61 and the cursor in it. At each width every line fits, breaks fall on
// the status line's blanks, the lines hold the prompt and the field whole, and the cursor's line
// and column name the page's cursor cell.
TEST(View, TheStatusLineAloneWrapsAtItsBlanksWithItsFieldAndCursor) {
    console_state s;
    const std::string prompt = "Register Number to save - 'enter' to not save :";
    for (int c = 0; c < console_cols; ++c) s.cells[23][c] = {' ', 7, 0};
    for (int i = 0; i < 11; ++i)
        s.cells[23][2 + i].ch = static_cast<unsigned char>("MESSAGES >>"[i]);
    for (size_t i = 0; i < prompt.size(); ++i)
        s.cells[23][14 + i].ch = static_cast<unsigned char>(prompt[i]);
    // The field right after the prompt: "7" typed, the cursor after it, in its own colours.
    s.cells[23][61] = {'7', 0x30, 0};
    s.cells[23][62] = {' ', 0x30, 0};
    s.row = 23;
    s.col = 62;
    s.cursor_visible = true;
    screen_description d;
    d.field.serial = 1;
    d.field.row = 23;
    d.field.col = 61;
    d.field.width = 2;
    for (const int cols : {40, 44, 49, 50, 60, 79}) {
        SCOPED_TRACE(cols);
        view_stretch lines[view_most_status_lines];
        const int count = view_status_lines(s, status_field_end(d), cols, lines);
        ASSERT_GE(count, 1);
        ASSERT_LE(count, view_most_status_lines);
        std::string joined;
        for (int i = 0; i < count; ++i) {
            EXPECT_LE(lines[i].to - lines[i].from + 1, cols);
            if (i > 0) {
                // Only blanks of the status line's ground between one line and the next.
                for (int c = lines[i - 1].to + 1; c < lines[i].from; ++c)
                    EXPECT_TRUE(s.cells[23][c].ch == ' ' && s.cells[23][c].attr == 7) << c;
                EXPECT_EQ(s.cells[23][lines[i].from - 1].ch, ' ');
                joined += ' ';
            }
            for (int c = lines[i].from; c <= lines[i].to; ++c)
                joined += static_cast<char>(s.cells[23][c].ch);
        }
        while (!joined.empty() && joined.back() == ' ') joined.pop_back();
        EXPECT_NE(joined.find(prompt + "7"), std::string::npos) << joined;
        EXPECT_GE(lines[count - 1].to, 62) << "the field's last cell";
        console_cell out[view_most_status_lines][console_cols];
        int col = -1;
        const int line = compose_status(lines, count, cols, s, out, col);
        ASSERT_GE(line, 0);
        EXPECT_EQ(lines[line].from + col, 62);
        EXPECT_EQ(out[line][col], s.cells[23][62]);
        // Past a line's stretch, blanks in the status line's colours.
        for (int i = 0; i < count; ++i)
            for (int c = lines[i].to - lines[i].from + 1; c < cols; ++c)
                EXPECT_EQ(out[i][c], (console_cell{' ', 7, 0})) << i << "," << c;
    }
    // The cursor above the status line is in none of its lines.
    s.row = 12;
    view_stretch lines[view_most_status_lines];
    const int count = view_status_lines(s, -1, 45, lines);
    console_cell out[view_most_status_lines][console_cols];
    int col = -1;
    EXPECT_EQ(compose_status(lines, count, 45, s, out, col), -1);
}
