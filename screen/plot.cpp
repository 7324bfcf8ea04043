#include "screen/plot.hpp"

#include "screen/console.hpp"
#include "screen/cp437.hpp"
#include "screen/format.hpp"
#include "screen/help.hpp"
#include "screen/internal.hpp"
#include "screen/overlay.hpp"
#include "screen/screen.hpp"
#include "screen/semantics.hpp"

#include <algorithm>
#include <cmath>

namespace {

const plot_entry* recorded_entry = nullptr;
std::vector<double> recorded_values;
// The picture in the window while it is open, for its help.
const plot_picture* open_picture = nullptr;

// The value ranges of the plot drawn last, for the words that describe it.
struct drawn_ranges {
    bool drawn = false;
    double x_lo = 0, x_hi = 0, y_lo = 0, y_hi = 0;
} last_drawn;

// ---- The window ---------------------------------------------------------------------------------

// The window covers the work area; inside it the y name on the first row, the plot, its bottom
// ruler and the x tick values, then the notes.
constexpr int window_top = 3, window_left = 1, window_bottom = 21, window_right = 78;
constexpr int inner_top = window_top + 1, inner_left = window_left + 1;
constexpr int inner_bottom = window_bottom - 1, inner_right = window_right - 1;
constexpr int plot_top = inner_top + 1;
constexpr int max_notes = 2;
constexpr double margin_share = 0.06;
constexpr int function_samples = 512;

constexpr unsigned char mark_glyph = 4; // ♦
constexpr unsigned char left_arrow = 17, right_arrow = 16;
constexpr unsigned char h_line = 196, v_line = 179, cross = 197, corner = 192;
constexpr unsigned char left_tick = 180, bottom_tick = 194;

// Braille dot bits by position in the cell: column 0 then column 1, rows 0 to 3.
constexpr unsigned char braille_bits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

int ink_colour(int ink) {
    return ink == static_cast<int>(plot_ink::curve) ? text_colour : spare_colour;
}

bool is_finite(double v) { return std::isfinite(v); }

// The bounds of everything a picture holds, grown point by point.
struct bounds {
    double lo = INFINITY, hi = -INFINITY;
    bool ok = true;
    void add(double v) {
        if (!is_finite(v)) {
            ok = false;
            return;
        }
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

// The dot a position falls on. Positions a rounding error apart (0 and the -1e-16 a cosine leaves)
// take the same dot even where they sit half-way between two.
int nearest_dot(double v) { return static_cast<int>(std::lround(std::round(v * 1e6) / 1e6)); }

// Where the plot goes and how values map to its dots.
struct view {
    double x_lo, x_hi, y_lo, y_hi;
    int left, right, bottom; // the plot's cells: columns left..right, rows plot_top..bottom
    plot_canvas canvas;
    double dot_x(double x) const { return (x - x_lo) / (x_hi - x_lo) * (canvas.width() - 1); }
    double dot_y(double y) const { return (y_hi - y) / (y_hi - y_lo) * (canvas.height() - 1); }
    int cell_col(double x) const { return left + nearest_dot(dot_x(x)) / canvas.cell_w; }
    int cell_row(double y) const { return plot_top + nearest_dot(dot_y(y)) / canvas.cell_h; }
    bool inside(double x, double y) const {
        return x >= x_lo && x <= x_hi && y >= y_lo && y <= y_hi;
    }
};

// A straight piece from (x0, y0) to (x1, y1) in dot coordinates, cut to the canvas first so that
// far-off points (a parabola's arms) never reach an integer conversion.
void clipped_segment(plot_canvas& canvas, double x0, double y0, double x1, double y1, plot_ink ink,
                     bool dotted = false) {
    if (!is_finite(x0) || !is_finite(y0) || !is_finite(x1) || !is_finite(y1)) return;
    const double w = canvas.width() - 1, h = canvas.height() - 1;
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    if (!is_finite(dx) || !is_finite(dy)) return;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + 0.5, w + 0.5 - x0, y0 + 0.5, h + 0.5 - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0) return;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return;
    }
    const auto snap = [](double v, double hi) { return nearest_dot(std::clamp(v, 0.0, hi)); };
    plot_segment(canvas, snap(x0 + t0 * dx, w), snap(y0 + t0 * dy, h), snap(x0 + t1 * dx, w),
                 snap(y0 + t1 * dy, h), ink, dotted);
}

void value_segment(view& v, plot_point a, plot_point b, plot_ink ink, bool dotted = false) {
    clipped_segment(v.canvas, v.dot_x(a.x), v.dot_y(a.y), v.dot_x(b.x), v.dot_y(b.y), ink, dotted);
}

// An arrowhead: two short strokes back from the tip, in dots, so that it points the way the
// arrow goes at any angle.
void arrowhead(view& v, const plot_arrow& a) {
    const double x1 = v.dot_x(a.to.x), y1 = v.dot_y(a.to.y);
    // Dots are square in braille; a mark cell is twice as tall as it is wide.
    const double stretch = v.canvas.cell_w == 1 ? 2.0 : 1.0;
    const double dx = (x1 - v.dot_x(a.from.x)), dy = (y1 - v.dot_y(a.from.y)) * stretch;
    const double length = std::hypot(dx, dy);
    if (!is_finite(length) || length < 2.0) return;
    const double size = std::min(length * 0.35, v.canvas.cell_w == 1 ? 2.0 : 5.0);
    for (const double turn : {2.6, -2.6}) {
        const double c = std::cos(turn), s = std::sin(turn);
        const double hx = (dx * c - dy * s) / length * size;
        const double hy = (dx * s + dy * c) / length * size / stretch;
        clipped_segment(v.canvas, x1, y1, x1 + hx, y1 + hy, a.ink);
    }
}

// A cell the text layer holds: a mark, a label's character, or a blank kept beside a label.
struct text_cell {
    unsigned char ch = 0;
    int colour = 0;
    bool blank = false;
};

struct layers {
    text_cell text[console_rows][console_cols];
    bool taken(int row, int col) const { return text[row][col].ch != 0; }
};

// The strongest ink among the dots of a cell of the plot (0: none).
int cell_ink(const view& v, int row, int col) {
    int ink = 0;
    for (int dy = 0; dy < v.canvas.cell_h; ++dy)
        for (int dx = 0; dx < v.canvas.cell_w; ++dx)
            ink = std::max<int>(ink, v.canvas.dots[static_cast<size_t>(
                                         ((row - plot_top) * v.canvas.cell_h + dy) * v.canvas.width() +
                                         (col - v.left) * v.canvas.cell_w + dx)]);
    return ink;
}

void put_text(layers& l, int row, int col, const std::string& cells, int colour) {
    for (size_t i = 0; i < cells.size(); ++i)
        if (col + static_cast<int>(i) < console_cols)
            l.text[row][col + static_cast<int>(i)] = {static_cast<unsigned char>(cells[i]), colour};
}

// Puts a label near (row, col): right of it, left of it, then above and below, taking the first
// place inside the plot where it and a cell on each side of it are clear of the curves and of
// other labels and marks; failing that, clear of labels and marks; failing that, the first place
// inside. The cells on each side are then kept blank, so that a dot of a curve or an axis never
// stands against a value and reads as a sign ("-1.00" for a root at 1).
void place_label(layers& l, const view& v, int row, int col, const std::string& label) {
    const std::string cells = layout_cells(label, v.right - v.left + 1);
    const int n = static_cast<int>(cells.size());
    if (n == 0) return;
    const struct {
        int dr, dc;
    } places[] = {{0, 2}, {0, -n - 1}, {-1, 1}, {1, 1}, {-1, -n}, {1, -n}, {-2, 0}, {2, 0}};
    enum strictness { anywhere, off_text, off_text_and_ink };
    const auto fits = [&](int r, int c, strictness strict) {
        if (r < plot_top || r > v.bottom || c < v.left || c + n - 1 > v.right) return false;
        for (int i = -1; i <= n; ++i) {
            const int cc = c + i;
            if (cc < v.left || cc > v.right) continue;
            if (strict >= off_text && l.taken(r, cc)) return false;
            if (strict >= off_text_and_ink && cell_ink(v, r, cc) != 0) return false;
        }
        return true;
    };
    for (const strictness strict : {off_text_and_ink, off_text, anywhere})
        for (const auto& p : places) {
            const int r = row + p.dr, c = col + p.dc;
            if (!fits(r, c, strict)) continue;
            put_text(l, r, c, cells, text_colour);
            for (const int side : {c - 1, c + n})
                if (side >= v.left && side <= v.right && !l.taken(r, side))
                    l.text[r][side].blank = true;
            return;
        }
}

void draw_cell(int row, int col, unsigned char ch, int colour) {
    console_move(row, col);
    put_char_attr(colour, 1, ch);
}

void draw_text(int row, int col, const std::string& utf8, int colour) {
    const int room = std::max(0, inner_right + 1 - col);
    const std::string cells = layout_cells(utf8, room);
    put_cells(row, col, colour, std::string_view(cells).substr(0, static_cast<size_t>(room)));
}

// A title on the window's border between the menus' pointers: ►text◄.
void border_text(int row, int centre, const std::string& utf8) {
    const int room = window_right - window_left - 5;
    const std::string cells = layout_centred(utf8, room);
    const int n = std::min(static_cast<int>(cells.size()), room);
    const std::string label =
        char(right_arrow) + cells.substr(0, static_cast<size_t>(n)) + char(left_arrow);
    put_cells(row, centre - n / 2 - 1, box_colour, label);
}

void draw_window(const std::string& title, int bottom) {
    console_set_text_colour(text_colour);
    console_clear(window_top, window_left, bottom, window_right);
    draw_box(window_top, window_left, box_colour, bottom - window_top - 1,
             window_right - window_left - 1, 1, 0);
    if (!title.empty()) border_text(window_top, (window_left + window_right) / 2, title);
    border_text(bottom, (window_left + window_right) / 2, "F2 or Esc: close");
}

void draw_notice(const std::string& title, const std::string& notice) {
    const int bottom = inner_top + 3;
    draw_window(title, bottom);
    draw_text(inner_top + 1, inner_left + 2, notice, text_colour);
}

// The plot's value ranges, or false when its content cannot be shown.
bool fit_ranges(const plot_picture& p, double& x_lo, double& x_hi, double& y_lo, double& y_hi) {
    bounds x, y;
    for (const plot_function& f : p.functions) {
        x.add(f.x0);
        x.add(f.x1);
    }
    for (const plot_line& l : p.lines)
        for (const plot_point& q : l.points) x.add(q.x), y.add(q.y);
    for (const plot_arrow& a : p.arrows) {
        x.add(a.from.x), x.add(a.to.x);
        y.add(a.from.y), y.add(a.to.y);
    }
    for (const plot_mark& m : p.marks) x.add(m.at.x), y.add(m.at.y);
    for (const plot_function& f : p.functions) {
        if (!is_finite(f.x1 - f.x0)) return false;
        for (int i = 0; i <= function_samples; ++i) {
            const double xs = f.x0 + (f.x1 - f.x0) * i / function_samples;
            y.add(f.f(xs));
        }
    }
    if (!x.ok || !y.ok || x.lo > x.hi || y.lo > y.hi) return false;
    x_lo = x.lo, x_hi = x.hi, y_lo = y.lo, y_hi = y.hi;
    return plot_fit(x_lo, x_hi) && plot_fit(y_lo, y_hi);
}

// Widens one range so that a unit across is as long as a unit up on the screen; a cell is twice
// as tall as it is wide.
void equalise(double& x_lo, double& x_hi, double& y_lo, double& y_hi, int cols, int rows) {
    const double per_x = (x_hi - x_lo) / cols, per_y = (y_hi - y_lo) / (2.0 * rows);
    if (!is_finite(per_x) || !is_finite(per_y)) return;
    if (per_x > per_y) {
        const double half = per_x * rows, mid = y_lo / 2 + y_hi / 2;
        if (is_finite(mid - half) && is_finite(mid + half)) y_lo = mid - half, y_hi = mid + half;
    } else {
        const double half = per_y * cols / 2, mid = x_lo / 2 + x_hi / 2;
        if (is_finite(mid - half) && is_finite(mid + half)) x_lo = mid - half, x_hi = mid + half;
    }
}

// The width of the widest tick value.
int label_width(const std::vector<double>& ticks, double step) {
    size_t width = 0;
    for (double t : ticks) width = std::max(width, plot_tick_text(t, step).size());
    return static_cast<int>(width);
}

double step_of(const std::vector<double>& ticks, double lo, double hi) {
    return ticks.size() >= 2 ? ticks[1] - ticks[0] : (hi - lo);
}

void draw_plot(const plot_picture& p) {
    double x_lo = 0, x_hi = 0, y_lo = 0, y_hi = 0;
    if (!fit_ranges(p, x_lo, x_hi, y_lo, y_hi)) {
        draw_notice(p.title, "Nothing to draw: a value is too large or not a number.");
        return;
    }
    const int notes = std::min(static_cast<int>(p.notes.size()), max_notes);
    const int tick_row = inner_bottom - notes;
    const int ruler_row = tick_row - 1;
    const int bottom = ruler_row - 1;
    const int rows = bottom - plot_top + 1;

    // The left ruler's width comes from its labels, which come from the y range; an equal scale
    // changes the y range from the plot's width, so the labels are measured once more after it.
    // The x name closes the bottom ruler, right of the plot.
    const int name_len = static_cast<int>(layout_cells(p.x_name).size());
    const int right = inner_right - (name_len > 0 ? name_len + 1 : 0);
    std::vector<double> y_ticks = plot_ticks(y_lo, y_hi);
    int left = inner_left + label_width(y_ticks, step_of(y_ticks, y_lo, y_hi)) + 1;
    if (p.equal_scale) {
        equalise(x_lo, x_hi, y_lo, y_hi, right - left + 1, rows);
        y_ticks = plot_ticks(y_lo, y_hi);
        left = inner_left + label_width(y_ticks, step_of(y_ticks, y_lo, y_hi)) + 1;
    }
    const int ruler_col = left - 1;

    last_drawn = {true, x_lo, x_hi, y_lo, y_hi};
    view v{x_lo, x_hi,  y_lo,   y_hi,
           left, right, bottom, plot_make_canvas(right - left + 1, rows, console_wide_glyphs())};

    draw_window(p.title, window_bottom);
    draw_text(inner_top, inner_left, p.y_name, box_colour);
    for (int i = 0; i < notes; ++i)
        draw_text(tick_row + 1 + i, inner_left, p.notes[i], text_colour);

    // Rulers: left and bottom, with their ticks and values.
    for (int r = plot_top; r <= bottom; ++r) draw_cell(r, ruler_col, v_line, box_colour);
    draw_cell(ruler_row, ruler_col, corner, box_colour);
    for (int c = left; c <= right; ++c) draw_cell(ruler_row, c, h_line, box_colour);
    const double y_step = step_of(y_ticks, y_lo, y_hi);
    for (double t : y_ticks) {
        const int r = v.cell_row(t);
        if (r < plot_top || r > bottom) continue;
        draw_cell(r, ruler_col, left_tick, box_colour);
        const std::string s = plot_tick_text(t, y_step);
        draw_text(r, ruler_col - static_cast<int>(s.size()), s, box_colour);
    }
    const std::vector<double> x_ticks = plot_ticks(x_lo, x_hi);
    const double x_step = step_of(x_ticks, x_lo, x_hi);
    int free_col = inner_left;
    for (double t : x_ticks) {
        const int c = v.cell_col(t);
        if (c < left || c > right) continue;
        draw_cell(ruler_row, c, bottom_tick, box_colour);
        const std::string s = plot_tick_text(t, x_step);
        const int n = static_cast<int>(s.size());
        const int start = std::min(c - n / 2, inner_right + 1 - n);
        if (start < free_col) continue;
        draw_text(tick_row, start, s, box_colour);
        free_col = start + n + 1;
    }
    draw_text(ruler_row, right + 2, p.x_name, box_colour);

    // The zero axes, where they fall inside: cells that nothing else takes.
    const bool x_axis = y_lo <= 0.0 && 0.0 <= y_hi, y_axis = x_lo <= 0.0 && 0.0 <= x_hi;
    const int axis_row = x_axis ? v.cell_row(0.0) : -1, axis_col = y_axis ? v.cell_col(0.0) : -1;

    // A function is sampled at every dot column it spans, from its first x to its last.
    const double last_dot = v.canvas.width() - 1;
    for (const plot_function& f : p.functions) {
        const double a = std::min(f.x0, f.x1), b = std::max(f.x0, f.x1);
        const int from = static_cast<int>(std::floor(std::clamp(v.dot_x(a), 0.0, last_dot)));
        const int to = static_cast<int>(std::ceil(std::clamp(v.dot_x(b), 0.0, last_dot)));
        plot_point last{a, f.f(a)};
        for (int i = from; i <= to + 1; ++i) {
            const double xs = std::clamp(x_lo + (x_hi - x_lo) * i / last_dot, a, b);
            const plot_point next{xs, f.f(xs)};
            value_segment(v, last, next, f.ink);
            last = next;
        }
    }
    for (const plot_line& l : p.lines) {
        for (size_t i = 1; i < l.points.size(); ++i)
            value_segment(v, l.points[i - 1], l.points[i], l.ink, l.dotted);
        if (l.points.size() == 1) value_segment(v, l.points[0], l.points[0], l.ink);
    }
    for (const plot_arrow& a : p.arrows) {
        value_segment(v, a.from, a.to, a.ink);
        arrowhead(v, a);
    }

    layers text;
    for (const plot_mark& m : p.marks) {
        if (!v.inside(m.at.x, m.at.y)) continue;
        text.text[v.cell_row(m.at.y)][v.cell_col(m.at.x)] = {mark_glyph, spare_colour};
    }
    for (const plot_mark& m : p.marks)
        if (v.inside(m.at.x, m.at.y))
            place_label(text, v, v.cell_row(m.at.y), v.cell_col(m.at.x), m.label);
    for (const plot_arrow& a : p.arrows)
        if (v.inside(a.to.x, a.to.y))
            place_label(text, v, v.cell_row(a.to.y), v.cell_col(a.to.x), a.label);

    const bool braille = v.canvas.cell_w > 1;
    for (int r = plot_top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            const text_cell& t = text.text[r][c];
            if (t.ch) {
                draw_cell(r, c, t.ch, t.colour);
                continue;
            }
            if (t.blank) continue;
            const int ink = cell_ink(v, r, c);
            if (ink) {
                const unsigned char mark = ink == static_cast<int>(plot_ink::curve) ? '*' : '.';
                console_move(r, c);
                if (braille)
                    console_write_wide(plot_braille(v.canvas, c - left, r - plot_top), mark,
                                       static_cast<unsigned char>(ink_colour(ink) & 255));
                else
                    put_char_attr(ink_colour(ink), 1, mark);
                continue;
            }
            if (r == axis_row && c == axis_col)
                draw_cell(r, c, cross, box_colour);
            else if (r == axis_row)
                draw_cell(r, c, h_line, box_colour);
            else if (c == axis_col)
                draw_cell(r, c, v_line, box_colour);
        }
}

} // namespace

void plot_record(const plot_entry& entry, std::initializer_list<double> values) {
    recorded_entry = &entry;
    recorded_values.assign(values);
}

void plot_forget() {
    recorded_entry = nullptr;
    recorded_values.clear();
}

bool plot_recorded() { return recorded_entry != nullptr; }

std::optional<plot_picture> plot_current() {
    if (!recorded_entry) return std::nullopt;
    plot_picture picture;
    recorded_entry->describe(recorded_values, picture);
    return picture;
}

void plot_draw(const plot_picture& picture) {
    last_drawn = {};
    if (!picture.notice.empty())
        draw_notice(picture.title, picture.notice);
    else
        draw_plot(picture);
}

void reset_plot_state() { plot_forget(); }

namespace {

// What the window shows, in words: its notes, what each axis measures over which values, the
// labels of its marks and arrows, and how to close it.
std::vector<std::string> plot_words(const plot_picture& p) {
    std::vector<std::string> lines;
    if (!p.notice.empty()) lines.push_back(p.notice);
    if (last_drawn.drawn) {
        for (const std::string& note : p.notes) lines.push_back(note);
        const auto axis = [&](const char* way, const std::string& name, double lo, double hi) {
            lines.push_back(format_text("%s: %s%sfrom %.3g to %.3g", way, name.c_str(),
                                        name.empty() ? "" : ", ", lo, hi));
        };
        axis("Across", p.x_name, last_drawn.x_lo, last_drawn.x_hi);
        axis("Up", p.y_name, last_drawn.y_lo, last_drawn.y_hi);
        for (const plot_mark& m : p.marks)
            if (!m.label.empty()) lines.push_back("Marked: " + m.label);
        for (const plot_arrow& a : p.arrows)
            if (!a.label.empty()) lines.push_back("Arrow: " + a.label);
    } else if (p.notice.empty()) {
        lines.push_back("Nothing to draw: a value is too large or not a number.");
    }
    lines.push_back("F2 or Esc: close");
    return lines;
}

} // namespace

// Esc or F2 closes the window (its bottom line says so), and a right click, as it closes help;
// the overlay then gives the page back as it was.
void plot_open() {
    const std::optional<plot_picture> picture = plot_current();
    if (!picture) return;
    plot_draw(*picture);
    note_window_open(window_kind::plot, picture->title.empty() ? "Plot" : picture->title,
                     {window_top, window_left, window_bottom, window_right}, plot_words(*picture));
    hide_cursor();
    open_picture = &*picture;
    struct closed {
        ~closed() { open_picture = nullptr; }
    } on_close;
    for (;;) {
        const int key = read_key();
        if (key == key_esc) return;
        if (key != key_extended) continue;
        const int code = read_key();
        if (code == key_f2) return;
        if (code == key_mouse && console_last_mouse().action == mouse_action::right) return;
    }
}

std::vector<help_line> plot_help_lines(const plot_picture& p) {
    std::vector<help_line> lines;
    help_add_keys(lines, help_keys::plot_window);
    lines.push_back({});
    lines.push_back({"This plot", true});
    if (!p.title.empty()) lines.push_back({p.title});
    if (!p.notice.empty()) {
        lines.push_back({"Nothing is drawn; the window says why."});
        return lines;
    }
    lines.push_back({"The page's last result, drawn to scale over the work area."});
    if (!p.y_name.empty()) lines.push_back({"Up, on the left ruler: " + p.y_name});
    if (!p.x_name.empty()) lines.push_back({"Across, on the bottom ruler: " + p.x_name});
    lines.push_back({"The rulers carry their values; the zero axes are drawn where "
                     "they fall inside."});
    if (p.equal_scale) lines.push_back({"A unit is as long across as up, so angles are true."});
    const bool beside =
        std::any_of(p.functions.begin(), p.functions.end(),
                    [](const plot_function& f) { return f.ink == plot_ink::second; }) ||
        std::any_of(p.lines.begin(), p.lines.end(),
                    [](const plot_line& l) { return l.ink == plot_ink::second && !l.dotted; }) ||
        std::any_of(p.arrows.begin(), p.arrows.end(),
                    [](const plot_arrow& a) { return a.ink == plot_ink::second; });
    if (beside)
        lines.push_back({"The page's own result is in the text colour, what is drawn "
                         "beside it in the spare colour."});
    if (std::any_of(p.lines.begin(), p.lines.end(), [](const plot_line& l) { return l.dotted; }))
        lines.push_back({"Dotted lines are guides, not paths."});
    if (!p.arrows.empty()) lines.push_back({"Each arrow is a vector, named at its tip."});
    if (!p.marks.empty()) lines.push_back({"♦ marks a point, named beside it."});
    if (!p.notes.empty()) lines.push_back({"The lines under the plot give its numbers."});
    lines.push_back({console_wide_glyphs() ? "Lines are drawn in dots, 2 across and 4 up a cell."
                                           : "Lines are drawn in marks, one a cell."});
    return lines;
}

void plot_help_open() {
    if (open_picture) help_show(plot_help_lines(*open_picture));
}

// ---- The pieces -------------------------------------------------------------------------------

plot_canvas plot_make_canvas(int cols, int rows, bool braille) {
    plot_canvas c;
    c.cols = std::max(cols, 1);
    c.rows = std::max(rows, 1);
    c.cell_w = braille ? 2 : 1;
    c.cell_h = braille ? 4 : 1;
    c.dots.assign(static_cast<size_t>(c.width() * c.height()), 0);
    return c;
}

void plot_dot(plot_canvas& canvas, int x, int y, plot_ink ink) {
    if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height()) return;
    unsigned char& d = canvas.dots[static_cast<size_t>(y * canvas.width() + x)];
    d = std::max(d, static_cast<unsigned char>(ink));
}

void plot_segment(plot_canvas& canvas, int x0, int y0, int x1, int y1, plot_ink ink, bool dotted) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (int step = 0;; ++step) {
        if (!dotted || step % 2 == 0) plot_dot(canvas, x0, y0, ink);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

char16_t plot_braille(const plot_canvas& canvas, int col, int row) {
    unsigned bits = 0;
    for (int dy = 0; dy < canvas.cell_h && dy < 4; ++dy)
        for (int dx = 0; dx < canvas.cell_w && dx < 2; ++dx) {
            const int x = col * canvas.cell_w + dx, y = row * canvas.cell_h + dy;
            if (x < canvas.width() && y < canvas.height() &&
                canvas.dots[static_cast<size_t>(y * canvas.width() + x)])
                bits |= braille_bits[dx][dy];
        }
    return static_cast<char16_t>(0x2800 + bits);
}

bool plot_fit(double& lo, double& hi) {
    if (!is_finite(lo) || !is_finite(hi)) return false;
    if (lo > hi) std::swap(lo, hi);
    const double size = std::max(std::fabs(lo), std::fabs(hi));
    const double span = hi - lo;
    if (!is_finite(span)) return false;
    if (span <= size * 1e-9) {
        // One value (a double root, a vector along an axis): half its size either side, or one
        // unit about zero.
        const double mid = lo / 2 + hi / 2;
        const double half = std::fabs(mid) > 1e-300 ? std::fabs(mid) / 2 : 1.0;
        lo = mid - half;
        hi = mid + half;
    }
    const double margin = (hi - lo) * margin_share;
    lo -= margin;
    hi += margin;
    return is_finite(lo) && is_finite(hi) && is_finite(hi - lo);
}

std::vector<double> plot_ticks(double lo, double hi) {
    std::vector<double> ticks;
    const double span = hi - lo;
    if (!is_finite(span) || span <= 0.0) return ticks;
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    if (!is_finite(power) || power <= 0.0) return ticks;
    const double norm = raw / power;
    const double step = (norm < 1.5 ? 1 : norm < 3.5 ? 2 : norm < 7.5 ? 5 : 10) * power;
    const double first = std::ceil(lo / step);
    // At most a dozen, whatever rounding does with huge values.
    for (int k = 0; k < 12; ++k) {
        const double t = (first + k) * step;
        if (t > hi) break;
        ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
    }
    return ticks;
}

std::string plot_tick_text(double value, double step) {
    if (value == 0.0) return "0";
    const double size = std::fabs(value);
    if (size >= 1e5 || step < 1e-3 || !is_finite(step) || step <= 0.0)
        return format_text("%.2e", value);
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    return format_text("%.*f", decimals, value);
}
