// What the terminal backend leaves in the shell when the program ends.
#include "harness.hpp"
#include "screen/screen.hpp"
#include "screen/terminal/terminal.hpp"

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
