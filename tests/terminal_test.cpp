// What the terminal backend leaves in the shell when the program ends, and the terminal types it
// refuses before anything is sent to the terminal.
#include "harness.hpp"
#include "screen/screen.hpp"
#include "terminal/terminal.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(LastWords, TheFarewellIsFollowedByOneBlankLine) {
    // The farewell leaves the cursor at row 2, column 0, so the shell's prompt comes after a
    // blank line, in either kind of locale.
    for (const auto& script : {keys(esc), keys(up, enter)}) {
        const run_result r = run_program(script);
        ASSERT_EQ(r.status, 0) << dump(r.screen);
        EXPECT_EQ(last_words_text(r.screen, true), "Exit from ≡ QUORLIX ≡\n\n");
        EXPECT_EQ(last_words_text(r.screen, false), "Exit from = QUORLIX =\n\n");
    }
}

TEST(LastWords, TheShellGoesOnAtTheRowAfterTheTextOrTheCursorWhicheverIsLower) {
    // Nobody, root included, can create files in /proc: the words end with the cursor after
    // them on row 0.
    const scoped_env config_home("XDG_CONFIG_HOME", "/proc/none");
    const run_result cannot_create = run_program_in("/proc", keys(enter));
    EXPECT_EQ(last_words_text(cannot_create.screen, true), "Can't open quorlix.cfg ?\n");

    const struct {
        const char* name;
        int cursor_row, cursor_col;
        const char* printed;
    } cases[] = {
        {"cursor after the last text", 3, 9, "one\n\n\ntwo three\n"},
        {"cursor above the last text", 1, 0, "one\n\n\ntwo three\n"},
        {"cursor two rows below", 5, 0, "one\n\n\ntwo three\n\n"},
        {"cursor far below", 8, 4, "one\n\n\ntwo three\n\n\n\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function([&] {
            clear_screen();
            move_cursor(0, 0);
            cprintf("one");
            move_cursor(3, 0);
            cprintf("two three");
            move_cursor(c.cursor_row, c.cursor_col);
        });
        EXPECT_EQ(last_words_text(r.screen, true), c.printed);
    }
}

TEST(Terminal, UnusableTerminalTypesAreRefusedWithOneLine) {
    const struct {
        const char* term;
        const char* says; // a part of the line; null: the terminal can be used
    } cases[] = {
        {nullptr, "TERM is not set"},
        {"", "TERM is not set"},
        {"dumb", "TERM=dumb cannot move the cursor"},
        {"quorlix-no-such-terminal", "TERM=quorlix-no-such-terminal is a terminal type this "
                                     "system does not know"},
        {"xterm-256color", nullptr},
        {"tmux-256color", nullptr},
        {"vt100", nullptr},
        {"linux", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term ? c.term : "(unset)");
        const std::string line = terminal_unusable(c.term);
        if (!c.says) {
            EXPECT_EQ(line, "");
            continue;
        }
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // What to set.
        EXPECT_NE(line.find("TERM=xterm-256color"), std::string::npos) << line;
    }
}
