// The terminal backend's own output: the bytes it writes for the program's screens reach a
// terminal whole through a pseudo-terminal that takes a few bytes at a time (and interrupts the
// writer with signals), and a terminal model shows what the console holds, cell for cell.
#include "bench/vt.hpp"
#include "harness.hpp"
#include "headless/headless.hpp"
#include "screen/cp437.hpp"
#include "terminal/output.hpp"
#include "terminal/terminal.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/time.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The terminal colour of a PC colour.
constexpr int terminal_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Whether the model shows what a console cell stands for on a terminal of 16 colours: its glyph
// (a plot's own one in UTF-8), and its colours, of a blank only the background.
bool shows(const vt_cell& shown, const console_cell& cell) {
    vt_cell want;
    want.ch =
        cell.wide ? cell.wide : (cell.ch == 0 || cell.ch == 255 ? U' ' : cp437_glyph(cell.ch));
    want.fg = static_cast<short>(terminal_colour[cell.attr & 7] + (cell.attr & 8));
    want.bg = static_cast<short>(terminal_colour[(cell.attr >> 4) & 7]);
    want.flags = (cell.attr & 128) ? vt_blink : 0;
    return vt_same_look(shown, want);
}

int differing_cells(const vt_screen& vt, const console_state& state) {
    int n = 0;
    for (int r = 0; r < console_rows; ++r)
        for (int c = 0; c < console_cols; ++c) n += !shows(vt.cells[r][c], state.cells[r][c]);
    return n;
}

// The output path for the terminal TERM names (terminal_setup done), of that size, opened.
std::unique_ptr<terminal_output> opened_output(int height, int width) {
    auto output = std::make_unique<terminal_output>();
    output_setup(*output, true, true);
    output_size(*output, height, width);
    output_open(*output);
    return output;
}

// The cells whose glyph differs, for a terminal without colours.
int differing_glyphs(const vt_screen& vt, const console_state& state) {
    int n = 0;
    for (int r = 0; r < console_rows; ++r)
        for (int c = 0; c < console_cols; ++c) {
            const console_cell& cell = state.cells[r][c];
            const char32_t glyph =
                cell.wide ? cell.wide
                          : (cell.ch == 0 || cell.ch == 255 ? U' ' : cp437_glyph(cell.ch));
            n += vt.cells[r][c].ch != glyph;
        }
    return n;
}

void on_alarm(int) {}

// A pseudo-terminal whose far side reads `chunk` bytes at a time, starting only after `delay`,
// so that the program's side fills up and takes part of a write, then nothing for a while.
struct slow_terminal {
    int master = -1, slave = -1;
    std::string received;
    std::atomic<bool> writing{true};
    std::thread reader;

    slow_terminal(size_t chunk, std::chrono::milliseconds delay) {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return;
        // Bytes as they are written, and a side that says when it is full instead of waiting.
        termios modes{};
        tcgetattr(slave, &modes);
        cfmakeraw(&modes);
        tcsetattr(slave, TCSANOW, &modes);
        fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
        reader = std::thread([this, chunk, delay] {
            std::this_thread::sleep_for(delay);
            char bytes[64];
            for (;;) {
                pollfd ready{master, POLLIN, 0};
                if (poll(&ready, 1, writing ? 200 : 50) <= 0) {
                    if (!writing) return;
                    continue;
                }
                const ssize_t n = read(master, bytes, chunk);
                if (n <= 0) return;
                received.append(bytes, static_cast<size_t>(n));
            }
        });
    }
    ~slow_terminal() {
        writing = false;
        if (reader.joinable()) reader.join();
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }
    const std::string& all() {
        writing = false;
        if (reader.joinable()) reader.join();
        return received;
    }
};

} // namespace

TEST(TerminalOutput, FramesThroughATerminalThatTakesAFewBytesAtATimeArriveWhole) {
    // Screens with most of what the page holds: boxes, a highlight, blinking text, a field, a
    // result, help over it, a plot's own glyphs.
    const std::vector<std::vector<int>> scripts = {
        keys(),
        keys(down, down),
        keys(enter, up, up, right, enter, down, enter, "9.8", enter, "686", enter),
        keys(enter, up, up, right, enter, down, enter, "9.8", enter, "686", enter, f1),
        keys(down, down, down, down, enter, down, down, enter, "1", enter, "-3", enter, "2", enter,
             std::vector<int>{0, key_f2}),
        keys(down, down, down, down, down, enter),
    };
    std::vector<console_state> screens;
    for (const auto& script : scripts) screens.push_back(run_program(script).screen);

    const scoped_env term("TERM", "xterm-256color");
    ASSERT_TRUE(terminal_setup());
    auto output = std::make_unique<terminal_output>();
    output_setup(*output, true, true);
    output_size(*output, 25, 80);
    ASSERT_EQ(output->colours, colour_mode::sixteen);

    slow_terminal terminal(3, std::chrono::milliseconds(30));
    ASSERT_GE(terminal.slave, 0);
    // A signal every millisecond while the frames are written: writes and waits are interrupted.
    struct sigaction alarm_action {
    }, old_action{};
    alarm_action.sa_handler = on_alarm;
    sigemptyset(&alarm_action.sa_mask);
    sigaction(SIGALRM, &alarm_action, &old_action);
    const itimerval every_ms{{0, 1000}, {0, 1000}}, off{};
    setitimer(ITIMER_REAL, &every_ms, nullptr);

    std::string sent;
    output_open(*output);
    // Each screen drawn whole, three times, then each drawn over the one before: far more than
    // the pseudo-terminal holds, so writes are cut short and wait while it is full.
    for (int pass = 0; pass < 4; ++pass)
        for (const console_state& screen : screens) {
            if (pass < 3) output->shown_valid = false;
            output_frame(*output, screen);
            EXPECT_TRUE(output_write(terminal.slave, output->out, nullptr));
            sent += output->out;
            output->out.clear();
        }
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &old_action, nullptr);

    EXPECT_GT(sent.size(), 40000u) << "too little to fill the pseudo-terminal";
    const std::string& received = terminal.all();
    ASSERT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent) << "the bytes arrived out of order or changed";
    auto vt = std::make_unique<vt_screen>();
    vt_feed(*vt, received);
    EXPECT_EQ(differing_cells(*vt, screens.back()), 0) << dump(screens.back());
}

TEST(TerminalOutput, EachChangeOfScreenDrawsTheNewScreenAndAScreenThatStaysCostsNothing) {
    // Every screen after every other, drawn over it: the model then shows the new one, with the
    // cursor where the console has it when it shows; the same screen again sends nothing.
    const std::vector<std::vector<int>> scripts = {
        keys(),
        keys(down),
        keys(enter),
        keys(enter, up, up, right, enter, down, enter, "9.8"),
        keys(enter, up, up, right, enter, down, enter, "9.8", backspace),
        keys(enter, up, up, right, enter, down, enter, "9.8", enter, "686", enter, f1),
        keys(down, down, down, down, enter, down, down, enter, "1", enter, "-3", enter, "2", enter,
             std::vector<int>{0, key_f2}),
    };
    std::vector<console_state> screens;
    for (const auto& script : scripts) screens.push_back(run_program(script).screen);
    // Under vt100 (no colours, no erase of a number of cells, no bce, no hidden cursor) the
    // glyphs alone.
    for (const char* name : {"xterm-256color", "vt100"}) {
        const scoped_env term("TERM", name);
        const bool colours = std::string(name) != "vt100";
        ASSERT_TRUE(terminal_setup());
        for (size_t from = 0; from < screens.size(); ++from)
            for (size_t to = 0; to < screens.size(); ++to) {
                SCOPED_TRACE(std::string(name) + ": screen " + std::to_string(from) + " then " +
                             std::to_string(to));
                auto output = opened_output(25, 80);
                output_frame(*output, screens[from]);
                auto vt = std::make_unique<vt_screen>();
                vt->tmux_margin = true;
                vt->bce = colours;
                vt_feed(*vt, output->out);
                output->out.clear();
                output_frame(*output, screens[to]);
                vt_feed(*vt, output->out);
                EXPECT_EQ(colours ? differing_cells(*vt, screens[to])
                                  : differing_glyphs(*vt, screens[to]),
                          0)
                    << dump(screens[to]);
                // vt100 cannot hide its cursor.
                if (colours) {
                    EXPECT_EQ(vt->cursor_visible, screens[to].cursor_visible);
                }
                if (screens[to].cursor_visible) {
                    EXPECT_EQ(vt->row, screens[to].row);
                    EXPECT_EQ(vt->col, screens[to].col);
                }
                output->out.clear();
                output_frame(*output, screens[to]);
                EXPECT_EQ(output->out, "");
            }
    }
}

TEST(TerminalOutput, ATabNeverCrossesOnlyBlanks) {
    // rxvt-unicode keeps a tab that crosses only blanks as a tab character in those cells (to
    // copy and paste it), one wide character to the terminal; a box line written later into part
    // of it pads the rest with blanks in the box glyph's font, which it draws as missing glyphs.
    // So a tab may skip text, never a run of blanks alone, under any description (rxvt-unicode is
    // often run under xterm's): from every screen, at its first frame and drawn over every other.
    const std::vector<std::vector<int>> scripts = {
        keys(),
        keys(down, down, down, down),
        keys(down, down, down, down, enter),
        keys(down, down, down, down, enter, down, down, enter, "1", enter, "0", enter, "-4", enter),
        keys(down, down, down, down, enter, down, down, enter, "1", enter, "0", enter, "-4", enter,
             std::vector<int>{0, key_f2}),
        keys(enter, up, up, right, enter, down, enter, "9.8", enter, "686", enter, f1),
    };
    std::vector<console_state> screens;
    for (const auto& script : scripts) screens.push_back(run_program(script).screen);
    for (const char* term : {"xterm-256color", "tmux-256color"}) {
        const scoped_env env("TERM", term);
        ASSERT_TRUE(terminal_setup());
        for (size_t from = 0; from < screens.size(); ++from)
            for (size_t to = 0; to < screens.size(); ++to) {
                SCOPED_TRACE(std::string(term) + ": screen " + std::to_string(from) + " then " +
                             std::to_string(to));
                auto output = opened_output(25, 80);
                output_frame(*output, screens[from]);
                std::string sent = output->out;
                output->out.clear();
                output_frame(*output, screens[to]);
                sent += output->out;
                auto vt = std::make_unique<vt_screen>();
                size_t done = 0;
                for (size_t tab = sent.find('\t'); tab != std::string::npos;
                     tab = sent.find('\t', tab + 1)) {
                    vt_feed(*vt, std::string_view(sent).substr(done, tab - done));
                    done = tab;
                    const int stop = std::min((vt->col / 8 + 1) * 8, vt_cols - 1);
                    bool text = false;
                    for (int c = vt->col; c < stop; ++c) text |= vt->cells[vt->row][c].ch != U' ';
                    EXPECT_TRUE(text) << "a tab across blanks at row " << vt->row << " column "
                                      << vt->col << ": " << vt_row_text(*vt, vt->row);
                }
                vt_feed(*vt, std::string_view(sent).substr(done));
                EXPECT_EQ(differing_cells(*vt, screens[to]), 0) << dump(screens[to]);
            }
    }
}

namespace {

// The offsets of the blanks `bytes` writes while the line-drawing set is in use (selected into G0
// by ESC ( 0, or shifted in by SO after ESC ) 0), control sequences aside.
std::vector<size_t> blanks_in_line_drawing(const std::string& bytes) {
    std::vector<size_t> found;
    bool g0_drawing = false, g1_drawing = false, shifted = false;
    for (size_t k = 0; k < bytes.size(); ++k) {
        const char b = bytes[k];
        if (b == '\033' && k + 2 < bytes.size() && (bytes[k + 1] == '(' || bytes[k + 1] == ')')) {
            (bytes[k + 1] == '(' ? g0_drawing : g1_drawing) = bytes[k + 2] == '0';
            k += 2;
        } else if (b == '\033' && k + 1 < bytes.size() && bytes[k + 1] == '[') {
            for (k += 2; k < bytes.size() && !(bytes[k] >= 0x40 && bytes[k] <= 0x7E); ++k) {
            }
        } else if (b == '\033') {
            ++k;
        } else if (b == '\016' || b == '\017') {
            shifted = b == '\016';
        } else if (b == ' ' && (shifted ? g1_drawing : g0_drawing)) {
            found.push_back(k);
        }
    }
    return found;
}

} // namespace

TEST(TerminalOutput, BlanksAreWrittenOutsideTheLineDrawingSet) {
    // mlterm draws a space of the line-drawing set as a missing glyph: under an ASCII locale,
    // where boxes come from that set, every blank is written in the normal one, on a terminal
    // that selects the set by ESC ( 0 (xterm) and on one that shifts it in (vt100).
    const std::vector<std::vector<int>> scripts = {
        keys(),
        keys(enter),
        keys(down, down, down, down, enter, down, down, enter, "1", enter, "0", enter, "-4", enter),
        keys(down, down, down, down, enter, down, down, enter, "1", enter, "0", enter, "-4", enter,
             std::vector<int>{0, key_f2}),
        keys(down, down, down, down, down, enter, up, enter),
    };
    std::vector<console_state> screens;
    for (const auto& script : scripts) screens.push_back(run_program(script).screen);
    for (const char* term : {"xterm", "vt100"}) {
        const scoped_env env("TERM", term);
        ASSERT_TRUE(terminal_setup());
        for (size_t from = 0; from < screens.size(); ++from)
            for (size_t to = 0; to < screens.size(); ++to) {
                SCOPED_TRACE(std::string(term) + ": screen " + std::to_string(from) + " then " +
                             std::to_string(to));
                auto output = std::make_unique<terminal_output>();
                output_setup(*output, false, true);
                output_size(*output, 25, 80);
                output_open(*output);
                output_frame(*output, screens[from]);
                output_frame(*output, screens[to]);
                const std::vector<size_t> found = blanks_in_line_drawing(output->out);
                EXPECT_TRUE(found.empty())
                    << found.size() << " blanks, the first in: "
                    << output->out.substr(
                           found.empty() ? 0 : found[0] - std::min<size_t>(found[0], 20), 40);
            }
    }
}

TEST(TerminalOutput, LeavingClearsThePageWhereTheAlternateScreenIsIgnored) {
    // GNU screen as it comes (altscreen off) takes smcup and rmcup from its description and
    // ignores them: what the program leaves on the screen is what the shell goes on over. Here
    // the terminal model is sent everything but those two.
    const console_state page =
        run_program(keys(enter, up, up, right, enter, down, enter, "9.8", enter, "686", enter))
            .screen;
    const scoped_env term("TERM", "screen");
    ASSERT_TRUE(terminal_setup());
    auto output = std::make_unique<terminal_output>();
    output_setup(*output, true, true);
    output_size(*output, 25, 80);
    ASSERT_FALSE(output->enter_screen.empty()) << "screen's description names an alternate screen";
    output_open(*output);
    output_frame(*output, page);
    output_close(*output);
    std::string sent = output->out;
    for (const std::string& ignored : {output->enter_screen, output->leave_screen})
        for (size_t at; (at = sent.find(ignored)) != std::string::npos;)
            sent.erase(at, ignored.size());
    auto vt = std::make_unique<vt_screen>();
    vt_feed(*vt, sent);
    int left = 0;
    for (int r = 0; r < vt_rows; ++r)
        for (int c = 0; c < vt_cols; ++c) left += !(vt->cells[r][c] == vt_cell{});
    EXPECT_EQ(left, 0) << "cells of the page left for the shell";
    EXPECT_EQ(vt->row, 24) << "the shell goes on at the bottom, as after any output";
    EXPECT_EQ(vt->col, 0);
    EXPECT_TRUE(vt->cursor_visible);
}

TEST(TerminalOutput, NoTabsReachRxvtUnicode) {
    // rxvt-unicode keeps a tab over blank cells as a tab in its line, and shows what is left of
    // it as missing glyphs once part is written over: leaving the Math Functions menu for the
    // quadratic solver and its plot left three boxes beside the curve. Every screen there is
    // drawn without one, and still shows what the console holds.
    const std::vector<std::vector<int>> scripts = {
        keys(),
        keys(down, down, down, down, enter),
        keys(down, down, down, down, enter, down, down, enter, "1", enter, "-3", enter, "2", enter),
        keys(down, down, down, down, enter, down, down, enter, "1", enter, "-3", enter, "2", enter,
             std::vector<int>{0, key_f2}),
    };
    const scoped_env term("TERM", "rxvt-unicode-256color");
    ASSERT_TRUE(terminal_setup());
    auto output = std::make_unique<terminal_output>();
    output_setup(*output, true, true);
    output_size(*output, 25, 80);
    output_open(*output);
    auto vt = std::make_unique<vt_screen>();
    for (const auto& script : scripts) {
        const console_state screen = run_program(script).screen;
        output_frame(*output, screen);
        EXPECT_EQ(output->out.find('\t'), std::string::npos) << dump(screen);
        vt_feed(*vt, output->out);
        output->out.clear();
        EXPECT_EQ(differing_cells(*vt, screen), 0) << dump(screen);
    }
}

TEST(TerminalOutput, RxvtUnicodeUnderXtermsDescriptionIsDrawnWithoutRepeats) {
    // rxvt-unicode ignores REP (ESC [ n b), which xterm's description has: run as xterm-256color,
    // as it often is, the rest of a row stood out of place. Once it names itself ('U', in its
    // answer to ESC [ > c) the page is drawn whole again, without a repeat, and stays so; another
    // terminal's answer changes nothing. Under an ASCII locale, where box lines are repeated.
    const console_state menu = run_program(keys()).screen;
    const console_state plot =
        run_program(keys(down, down, down, down, enter, down, down, enter, "1", enter, "0", enter,
                         "-4", enter, std::vector<int>{0, key_f2}))
            .screen;
    const scoped_env term("TERM", "xterm-256color");
    ASSERT_TRUE(terminal_setup());
    const auto repeats = [](const std::string& bytes) {
        int n = 0;
        for (size_t k = bytes.find("\033["); k != std::string::npos;
             k = bytes.find("\033[", k + 2)) {
            const size_t end = bytes.find_first_not_of("0123456789", k + 2);
            n += end != std::string::npos && end > k + 2 && bytes[end] == 'b';
        }
        return n;
    };
    // The plot as a terminal shows it drawn on its own.
    auto alone = std::make_unique<terminal_output>();
    output_setup(*alone, false, true);
    output_size(*alone, 25, 80);
    output_open(*alone);
    output_frame(*alone, plot);
    auto want = std::make_unique<vt_screen>();
    vt_feed(*want, alone->out);
    for (const int type : {int{'U'}, int{'S'}, 41}) {
        SCOPED_TRACE("terminal type " + std::to_string(type));
        auto output = std::make_unique<terminal_output>();
        output_setup(*output, false, true);
        output_size(*output, 25, 80);
        output_open(*output);
        output_frame(*output, menu);
        EXPECT_GT(repeats(output->out), 0) << "the first frame repeats box lines";
        auto vt = std::make_unique<vt_screen>();
        vt_feed(*vt, output->out);
        output->out.clear();
        output_terminal_type(*output, type);
        output_frame(*output, menu);
        if (type == 'U') {
            EXPECT_EQ(repeats(output->out), 0);
            EXPECT_GT(output->out.size(), 1000u) << "the page is drawn whole again";
        } else {
            EXPECT_EQ(output->out, "");
        }
        vt_feed(*vt, output->out);
        output->out.clear();
        output_frame(*output, plot);
        EXPECT_EQ(repeats(output->out) == 0, type == 'U');
        vt_feed(*vt, output->out);
        EXPECT_EQ(vt_differences(*vt, *want), 0) << dump(plot);
    }
}

// On a terminal shorter than the page, each frame draws the part of the page around the work
// and the status line under it, as the view composes them, from whatever the terminal showed
// before; the cursor stands on the screen's cell of the page's cursor, and a click on a screen
// cell is one on the page cell it shows.
TEST(TerminalOutput, ATerminalSmallerThanThePageShowsTheViewOfIt) {
    const std::vector<std::vector<int>> scripts = {
        keys(enter),
        keys(enter, up, up, right),
        keys(enter, up, up, right, enter, down, enter, "9.8"),
        keys(enter, up, up, right, enter, down, enter, "9.8", enter, "686", enter),
        keys(enter, up, up, right, enter, down, enter, "9.8", enter, "686", enter, f1),
        keys(enter, up, up, right, enter, down, enter, "9.8", enter, "686", enter, f1, page_down,
             page_down, page_down),
    };
    std::vector<console_state> screens;
    std::vector<screen_description> described;
    headless_set_describing(true);
    for (const auto& script : scripts) {
        screens.push_back(run_program(script).screen);
        described.push_back(headless_descriptions().back());
    }
    headless_set_describing(false);
    const struct {
        const char* term;
        int height, width;
    } cases[] = {
        {"xterm-256color", 23, 80}, {"xterm-256color", 16, 80}, {"xterm-256color", 12, 40},
        {"xterm-256color", 20, 60}, {"vt100", 12, 40},          {"vt100", 23, 80},
        {"linux", 20, 71},
    };
    for (const auto& size : cases) {
        const int height = size.height, width = size.width;
        const scoped_env term("TERM", size.term);
        ASSERT_TRUE(terminal_setup());
        auto output = opened_output(height, width);
        auto vt = std::make_unique<vt_screen>();
        vt->rows = height;
        vt->cols = width;
        vt->bottom = height - 1;
        vt->tmux_margin = true;
        const bool colours = output->colours == colour_mode::sixteen;
        for (size_t i = 0; i < screens.size(); ++i) {
            SCOPED_TRACE(std::string(size.term) + " " + std::to_string(width) + "x" +
                         std::to_string(height) + ", screen " + std::to_string(i));
            output->described = described[i];
            output_frame(*output, screens[i]);
            vt_feed(*vt, output->out);
            output->out.clear();
            ASSERT_TRUE(output->windowed);
            const page_view& view = output->view;
            EXPECT_EQ(view.rows + view.status_lines, height);
            EXPECT_EQ(view.cols, width);
            console_cell want[console_rows][console_cols];
            int row = 0, col = 0;
            compose_view(view, screens[i], want, row, col);
            int differing = 0;
            std::string shown_text;
            for (int r = 0; r < height; ++r) {
                for (int c = 0; c < width; ++c) {
                    const console_cell& cell = want[r][c];
                    const char32_t glyph =
                        cell.wide ? cell.wide
                                  : (cell.ch == 0 || cell.ch == 255 ? U' ' : cp437_glyph(cell.ch));
                    differing +=
                        colours ? !shows(vt->cells[r][c], cell) : vt->cells[r][c].ch != glyph;
                }
                shown_text += vt_row_text(*vt, r) + "\n";
            }
            EXPECT_EQ(differing, 0) << shown_text << dump(screens[i]);
            if (screens[i].cursor_visible) {
                EXPECT_EQ(vt->row, row);
                EXPECT_EQ(vt->col, col);
            }
            // A click on a cell of the window is one on the page's cell there; one on the status
            // line, on the status line's.
            int r = 1, c = 5;
            ASSERT_TRUE(output_page_cell(*output, r, c));
            EXPECT_EQ(r, view.top + 1);
            EXPECT_EQ(c, view.left + 5);
            r = height - 1;
            c = 20;
            ASSERT_TRUE(output_page_cell(*output, r, c));
            EXPECT_EQ(r, 23);
            EXPECT_EQ(c, view.status[view.status_lines - 1].from + 20);
            r = height;
            EXPECT_FALSE(output_page_cell(*output, r, c));
            output_frame(*output, screens[i]);
            EXPECT_EQ(output->out, "") << "the same screen again sends nothing";
        }
    }
}
