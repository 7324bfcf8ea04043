// The console model's rules, on the headless backend.
#include "harness.hpp"
#include "screen/console.hpp"
#include "headless/headless.hpp"

#include <gtest/gtest.h>

#include <vector>

TEST(Console, CursorMovesAreClamped) {
    headless_start({});
    const struct {
        int row, col, want_row, want_col;
    } cases[] = {{30, 90, 24, 79}, {-3, -1, 0, 0}, {24, 79, 24, 79}, {12, 100, 12, 79}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        console_move(c.row, c.col);
        EXPECT_EQ(console().row, c.want_row);
        EXPECT_EQ(console().col, c.want_col);
    }
}

TEST(Console, TextColourRule) {
    headless_start({});
    const struct {
        int v, kept, attr;
    } cases[] = {{0, 0, 0},    {14, 14, 14},  {31, 31, 0x8F}, {16, 16, 0x80},
                 {32, 15, 15}, {300, 15, 15}, {-5, 15, 15},   {48, 15, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        console_set_text_colour(c.v);
        EXPECT_EQ(console().text_colour, c.kept);
        EXPECT_EQ(console_text_attr(), c.attr);
    }
}

TEST(Console, WriteRepeatsAlongTheRowWithoutMovingTheCursor) {
    headless_start({});
    console_move(3, 76);
    console_write('x', 0x1E, 10);
    const console_state& s = console();
    EXPECT_EQ(s.row, 3);
    EXPECT_EQ(s.col, 76);
    for (int c = 76; c < 80; ++c) EXPECT_EQ(s.cells[3][c], (console_cell{'x', 0x1E}));
    EXPECT_EQ(s.cells[4][0], (console_cell{' ', 7})) << "no wrap onto the next row";
    EXPECT_EQ(console_read(), (console_cell{'x', 0x1E}));
}

TEST(Console, ClearWithSwappedCornersClearsTheSameCells) {
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        headless_start({});
        console_move(0, 0);
        for (int r = 0; r < 25; ++r) {
            console_move(r, 0);
            console_write('#', 0x4F, 80);
        }
        console_set_text_colour(19);
        if (swapped)
            console_clear(8, 30, 5, 20);
        else
            console_clear(5, 20, 8, 30);
        const console_state& s = console();
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c) {
                const bool inside = r >= 5 && r <= 8 && c >= 20 && c <= 30;
                const console_cell want =
                    inside ? console_cell{' ', 0x83} : console_cell{'#', 0x4F};
                EXPECT_EQ(s.cells[r][c], want) << r << "," << c;
            }
        EXPECT_EQ(s.row, 0);
        EXPECT_EQ(s.col, 0);
    }
}

TEST(Console, FormattedTextKeepsAttributesWrapsAndStopsAtTheLastCell) {
    headless_start({});
    console_move(0, 78);
    console_write('.', 0x2A, 2);
    console_write_text("abc");
    const console_state& s = console();
    EXPECT_EQ(s.cells[0][78], (console_cell{'a', 0x2A}));
    EXPECT_EQ(s.cells[0][79], (console_cell{'b', 0x2A}));
    EXPECT_EQ(s.cells[1][0], (console_cell{'c', 7}));
    EXPECT_EQ(s.row, 1);
    EXPECT_EQ(s.col, 1);

    console_move(24, 77);
    console_write_text("wxyz");
    console_write_text("more");
    EXPECT_EQ(text_at(s, 24, 77, 3), "wxy") << dump(s);
    EXPECT_EQ(s.cells[0][0].ch, ' ') << "never scrolls or wraps to the top";
    EXPECT_EQ(s.row, 24);
    EXPECT_EQ(s.col, 79);
}

namespace {

std::vector<std::vector<int>> keys_seen;

// An overlay that opens on F1 alone.
bool f1_opens(const int codes[2], int count) {
    keys_seen.emplace_back(codes, codes + count);
    return count == 2 && codes[0] == key_extended && codes[1] == key_f1;
}

} // namespace

// The overlays are registered from above: the model hands them every key whole, one extended
// key as its two codes, and a key they take never reaches the page; with none registered every
// key does.
TEST(Console, TheRegisteredOverlaysSeeEveryKeyAndTakeWhatTheyOpen) {
    const std::vector<int> script = {'x', key_extended, key_f1, key_extended, key_down, key_enter};
    keys_seen.clear();
    headless_start(script);
    console_set_overlays(f1_opens);
    std::vector<int> read;
    for (int i = 0; i < 4; ++i) read.push_back(console_read_key());
    EXPECT_EQ(read, (std::vector<int>{'x', key_extended, key_down, key_enter}));
    EXPECT_EQ(keys_seen,
              (std::vector<std::vector<int>>{
                  {'x'}, {key_extended, key_f1}, {key_extended, key_down}, {key_enter}}));

    headless_start(script);
    console_set_overlays(nullptr);
    read.clear();
    for (size_t i = 0; i < script.size(); ++i) read.push_back(console_read_key());
    EXPECT_EQ(read, script);
}

TEST(Console, ExtendedKeySecondCodeWaitsForTheNextRead) {
    headless_start({key_extended, key_up, 'a'});
    EXPECT_EQ(console_read_key(), key_extended);
    EXPECT_EQ(console_read_key(), key_up);
    EXPECT_EQ(console_read_key(), 'a');
    EXPECT_THROW(console_read_key(), keys_exhausted);
}
