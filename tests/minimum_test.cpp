// The benchmark's encoder of the fewest bytes for a change of screen: what it writes, drawn on the
// terminal model, must show the screen it was asked for, and in plain cases be as short as can be.
#include "bench/minimum.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace {

const vt_terminal xterm_256{"xterm-256color", 256, true, true};
const vt_terminal xterm_8{"xterm", 8, true, true};
// One whose description has REP (xterm's does).
const vt_terminal xterm_rep{"xterm-256color", 256, true, true, true};
// One whose erases leave the terminal's own background (tmux's: no bce).
const vt_terminal tmux_256{"tmux-256color", 256, true, true, false, false};
// One without ECH, CHA and VPA, nor bce.
const vt_terminal vt100{"vt100", 8, false, true, false, false, false};

// A screen as a terminal shows it after `bytes`, from a blank one; `bce`: erases take the
// current background.
std::unique_ptr<vt_screen> screen_after(const std::string& bytes, bool bce = true) {
    auto vt = std::make_unique<vt_screen>();
    vt->bce = bce;
    vt_feed(*vt, bytes);
    return vt;
}

std::string box_row(const std::string& left, const std::string& fill, const std::string& right,
                    int inside) {
    std::string row = left;
    for (int k = 0; k < inside; ++k) row += fill;
    return row + right;
}

// A page like the program's: a frame in bright yellow on black, a title in cyan, a highlighted
// menu item, the rest black blanks, the cursor hidden.
std::string page(int highlighted) {
    std::string out = "\033[?25l\033[93;40m\033[2J\033[H";
    out += box_row("╔", "═", "╗", 78);
    for (int r = 1; r < 24; ++r)
        out += "\033[" + std::to_string(r + 1) + ";1H║\033[" + std::to_string(r + 1) + ";80H║";
    out += "\033[25;1H" + box_row("╚", "═", "╝", 78);
    out += "\033[2;9H\033[36m≡ QUORLIX ≡  Version 3.1a";
    const char* items[] = {"Classical Physics", "Relativity Physics", "Optics"};
    for (int k = 0; k < 3; ++k)
        out += "\033[" + std::to_string(k + 6) + ";29H" +
               (k == highlighted ? "\033[30;46m" : "\033[93;40m") + items[k];
    return out;
}

TEST(minimum, draws_the_screen_asked_for) {
    const struct {
        const char* name;
        std::string from, to;
        const vt_terminal* term;
    } cases[] = {
        {"first page", "", page(0), &xterm_256},
        {"first page, 8 colours", "", "\033[1m" + page(0), &xterm_8},
        {"highlight down", page(0), page(1), &xterm_256},
        {"highlight round", page(2), page(0), &xterm_256},
        {"the page cleared to cyan", page(1), "\033[46m\033[2J", &xterm_256},
        {"visible cursor placed", page(0), page(0) + "\033[?25h\033[10;44H", &xterm_256},
        {"last cell of the screen", page(0), page(0) + "\033[25;80H\033[91mX", &xterm_256},
        {"row ends and wrap", "", "\033[1;79Hab\033[2;79Hcd\033[3;80He\033[4;1Hf\033[24;80Hg",
         &xterm_256},
        {"blanks in reverse video", "\033[7m\033[3;5H     ", "\033[3;5H\033[42m     ", &xterm_256},
        {"a row of text erased", page(0), page(0) + "\033[6;29H\033[40m\033[K", &xterm_256},
        {"first page with REP", "", page(0), &xterm_rep},
        {"highlight down with REP", page(0), page(1), &xterm_rep},
        {"a run repeated up to the row's end", "", "\033[3;1H" + std::string(80, '-'), &xterm_rep},
        {"a run repeated into the last cell", "", "\033[25;70H\033[44m" + std::string(11, 'x'),
         &xterm_rep},
        {"first page without bce", "", page(0), &tmux_256},
        {"highlight down without bce", page(0), page(1), &tmux_256},
        {"a row of black erased without bce", page(0), page(0) + "\033[6;29H\033[40m\033[K",
         &tmux_256},
        {"first page on vt100", "", page(0), &vt100},
        {"highlight down on vt100", page(0), page(1), &vt100},
        {"a framed row cleared on vt100", "\033[5;1H|" + std::string(78, 'x') + "|",
         "\033[5;1H|\033[5;80H|", &vt100},
        {"256 colours and renditions", "",
         "\033[38;5;200;48;5;17;1;4mwide\033[22;24;5m blink\033[m\033[12;40Hplain", &xterm_256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto from = screen_after(c.from, c.term->bce);
        // The screens asked for are drawn as on a terminal that erases in the background.
        const auto to = screen_after(c.to);
        const std::string bytes = minimum_update(*from, *to, *c.term);
        auto drawn = std::make_unique<vt_screen>(*from);
        vt_feed(*drawn, bytes);
        EXPECT_TRUE(vt_shows_same(*drawn, *to)) << vt_differences(*drawn, *to) << " cells differ";
    }
}

TEST(minimum, sends_the_least_in_plain_cases) {
    const struct {
        const char* name;
        std::string from, to, expected;
    } cases[] = {
        {"nothing changed", page(1), page(1), ""},
        {"a blank that only took another text colour", "\033[40m\033[5;5H ",
         "\033[40m\033[5;5H\033[33m ", ""},
        {"a character at the cursor", "\033[?25l", "\033[?25lx", "x"},
        {"a digit typed at a visible cursor", "\033[36m\033[5;10H12", "\033[36m\033[5;10H123", "3"},
        {"the cursor back one", "\033[5;10H12", "\033[5;10H12\b", "\b"},
        {"one merged colour change", "\033[?25l\033[5;5Hab",
         "\033[?25l\033[5;5Hab\033[5;5H\033[93;44mab", "\b\b\033[93;44mab"},
        {"the next row's start through the wrap", "\033[?25l\033[1;80Hx",
         "\033[?25l\033[1;80Hx\033[2;1Hy", "y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto from = screen_after(c.from);
        const auto to = screen_after(c.to);
        EXPECT_EQ(minimum_update(*from, *to, xterm_256), c.expected);
    }
}

// A highlight move costs the two item texts, a colour change and the motion to each item: no
// more than two cursor addresses and two colour changes over the texts.
TEST(minimum, a_highlight_move_costs_its_cells_and_little_more) {
    const auto from = screen_after(page(0));
    const auto to = screen_after(page(1));
    const std::string bytes = minimum_update(*from, *to, xterm_256);
    const size_t texts = std::string("Classical PhysicsRelativity Physics").size();
    EXPECT_GE(bytes.size(), texts + 8);
    EXPECT_LE(bytes.size(), texts + 2 * 7 + 2 * 8);
}

// Whether `bytes` hold a REP sequence: ESC [, digits, b.
bool has_repeat(const std::string& bytes) {
    for (size_t at = bytes.find("\033["); at != std::string::npos;
         at = bytes.find("\033[", at + 1)) {
        size_t k = at + 2;
        while (k < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[k]))) ++k;
        if (k < bytes.size() && bytes[k] == 'b') return true;
    }
    return false;
}

// Where the terminal repeats a character, a long run of one ASCII character costs a few bytes
// instead of one a cell; a run of a UTF-8 glyph (a box line) is written out, as not every
// terminal that has REP repeats one.
TEST(minimum, repeats_runs_of_ascii_where_the_terminal_can) {
    const auto from = screen_after("");
    const auto dashes = screen_after("\033[3;1H" + std::string(80, '-'));
    const std::string plain = minimum_update(*from, *dashes, xterm_256);
    const std::string repeated = minimum_update(*from, *dashes, xterm_rep);
    EXPECT_FALSE(has_repeat(plain));
    EXPECT_TRUE(has_repeat(repeated));
    EXPECT_LT(repeated.size() * 4, plain.size());
    const auto page_0 = screen_after(page(0));
    EXPECT_FALSE(has_repeat(minimum_update(*from, *page_0, xterm_rep)));
}

} // namespace

// Without bce an erase gives the terminal's own background: the page's black blanks are written,
// never erased, and blanks of the terminal's own background are still erased.
TEST(minimum, erases_only_what_the_terminal_erases_to) {
    const auto from = screen_after("");
    const auto black = screen_after("\033[40m\033[3;1H" + std::string(80, ' '));
    const std::string written = minimum_update(*from, *black, tmux_256);
    EXPECT_EQ(written.find("\033[K"), std::string::npos);
    EXPECT_EQ(written.find("\033[2J"), std::string::npos);
    EXPECT_GE(written.size(), 80u);
    EXPECT_LT(minimum_update(*from, *black, xterm_256).size(), 20u);
    const auto text = screen_after("\033[3;1H" + std::string(60, 'x'), false);
    const auto cleared = screen_after("", false);
    EXPECT_LT(minimum_update(*text, *cleared, tmux_256).size(), 12u);
}

// Without ECH, CHA or VPA (vt100) the minimum moves and erases as that terminal can: a framed row
// cleared is the row erased to its end and its border drawn again, not its blanks.
TEST(minimum, uses_only_what_vt100_has) {
    const std::string kept =
        "\033[1;1H" + std::string(80, '=') + "\033[9;1H" + std::string(80, '=');
    const auto from = screen_after(kept + "\033[5;1H|" + std::string(78, 'x') + "|", false);
    const auto to = screen_after(kept + "\033[5;1H|\033[5;80H|", false);
    const std::string bytes = minimum_update(*from, *to, vt100);
    for (const char* absent : {"X", "G", "d"}) {
        SCOPED_TRACE(absent);
        for (size_t at = bytes.find("\033["); at != std::string::npos;
             at = bytes.find("\033[", at + 1)) {
            size_t k = at + 2;
            while (k < bytes.size() &&
                   (std::isdigit(static_cast<unsigned char>(bytes[k])) || bytes[k] == ';'))
                ++k;
            EXPECT_NE(bytes.substr(k, 1), absent) << bytes;
        }
    }
    EXPECT_NE(bytes.find("\033[K"), std::string::npos) << bytes;
    EXPECT_LT(bytes.size(), 20u);
}
