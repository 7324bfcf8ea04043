// The terminal types the program refuses, before anything is sent to the terminal.
#include "screen/terminal/terminal.hpp"

#include <gtest/gtest.h>

#include <string>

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
