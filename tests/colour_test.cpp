// The colour set-up ("Menu Colors", "Select Color") and the settings file it leads to rewrite.
#include "harness.hpp"
#include "headless/headless.hpp"
#include "screen/screen.hpp"
#include "shell/colour.hpp"
#include "shell/shell.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// The PC attribute each entry of "Select Color" sets, in the list's order: the fourteen
// foregrounds on black (dark grey left out), then black on the seven backgrounds.
const int values[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 32, 48, 64, 80, 96, 112};

// From the first item of "Menu Colors" to `item`, chosen.
std::vector<int> choose(int item) { return menu_item(item); }
// From `from` to `to` in "Menu Colors", chosen.
std::vector<int> move_to(int from, int to) {
    return (to > from ? times(to - from, down) : times(from - to, up)).codes + enter.codes;
}
// From entry 1 of "Select Color" (three columns) to entry `e`, chosen.
std::vector<int> pick(int e) { return menu_item(e, 3); }

// The cell of entry `e` in "Select Color".
int entry_row(int e) { return 4 + (e - 1) / 3; }
int entry_col(int e) { return 15 + 14 * ((e - 1) % 3); }

// Main menu: up twice from "Classical Physics" wraps to "Color Modification".
// (A function, not a constant: the key names are themselves constants of another file.)
std::vector<int> colour_modification() { return keys(up, up, enter); }

constexpr int banner_col = 8;

int result_of_menu = -1;
run_result run_colour_menu(const std::vector<int>& script) {
    result_of_menu = -1;
    return run_function([] { result_of_menu = colour_menu(banner); }, script);
}

std::string status_text(const console_state& s) { return text_at(s, 23, 14, 65); }
std::string padded(const std::string& text) { return text + std::string(65 - text.size(), ' '); }

} // namespace

TEST(ColourMenu, MenuColorsOffersFourItems) {
    const run_result r = run_colour_menu({});
    const console_state& s = r.screen;
    // The title, the four items and the highlight on the first, cell for cell with attributes.
    expect_golden(s, "colour_menu");
}

TEST(ColourMenu, SelectColorListsFourteenOrTwentyOneEntriesInThreeColumns) {
    const struct { int item, count, bottom_row; } cases[] = {{1, 14, 9}, {2, 21, 11}, {3, 14, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const run_result r = run_colour_menu(choose(c.item));
        const console_state& s = r.screen;
        // The title, the entries in three columns and the highlight on the first, cell for cell
        // with attributes.
        expect_golden(s, "colour_select_for_item_" + std::to_string(c.item));
        for (int e = 1; e <= c.count; ++e)
            EXPECT_EQ(s.cells[entry_row(e)][entry_col(e)].attr, e == 1 ? 48 : 14) << e;
        EXPECT_EQ(text_at(s, c.bottom_row, 13, 1), "╚") << dump(s);
        if (c.count == 14) {
            EXPECT_EQ(text_at(s, 8, 43, 13), std::string(13, ' ')) << "the last row holds two";
        }
    }
}

TEST(ColourMenu, EveryEntrySetsItsValueAndRedrawsTheTitleScreen) {
    for (int item = 1; item <= 3; ++item) {
        const int count = item == 2 ? 21 : 14;
        for (int e = 1; e <= count; ++e) {
            SCOPED_TRACE(testing::Message() << "item " << item << ", entry " << e);
            const run_result r = run_colour_menu(choose(item) + pick(e) + esc.codes);
            const int want_text = item == 1 ? values[e - 1] : 14;
            const int want_select = item == 2 ? values[e - 1] : 48;
            const int want_box = item == 3 ? values[e - 1] : 3;
            EXPECT_EQ(result_of_menu, 1);
            EXPECT_EQ(text_colour, want_text);
            EXPECT_EQ(select_colour, want_select);
            EXPECT_EQ(box_colour, want_box);
            EXPECT_EQ(spare_colour, 4);
            EXPECT_EQ(alert_colour, 132);
            EXPECT_EQ(notice_colour, 1);
            const console_state& s = r.screen;
            ASSERT_EQ(text_at(s, 1, banner_col, 25), banner) << dump(s);
            EXPECT_EQ(s.cells[1][banner_col].attr, want_box);
            EXPECT_EQ(s.cells[0][0].attr, want_text) << "the frame takes the text colour";
        }
    }
}

TEST(ColourMenu, AfterAColourItemMenuColorsComesBackOnThatItemOverAFreshTitleScreen) {
    // Over the main menu: the redraw must wipe it.
    const run_result r = run_program(colour_modification() + choose(3) + pick(14));
    const console_state& s = r.screen;
    EXPECT_EQ(s.cells[1][banner_col].attr, 15) << dump_attrs(s);
    EXPECT_EQ(text_at(s, 6, 31, 14), "Menu Box color");
    EXPECT_EQ(s.cells[6][31].attr, 48);
    EXPECT_EQ(s.cells[4][31].attr, 14);
    EXPECT_EQ(text_at(s, 10, 26, 28), std::string(28, ' ')) << "the main menu is gone" << dump(s);
    EXPECT_EQ(s.cells[3][29].attr, 15) << "the menu's box in the new box colour";
}

TEST(ColourMenu, TheLastEntryPickedIsOfferedAgainWithinOneCall) {
    const struct {
        const char* name;
        int first_item, entry, second_item, highlighted;
    } cases[] = {
        {"Rev Red for the highlight, then the highlight", 2, 18, 2, 18},
        {"Rev Red for the highlight, then the text", 2, 18, 1, 1},
        {"Rev Red for the highlight, then the box", 2, 18, 3, 1},
        {"Bright Cyan for the box, then the text", 3, 10, 1, 10},
        {"Bright White for the text, then the highlight", 1, 14, 2, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_colour_menu(choose(c.first_item) + pick(c.entry) +
                                             move_to(c.first_item, c.second_item));
        const console_state& s = r.screen;
        const int h = c.highlighted;
        EXPECT_EQ(s.cells[entry_row(h)][entry_col(h)].attr, select_colour) << dump_attrs(s);
        if (h != 1) {
            EXPECT_EQ(s.cells[entry_row(1)][entry_col(1)].attr, text_colour);
        }
    }
    // Esc in "Select Color" forgets the entry: the next list opens on its first.
    const run_result r =
        run_colour_menu(choose(2) + pick(18) + move_to(2, 2) + esc.codes + move_to(2, 2));
    EXPECT_EQ(r.screen.cells[entry_row(1)][entry_col(1)].attr, 64) << dump_attrs(r.screen);
    EXPECT_EQ(r.screen.cells[entry_row(18)][entry_col(18)].attr, 14);
}

TEST(ColourMenu, EscInSelectColorChangesNothingButCountsAsAChange) {
    for (int item = 1; item <= 3; ++item) {
        SCOPED_TRACE(item);
        const run_result r = run_colour_menu(choose(item) + esc.codes + esc.codes);
        EXPECT_EQ(result_of_menu, 1);
        EXPECT_EQ(text_colour, 14);
        EXPECT_EQ(select_colour, 48);
        EXPECT_EQ(box_colour, 3);
        EXPECT_EQ(text_at(r.screen, 1, banner_col, 25), banner) << "the title is redrawn";
    }
}

TEST(ColourMenu, LeavingAtOnceReturnsZeroAndDrawsNothing) {
    const struct {
        const char* name;
        std::vector<int> script;
    } cases[] = {{"Return to main menu", choose(4)}, {"Esc", esc.codes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_colour_menu(c.script);
        EXPECT_EQ(result_of_menu, 0);
        EXPECT_EQ(r.keys_read, static_cast<int>(c.script.size()));
        for (int row = 0; row < 25; ++row)
            EXPECT_EQ(text_at(r.screen, row, 0, 80), std::string(80, ' ')) << dump(r.screen);
    }
}

TEST(ColourSave, AChangedColourRewritesTheFileAndSurvivesARestart) {
    const run_result r = run_program(colour_modification() + choose(3) + pick(14) + esc.codes,
                                     std::string("3 14 48 3 9 140 2 \n"));
    const console_state& s = r.screen;
    EXPECT_EQ(status_text(s), padded("Quorlix.cfg updated.")) << dump(s);
    EXPECT_EQ(s.cells[23][14].attr, 15) << "in the new box colour";
    ASSERT_TRUE(r.cfg.has_value());
    EXPECT_EQ(*r.cfg, "3 14 48 15 9 140 2 \n") << "the monitor type and the other colours kept";
    EXPECT_EQ(s.cells[11][28].attr, 48) << "the main menu again, on Color Modification";
    EXPECT_EQ(text_at(s, 11, 28, 18), "Color Modification");

    const run_result again = run_program({}, r.cfg);
    EXPECT_EQ(again.screen.cells[1][banner_col].attr, 15) << dump_attrs(again.screen);
    EXPECT_EQ(again.screen.cells[3][26].attr, 15) << "the main menu's box";
}

TEST(ColourSave, EveryChangeOfOneVisitReachesTheFile) {
    // Bright Cyan for the text; then the highlight's list opens on Bright Cyan too, and two rows
    // down is Rev Green.
    const run_result r = run_program(colour_modification() + choose(1) + pick(10) + move_to(1, 2) +
                                     keys(down, down, enter, esc));
    ASSERT_TRUE(r.cfg.has_value());
    EXPECT_EQ(*r.cfg, "1 11 32 3 4 132 1 \n");
    EXPECT_EQ(status_text(r.screen), padded("Quorlix.cfg updated.")) << dump(r.screen);
    EXPECT_EQ(r.screen.cells[23][14].attr, 3);
}

TEST(ColourSave, EscInSelectColorStillRewritesTheFile) {
    const run_result r = run_program(colour_modification() + choose(2) + esc.codes + esc.codes,
                                     std::string("1 14 48 3 4 132 1 and more\n"));
    EXPECT_EQ(status_text(r.screen), padded("Quorlix.cfg updated.")) << dump(r.screen);
    EXPECT_EQ(r.screen.cells[23][14].attr, 3);
    ASSERT_TRUE(r.cfg.has_value());
    EXPECT_EQ(*r.cfg, "1 14 48 3 4 132 1 and more\n") << "the values rewritten, the note kept";
}

// A backend whose storage refuses the new file (a browser's): the save says that nothing was
// kept, as for a file that cannot be created, and the colours stay for this run; the first run's
// new file goes on in memory all the same.
TEST(ColourSave, AStorageThatRefusesTheSaveIsReportedAsAFailedSave) {
    headless_set_files_kept(false);
    const run_result first = run_program(keys(enter), std::nullopt);
    const run_result r = run_program(colour_modification() + choose(3) + pick(14) + esc.codes);
    headless_set_files_kept(true);
    EXPECT_FALSE(first.status.has_value()) << dump(first.screen);
    EXPECT_EQ(first.cfg, "1 14 48 3 4 132 1 \n");
    EXPECT_EQ(status_text(r.screen), padded("Missing quorlix.cfg - no modification made."))
        << dump(r.screen);
    EXPECT_EQ(r.screen.cells[23][14].attr, 1) << "in the notice colour";
    EXPECT_EQ(r.screen.cells[3][26].attr, 15) << "the new box colour is in use";
}

TEST(ColourSave, LeavingAtOnceLeavesTheFileAlone) {
    const struct {
        const char* name;
        std::vector<int> keys;
    } cases[] = {{"Return to main menu", choose(4)}, {"Esc", esc.codes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cfg = "1 14 48 3 4 132 1 and more\n";
        const run_result r = run_program(colour_modification() + c.keys, cfg);
        EXPECT_EQ(status_text(r.screen), padded("Colors unchanged.")) << dump(r.screen);
        EXPECT_EQ(r.screen.cells[23][14].attr, 14);
        EXPECT_EQ(r.cfg, cfg);
    }
}

// A file the user may write in a directory the user cannot: the save cannot replace it, says so
// without calling it missing, and the file keeps its line (root writes anywhere).
TEST(ColourSave, AFileInADirectoryThatCannotBeWrittenIsKeptAndTheSaveSaysWhy) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    char name[] = "/tmp/quorlix-colour-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::filesystem::path dir = name;
    const std::string cfg = "1 14 48 3 4 132 1 \n";
    std::ofstream(dir / "quorlix.cfg") << cfg;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_exec);
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const run_result r = run_function([] { quorlix_main(); },
                                      colour_modification() + choose(3) + pick(14) + esc.codes);
    std::filesystem::current_path(old);
    std::stringstream on_disk;
    on_disk << std::ifstream(dir / "quorlix.cfg").rdbuf();
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(status_text(r.screen), padded("Error when trying to update quorlix.cfg"))
        << dump(r.screen);
    EXPECT_EQ(on_disk.str(), cfg);
}

TEST(ColourSave, AFileThatCannotBeWrittenKeepsTheColoursForThisRunOnly) {
    const std::filesystem::path old = std::filesystem::current_path();
    char name[] = "/tmp/quorlix-colour-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::filesystem::path dir = name;
    std::filesystem::current_path(dir);
    const std::string cfg = "1 14 48 3 4 132 1 \n";
    std::ofstream("quorlix.cfg") << cfg;

    // No file may grow while the program runs, so the new settings line cannot be written; a
    // file limit works even for root, for whom permissions do not.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    const run_result r = run_function([] { quorlix_main(); },
                                      colour_modification() + choose(3) + pick(14) + esc.codes);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    std::stringstream on_disk;
    on_disk << std::ifstream("quorlix.cfg").rdbuf();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);

    const console_state& s = r.screen;
    // The file is there, so the message does not call it missing.
    EXPECT_EQ(status_text(s), padded("Error when trying to update quorlix.cfg")) << dump(s);
    EXPECT_EQ(s.cells[23][14].attr, 1) << "in the notice colour";
    EXPECT_EQ(on_disk.str(), cfg) << "the old line stays whole";
    EXPECT_EQ(left, std::vector<std::string>{"quorlix.cfg"}) << "no half-written file is left";
    EXPECT_EQ(s.cells[1][banner_col].attr, 15) << "the new colours stay in use";
    EXPECT_EQ(box_colour, 15);
}
