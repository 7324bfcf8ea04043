// A console that shows ASCII alone (LANG=C): every glyph spelled from the one table so that a
// formula still says what it says, laid out without running onto a frame, a box or other text.
#include "harness.hpp"
#include "headless/headless.hpp"
#include "screen/ascii.hpp"
#include "screen/console.hpp"
#include "screen/cp437.hpp"
#include "screen/internal.hpp"
#include "screen/plot.hpp"
#include "screen/screen.hpp"
#include "shell/shell.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string spell(std::string_view utf8) {
    return cp437_to_utf8(ascii_spelled(cp437_from_utf8(utf8)));
}

// The cells from (row, col) on, as many as `expected` has, as UTF-8.
std::string text_for(const console_state& s, int row, int col, std::string_view expected) {
    return text_at(s, row, col, cp437_length(expected));
}

bool is_box(unsigned char ch) { return ch >= 179 && ch <= 218; }

} // namespace

TEST(AsciiTable, EveryGlyphIsSpelledInPrintableAsciiOrKeepsItsCell) {
    for (int b = 0; b < 256; ++b) {
        const unsigned char ch = static_cast<unsigned char>(b);
        const std::string cells(1, static_cast<char>(ch));
        const std::string s = ascii_spelled(cells);
        SCOPED_TRACE(b);
        if (ascii_keeps(ch)) {
            EXPECT_EQ(s, ch == 0 || ch == 255 ? " " : cells);
            continue;
        }
        ASSERT_FALSE(s.empty());
        for (unsigned char c : s) EXPECT_TRUE(c >= 32 && c < 127) << s;
    }
    // The kept ones: ASCII, box lines and blocks, the pointers and marks; never a letter-like
    // glyph whose one-cell stand-in would change a text.
    for (unsigned char ch : {179, 186, 201, 205, 16, 17, 30, 31, 4, 219, 223})
        EXPECT_TRUE(ascii_keeps(ch)) << int(ch);
    for (unsigned char ch : {224, 227, 228, 230, 233, 241, 243, 248, 249, 251, 253, 171, 24, 27})
        EXPECT_FALSE(ascii_keeps(ch)) << int(ch);
    for (const ascii_spelling& row : ascii_spellings()) {
        SCOPED_TRACE(std::string(row.glyphs));
        bool ok = true;
        EXPECT_EQ(cp437_from_utf8(row.glyphs, &ok).size(), cp437_length(row.glyphs));
        EXPECT_TRUE(ok);
        EXPECT_FALSE(row.full.empty());
        EXPECT_LE(row.brief.size(), row.full.size());
    }
}

TEST(AsciiTable, FormulasReadAsTheySay) {
    const struct {
        const char* glyphs;
        const char* ascii;
    } cases[] = {
        // The constant acceleration sheet, whose stand-ins read as other formulas.
        {"X-Xo = Vot + ½at²", "X-Xo = Vot + 1/2at^2"},
        {"X-Xo = ½(Vo+V)t", "X-Xo = 1/2(Vo+V)t"},
        {"w = wo + αt", "w = wo + alpha*t"},
        {"a(tang) = αr", "a(tang) = alpha*r"},
        {"w² = wo² + 2αΘ", "w^2 = wo^2 + 2alpha*theta"},
        {"Traj   y = (X*tan Θ)", "Traj   y = (X*tan theta)"},
        // Subscripts of an angle; names after a letter stand apart from it.
        {"sin Θmax = lamda / d", "sin theta_max = lamda / d"},
        {"ΘB = atan(n2 / n1)", "theta_B = atan(n2 / n1)"},
        {"Θ1 = 30.0 degrees", "theta1 = 30.0 degrees"},
        {"t = rFsinφ", "t = rFsin phi"},
        {"L = NΦ/i", "L = N Phi/i"},
        // Constants and units.
        {"E = q/4πεor²", "E = q/4pi*eps0*r^2"},
        {"k = 1/4πεo N∙m²/C²", "k = 1/4pi*eps0 N*m^2/C^2"},
        {"L/l = µon²A", "L/l = u0*n^2A"},
        {"Ceq  µF (microfarads)", "Ceq  uF (microfarads)"},
        {"{0} Ω + {1} Ω", "{0} ohm + {1} ohm"},
        {"f ≤ µsN", "f <= usN"},
        {"0 < C ≤ 1", "0 < C <= 1"},
        {"A = πr²            C = 2πr", "A = pi*r^2         C = 2pi*r"},
        {"1/Ceq = Σ1/Cn", "1/Ceq = sum 1/Cn"},
        {"X = Σ m∙x / Σ m", "X = sum m*x / sum m"},
        {"X = (-B ± √(B² - 4∙A∙C))", "X = (-B +/- sqrt(B^2 - 4*A*C))"},
        {"± √12.00", "+/- sqrt 12.00"},
        {"J   = Fbar * δt", "J   = Fbar * delta t"},
        {"C = 4πεoR [b->∞]", "C = 4pi*eps0*R [b->inf]"},
        {"at 30.0°", "at 30.0 deg"},
        {"Water 20°C", "Water 20 deg C"},
        {"Exit from ≡ QUORLIX ≡", "Exit from = QUORLIX ="},
        // Keys named in help: the longer names take the blanks after them.
        {"↑ ↓        move the highlight", "Up Down    move the highlight"},
        {"or ←       still counts", "or Left    still counts"},
        // The help window's bottom line, centred: its blanks stay.
        {"↑ ↓ PgUp PgDn: more   F1, ? or Esc: close",
         "Up Down PgUp PgDn: more   F1, ? or Esc: close"},
        // A column line keeps its place; what the text grew by is taken from the blanks before.
        {"Θ    │  w = wo + αt", "theta│  w = wo + alpha*t"},
    };
    for (const auto& c : cases) {
        const std::string cells = cp437_from_utf8(c.glyphs);
        const std::string centred = cp437_to_utf8(ascii_spelled_centred(cells));
        EXPECT_TRUE(spell(c.glyphs) == c.ascii || centred == c.ascii) << c.glyphs << "\n"
                                                                      << spell(c.glyphs) << "\n"
                                                                      << centred;
    }
}

TEST(AsciiTable, WithoutRoomALineGivesUpBlanksThenTakesBriefForms) {
    const std::string row10 = cp437_from_utf8("t   │    V² = Vo² + 2a(X-Xo)");
    // Two cells more than the source; with one cell less room the run after the column line
    // gives one blank, so the equals sign stays under the others'.
    EXPECT_EQ(cp437_to_utf8(ascii_spelled(row10, 30)), "t   │    V^2 = Vo^2 + 2a(X-Xo)");
    EXPECT_EQ(cp437_to_utf8(ascii_spelled(row10, 29)), "t   │   V^2 = Vo^2 + 2a(X-Xo)");
    EXPECT_EQ(cp437_to_utf8(ascii_spelled(row10, 27)), "t   │ V^2 = Vo^2 + 2a(X-Xo)");
    EXPECT_EQ(cp437_to_utf8(ascii_spelled(row10, 25)), "t │ V^2 = Vo^2 + 2a(X-Xo)");
    // Only when no blank is left to give are brief forms taken; a prompt's colon comes last.
    EXPECT_EQ(ascii_spelled(cp437_from_utf8("a ± b"), 6), "a +- b");
    EXPECT_EQ(ascii_spelled(cp437_from_utf8("(20°C)"), 10), "(20 deg C)");
    EXPECT_EQ(ascii_spelled(cp437_from_utf8("(20°C)"), 8), "(20degC)");
    EXPECT_EQ(ascii_spelled(cp437_from_utf8("(ret=9.8 m/s²) :"), 16), "(ret=9.8 m/s^2):");
    // What fits nowhere is cut at the room, never longer.
    EXPECT_EQ(ascii_spelled(cp437_from_utf8("√x"), 3), "sqr");
}

TEST(AsciiLayout, PrintAtTakesFreeCellsButNeverAFrameOrTheNextText) {
    const ascii_console ascii;
    const run_result r = run_function([] {
        clear_screen();
        draw_box(0, 0, 7, 3, 32, 1, 0); // columns 0 to 33
        print_at(1, 1, 7, "½at²");
        print_at(2, 20, 7, "V = √(ab)");
        // Right up to the box's side: nothing fits, and the text is cut at the side, which
        // stays (no text of the program comes to this).
        print_at(3, 24, 7, "V = a ± b");
        // Another text already stands at column 45: one blank is left before it.
        print_at(1, 45, 7, "next");
        print_at(1, 36, 7, "±±±");
        // A prompt keeps to its own cells where a blank can go: a field may follow it.
        print_at(5, 10, 7, "Enter g (ret=9.8 m/s²) :");
        read_key();
    });
    EXPECT_EQ(text_at(r.screen, 1, 0, 12), "║1/2at^2    ");
    EXPECT_EQ(text_at(r.screen, 2, 20, 14), "V = sqrt(ab) ║") << dump(r.screen);
    EXPECT_EQ(text_at(r.screen, 3, 24, 10), "V = a +- ║") << dump(r.screen);
    EXPECT_EQ(text_at(r.screen, 1, 36, 13), "+-+-+-   next") << dump(r.screen);
    EXPECT_EQ(text_at(r.screen, 5, 10, 26), "Enter g (ret=9.8 m/s^2):  ");
    EXPECT_EQ(r.screen.col, 10 + 24 + 1);
}

TEST(AsciiLayout, ADifferentConsoleShowsTheGlyphsAsToday) {
    const ascii_console not_ascii(false);
    const run_result r = run_function([] {
        print_at(1, 1, 7, "½at² αt");
        label_box(5, 5, 7, 7, "Θ");
        read_key();
    });
    EXPECT_EQ(text_at(r.screen, 1, 1, 7), "½at² αt");
    EXPECT_EQ(text_at(r.screen, 6, 5, 6), "║ Θ  ║");
}

TEST(AsciiLayout, BoxesMenusAndCursorFollowTheSpelledLength) {
    const ascii_console ascii;
    const char* const items[] = {"w=√(k/m)", "Return"};
    const run_result r = run_function(
        [&] {
            label_box(12, 5, 7, 7, "SOLVE FOR Θ");
            print_at(15, 5, 7, "Angle :");
            cprintf("%.1lf°", 30.0);
            menu_select(4, 40, 7, 112, 15, 2, 1, items, 0, 1, "Pick", 0, 0);
        },
        keys());
    EXPECT_EQ(text_at(r.screen, 13, 5, 20), "║ SOLVE FOR theta  ║") << dump(r.screen);
    EXPECT_EQ(text_at(r.screen, 15, 5, 20), "Angle : 30.0 deg    ");
    EXPECT_EQ(text_at(r.screen, 4, 39, 16), "║ w=sqrt(k/m)  ║") << dump(r.screen);
}

// ---- Every screen of the program, in both modes ------------------------------------------------

namespace {

// The headless console, keeping the screen of every key read and what F2 would draw then.
struct recording_backend final : console_backend {
    std::vector<int> script;
    size_t next = 0;
    bool ascii = false;
    std::vector<console_state> screens;
    std::vector<std::optional<plot_picture>> pictures;

    int wait_key(const console_state& state, int codes[2]) override {
        screens.push_back(state);
        pictures.push_back(plot_current());
        if (next >= script.size()) throw keys_exhausted{};
        codes[0] = script[next++];
        return 1;
    }
    [[noreturn]] void end(const console_state& state, int status, bool) override {
        screens.push_back(state);
        pictures.push_back(std::nullopt);
        throw program_ended{status};
    }
    bool strict_text() const override { return true; }
    bool ascii_only() const override { return ascii; }
};

recording_backend record(const std::vector<int>& script, bool ascii) {
    recording_backend rec;
    rec.script = script;
    rec.ascii = ascii;
    const scratch_dir scratch;
    std::ofstream("quorlix.cfg") << preset_cfg;
    reset_program_state();
    console_reset();
    set_console_backend(&rec);
    try {
        quorlix_main();
    } catch (const keys_exhausted&) {
    } catch (const program_ended&) {
    }
    return rec;
}

// A row as what it says: runs of one box glyph (as one), and between them the text, its blanks
// run together and trimmed; `spelling` spells each text first.
std::vector<std::string> row_tokens(const std::string& cells, int spelling) {
    std::vector<std::string> tokens;
    std::string text;
    const auto flush = [&] {
        const std::string s = spelling == 0   ? text
                              : spelling == 1 ? ascii_spelled(text)
                                              : ascii_spelled_brief(text);
        std::string norm;
        for (char c : s) {
            // A blank before a prompt's colon may go where there is no room.
            if (c == ':' && !norm.empty() && norm.back() == ' ') norm.pop_back();
            if (c != ' ' || (!norm.empty() && norm.back() != ' ')) norm += c;
        }
        while (!norm.empty() && norm.back() == ' ') norm.pop_back();
        if (!norm.empty()) tokens.push_back(norm);
        text.clear();
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(cells[i]);
        if (!is_box(ch)) {
            text += static_cast<char>(ch == 0 || ch == 255 ? ' ' : ch);
            continue;
        }
        flush();
        if (tokens.empty() || tokens.back() != std::string(1, static_cast<char>(ch)))
            tokens.push_back(std::string(1, static_cast<char>(ch)));
    }
    flush();
    return tokens;
}

bool shows(const console_state& s, std::string_view cells) {
    for (int r = 0; r < console_rows; ++r)
        if (row_cells(s, r).find(cells) != std::string::npos) return true;
    return false;
}

// What differs between the screen with glyphs and the same screen on an ASCII console, as
// messages; empty when the ASCII one says the same.
std::vector<std::string> compare(const console_state& glyphs, const console_state& ascii,
                                 const std::optional<plot_picture>& picture) {
    std::vector<std::string> faults;
    for (int r = 0; r < console_rows; ++r)
        for (int c = 0; c < console_cols; ++c)
            if (!ascii_keeps(ascii.cells[r][c].ch))
                faults.push_back("a glyph left at row " + std::to_string(r) + " col " +
                                 std::to_string(c));
    const bool help = shows(glyphs, "\x10Help\x11") || shows(ascii, "\x10Help\x11");
    const bool plot = shows(ascii, "\x10"
                                   "F2 or Esc: close\x11");
    if (help) {
        // The window is as tall as its spelled text: its sides stand on every row of it.
        for (int r = 0; r < console_rows; ++r) {
            const std::string row = row_cells(ascii, r);
            if (row.find_first_of("\xba\xc9\xc8") == 8 &&
                !is_box(static_cast<unsigned char>(row[71])))
                faults.push_back("the help window's right side is gone on row " +
                                 std::to_string(r));
        }
        return faults;
    }
    if (plot) {
        if (!picture) return faults;
        std::vector<std::string> texts = {picture->title, picture->x_name, picture->y_name};
        for (const std::string& note : picture->notes) texts.push_back(note);
        for (const plot_mark& m : picture->marks) texts.push_back(m.label);
        for (const plot_arrow& a : picture->arrows) texts.push_back(a.label);
        for (const std::string& t : texts) {
            if (t.empty() || !shows(glyphs, cp437_from_utf8(t))) continue;
            const std::string cells = cp437_from_utf8(t);
            // The title stands centred on the border, its blanks as they are.
            if (!shows(ascii, ascii_spelled(cells)) && !shows(ascii, ascii_spelled_centred(cells)))
                faults.push_back("the plot does not show \"" + t + "\" spelled");
        }
        return faults;
    }
    // The frame never moves.
    for (int r = 0; r < console_rows; ++r)
        for (int c = 0; c < console_cols; ++c) {
            const bool frame = r == 0 || r == 2 || r == 22 || r == 24 || c == 0 || c == 79;
            const unsigned char g = glyphs.cells[r][c].ch;
            if (frame && is_box(g) && ascii.cells[r][c].ch != g)
                faults.push_back("the frame changed at row " + std::to_string(r) + " col " +
                                 std::to_string(c));
        }
    // Each row says the same, piece by piece between its lines.
    for (int r = 0; r < console_rows; ++r) {
        const std::vector<std::string> got = row_tokens(row_cells(ascii, r), 0);
        const std::vector<std::string> full = row_tokens(row_cells(glyphs, r), 1);
        const std::vector<std::string> brief = row_tokens(row_cells(glyphs, r), 2);
        bool same = got.size() == full.size() && got.size() == brief.size();
        for (size_t k = 0; same && k < got.size(); ++k)
            same = got[k] == full[k] || got[k] == brief[k];
        if (!same)
            faults.push_back("row " + std::to_string(r) + " reads\n  " +
                             cp437_to_utf8(row_cells(ascii, r)) + "\nfor\n  " +
                             cp437_to_utf8(row_cells(glyphs, r)));
    }
    return faults;
}

// The keys to the page of item `k` of a menu of `columns` columns (the highlight on item 1).

// Help opened and read to its end, then closed; F2 opened and closed.
void look_around(std::vector<int>& script) {
    script.insert(script.end(), {0, key_f1, 0, key_page_down, 0, key_page_down, 0, key_page_down,
                                 key_esc, 0, key_f2, 0, key_f2});
}

struct topic {
    const char* name;
    int main_item, items, columns;
};

constexpr topic topics[] = {
    {"Classical Physics", 1, 16, 2},
    {"Relativity", 2, 4, 1},
    {"Electrostatics", 3, 9, 1},
    {"Optics", 4, 4, 1},
    {"Math", 5, 10, 2},
    {"Conversion", 6, 17, 2},
    {"Display Info", 7, 8, 1},
    {"Colours", 8, 3, 1},
};

} // namespace

TEST(AsciiScreens, EveryPageSaysTheSameOnAnAsciiConsole) {
    int screens = 0;
    // Each page as it opens, and with Down once and three times first (a page's own menu then
    // picks another item: another unknown, another body, another material).
    for (const topic& t : topics)
        for (int k = 1; k <= t.items; ++k)
            for (const int downs : {0, 1, 3}) {
                SCOPED_TRACE(std::string(t.name) + " item " + std::to_string(k) + ", Down " +
                             std::to_string(downs) + " times first");
                std::vector<int> script = menu_item(t.main_item);
                look_around(script);
                script = script + menu_item(k, t.columns);
                look_around(script);
                for (int i = 0; i < downs; ++i) script.insert(script.end(), {0, key_down});
                // Numbers into whatever asks for them, with help and the plot after each.
                for (int step = 0; step < 9; ++step) {
                    script.insert(script.end(), {'3', 13});
                    look_around(script);
                }
                const recording_backend glyphs = record(script, false);
                const recording_backend ascii = record(script, true);
                ASSERT_EQ(glyphs.screens.size(), ascii.screens.size());
                for (size_t i = 0; i < glyphs.screens.size(); ++i) {
                    const std::vector<std::string> faults =
                        compare(glyphs.screens[i], ascii.screens[i], ascii.pictures[i]);
                    ++screens;
                    if (faults.empty()) continue;
                    std::string all;
                    for (const std::string& f : faults) all += f + "\n";
                    ADD_FAILURE() << "screen " << i << ":\n"
                                  << all << dump(ascii.screens[i]) << dump(glyphs.screens[i]);
                    break;
                }
            }
    // The walk reached many screens (a script that went astray would stop early).
    EXPECT_GT(screens, 20000);
}

TEST(AsciiScreens, TheFirstSheetReadsRight) {
    const ascii_console ascii;
    const run_result r = run_program(keys(up, up, up, enter, enter));
    const struct {
        int row, col;
        const char* text;
    } lines[] = {
        {9, 10, "V   │  X-Xo = Vot + 1/2at^2"},
        {8, 40, "theta│  w = wo + alpha*t"},
        {11, 10, "a   │  X-Xo = 1/2(Vo+V)t"},
        {15, 40, "a(tang) = alpha*r"},
        // The left column's longest line keeps a blank before the right one.
        {10, 10, "t   │   V^2 = Vo^2 + 2a(X-Xo) t"},
    };
    for (const auto& l : lines)
        EXPECT_EQ(text_for(r.screen, l.row, l.col, l.text), l.text) << dump(r.screen);
}
