#include "bench/minimum.hpp"

#include "screen/cp437.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

bool blank(char32_t ch) { return ch == U' ' || ch == 0xA0; }

// What shows of a blank: its background, or its foreground in reverse video.
int ground(const vt_cell& c) { return (c.flags & vt_reverse) ? c.fg : c.bg; }

std::string shorter(const std::string& a, const std::string& b) {
    return b.size() < a.size() ? b : a;
}

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += s;
    return out;
}

// A CSI sequence whose single parameter may be left out when it is 1.
std::string csi_count(int n, char final) {
    return n == 1 ? std::string("\033[") + final : "\033[" + std::to_string(n) + final;
}

// ---- Cursor motion -----------------------------------------------------------------------------

// Forward along the row from x to c > x: CUF, or tab stops (every 8 columns) and the rest.
std::string forward(int x, int c) {
    std::string best = csi_count(c - x, 'C');
    std::string tabs;
    for (int at = x; at < vt_cols - 1;) {
        at = std::min((at / 8 + 1) * 8, vt_cols - 1);
        tabs += '\t';
        if (at == c) best = shorter(best, tabs);
        if (at < c) best = shorter(best, tabs + csi_count(c - at, 'C'));
        if (at > c) {
            if (at - c <= 4) best = shorter(best, tabs + repeated("\b", at - c));
            break;
        }
    }
    return best;
}

// Along the row; `counts`: the terminal has CHA (a column by number).
std::string horizontal(int x, int c, bool counts) {
    if (x == c) return "";
    std::string best = c == 0 ? "\033[G" : "\033[" + std::to_string(c + 1) + "G";
    if (!counts) best = csi_count(c > x ? c - x : x - c, c > x ? 'C' : 'D');
    if (c > x) best = shorter(best, forward(x, c));
    if (c < x) {
        best = shorter(best, csi_count(x - c, 'D'));
        if (x - c <= 4) best = shorter(best, repeated("\b", x - c));
    }
    return shorter(best, "\r" + (c == 0 ? "" : forward(0, c)));
}

// Up or down; `counts`: the terminal has VPA (a row by number).
std::string vertical(int y, int r, bool counts) {
    if (y == r) return "";
    std::string best = counts ? "\033[" + std::to_string(r + 1) + "d"
                              : csi_count(r > y ? r - y : y - r, r > y ? 'B' : 'A');
    if (r > y) {
        best = shorter(best, csi_count(r - y, 'B'));
        if (r - y <= 4) best = shorter(best, repeated("\n", r - y));
    } else {
        best = shorter(best, csi_count(y - r, 'A'));
        if (y - r <= 2) best = shorter(best, repeated("\033M", y - r));
    }
    return best;
}

std::string cursor_address(int r, int c) {
    if (r == 0 && c == 0) return "\033[H";
    if (c == 0) return "\033[" + std::to_string(r + 1) + "H";
    if (r == 0) return "\033[;" + std::to_string(c + 1) + "H";
    return "\033[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H";
}

// From the cursor at (row, col), with a wrap pending or not, to (r, c).
std::string motion(int row, int col, bool wrap, int r, int c, bool counts) {
    if (wrap && r == row + 1 && c == 0 && row < vt_rows - 1) return ""; // the next glyph wraps
    if (!wrap && r == row && c == col) return "";
    std::string best = cursor_address(r, c);
    const std::string relative = vertical(row, r, counts) + horizontal(col, c, counts);
    if (!relative.empty()) best = shorter(best, relative);
    if (wrap && r == row && c == col) best = shorter(best, "\b\033[C");
    return best;
}

// ---- Renditions --------------------------------------------------------------------------------

std::string colour_parameter(int v, bool fg, int colours) {
    if (v < 0) return fg ? "39" : "49";
    if (v < 8) return std::to_string((fg ? 30 : 40) + v);
    if (v < 16 && colours >= 16) return std::to_string((fg ? 90 : 100) + v - 8);
    return (fg ? "38;5;" : "48;5;") + std::to_string(v);
}

constexpr struct {
    unsigned char flag;
    int on, off;
} renditions[] = {
    {vt_bold, 1, 22},  {vt_dim, 2, 22},     {vt_italic, 3, 23},    {vt_underline, 4, 24},
    {vt_blink, 5, 25}, {vt_reverse, 7, 27}, {vt_invisible, 8, 28},
};

void add(std::string& params, const std::string& p) { params += (params.empty() ? "" : ";") + p; }

bool same_pen(const vt_cell& a, const vt_cell& b) {
    return a.fg == b.fg && a.bg == b.bg && a.flags == b.flags;
}

// One SGR sequence from pen `p` to pen `q`: changes only, or a reset and what `q` needs.
std::string sgr(const vt_cell& p, const vt_cell& q, int colours) {
    if (same_pen(p, q)) return "";
    std::string changes;
    unsigned char flags = p.flags;
    const unsigned char bold_dim = vt_bold | vt_dim;
    if ((flags & bold_dim) & ~(q.flags & bold_dim)) {
        add(changes, "22");
        flags &= static_cast<unsigned char>(~bold_dim);
    }
    for (const auto& r : renditions)
        if ((flags & r.flag) && !(q.flags & r.flag) && r.off != 22)
            add(changes, std::to_string(r.off));
    for (const auto& r : renditions)
        if (!(flags & r.flag) && (q.flags & r.flag)) add(changes, std::to_string(r.on));
    if (p.fg != q.fg) add(changes, colour_parameter(q.fg, true, colours));
    if (p.bg != q.bg) add(changes, colour_parameter(q.bg, false, colours));
    std::string reset;
    for (const auto& r : renditions)
        if (q.flags & r.flag) add(reset, std::to_string(r.on));
    if (q.fg >= 0) add(reset, colour_parameter(q.fg, true, colours));
    if (q.bg >= 0) add(reset, colour_parameter(q.bg, false, colours));
    return shorter("\033[" + changes + "m", reset.empty() ? "\033[m" : "\033[;" + reset + "m");
}

// The pen a blank of ground `g` can be written with, from pen `p`: `p` itself where it shows
// that ground, else the cheaper of `p` with that background and `next`, the pen of the glyph
// that follows, when its ground is the same.
vt_cell blank_pen(const vt_cell& p, const vt_cell& target, const vt_cell* next, int colours) {
    const unsigned char underline = target.flags & vt_underline;
    if (ground(p) == ground(target) && (p.flags & vt_underline) == underline) return p;
    vt_cell q = p;
    q.flags = static_cast<unsigned char>((q.flags & ~(vt_reverse | vt_underline)) | underline);
    q.bg = static_cast<short>(ground(target));
    if (next && ground(*next) == ground(target) && (next->flags & vt_underline) == underline &&
        sgr(p, *next, colours).size() <= sgr(p, q, colours).size())
        return *next;
    return q;
}

// The next glyph that is not blank, a few cells on along the row, for a blank's pen.
const vt_cell* next_glyph(const vt_screen& to, int r, int c) {
    for (int k = c + 1; k < vt_cols && k <= c + 8; ++k)
        if (!blank(to.cells[r][k].ch)) return &to.cells[r][k];
    return nullptr;
}

// ---- The encoder -------------------------------------------------------------------------------

struct encoder {
    vt_screen& s;
    const vt_screen& to;
    const vt_terminal& term;
    std::string out;

    void emit(const std::string& bytes) {
        out += bytes;
        vt_feed(s, bytes);
    }

    bool dirty(int r, int c) const { return !vt_same_look(s.cells[r][c], to.cells[r][c]); }

    // Whether an erase can leave blanks of ground `g`: any, where it takes the background;
    // else the terminal's own alone.
    bool erases_to(int g) const { return term.bce || g == -1; }

    const vt_cell* glyph_after(int r, int c) const { return next_glyph(to, r, c); }

    // The bytes that write the target cell (r, c) from pen `pen`, which they update.
    std::string cell_text(vt_cell& pen, int r, int c) const {
        const vt_cell& t = to.cells[r][c];
        const vt_cell q = blank(t.ch) ? blank_pen(pen, t, glyph_after(r, c), term.colours) : t;
        std::string text = sgr(pen, q, term.colours);
        pen.fg = q.fg;
        pen.bg = q.bg;
        pen.flags = q.flags;
        append_utf8(text, t.ch);
        return text;
    }

    // To (r, c): a cursor motion, or the cells on the way written again when that is cheaper.
    void go_to(int r, int c) {
        std::string best = motion(s.row, s.col, s.wrap_pending, r, c, term.counts);
        if (s.row == r && !s.wrap_pending && c > s.col && c - s.col <= 8) {
            vt_cell pen = s.pen;
            std::string again;
            for (int k = s.col; k < c; ++k) again += cell_text(pen, r, k);
            best = shorter(best, again);
        }
        emit(best);
    }

    // Where the cursor must go after column `c` of row `r`: the next cell that differs, or the
    // place the cursor ends.
    void next_stop(int r, int c, int& nr, int& nc) const {
        for (int k = c; k < vt_cols; ++k)
            if (dirty(r, k)) {
                nr = r;
                nc = k;
                return;
            }
        for (int row = r + 1; row < vt_rows; ++row)
            for (int k = 0; k < vt_cols; ++k)
                if (dirty(row, k)) {
                    nr = row;
                    nc = k;
                    return;
                }
        nr = to.row;
        nc = to.col;
    }

    // At a blank that differs: erase the blanks of its ground from here to the last one that
    // differs, when that and the motion after it cost less than writing them. True if it erased.
    bool erase_run(int r, int c) {
        const vt_cell& t = to.cells[r][c];
        if (t.flags & vt_underline) return false;
        const int g = ground(t);
        int end = c, last = c;
        while (end < vt_cols && blank(to.cells[r][end].ch) && ground(to.cells[r][end]) == g &&
               !(to.cells[r][end].flags & vt_underline)) {
            if (dirty(r, end)) last = end;
            ++end;
        }
        const int k = last - c + 1;
        if (k < 3 || !erases_to(g)) return false;
        vt_cell pen = s.pen;
        pen.bg = static_cast<short>(g);
        const std::string pen_change =
            s.pen.bg == g || !term.bce ? "" : sgr(s.pen, pen, term.colours);
        std::string erase = term.counts ? csi_count(k, 'X') : "";
        if (end == vt_cols) erase = erase.empty() ? "\033[K" : shorter(erase, "\033[K");
        int nr = 0, nc = 0;
        next_stop(r, last + 1, nr, nc);
        vt_cell written = s.pen;
        std::string spaces;
        for (int i = c; i <= last; ++i) spaces += cell_text(written, r, i);
        const bool at_end = last == vt_cols - 1;
        const std::string after_write =
            motion(r, at_end ? vt_cols - 1 : last + 1, at_end, nr, nc, term.counts);
        if (erase.empty()) {
            // No ECH: the row erased to its end and what stands after the blanks (a frame's
            // border) drawn again, against the blanks written and the rest of the row as it
            // needs; each tried out on a copy of the terminal.
            const std::string bytes = pen_change + "\033[K";
            auto erased = std::make_unique<vt_screen>(s);
            vt_feed(*erased, bytes);
            encoder after_el{*erased, to, term, ""};
            after_el.row_from(r, c);
            auto written_out = std::make_unique<vt_screen>(s);
            encoder plain{*written_out, to, term, ""};
            plain.row_from(r, c);
            if (bytes.size() + after_el.out.size() >= plain.out.size()) return false;
            emit(bytes);
            return true;
        }
        const std::string after_erase = motion(r, c, false, nr, nc, term.counts);
        if (pen_change.size() + erase.size() + after_erase.size() >=
            spaces.size() + after_write.size())
            return false;
        emit(pen_change + erase);
        return true;
    }

    // The cells of row `r` that differ, from column `from` on, written one by one.
    void row_from(int r, int from) {
        for (int c = from; c < vt_cols; ++c) {
            if (!dirty(r, c)) continue;
            go_to(r, c);
            vt_cell pen = s.pen;
            emit(cell_text(pen, r, c));
        }
    }

    void run() {
        if (s.cursor_visible && !to.cursor_visible) emit("\033[?25l");
        for (int r = 0; r < vt_rows; ++r)
            for (int c = 0; c < vt_cols; ++c) {
                if (!dirty(r, c)) continue;
                go_to(r, c);
                if (blank(to.cells[r][c].ch) && erase_run(r, c)) continue;
                vt_cell pen = s.pen;
                emit(cell_text(pen, r, c));
            }
        if (to.cursor_visible && !(s.row == to.row && s.col == to.col))
            emit(motion(s.row, s.col, s.wrap_pending, to.row, to.col, term.counts));
        if (!s.cursor_visible && to.cursor_visible) emit("\033[?25h");
    }
};

// The blank ground most of the target's blanks show.
int common_ground(const vt_screen& to) {
    int count[258] = {};
    for (const auto& row : to.cells)
        for (const vt_cell& cell : row)
            if (blank(cell.ch) && !(cell.flags & vt_underline)) ++count[ground(cell) + 1];
    int best = 0;
    for (int g = 1; g < 258; ++g)
        if (count[g] > count[best]) best = g;
    return best - 1;
}

// ---- The search -------------------------------------------------------------------------------

// The same change found by a search instead of greedily: the cells that differ are taken in
// order, and after each one every way of having written it is kept that leaves the terminal in
// another state (the cursor's place, a wrap pending, the pen), each with the fewest bytes that
// reach it. The ways from one cell to the next: a cursor motion, or the cells on the way written
// again; then the cell written with any pen that shows it, and where the terminal has REP the
// same ASCII character repeated over the cells after it that show it too; or, at a blank, an erase
// (ECH, or EL to the row's end) over the blanks of its ground. The fewest states per cell are kept
// (`beam`), so the figure stays an upper bound, now a closer one.
struct search {
    const vt_screen& s;
    const vt_screen& to;
    const vt_terminal& term;

    struct step {
        int row = 0, col = 0;
        bool wrap = false;
        vt_cell pen;
        size_t cost = 0;
        int parent = -1;
        std::string bytes;
    };
    static constexpr size_t beam = 24;
    static constexpr int rewrite_limit = 16;

    std::vector<std::pair<int, int>> dirty{};
    std::vector<step> steps{};
    std::vector<std::vector<int>> layers{};

    // The first cell that differs at (r, c) or after it, in row order.
    int dirty_from(int r, int c) const {
        const auto at = std::lower_bound(dirty.begin(), dirty.end(), std::pair{r, c});
        return static_cast<int>(at - dirty.begin());
    }

    void offer(int layer, int parent, std::string bytes, int row, int col, bool wrap,
               const vt_cell& pen) {
        const size_t cost = steps[parent].cost + bytes.size();
        for (int k : layers[layer]) {
            step& o = steps[k];
            if (o.row == row && o.col == col && o.wrap == wrap && same_pen(o.pen, pen)) {
                if (cost < o.cost) {
                    o.cost = cost;
                    o.parent = parent;
                    o.bytes = std::move(bytes);
                }
                return;
            }
        }
        steps.push_back({row, col, wrap, pen, cost, parent, std::move(bytes)});
        layers[layer].push_back(static_cast<int>(steps.size()) - 1);
    }

    // The pens a target cell can be written with from pen `p`: a glyph's own; for a blank, `p`
    // where it shows the blank, `p` with the blank's ground, the cell's own pen and the pen of
    // the glyph after it where that shows the blank too.
    std::vector<vt_cell> pens_for(const vt_cell& p, int r, int c) const {
        const vt_cell& t = to.cells[r][c];
        vt_cell own = t;
        own.ch = U' ';
        if (!blank(t.ch)) return {own};
        std::vector<vt_cell> pens;
        const auto add_pen = [&](const vt_cell& q) {
            vt_cell shown = q;
            shown.ch = t.ch;
            if (!vt_same_look(shown, t)) return;
            for (const vt_cell& e : pens)
                if (same_pen(e, q)) return;
            pens.push_back(q);
        };
        add_pen(p);
        vt_cell q = p;
        q.flags = static_cast<unsigned char>((q.flags & ~(vt_reverse | vt_underline)) |
                                             (t.flags & vt_underline));
        q.bg = static_cast<short>(ground(t));
        add_pen(q);
        add_pen(own);
        if (const vt_cell* next = next_glyph(to, r, c)) add_pen(*next);
        return pens;
    }

    // The cells (r, from..till-1), which already show what they should, written again; the pen
    // taken as the greedy encoder takes it.
    std::string rewrite(vt_cell& pen, int r, int from, int till) const {
        std::string text;
        for (int c = from; c < till; ++c) {
            const vt_cell& t = to.cells[r][c];
            const vt_cell q =
                blank(t.ch) ? blank_pen(pen, t, next_glyph(to, r, c), term.colours) : t;
            text += sgr(pen, q, term.colours);
            pen.fg = q.fg;
            pen.bg = q.bg;
            pen.flags = q.flags;
            append_utf8(text, t.ch);
        }
        return text;
    }

    // From step `n`, now at its cell's place (`exact`: the cursor is really there, not at the
    // end of the row above with a wrap pending) with `pen`, having sent `way`: the ways of
    // writing the cell of layer `i`.
    void at_cell(int n, int i, const std::string& way, const vt_cell& pen, bool exact) {
        const auto [r, c] = dirty[i];
        const vt_cell& t = to.cells[r][c];
        for (const vt_cell& q : pens_for(pen, r, c)) {
            std::string text = way + sgr(pen, q, term.colours);
            append_utf8(text, t.ch);
            offer(i + 1, n, text, r, c < vt_cols - 1 ? c + 1 : vt_cols - 1, c == vt_cols - 1, q);
            // REP of a character of one byte only: tmux, for one, does not repeat a UTF-8 one.
            if (!term.repeat || t.ch >= 0x80) continue;
            int k = c + 1;
            vt_cell shown = q;
            shown.ch = t.ch;
            while (k < vt_cols && vt_same_look(shown, to.cells[r][k])) ++k;
            const int count = k - c - 1;
            if (count < 2) continue;
            offer(dirty_from(r, k), n, text + "\033[" + std::to_string(count) + "b", r,
                  k < vt_cols ? k : vt_cols - 1, k == vt_cols, q);
        }
        if (!blank(t.ch) || (t.flags & vt_underline)) return;
        const std::string reach = exact ? way : way + "\r\n";
        const int g = ground(t);
        // Without bce an erase leaves the terminal's own background, whatever the pen.
        if (!term.bce && g != -1) return;
        int end = c;
        while (end < vt_cols && blank(to.cells[r][end].ch) && ground(to.cells[r][end]) == g &&
               !(to.cells[r][end].flags & vt_underline))
            ++end;
        std::vector<vt_cell> pens;
        vt_cell q = pen;
        if (term.bce) q.bg = static_cast<short>(g);
        pens.push_back(q);
        if (term.bce && end < vt_cols && to.cells[r][end].bg == g && !same_pen(to.cells[r][end], q))
            pens.push_back(to.cells[r][end]);
        for (const vt_cell& e : pens) {
            const std::string change = reach + sgr(pen, e, term.colours);
            // Up to the end of each stretch of cells that differ within the blanks.
            for (int j = i;
                 j < static_cast<int>(dirty.size()) && dirty[j].first == r && dirty[j].second < end;
                 ++j) {
                const int x = dirty[j].second;
                const bool stretch_ends = x + 1 == end || j + 1 == static_cast<int>(dirty.size()) ||
                                          dirty[j + 1] != std::pair{r, x + 1};
                if (term.counts && stretch_ends && x > c)
                    offer(j + 1, n, change + csi_count(x - c + 1, 'X'), r, c, false, e);
            }
            if (end == vt_cols) offer(dirty_from(r + 1, 0), n, change + "\033[K", r, c, false, e);
        }
    }

    void expand(int n, int i) {
        const step from = steps[n];
        const auto [r, c] = dirty[i];
        const std::string move = motion(from.row, from.col, from.wrap, r, c, term.counts);
        at_cell(n, i, move, from.pen, !(from.wrap && move.empty()));
        if (!from.wrap && from.row == r && c > from.col && c - from.col <= rewrite_limit) {
            vt_cell pen = from.pen;
            const std::string again = rewrite(pen, r, from.col, c);
            at_cell(n, i, again, pen, true);
        }
        if (from.wrap && from.row == r - 1 && c > 0 && c <= rewrite_limit) {
            vt_cell pen = from.pen;
            const std::string again = rewrite(pen, r, 0, c);
            at_cell(n, i, again, pen, true);
        }
    }

    std::string run() {
        for (int r = 0; r < vt_rows; ++r)
            for (int c = 0; c < vt_cols; ++c)
                if (!vt_same_look(s.cells[r][c], to.cells[r][c])) dirty.emplace_back(r, c);
        layers.assign(dirty.size() + 1, {});
        steps.push_back({s.row, s.col, s.wrap_pending, s.pen, 0, -1,
                         s.cursor_visible && !to.cursor_visible ? "\033[?25l" : ""});
        steps[0].cost = steps[0].bytes.size();
        layers[0].push_back(0);
        for (size_t i = 0; i < dirty.size(); ++i) {
            std::vector<int>& layer = layers[i];
            std::stable_sort(layer.begin(), layer.end(),
                             [&](int a, int b) { return steps[a].cost < steps[b].cost; });
            if (layer.size() > beam) layer.resize(beam);
            for (int n : std::vector<int>(layer)) expand(n, static_cast<int>(i));
        }
        int best = -1;
        std::string best_end;
        for (int n : layers[dirty.size()]) {
            const step& e = steps[n];
            std::string end;
            if (to.cursor_visible && !(e.row == to.row && e.col == to.col && !e.wrap))
                end = motion(e.row, e.col, e.wrap, to.row, to.col, term.counts);
            if (!s.cursor_visible && to.cursor_visible) end += "\033[?25h";
            if (best < 0 || e.cost + end.size() < steps[best].cost + best_end.size()) {
                best = n;
                best_end = end;
            }
        }
        std::vector<const std::string*> parts;
        for (int n = best; n >= 0; n = steps[n].parent) parts.push_back(&steps[n].bytes);
        std::string out;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += **it;
        return out + best_end;
    }
};

} // namespace

std::string minimum_update(const vt_screen& from, const vt_screen& to, const vt_terminal& term) {
    auto plain = std::make_unique<vt_screen>(from);
    encoder a{*plain, to, term, ""};
    a.run();
    // Or the whole screen cleared first to the ground most blanks show.
    auto cleared = std::make_unique<vt_screen>(from);
    encoder b{*cleared, to, term, ""};
    vt_cell pen = cleared->pen;
    // Cleared to the ground most blanks show, where the clear takes the background.
    if (term.bce) pen.bg = static_cast<short>(common_ground(to));
    b.emit(sgr(cleared->pen, pen, term.colours) + "\033[2J");
    b.run();
    const std::string greedy = shorter(a.out, b.out);
    // The search, from the screen as it is and from the cleared one.
    search c{from, to, term};
    std::string best = shorter(greedy, c.run());
    auto cleared_again = std::make_unique<vt_screen>(from);
    const std::string clear = sgr(cleared_again->pen, pen, term.colours) + "\033[2J";
    vt_feed(*cleared_again, clear);
    search d{*cleared_again, to, term};
    return shorter(best, clear + d.run());
}

bool vt_shows_same(const vt_screen& a, const vt_screen& b) {
    return vt_differences(a, b) == 0 && a.cursor_visible == b.cursor_visible &&
           (!a.cursor_visible || (a.row == b.row && a.col == b.col));
}
