// The text of a calculation that the log keeps and F3 copies: what the page showed, the working
// F1 shows, and where F3 acts and what the status line says of it.
#include "classical/calculators.hpp"
#include "convert/convert.hpp"
#include "harness.hpp"
#include "headless/headless.hpp"
#include "relativity/calculators.hpp"
#include "screen/console.hpp"
#include "screen/result_block.hpp"
#include "screen/result_log.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// One press of F3 arrives as two codes, 0 and then 61. Wrapped as a key_item, the pair can stand
// in keys() beside strings and single keys.
const key_item f3(std::vector<int>{0, 61});

// 2027-01-03 17:30:05 UTC.
std::time_t fixed_clock() { return 1798997405; }

// Blocks stamped with the fixed time, in UTC.
struct fixed_time {
    // Members are built before the constructor body runs, so TZ is already UTC when tzset() reads
    // it. Without that the hour and the +0000 in the expected blocks would depend on the machine.
    scoped_env tz{"TZ", std::string("UTC")};
    fixed_time() {
        tzset();
        set_result_clock(fixed_clock);
    }
    // Runs even when an ASSERT ends the test early, so neither the fixed clock nor a copy outcome
    // set by one test reaches the next.
    ~fixed_time() {
        set_result_clock(nullptr);
        headless_set_copy_outcome(copy_outcome::copied);
    }
};

// From the main menu to Newton's second law's "Variable to Solve" menu.
std::vector<int> to_newton() { return keys(enter, up, up, right, enter); }

// The first script is taken by value, so a shared one such as to_result can be extended several
// times without changing.
std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string row_text(const console_state& s, int row) { return text_at(s, row, 0, console_cols); }

// The layout is time, title, the fields with their units, the result, and then the working. The
// fields and result use the page's own wording, while the working uses symbols: 686 N / 9.8 m/s² =
// 70.00 kg.
const std::string newton_mass_block = "2027-01-03 17:30:05 +0000\n"
                                      "Newtons Second Law - F=ma: SOLVE FOR MASS\n"
                                      "  Enter acceleration (9.8) : 9.8 m/s²\n"
                                      "  Enter Force   (Newtons)  : 686 Newtons\n"
                                      "  Mass             : 70.00 kilograms\n"
                                      "With your numbers:\n"
                                      "  m = F / a = 686 N / 9.8 m/s² = 70.00 kg\n";

// mkdtemp writes the chosen name over the X's, so it needs a writable array and not a literal. A
// failure comes back as an empty string, which callers must check before they build a path from
// it.
std::string temporary_directory() {
    char name[] = "/tmp/quorlix-log-XXXXXX";
    const char* made = mkdtemp(name);
    return made ? made : "";
}

// Read as binary so that line ends are compared as written. A file that cannot be opened gives an
// empty string, and the comparison then fails.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// The same script is run with and without F3, and the two screens are compared. Down moves from
// force to mass in the menu, then 9.8 and 686 fill the two fields.
TEST(ResultBlock, F3CopiesTheCalculationAsShownAndLeavesThePageAsItWas) {
    const fixed_time time;
    const std::vector<int> to_result =
        joined(to_newton(), keys(down, enter, "9.8", enter, "686", enter));
    const run_result before = run_program(to_result);
    const run_result after = run_program(joined(to_result, keys(f3)));
    ASSERT_EQ(headless_copies().size(), 1u) << dump(after.screen);
    EXPECT_EQ(headless_copies()[0], newton_mass_block);
    EXPECT_EQ(text_at(before.screen, 23, 14, 9), "Press (y)") << dump(before.screen);
    // The message has 24 characters. The two blanks after it show that the longer prompt
    // underneath was wiped, not just written over at the start.
    EXPECT_EQ(text_at(after.screen, 23, 14, 26), "Copied to the clipboard.  ");
    for (int row = 0; row < console_rows; ++row) {
        // The status line is the one row that is meant to differ.
        if (row == 23) continue;
        for (int col = 0; col < console_cols; ++col)
            ASSERT_EQ(after.screen.cells[row][col], before.screen.cells[row][col])
                << "row " << row << " col " << col << dump(after.screen);
    }
    EXPECT_EQ(after.screen.row, before.screen.row);
    EXPECT_EQ(after.screen.col, before.screen.col);
    EXPECT_EQ(after.screen.cursor_visible, before.screen.cursor_visible);
}

TEST(ResultBlock, TheKeyAfterACopyAnswersThePromptAsAlways) {
    const fixed_time time;
    const std::vector<int> to_result =
        joined(to_newton(), keys(down, enter, "9.8", enter, "686", enter));
    // y: another pass of the same page, on the same item (the menu waits again).
    const run_result again = run_program(joined(to_result, keys(f3, f3, "y")));
    // F3 can be pressed repeatedly at the same prompt. Each press makes a copy, and neither is
    // taken as the answer, since the y after them still works.
    EXPECT_EQ(headless_copies().size(), 2u);
    EXPECT_NE(row_text(again.screen, 3).find("Variable to Solve"), std::string::npos)
        << dump(again.screen);
    // n: back to the Classical Physics menu.
    const run_result back = run_program(joined(to_result, keys(f3, "n")));
    EXPECT_NE(dump(back.screen).find("Classical Physics"), std::string::npos) << dump(back.screen);
    // The message must not be carried along to the menu that n returns to.
    EXPECT_EQ(dump(back.screen).find("Copied"), std::string::npos) << dump(back.screen);
}

TEST(ResultBlock, WhereTheCopyCannotBeTakenTheStatusLineSaysSo) {
    const fixed_time time;
    const std::vector<int> to_result =
        joined(to_newton(), keys(down, enter, "9.8", enter, "686", enter, f3));
    const struct {
        copy_outcome outcome;
        std::string said;
    } cases[] = {
        {copy_outcome::refused, "This terminal cannot copy to the clipboard."},
        {copy_outcome::shown, "Copy the text shown below the page."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // Set before the run, because F3 is the last key of the script and the outcome has to be
        // in place by then.
        headless_set_copy_outcome(c.outcome);
        const run_result r = run_program(to_result);
        // Two cells more than the message are read, so that remains of the prompt right behind it
        // would be noticed.
        EXPECT_EQ(text_at(r.screen, 23, 14, static_cast<int>(c.said.size()) + 2), c.said + "  ");
    }
}

// The three places are a menu at the top, a menu further in, and a field before its value is
// typed. In none of them may F3 copy anything or change the status line to speak of the clipboard.
TEST(ResultBlock, F3DoesNothingWhereNoResultIsShown) {
    const fixed_time time;
    const std::vector<std::vector<int>> scripts = {
        keys(f3),                                          // the main menu
        joined(to_newton(), keys(f3)),                     // the Variable to Solve menu
        joined(to_newton(), keys(down, enter, f3, "9.8")), // a field
    };
    for (const std::vector<int>& script : scripts) {
        const run_result plain = run_program(std::vector<int>(script.begin(), script.end()));
        EXPECT_TRUE(headless_copies().empty()) << dump(plain.screen);
        EXPECT_EQ(dump(plain.screen).find("clipboard"), std::string::npos) << dump(plain.screen);
    }
}

// The block must give the value the calculation used, along with a note when the user did not type
// it. With the default of -9.8 the mass becomes 686 / -9.8 = -70.00.
TEST(ResultBlock, DefaultsEmptyFieldsAndUndefinedResultsAreWrittenAsThePageShowedThem) {
    const fixed_time time;
    const struct {
        std::vector<int> script;
        std::vector<std::string> lines;
    } cases[] = {
        // An empty acceleration field takes -9.8, which the page prints over it.
        {joined(to_newton(), keys(down, enter, enter, "686", enter, f3)),
         {"  Enter acceleration (9.8) : -9.8 m/s² (default)\n",
          "  Mass             : -70.00 kilograms\n"}},
        // 0 typed there is the same default.
        {joined(to_newton(), keys(down, enter, "0", enter, "686", enter, f3)),
         {"  Enter acceleration (9.8) : -9.8 m/s² (default)\n"}},
    };
    for (const auto& c : cases) {
        const run_result r = run_program(c.script);
        ASSERT_EQ(headless_copies().size(), 1u) << dump(r.screen);
        // Only the lines that matter to the case are searched for, so the rest of the block may be
        // anything.
        for (const std::string& line : c.lines)
            EXPECT_NE(headless_copies()[0].find(line), std::string::npos) << line << "in\n"
                                                                          << headless_copies()[0];
    }

    // Work from velocities and a mass, the initial velocity left empty (0).
    run_function(work_done, keys(enter, "9.8", enter, "686", enter, f3));
    // Still one copy, although the runs above made theirs: the list covers the latest run only.
    ASSERT_EQ(headless_copies().size(), 1u);
    const std::string work = headless_copies()[0];
    // An empty field without a default is marked (empty) and written as 0, unlike the acceleration
    // above, which is marked (default). The work is then ½ ∙ 686 ∙ 9.8² = 32941.7, shown as
    // 3.29e+004.
    EXPECT_NE(work.find("  Enter Initial Velocity (m/s) : 0 m/s (empty)\n"), std::string::npos)
        << work;
    EXPECT_NE(work.find("  Enter Final Velocity   (m/s) : 9.8 m/s\n"), std::string::npos) << work;
    EXPECT_NE(work.find("  Work done : 3.29e+004 Joules\n"), std::string::npos) << work;

    // √(k/m) with k/m below 0 has no real root.
    run_function(angular_frequency, keys(enter, "-4", enter, "1", enter, f3));
    // A result without a number is still a result, so F3 copies a block for it too.
    ASSERT_EQ(headless_copies().size(), 1u);
    EXPECT_NE(headless_copies()[0].find("Undefined"), std::string::npos) << headless_copies()[0];
}

// F1 opens the help window over the result page, and End moves to its last lines, where the
// working and the F3 entry are. The block must be the same one the page itself gives.
TEST(ResultBlock, F3InTheHelpWindowsWorkingCopiesTheSameBlock) {
    const fixed_time time;
    const std::vector<int> to_result =
        joined(to_newton(), keys(down, enter, "9.8", enter, "686", enter));
    const run_result open = run_program(joined(to_result, keys(f1, end_key, f3)));
    ASSERT_EQ(headless_copies().size(), 1u);
    EXPECT_EQ(headless_copies()[0], newton_mass_block);
    EXPECT_NE(dump(open.screen).find("F3         copy the result and this working"),
              std::string::npos)
        << dump(open.screen);
    EXPECT_EQ(text_at(open.screen, 23, 14, 24), "Copied to the clipboard.");
    // The next key gives the status line back; closing the window gives the page back whole.
    const run_result moved = run_program(joined(to_result, keys(f1, end_key, f3, up)));
    EXPECT_EQ(text_at(moved.screen, 23, 14, 9), "Press (y)") << dump(moved.screen);
    const run_result closed = run_program(joined(to_result, keys(f1, end_key, f3, esc)));
    const run_result plain = run_program(to_result);
    // Compares the whole screen, so the prompt must be back as well and the copy message gone.
    EXPECT_TRUE(closed.screen == plain.screen) << dump(closed.screen);
}

TEST(ResultBlock, TheLogKeepsEveryCalculationInOrderAndNeverTruncates) {
    const fixed_time time;
    const std::string dir = temporary_directory();
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/lab.txt";
    {
        // The inner scope closes the stream, so the notes are on disk before the log opens the
        // same file.
        std::ofstream earlier(path);
        earlier << "my notes\n";
    }
    // An empty string means the log was opened; otherwise the reason is returned as text.
    ASSERT_EQ(result_log_open(path), "");
    // Mass, then another pass for the force (item 1: Up from Mass).
    run_program(joined(to_newton(), keys(down, enter, "9.8", enter, "686", enter, "y", up, enter,
                                         "70", enter, "9.8", enter, "n")));
    // Closed before the file is read back, so that nothing written is still waiting in a buffer.
    result_log_close();
    const std::string force_block = "2027-01-03 17:30:05 +0000\n"
                                    "Newtons Second Law - F=ma: SOLVE FOR FORCE\n"
                                    "  Enter Mass (Kilograms)   : 70 Kg\n"
                                    "  Enter acceleration (9.8) : 9.8 m/s²\n"
                                    "  Force            : 686.00 Newtons\n"
                                    "With your numbers:\n"
                                    "  F = m ∙ a = 70 kg ∙ 9.8 m/s² = 686.00 N\n";
    // The earlier notes stay at the top, the blocks follow in the order they were worked, and a
    // blank line ends each one.
    EXPECT_EQ(file_text(path), "my notes\n" + newton_mass_block + "\n" + force_block + "\n");
    std::filesystem::remove_all(dir);
}

// Logging cannot depend on the y/n prompt, as this page never shows it. The script also copies
// from the help window before it closes that window and finishes the page.
TEST(ResultBlock, APageWithoutThePromptIsLoggedOnceItsResultIsDrawn) {
    const fixed_time time;
    const std::string dir = temporary_directory();
    ASSERT_FALSE(dir.empty());
    ASSERT_EQ(result_log_open(dir + "/lab.txt"), "");
    // A unit conversion asks for a register to store the result in, not another calculation;
    // the help window there (F1, then End) copies it with F3 as well.
    run_function([] { run_conversion(1); }, keys("12", enter, f1, end_key, f3, esc, enter));
    result_log_close();
    // This block has no title line between the time and the first field. The value is 12 ∙ 0.3048
    // = 3.6576, shown as 3.66.
    const std::string block = "2027-01-03 17:30:05 +0000\n"
                              "  Enter Velocity (in ft/s)  : 12 ft/s\n"
                              "  Velocity                  : 3.66 m/s\n"
                              "With your numbers:\n"
                              "  Velocity = 12 ft/s ∙ 0.3048\n"
                              "           = 3.66 m/s\n";
    // The block is in the file once: copying it with F3 does not log it a second time.
    EXPECT_EQ(file_text(dir + "/lab.txt"), block + "\n");
    ASSERT_EQ(headless_copies().size(), 1u);
    EXPECT_EQ(headless_copies()[0], block);
    std::filesystem::remove_all(dir);
}

TEST(ResultBlock, TheLogIsCreatedWithTheUsersUmaskAndRefusedWhereItCannotBeAppended) {
    const std::string dir = temporary_directory();
    ASSERT_FALSE(dir.empty());
    // A mask of 027 takes write from the group and everything from others, so a file asked for
    // with 0666 ends up as 0640. The old mask is put back right after the open, because it applies
    // to the whole process.
    const mode_t old = umask(027);
    EXPECT_EQ(result_log_open(dir + "/new.txt"), "");
    umask(old);
    result_log_close();
    struct stat st {};
    ASSERT_EQ(stat((dir + "/new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // The log file is created when it is missing, but its directory is not. Both refusals return
    // the system's own error text.
    EXPECT_EQ(result_log_open(dir + "/missing/lab.txt"), "No such file or directory");
    EXPECT_EQ(result_log_open(dir), "Is a directory");
    // A refused open must leave no log active, or later calculations would try to write to it.
    EXPECT_FALSE(result_log_active());
    std::filesystem::remove_all(dir);
}

TEST(ResultBlock, ALogWriteThatFailsSaysSoBeforeThePrompt) {
    const fixed_time time;
    // A device that takes no bytes: every write fails as on a full disk.
    ASSERT_EQ(result_log_open("/dev/full"), "");
    const std::vector<int> to_result =
        joined(to_newton(), keys(down, enter, "9.8", enter, "686", enter));
    // The script stops when the result is drawn, so what stands on the status line is the failure
    // message, shown ahead of the prompt.
    const run_result said = run_program(to_result);
    EXPECT_EQ(text_at(said.screen, 23, 14, 49), "Not written to the log: No space left on device. ")
        << dump(said.screen);
    // Any key goes on to the prompt, which acts as always.
    const run_result prompt = run_program(joined(to_result, keys(" ")));
    // Closed before the last check. The check above is an EXPECT, which does not end the test, so
    // this line is reached even if it fails and the log does not stay open for later tests.
    result_log_close();
    EXPECT_EQ(text_at(prompt.screen, 23, 14, 9), "Press (y)") << dump(prompt.screen);
}
