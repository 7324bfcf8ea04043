// The copy to the clipboard through the terminal: OSC 52 with the text in base64, sent only
// where the terminal takes it.
#include "shell/options.hpp"
#include "terminal/terminal.hpp"

#include <gtest/gtest.h>

#include <string>

// Checks three string-level pieces one by one: the base64 encoder and the escape sequence built
// around it, the decision whether a terminal takes that sequence, and the parsing of the log
// option. The cases are tables or literal argument lists compared with fixed results, so nothing
// is sent to a real terminal and no test depends on another.
TEST(Clipboard, Base64IsTheStandardAlphabetWithPadding) {
    // The test vectors of RFC 4648, section 10, and a text outside ASCII.
    const struct {
        // The last case encodes FF FE 0A as the six-bit groups 63, 63, 56, 10, so bytes above 7F
        // must not be sign-extended.
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"m/s²", "bS9zwrI="},
        {"\xff\xfe\n", "//4K"},
    };
    for (const auto& c : cases) EXPECT_EQ(base64_text(c.in), c.out) << c.in;
    // Nine bytes, newline included, give twelve characters without padding.
    EXPECT_EQ(clipboard_sequence("70.00 kg\n"), "\033]52;c;NzAuMDAga2cK\033\\");
}

TEST(Clipboard, SentWhereTheDescriptionOrAKnownTerminalTakesIt) {
    const struct {
        const char* name;
        // Filled by position, and members left out at the end take their defaults, so a change of
        // member order in terminal_kind changes what these rows mean.
        terminal_kind kind;
        bool accepted;
    } cases[] = {
        {"xterm: its description has Ms", {true, "xterm-256color"}, true},
        {"linux console: no Ms", {false, "linux"}, false},
        {"vt100", {false, "vt100"}, false},
        {"kitty, whose description lacks Ms", {false, "xterm-kitty"}, true},
        {"foot", {false, "foot-extra"}, true},
        {"tmux under TERM=screen, by $TMUX", {false, "screen", "/tmp/tmux-1000/default,1,0"}, true},
        {"tmux by its answer", {false, "screen", nullptr, nullptr, 'T', 3030}, true},
        {"GNU screen 4.9 by its answer, whatever the description says",
         {true, "xterm", nullptr, nullptr, 'S', 40900},
         false},
        {"GNU screen 5.0", {false, "screen", nullptr, "1234.pts-0", 'S', 50000}, false},
        {"GNU screen 5.0 with Ms", {true, "screen", nullptr, "1234.pts-0", 'S', 50000}, true},
        {"a GNU screen session that did not answer", {true, "xterm", nullptr, "1234.pts-0"}, false},
        {"tmux inside GNU screen", {true, "tmux-256color", "/tmp/t,1,0", "1234.pts-0"}, true},
        {"no TERM", {false, nullptr}, false},
    };
    // An answer of 'S' with 40900 refuses even with Ms, while 50000 follows Ms; $TMUX outweighs a
    // screen session.
    for (const auto& c : cases) EXPECT_EQ(clipboard_accepted(c.kind), c.accepted) << c.name;
}

TEST(Clipboard, TheLogOptionTakesAFile) {
    const char* args[] = {"quorlix", "--log", "lab.txt"};
    EXPECT_EQ(parse_options(3, args, nullptr).log, "lab.txt");
    const char* joined[] = {"quorlix", "--log=lab 2.txt"};
    EXPECT_EQ(parse_options(2, joined, nullptr).log, "lab 2.txt");
    const char* missing[] = {"quorlix", "--log"};
    // The count of 2 ends the list right after the option.
    const program_options o = parse_options(2, missing, nullptr);
    EXPECT_FALSE(o.run);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("option '--log' requires an argument"), std::string::npos) << o.err;
    const char* help[] = {"quorlix", "--help"};
    const std::string text = parse_options(2, help, nullptr).out;
    EXPECT_NE(text.find("--log FILE"), std::string::npos);
    EXPECT_NE(text.find("F3"), std::string::npos);
}
