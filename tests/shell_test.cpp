// Start-up from the settings file, the main menu loop and the ways the program ends.
#include "harness.hpp"
#include "screen/screen.hpp"
#include "shell/shell.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<std::string> file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const std::string colour_line = "1 14 48 3 4 132 1 \n";
const std::string mono_line = "2 7 112 15 7 143 7 \n";

// The main menu stands in the preset's colours, its first item highlighted.
void expect_main_menu(const console_state& s, int text, int select, int box, int item = 1) {
    EXPECT_EQ(text_at(s, 1, 8, 25), "≡ QUORLIX ≡  Version 3.1a") << dump(s);
    EXPECT_EQ(text_at(s, 3, 34, 11), "►Main Menu◄");
    EXPECT_EQ(text_at(s, 23, 2, 11), "MESSAGES >>");
    EXPECT_EQ(s.cells[0][0].attr, text);
    EXPECT_EQ(s.cells[1][8].attr, box);
    EXPECT_EQ(s.cells[3][26].attr, box);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(s.cells[3 + k][28].attr, k == item ? select : text) << k;
}

} // namespace

TEST(StartUp, FirstRunAsksForTheMonitorOnABlankScreen) {
    const run_result r = run_program({}, std::nullopt);
    const console_state& s = r.screen;
    EXPECT_EQ(text_at(s, 9, 27, 23), "╔═══►Pick Monitor◄════╗") << dump(s);
    EXPECT_EQ(text_at(s, 10, 29, 13), "Color Monitor");
    EXPECT_EQ(s.cells[10][29].attr, 112) << "item 1 highlighted in the fixed colours";
    EXPECT_EQ(s.cells[11][29].attr, 7);
    EXPECT_EQ(s.cells[9][27].attr, 15);
    for (int row : {0, 1, 2, 22, 23, 24}) EXPECT_EQ(text_at(s, row, 0, 80), std::string(80, ' '));
}

TEST(StartUp, EachMonitorChoiceStoresItsPresetAndWritesTheFile) {
    const struct {
        const char* name;
        std::vector<int> script;
        std::string line;
        int text, select, box;
    } cases[] = {
        {"Color Monitor", keys(enter), colour_line, 14, 48, 3},
        {"Monochrome Monitor", keys(down, enter), mono_line, 7, 112, 15},
        {"EGA Monitor", keys(up, enter), "3 14 48 3 4 132 1 \n", 14, 48, 3},
        {"Esc", keys(esc), "0 7 112 15 7 143 7 \n", 7, 112, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_program(c.script, std::nullopt);
        EXPECT_EQ(r.cfg, c.line);
        expect_main_menu(r.screen, c.text, c.select, c.box);
    }
}

TEST(StartUp, ValidFilesAreUsedAsTheyStand) {
    const struct {
        const char* name;
        std::string file;
        int text, select, box;
    } cases[] = {
        {"colour preset", colour_line, 14, 48, 3},
        {"monochrome preset", mono_line, 7, 112, 15},
        {"the values at the ends of their ranges", "0 255 0 1 2 3 4 \n", 255, 0, 1},
        {"values over several lines with text after them", "1\n14 48\n\n3 4\n132 1 trailing words",
         14, 48, 3},
        {"a valid line followed by a megabyte of notes",
         "1 7 112 15 7 143 7 \n" + std::string(1 << 20, '#'), 7, 112, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_program({}, c.file);
        EXPECT_TRUE(r.cfg == c.file) << "a valid file is kept byte for byte";
        expect_main_menu(r.screen, c.text, c.select, c.box);
    }
}

TEST(StartUp, InvalidFilesAreDeletedAndReplaced) {
    const struct {
        const char* name;
        std::string file;
    } cases[] = {{"six integers", "1 14 48 3 4 132"},
                 {"empty", ""},
                 {"words", "colour monitor, please"},
                 {"binary", std::string("\x01\x02\xff\0\x7f", 5)},
                 {"a box colour of 256", "1 14 48 256 4 132 1 \n"},
                 {"a negative colour", "1 14 48 3 4 132 -1 \n"},
                 {"a monitor type of 4", "4 14 48 3 4 132 1 \n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result asking = run_program({}, c.file);
        EXPECT_EQ(text_at(asking.screen, 22, 5, 34), "NOTE :Invalid Quorlix.cfg deleted.")
            << dump(asking.screen);
        EXPECT_EQ(asking.screen.cells[22][5].attr, 7);
        EXPECT_EQ(text_at(asking.screen, 9, 31, 14), "►Pick Monitor◄");
        EXPECT_EQ(asking.cfg, std::nullopt) << "deleted before the question";

        const run_result answered = run_program(keys(down, enter), c.file);
        EXPECT_EQ(answered.cfg, mono_line);
        expect_main_menu(answered.screen, 7, 112, 15);
    }
}

// The invalid file is a regular file in a directory the user cannot write (root writes anywhere).
TEST(StartUp, AnInvalidFileThatCannotBeDeletedEndsWithStatusOne) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    temp_dir scratch;
    std::ofstream(scratch.dir / "quorlix.cfg") << "junk";
    std::filesystem::permissions(scratch.dir, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
    const run_result r = run_program_in(scratch.dir.string(), keys(enter));
    std::filesystem::permissions(scratch.dir, std::filesystem::perms::owner_all);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(text_at(r.screen, 0, 0, 44), "Error when trying to delete old quorlix.cfg ")
        << dump(r.screen);
    EXPECT_EQ(file_text(scratch.dir / "quorlix.cfg"), "junk");
}

// A quorlix.cfg in the working directory that is not a regular file is never removed or
// replaced: the settings are kept in the configuration directory instead, as when the working
// directory cannot hold them.
TEST(StartUp, AQuorlixCfgThatIsNoRegularFileIsLeftAndTheConfigDirectoryUsed) {
    temp_dir scratch;
    const scoped_env xdg("XDG_CONFIG_HOME", (scratch.dir / "xdg").string());
    const std::filesystem::path in_xdg = scratch.dir / "xdg/quorlix/quorlix.cfg";
    std::filesystem::create_directories(scratch.dir / "directory/quorlix.cfg");
    std::ofstream(scratch.dir / "directory/quorlix.cfg/inside") << "kept";
    std::filesystem::create_directories(scratch.dir / "fifo");
    ASSERT_EQ(mkfifo((scratch.dir / "fifo/quorlix.cfg").c_str(), 0644), 0);
    for (const char* dir : {"directory", "fifo"}) {
        SCOPED_TRACE(dir);
        std::filesystem::remove(in_xdg);
        const run_result asking = run_program_in((scratch.dir / dir).string(), {});
        EXPECT_EQ(text_at(asking.screen, 9, 31, 14), "►Pick Monitor◄") << dump(asking.screen);
        EXPECT_EQ(text_at(asking.screen, 22, 5, 34), std::string(34, ' '))
            << "no note: nothing was deleted";
        const run_result r = run_program_in((scratch.dir / dir).string(), keys(enter));
        expect_main_menu(r.screen, 14, 48, 3);
        EXPECT_EQ(file_text(in_xdg), colour_line);
    }
    EXPECT_EQ(file_text(scratch.dir / "directory/quorlix.cfg/inside"), "kept");
    EXPECT_TRUE(std::filesystem::is_fifo(scratch.dir / "fifo/quorlix.cfg"));
}

// A quorlix.cfg that is a link (as dotfile managers make them) is read and written through: the
// shared file gets the new colours and the link stays.
TEST(StartUp, ALinkAtQuorlixCfgIsWrittenThrough) {
    temp_dir scratch;
    std::filesystem::create_directories(scratch.dir / "work");
    std::ofstream(scratch.dir / "shared.cfg") << colour_line;
    std::filesystem::create_symlink("../shared.cfg", scratch.dir / "work/quorlix.cfg");
    const run_result r =
        run_program_in((scratch.dir / "work").string(),
                       keys(up, up, enter, enter, down, enter, down, down, down, enter));
    EXPECT_EQ(text_at(r.screen, 23, 14, 20), "Quorlix.cfg updated.") << dump(r.screen);
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.dir / "work/quorlix.cfg"));
    EXPECT_EQ(file_text(scratch.dir / "shared.cfg"), "1 4 48 3 4 132 1 \n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.dir),
                            std::filesystem::directory_iterator()),
              2)
        << "nothing left beside the shared file";
}

TEST(StartUp, NoPlaceForTheFileEndsWithStatusOneBeforeAnyQuestion) {
    // Nobody, root included, can create files in /proc, nor a directory under a regular file.
    temp_dir scratch;
    std::ofstream(scratch.dir / "file") << "not a directory";
    const struct {
        const char* what;
        std::optional<std::string> xdg, home;
    } cases[] = {
        {"XDG_CONFIG_HOME under a regular file", (scratch.dir / "file").string(), std::nullopt},
        {"HOME under a regular file", std::nullopt, (scratch.dir / "file").string()},
        {"neither XDG_CONFIG_HOME nor HOME", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const scoped_env xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
        const run_result r = run_program_in("/proc", keys(enter));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.keys_read, 0);
        EXPECT_EQ(text_at(r.screen, 0, 0, 25), "Can't open quorlix.cfg ? ") << dump(r.screen);
    }
}

TEST(StartUp, AnUnwritableWorkingDirectoryKeepsTheFileInTheConfigDirectory) {
    temp_dir scratch;
    const struct {
        const char* what;
        std::optional<std::string> xdg, home;
        std::filesystem::path file;
    } cases[] = {
        {"XDG_CONFIG_HOME", (scratch.dir / "xdg").string(), std::nullopt,
         scratch.dir / "xdg/quorlix/quorlix.cfg"},
        {"HOME without XDG_CONFIG_HOME", std::nullopt, (scratch.dir / "home").string(),
         scratch.dir / "home/.config/quorlix/quorlix.cfg"},
        {"a relative XDG_CONFIG_HOME, which does not count", std::string("xdg"),
         (scratch.dir / "relative").string(), scratch.dir / "relative/.config/quorlix/quorlix.cfg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const scoped_env xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
        // The first run asks and writes the file there, the directories private to the user.
        const run_result first = run_program_in("/proc", keys(enter));
        expect_main_menu(first.screen, 14, 48, 3);
        EXPECT_EQ(file_text(c.file), colour_line);
        EXPECT_EQ(std::filesystem::status(c.file.parent_path()).permissions(),
                  std::filesystem::perms::owner_all);
        // The next run reads it without a question, and a colour save rewrites it there.
        const run_result saved = run_program_in(
            "/proc", keys(up, up, enter, enter, down, enter, down, down, down, enter));
        EXPECT_EQ(text_at(saved.screen, 23, 14, 20), "Quorlix.cfg updated.") << dump(saved.screen);
        EXPECT_EQ(file_text(c.file), "1 4 48 3 4 132 1 \n");
    }
}

TEST(StartUp, AFileNamedOnTheCommandLineIsUsedWherever) {
    temp_dir scratch;
    std::filesystem::create_directory(scratch.dir / "work");
    const std::filesystem::path named = scratch.dir / "named.cfg";
    const auto run_with = [&](const std::filesystem::path& config, const std::vector<int>& script) {
        return run_program_in((scratch.dir / "work").string(), script, config.string());
    };

    const run_result created = run_with(named, keys(down, enter));
    EXPECT_EQ(file_text(named), mono_line) << "created, as quorlix.cfg is";
    expect_main_menu(created.screen, 7, 112, 15);

    const run_result read = run_with(named, {});
    expect_main_menu(read.screen, 7, 112, 15);
    EXPECT_FALSE(std::filesystem::exists(scratch.dir / "work/quorlix.cfg"))
        << "the working directory is not used";

    // One that cannot be created is named, before any question.
    const run_result unusable = run_with(scratch.dir / "missing/named.cfg", keys(enter));
    EXPECT_EQ(unusable.status, 1);
    EXPECT_EQ(unusable.keys_read, 0);
    const std::string cannot = "quorlix: " + (scratch.dir / "missing/named.cfg").string() +
                               ": cannot be created: No such file or directory; nothing changed";
    EXPECT_EQ(text_at(unusable.screen, 0, 0, 80) +
                  text_at(unusable.screen, 1, 0, static_cast<int>(cannot.size()) - 80),
              cannot)
        << dump(unusable.screen);

    // An empty file is written, after the note and the question, as an invalid quorlix.cfg is.
    std::ofstream(scratch.dir / "empty.cfg") << "";
    const run_result empty = run_with(scratch.dir / "empty.cfg", keys(enter));
    EXPECT_EQ(file_text(scratch.dir / "empty.cfg"), colour_line);
    expect_main_menu(empty.screen, 14, 48, 3);

    // A file that is not a settings file is refused, before any question, and kept byte for
    // byte. (The program's entry refuses it before the terminal is touched; start-up looks again.)
    const std::string notes = "Exam on Tuesday\n";
    std::ofstream(scratch.dir / "notes.txt") << notes;
    const run_result refused = run_with(scratch.dir / "notes.txt", keys(enter));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.keys_read, 0);
    const std::string line =
        "quorlix: " + (scratch.dir / "notes.txt").string() + ": not a QUORLIX settings file";
    EXPECT_EQ(text_at(refused.screen, 0, 0, static_cast<int>(line.size())), line)
        << dump(refused.screen);
    EXPECT_EQ(file_text(scratch.dir / "notes.txt"), notes);
}

TEST(MainMenu, QuitAndEscBothSayFarewellWithStatusZero) {
    for (const auto& script : {keys(esc), keys(up, enter), keys(down, down, esc)}) {
        const run_result r = run_program(script);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(text_at(r.screen, 0, 0, 22), "Exit from ≡ QUORLIX ≡ ") << dump(r.screen);
        for (int row = 1; row < 25; ++row)
            EXPECT_EQ(text_at(r.screen, row, 0, 80), std::string(80, ' ')) << row;
        EXPECT_EQ(r.screen.row, 2);
        EXPECT_EQ(r.screen.col, 0);
        EXPECT_EQ(r.cfg, colour_line);
    }
}

TEST(MainMenu, ColourModificationWithoutAChangeSaysSo) {
    // Esc leaves the colour menu at once; the main menu reopens on the item just used.
    const run_result r = run_program(keys(up, up, enter, esc));
    EXPECT_EQ(text_at(r.screen, 23, 14, 17), "Colors unchanged.") << dump(r.screen);
    EXPECT_EQ(r.screen.cells[23][14].attr, 14);
    EXPECT_EQ(r.cfg, colour_line);
    expect_main_menu(r.screen, 14, 48, 3, 8);
}
