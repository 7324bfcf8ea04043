// F2's plots: the dot canvas and the scaling under them, and the window each page draws of its
// last result, in braille (a console that shows wide glyphs) and in ASCII marks (LANG=C).
#include "classical/calculators.hpp"
#include "harness.hpp"
#include "headless/headless.hpp"
#include "mathfn/calculators.hpp"
#include "screen/cp437.hpp"
#include "screen/plot.hpp"
#include "screen/screen.hpp"
#include "shell/shell.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const key_item f2(std::vector<int>{0, key_f2});
constexpr unsigned char mark_glyph = 4, corner = 192, bottom_tick = 194, left_tick = 180;

// The headless console as a UTF-8 terminal (braille) or a LANG=C one, for one test.
struct wide_glyphs {
    explicit wide_glyphs(bool shown) { headless_set_wide_glyphs(shown); }
    ~wide_glyphs() { headless_set_wide_glyphs(false); }
};

struct cell_at {
    int row, col;
    bool operator==(const cell_at&) const = default;
};

std::vector<cell_at> cells_with(const console_state& s, unsigned char ch) {
    std::vector<cell_at> found;
    for (int r = 3; r <= 21; ++r)
        for (int c = 1; c <= 78; ++c)
            if (s.cells[r][c].ch == ch && !s.cells[r][c].wide) found.push_back({r, c});
    return found;
}

// Where `text` starts inside the window (below its title), searched row by row.
std::optional<cell_at> find_text(const console_state& s, const std::string& text) {
    const std::string cells = cp437_from_utf8(text);
    for (int r = 4; r <= 20; ++r) {
        const size_t at = row_cells(s, r).find(cells);
        if (at != std::string::npos) return cell_at{r, static_cast<int>(at)};
    }
    return std::nullopt;
}

// The plot's rulers: the corner where the left and bottom ones meet.
cell_at ruler_corner(const console_state& s) {
    const std::vector<cell_at> corners = cells_with(s, corner);
    for (const cell_at& c : corners)
        if (c.row > 4 && c.col > 2) return c;
    ADD_FAILURE() << "no ruler corner" << dump(s);
    return {0, 0};
}

// The column of the bottom ruler's tick under the value `label`, or -1.
int find_x_tick(const console_state& s, const std::string& label) {
    const cell_at corner_at = ruler_corner(s);
    const std::string row = row_cells(s, corner_at.row + 1);
    for (size_t at = row.find(label); at != std::string::npos; at = row.find(label, at + 1)) {
        const bool whole = (at == 0 || row[at - 1] == ' ') &&
                           (at + label.size() == row.size() || row[at + label.size()] == ' ');
        if (!whole) continue;
        for (int c = static_cast<int>(at); c < static_cast<int>(at + label.size()); ++c)
            if (s.cells[corner_at.row][c].ch == bottom_tick) return c;
    }
    return -1;
}

int x_tick(const console_state& s, const std::string& label) {
    const int col = find_x_tick(s, label);
    if (col < 0) ADD_FAILURE() << "no x tick " << label << dump(s);
    return col;
}

// The row of the left ruler's tick beside the value `label`.
int y_tick(const console_state& s, const std::string& label) {
    const cell_at corner_at = ruler_corner(s);
    const int n = static_cast<int>(label.size());
    for (int r = 4; r < corner_at.row; ++r)
        if (s.cells[r][corner_at.col].ch == left_tick &&
            text_at(s, r, corner_at.col - n, n) == label &&
            (s.cells[r][corner_at.col - n - 1].ch == ' ' ||
             s.cells[r][corner_at.col - n - 1].ch == 186))
            return r;
    ADD_FAILURE() << "no y tick " << label << dump(s);
    return -1;
}

// The cells of the plot drawn as a curve: braille patterns, or '*' (the main curve, in the text
// colour) and '.' (a line beside it, in the spare colour).
struct curve_cells {
    int braille = 0, marks = 0, other_wide = 0;
};
curve_cells curve_of(const console_state& s) {
    curve_cells n;
    for (int r = 4; r <= 20; ++r)
        for (int c = 2; c <= 77; ++c) {
            const console_cell& cell = s.cells[r][c];
            if (cell.wide >= 0x2801 && cell.wide <= 0x28FF)
                ++n.braille;
            else if (cell.wide)
                ++n.other_wide;
            else if ((cell.ch == '*' && cell.attr == text_attr) ||
                     (cell.ch == '.' && cell.attr == spare_attr))
                ++n.marks;
        }
    return n;
}

std::string dump_wide(const console_state& s) {
    std::string out;
    for (int r = 0; r < console_rows; ++r)
        for (int c = 0; c < console_cols; ++c)
            if (s.cells[r][c].wide)
                out += std::to_string(r) + "," + std::to_string(c) + ":" +
                       std::to_string(s.cells[r][c].wide) + " ";
    return out;
}

struct plot_run {
    run_result before, shown, after;
};

// A page run to its result (`to_result`), then once more with F2 (the plot shown), and once more
// with F2 and `close` (the page given back).
plot_run run_plot(const std::function<void()>& page, const std::vector<int>& to_result,
                  const std::vector<int>& close = {key_esc}) {
    plot_run out;
    out.before = run_function(page, to_result);
    std::vector<int> script = to_result;
    script.insert(script.end(), f2.codes.begin(), f2.codes.end());
    out.shown = run_function(page, script);
    script.insert(script.end(), close.begin(), close.end());
    out.after = run_function(page, script);
    return out;
}

void expect_restored(const plot_run& run) {
    EXPECT_TRUE(run.before.screen == run.after.screen)
        << "before:" << dump_attrs(run.before.screen) << "after:" << dump_attrs(run.after.screen);
}

// A label on the row of its mark, beside it, with a blank on each side: a dot of the curve, an
// axis or the mark itself against it would read as a sign ("-1.00", "⠢1.00").
void expect_label_by(const console_state& s, cell_at mark, const std::string& label) {
    const std::optional<cell_at> at = find_text(s, label);
    ASSERT_TRUE(at) << label << dump(s);
    EXPECT_LE(std::abs(at->row - mark.row), 2) << label << dump(s);
    const int end = at->col + cp437_length(label);
    EXPECT_TRUE(std::abs(at->col - mark.col) <= 2 || std::abs(end - mark.col) <= 2 ||
                (at->col <= mark.col && mark.col <= end))
        << label << " is not beside its mark at " << mark.row << "," << mark.col << dump(s);
    for (const int side : {at->col - 1, end}) {
        const console_cell& c = s.cells[at->row][side];
        EXPECT_TRUE(c.ch == ' ' && c.wide == 0)
            << label << " has " << int(c.ch) << " (wide " << int(c.wide) << ") beside it at column "
            << side << dump_wide(s);
    }
}

// ---- Cells with a wide glyph -------------------------------------------------------------------

TEST(PlotCells, AWideGlyphStaysUntilTheCellIsWrittenAgain) {
    headless_start({});
    const auto wide_at = [](int col) {
        console_move(2, col);
        console_write_wide(0x28FF, '*', 0x0E);
    };
    for (int col : {0, 1, 2, 3}) wide_at(col);
    EXPECT_EQ(console().cells[2][0], (console_cell{'*', 0x0E, 0x28FF}));
    EXPECT_EQ(console().row, 2);
    EXPECT_EQ(console().col, 3) << "the cursor stays";
    // Each way of writing a cell leaves the byte alone in it.
    console_move(2, 0);
    console_write('a', 7, 1);
    console_move(2, 1);
    console_write_text("b");
    console_clear(2, 2, 2, 2);
    EXPECT_EQ(console().cells[2][0], (console_cell{'a', 7}));
    EXPECT_EQ(console().cells[2][1], (console_cell{'b', 0x0E}));
    EXPECT_EQ(console().cells[2][2], (console_cell{' ', 7}));
    EXPECT_EQ(console().cells[2][3].wide, 0x28FF);
    // Headless, wide glyphs count as shown only when asked for.
    EXPECT_FALSE(console_wide_glyphs());
    const wide_glyphs glyphs(true);
    EXPECT_TRUE(console_wide_glyphs());
}

// ---- The canvas -------------------------------------------------------------------------------

TEST(PlotCanvas, DotsBecomeBraillePatterns) {
    const struct {
        std::vector<cell_at> dots; // (y, x) within one cell
        char16_t pattern;
    } cases[] = {
        {{}, 0x2800},
        {{{0, 0}}, 0x2801},
        {{{1, 0}}, 0x2802},
        {{{2, 0}}, 0x2804},
        {{{3, 0}}, 0x2840},
        {{{0, 1}}, 0x2808},
        {{{1, 1}}, 0x2810},
        {{{2, 1}}, 0x2820},
        {{{3, 1}}, 0x2880},
        {{{3, 0}, {3, 1}}, 0x28C0},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}, 0x28FF},
    };
    for (const auto& k : cases) {
        plot_canvas canvas = plot_make_canvas(3, 2, true);
        ASSERT_EQ(canvas.width(), 6);
        ASSERT_EQ(canvas.height(), 8);
        // The second cell of the second row, so that the dots' offsets count.
        for (const cell_at& d : k.dots) plot_dot(canvas, 2 + d.col, 4 + d.row, plot_ink::curve);
        SCOPED_TRACE(static_cast<int>(k.pattern));
        EXPECT_EQ(plot_braille(canvas, 1, 1), k.pattern);
        EXPECT_EQ(plot_braille(canvas, 0, 0), 0x2800);
        EXPECT_EQ(plot_braille(canvas, 2, 1), 0x2800);
    }
}

TEST(PlotCanvas, DotsOutsideAreLeftOutAndTheStrongerInkStays) {
    plot_canvas canvas = plot_make_canvas(2, 1, false);
    EXPECT_EQ(canvas.width(), 2);
    EXPECT_EQ(canvas.height(), 1);
    for (const cell_at d : {cell_at{-1, 0}, cell_at{0, -1}, cell_at{1, 0}, cell_at{0, 2}})
        plot_dot(canvas, d.col, d.row, plot_ink::curve);
    EXPECT_EQ(canvas.dots, (std::vector<unsigned char>{0, 0}));
    plot_dot(canvas, 1, 0, plot_ink::curve);
    plot_dot(canvas, 1, 0, plot_ink::second);
    EXPECT_EQ(canvas.dots[1], static_cast<unsigned char>(plot_ink::curve));
}

// The dots of a line, as "x,y" in the order of the canvas.
std::vector<std::string> line_dots(int x0, int y0, int x1, int y1, bool dotted = false) {
    plot_canvas canvas = plot_make_canvas(5, 2, true); // 10 x 8 dots
    plot_segment(canvas, x0, y0, x1, y1, plot_ink::curve, dotted);
    std::vector<std::string> dots;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.dots[static_cast<size_t>(y * canvas.width() + x)])
                dots.push_back(std::to_string(x) + "," + std::to_string(y));
    return dots;
}

TEST(PlotCanvas, ALineHasOneDotPerStepAndBothEnds) {
    using dots = std::vector<std::string>;
    EXPECT_EQ(line_dots(2, 3, 2, 3), (dots{"2,3"}));
    EXPECT_EQ(line_dots(1, 0, 4, 0), (dots{"1,0", "2,0", "3,0", "4,0"}));
    EXPECT_EQ(line_dots(0, 0, 0, 3), (dots{"0,0", "0,1", "0,2", "0,3"}));
    EXPECT_EQ(line_dots(0, 0, 3, 3), (dots{"0,0", "1,1", "2,2", "3,3"}));
    EXPECT_EQ(line_dots(0, 0, 6, 2), (dots{"0,0", "1,0", "2,1", "3,1", "4,1", "5,2", "6,2"}));
    // Drawn either way, a line is the same dots; off the canvas it is cut.
    EXPECT_EQ(line_dots(6, 2, 0, 0), line_dots(0, 0, 6, 2));
    EXPECT_EQ(line_dots(7, 7, 12, 7), (dots{"7,7", "8,7", "9,7"}));
    // A guide is every other dot of the same line.
    EXPECT_EQ(line_dots(0, 0, 6, 2, true), (dots{"0,0", "2,1", "4,1", "6,2"}));
}

// ---- Scaling ----------------------------------------------------------------------------------

TEST(PlotScale, RangesGetAMarginAndAPointIsWidened) {
    const struct {
        double lo, hi;
        bool ok;
        double want_lo, want_hi; // the fitted range must hold [want_lo, want_hi] strictly
    } cases[] = {
        {0, 10, true, 0, 10},
        {10, 0, true, 0, 10},
        {1.5, 1.5, true, 1.0, 2.0}, // one value: a double root, a vertical vector
        {0, 0, true, -0.9, 0.9},    // zero alone: a unit either side
        {-1e-200, -1e-200, true, -1.4e-200, -0.6e-200},
        {1e30, 2e30, true, 1e30, 2e30}, // huge values scale like any others
        {1e30, 1e30, true, 0.6e30, 1.4e30},
        {-1e308, 1e308, false, 0, 0}, // too wide for a double
        {NAN, 1, false, 0, 0},
        {0, INFINITY, false, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.lo) + " .. " + std::to_string(k.hi));
        double lo = k.lo, hi = k.hi;
        ASSERT_EQ(plot_fit(lo, hi), k.ok);
        if (!k.ok) continue;
        EXPECT_LT(lo, k.want_lo);
        EXPECT_GT(hi, k.want_hi);
        EXPECT_TRUE(std::isfinite(hi - lo));
        // A margin, not a new range: at most half as wide again.
        EXPECT_LT(hi - lo, 2.5 * std::max(k.want_hi - k.want_lo, 1e-300) + 1e-300);
    }
}

TEST(PlotScale, TicksAreRoundAndFewAndWrittenForTheirSize) {
    using ticks = std::vector<double>;
    const auto expect_ticks = [](double lo, double hi, const ticks& want) {
        const ticks got = plot_ticks(lo, hi);
        ASSERT_EQ(got.size(), want.size()) << lo << " .. " << hi;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << lo;
    };
    expect_ticks(0, 10, {0, 2, 4, 6, 8, 10});
    expect_ticks(-0.3, 0.9, {-0.2, 0, 0.2, 0.4, 0.6, 0.8});
    expect_ticks(0.4, 2.6, {0.5, 1.0, 1.5, 2.0, 2.5});
    EXPECT_EQ(plot_ticks(-0.3, 0.9)[1], 0.0) << "zero is exactly zero";
    EXPECT_TRUE(plot_ticks(1, 1).empty());
    EXPECT_TRUE(plot_ticks(0, INFINITY).empty());
    for (const auto& [lo, hi] : {std::pair{1e30, 3e30}, std::pair{-1e-20, 1e-20},
                                 std::pair{1e300, 1.7e308}, std::pair{1e30, 1e30 + 1e16}}) {
        SCOPED_TRACE(std::to_string(lo));
        const ticks t = plot_ticks(lo, hi);
        EXPECT_GE(t.size(), 2u);
        EXPECT_LE(t.size(), 12u);
        for (double v : t) {
            EXPECT_GE(v, lo);
            EXPECT_LE(v, hi);
        }
    }
    const struct {
        double value, step;
        const char* text;
    } texts[] = {
        {0, 1, "0"},
        {2, 1, "2"},
        {-10, 5, "-10"},
        {0.5, 0.5, "0.5"},
        {1.5, 0.5, "1.5"},
        {-0.2, 0.2, "-0.2"},
        {0.25, 0.05, "0.25"},
        {1e30, 5e29, "1.00e+030"},
        {-2e-20, 1e-20, "-2.00e-020"},
        {123456, 1e5, "1.23e+005"},
    };
    for (const auto& k : texts) EXPECT_EQ(plot_tick_text(k.value, k.step), k.text) << k.value;
}

// ---- What F2 does where nothing is recorded ---------------------------------------------------

TEST(PlotWindow, F2WithNothingToDrawChangesNothing) {
    const struct {
        const char* where;
        std::vector<int> keys;
    } cases[] = {
        {"main menu", {}},
        {"quadratic solver, before a result",
         keys(down, down, down, down, enter, down, down, enter)},
        {"math menu after leaving the solver",
         keys(down, down, down, down, enter, down, down, enter, "1", enter, "-3", enter, "2", enter,
              down, down, down, enter)},
        {"trajectory, Esc in the velocity field after a result",
         keys(enter, down, enter, "10", enter, enter, "45", enter, enter, esc)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.where);
        const run_result before = run_program(k.keys);
        std::vector<int> with_f2 = k.keys;
        with_f2.insert(with_f2.end(), f2.codes.begin(), f2.codes.end());
        const run_result after = run_program(with_f2);
        EXPECT_EQ(after.keys_read, before.keys_read + 2);
        EXPECT_TRUE(before.screen == after.screen) << dump(after.screen);
    }
}

// ---- The quadratic solver ---------------------------------------------------------------------

TEST(PlotQuadratic, RootsAndVertexMarkedWhereTheRulersSay) {
    for (const bool braille : {true, false}) {
        SCOPED_TRACE(braille ? "braille" : "ASCII marks");
        const wide_glyphs glyphs(braille);
        const plot_run run = run_plot(quadratic_solver, keys("1", enter, "-3", enter, "2", enter));
        const console_state& s = run.shown.screen;
        EXPECT_NE(row_cells(s, 3).find(cp437_from_utf8("►y = 1.00x² - 3.00x + 2.00◄")),
                  std::string::npos)
            << dump(s);
        const int zero = y_tick(s, "0");
        std::vector<cell_at> marks = cells_with(s, mark_glyph);
        ASSERT_EQ(marks.size(), 3u) << dump(s);
        const cell_at one{zero, x_tick(s, "1.0")}, two{zero, x_tick(s, "2.0")};
        EXPECT_NE(std::find(marks.begin(), marks.end(), one), marks.end()) << dump(s);
        EXPECT_NE(std::find(marks.begin(), marks.end(), two), marks.end()) << dump(s);
        const int vertex_col = x_tick(s, "1.5");
        const auto vertex = std::find_if(marks.begin(), marks.end(),
                                         [&](cell_at m) { return m.col == vertex_col; });
        ASSERT_NE(vertex, marks.end()) << dump(s);
        EXPECT_GT(vertex->row, zero) << "the minimum -0.25 lies below the x axis" << dump(s);
        for (const cell_at& m : marks) EXPECT_EQ(s.cells[m.row][m.col].attr, spare_attr);
        expect_label_by(s, one, "1.00");
        expect_label_by(s, two, "2.00");
        expect_label_by(s, *vertex, "Min at 1.50");
        EXPECT_EQ(s.cells[find_text(s, "1.00")->row][find_text(s, "1.00")->col].attr, text_attr);

        const curve_cells curve = curve_of(s);
        EXPECT_EQ(curve.other_wide, 0) << dump_wide(s);
        if (braille) {
            EXPECT_GT(curve.braille, 60) << dump(s);
            EXPECT_EQ(curve.marks, 0);
        } else {
            EXPECT_EQ(curve.braille, 0);
            EXPECT_GT(curve.marks, 40) << dump(s);
        }
        // The window: the program's double box over the work area, in the box colour.
        EXPECT_EQ(s.cells[3][1].ch, 201);
        EXPECT_EQ(s.cells[21][78].ch, 188);
        EXPECT_EQ(s.cells[3][1].attr, box_attr);
        EXPECT_FALSE(s.cursor_visible);
        expect_restored(run);
    }
}

TEST(PlotQuadratic, TheWindowClosesWithF2TooAndThePageGoesOn) {
    const std::vector<int> result = keys("1", enter, "-3", enter, "2", enter);
    const plot_run run = run_plot(quadratic_solver, result, f2.codes);
    expect_restored(run);
    // Keys the window does not take wait inside it; after it closes the Pick menu has them.
    std::vector<int> script = result;
    for (const std::vector<int>& k :
         {f2.codes, keys("x", enter), keys(esc, down, down, enter, "2.25", enter)})
        script.insert(script.end(), k.begin(), k.end());
    const run_result edited = run_function(quadratic_solver, script);
    EXPECT_EQ(text_at(edited.screen, 15, 10, 21), "DOUBLE ROOT Solution ") << dump(edited.screen);
    const run_result replot = run_function(quadratic_solver, script + f2.codes);
    EXPECT_NE(row_cells(replot.screen, 3).find(cp437_from_utf8("y = 1.00x² - 3.00x + 2.25")),
              std::string::npos)
        << "C edited to 2.25: the new curve" << dump(replot.screen);
}

TEST(PlotQuadratic, ARightClickClosesTheWindowAsItClosesHelpAndALeftClickDoesNot) {
    const std::vector<int> result = keys("1", enter, "-3", enter, "2", enter);
    expect_restored(run_plot(quadratic_solver, result, keys(right_click(10, 10))));
    const plot_run left = run_plot(quadratic_solver, result, keys(click(10, 10)));
    EXPECT_TRUE(left.shown.screen == left.after.screen) << dump(left.after.screen);
}

TEST(PlotQuadratic, DegenerateAndHugeCoefficients) {
    const struct {
        const char* a;
        const char* b;
        const char* c;
        std::vector<std::string> shown;
        int marks;
    } cases[] = {
        // A single (double) root: its mark is the vertex's.
        {"1", "2", "1", {"-1.00", "Min at -1.00"}, 1},
        // Complex roots: the vertex and its neighbourhood, and why no root is marked.
        {"1", "2", "5", {"Min at -1.00", "Imaginary solutions: the curve never meets y = 0."}, 1},
        {"-1", "0", "4", {"-2.00", "2.00", "Max at 0.0"}, 3},
        {"0", "2", "1", {"A is zero: there is no parabola to draw."}, 0},
        // Huge values scale, with e-notation on the rulers.
        {"1", "-3e30", "2e60", {"1.00e+030", "2.00e+030", "e+030"}, 3},
        // A discriminant past the largest double: a notice, no plot.
        {"1e308", "1e308", "1e308", {"Nothing to draw: a value is too large or not a number."}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.a) + " " + k.b + " " + k.c);
        const plot_run run = run_plot(quadratic_solver, keys(k.a, enter, k.b, enter, k.c, enter));
        const console_state& s = run.shown.screen;
        for (const std::string& text : k.shown) EXPECT_TRUE(find_text(s, text)) << text << dump(s);
        EXPECT_EQ(static_cast<int>(cells_with(s, mark_glyph).size()), k.marks) << dump(s);
        expect_restored(run);
    }
}

// ---- The trajectory ---------------------------------------------------------------------------

TEST(PlotTrajectory, RangeAndPeakOfTheFlightAlsoAfterAModification) {
    const std::vector<int> first = keys("10", enter, enter, "45", enter);
    const struct {
        const char* what;
        std::vector<int> keys;
        const char* range;
        const char* peak;
    } cases[] = {
        {"10 m/s at 45°", first, "Range 10.20 m", "Peak 2.55 m"},
        {"the angle changed to 30°", first + keys(down, down, enter, "30", enter), "Range 8.84 m",
         "Peak 1.28 m"},
    };
    for (const bool braille : {true, false})
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (braille ? ", braille" : ", ASCII marks"));
            const wide_glyphs glyphs(braille);
            const plot_run run = run_plot(trajectory_range, k.keys);
            const console_state& s = run.shown.screen;
            const int ground = y_tick(s, "0");
            const std::vector<cell_at> marks = cells_with(s, mark_glyph);
            ASSERT_EQ(marks.size(), 2u) << dump(s);
            const auto landing = std::find_if(marks.begin(), marks.end(),
                                              [&](cell_at m) { return m.row == ground; });
            ASSERT_NE(landing, marks.end()) << dump(s);
            const cell_at peak = marks[0] == *landing ? marks[1] : marks[0];
            EXPECT_LT(peak.row, ground);
            // The peak stands halfway along the flight.
            const int launch = x_tick(s, "0");
            EXPECT_LE(std::abs((peak.col - launch) * 2 - (landing->col - launch)), 2) << dump(s);
            EXPECT_GT(landing->col, x_tick(s, "8")) << dump(s);
            expect_label_by(s, *landing, k.range);
            expect_label_by(s, peak, k.peak);
            EXPECT_TRUE(find_text(s, "x (m)") && find_text(s, "y (m)")) << dump(s);
            expect_restored(run);
        }
}

TEST(PlotTrajectory, AFlightPathKeepsItsShape) {
    // A metre across is as long on the screen as a metre up: two cells across to one down.
    const plot_run run = run_plot(trajectory_range, keys("10", enter, enter, "45", enter));
    const console_state& s = run.shown.screen;
    const int across = x_tick(s, "4") - x_tick(s, "2");
    const int up = y_tick(s, "0") - y_tick(s, "2");
    EXPECT_LE(std::abs(across - 2 * up), 2) << dump(s);
}

TEST(PlotTrajectory, AFlightTooLargeForADoubleGivesANotice) {
    const plot_run run = run_plot(trajectory_range, keys("1e200", enter, enter, "45", enter));
    const console_state& s = run.shown.screen;
    EXPECT_TRUE(find_text(s, "Nothing to draw: a value is too large or not a number.")) << dump(s);
    EXPECT_TRUE(cells_with(s, mark_glyph).empty());
    // A small window: the page shows below it while it is open.
    EXPECT_EQ(s.cells[7][1].ch, 200) << dump(s);
    expect_restored(run);
}

// ---- Plane vectors ----------------------------------------------------------------------------

TEST(PlotVectors, ArrowsFromTheOriginWithTheAngle) {
    const struct {
        const char* page;
        void (*run)();
        std::vector<int> keys;
        std::vector<std::string> shown;
    } cases[] = {
        {"rectangular to polar", rect_to_polar, keys("3", enter, "4", enter), {"5.00 at 53.1°"}},
        {"polar to rectangular",
         polar_to_rect,
         keys("2", enter, "90", enter),
         {"0.00i  2.00j", "2.00 at 90.00°"}},
        // The picture's angle is the page's: in the vector's own quadrant.
        {"rectangular to polar, pointing left",
         rect_to_polar,
         keys("-1", enter, "1", enter),
         {"1.41 at 135.0°"}},
        {"sum of two polar vectors, pointing left",
         sum_polar_vectors,
         keys("10", enter, "135", enter, "0", enter, "0", enter),
         {"Sum 10.00 at 135.00°"}},
        {"sum of two rectangular vectors, pointing left",
         sum_rect_vectors,
         keys("-1", enter, "0", enter, "-1", enter, "1", enter),
         {"Sum 2.24 at 153.4°", "Vector sum -2.00i  1.00j"}},
        {"sum of two polar vectors",
         sum_polar_vectors,
         keys("3", enter, "0", enter, "4", enter, "90", enter),
         {"Sum 5.00 at 53.13°", "V1", "V2", "Vector sum 3.00i  4.00j"}},
        {"sum of two rectangular vectors",
         sum_rect_vectors,
         keys("0", enter, "5", enter, "2", enter, "-5", enter),
         {"Sum 2.00 at 0.0°", "V1", "V2", "Vector sum 2.00i  0.00j"}},
    };
    for (const bool braille : {true, false})
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(k.page) + (braille ? ", braille" : ", ASCII marks"));
            const wide_glyphs glyphs(braille);
            const plot_run run = run_plot(k.run, k.keys);
            const console_state& s = run.shown.screen;
            for (const std::string& text : k.shown)
                EXPECT_TRUE(find_text(s, text)) << text << dump(s);
            const curve_cells curve = curve_of(s);
            EXPECT_GT(braille ? curve.braille : curve.marks, 5) << dump(s);
            expect_restored(run);
        }
}

TEST(PlotVectors, TheSumEndsWhereTheRulersPutIt) {
    const wide_glyphs glyphs(true);
    const plot_run run =
        run_plot(sum_polar_vectors, keys("3", enter, "0", enter, "4", enter, "90", enter));
    const console_state& s = run.shown.screen;
    const std::optional<cell_at> label = find_text(s, "Sum 5.00 at 53.13°");
    ASSERT_TRUE(label);
    // The sum's tip (3, 4): its label stands right beside it, on the row of 4.
    EXPECT_LE(std::abs(label->row - y_tick(s, "4")), 1) << dump(s);
    const int three = (x_tick(s, "2") + x_tick(s, "4")) / 2;
    EXPECT_LE(std::abs(label->col - 2 - three), 1) << dump(s);
}

// ---- Kinematics -------------------------------------------------------------------------------

TEST(PlotKinematics, DisplacementOverTheTimeFound) {
    const struct {
        const char* what;
        void (*run)();
        std::vector<int> keys;
        std::vector<std::string> shown;
        int marks;
    } cases[] = {
        {"Vf = Vo + at for the time",
         kinematics_eq1,
         keys(down, down, down, enter, "0", enter, enter, "-19.6", enter),
         {"2.00 s", "t (s)", "X-X0 (m)"},
         1},
        {"(X-X0) = Vot + 1/2at² for two real times",
         kinematics_eq2,
         keys(down, down, down, enter, "0", enter, enter, "-19.6", enter),
         {"-2.00 s", "2.00 s"},
         2},
        {"complex times: only the motion, and why",
         kinematics_eq2,
         keys(down, down, down, enter, "0", enter, enter, "19.6", enter),
         {"Solutions for time are complex: x(t) never reaches 19.60 m.",
          "Only the real motion is drawn."},
         0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const wide_glyphs glyphs(true);
        const plot_run run = run_plot(k.run, k.keys);
        const console_state& s = run.shown.screen;
        for (const std::string& text : k.shown) EXPECT_TRUE(find_text(s, text)) << text << dump(s);
        const std::vector<cell_at> marks = cells_with(s, mark_glyph);
        EXPECT_EQ(static_cast<int>(marks.size()), k.marks) << dump(s);
        // Every time found is marked at its tick: 2 s (and -2 s) on the time ruler.
        for (const cell_at& m : marks) {
            const bool late = m.col == find_x_tick(s, "2.0") || m.col == find_x_tick(s, "2");
            const bool early = m.col == find_x_tick(s, "-2.0") || m.col == find_x_tick(s, "-2");
            EXPECT_TRUE(late || early) << m.col << dump(s);
        }
        expect_restored(run);
    }
}

TEST(PlotKinematics, OtherUnknownsDrawNothing) {
    // Solved for the final velocity: no time is found, and F2 leaves the page as it is (the
    // ask-another prompt still waits for its key).
    const plot_run run = run_plot(kinematics_eq1, keys(enter, "2", enter, "0", enter, enter), {});
    expect_restored(run);
}

TEST(PlotState, ResetForgetsTheRecordedResult) {
    run_function(quadratic_solver, keys("1", enter, "-3", enter, "2", enter));
    EXPECT_TRUE(plot_current());
    reset_program_state();
    EXPECT_FALSE(plot_current());
}

} // namespace

// ? over the plot window is F1 too: the plot's help, cell for cell, and ? closes it again.
TEST(PlotWindow, TheQuestionMarkOverThePlotIsF1) {
    const std::vector<int> plotted = keys("1", enter, "-3", enter, "2", enter, f2);
    const run_result plot = run_function(quadratic_solver, plotted);
    const run_result by_f1 = run_function(quadratic_solver, plotted + keys(f1));
    const run_result by_question = run_function(quadratic_solver, plotted + keys(key_help));
    EXPECT_TRUE(by_question.screen == by_f1.screen)
        << "F1:" << dump_attrs(by_f1.screen) << "?:" << dump_attrs(by_question.screen);
    EXPECT_FALSE(by_question.screen == plot.screen);
    const run_result closed = run_function(quadratic_solver, plotted + keys(key_help, key_help));
    EXPECT_TRUE(closed.screen == plot.screen) << dump(closed.screen);
}

// F1 over the plot window is help for the plot: the window's keys and what this plot shows, over
// the plot; closing it (F1, Esc or a right click) gives the plot back cell for cell, and the plot
// still closes as before. The page's own help is not what it shows.
TEST(PlotWindow, F1OverThePlotShowsThePlotsHelpAndGivesThePlotBack) {
    const std::vector<int> result = keys("1", enter, "-3", enter, "2", enter);
    const std::vector<int> plotted = result + f2.codes;
    const run_result plot = run_function(quadratic_solver, plotted);
    const run_result help = run_function(quadratic_solver, plotted + f1.codes);
    const auto shows = [&](const char* utf8) {
        for (int r = 0; r < console_rows; ++r)
            if (row_cells(help.screen, r).find(cp437_from_utf8(utf8)) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(shows("►Help◄")) << dump(help.screen);
    EXPECT_TRUE(shows("Keys in the plot window")) << dump(help.screen);
    EXPECT_TRUE(shows("F2 or Esc  close the plot")) << dump(help.screen);
    EXPECT_TRUE(shows("This plot")) << dump(help.screen);
    EXPECT_TRUE(shows("y = 1.00x² - 3.00x + 2.00")) << dump(help.screen);
    EXPECT_TRUE(shows("♦ marks a point")) << dump(help.screen);
    EXPECT_FALSE(shows("Keys in this number field")) << dump(help.screen);
    EXPECT_FALSE(shows("F2         draw this result")) << dump(help.screen);
    // The plot's frame stands around the help window.
    EXPECT_EQ(row_cells(help.screen, 21), row_cells(plot.screen, 21)) << dump(help.screen);
    for (const std::vector<int>& close : {f1.codes, keys(esc), keys(right_click(10, 10))}) {
        const run_result back = run_function(quadratic_solver, plotted + f1.codes + close);
        EXPECT_TRUE(back.screen == plot.screen)
            << "plot:" << dump_attrs(plot.screen) << "after help:" << dump_attrs(back.screen);
    }
    // Esc then closes the plot, and the page is as it was before F2.
    const run_result before = run_function(quadratic_solver, result);
    const run_result after = run_function(quadratic_solver, plotted + f1.codes + keys(esc, esc));
    EXPECT_TRUE(after.screen == before.screen) << dump(after.screen);
}
