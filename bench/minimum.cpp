#include "bench/minimum.hpp"

#include "screen/cp437.hpp"

#include <algorithm>
#include <memory>
#include <string>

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

std::string horizontal(int x, int c) {
    if (x == c) return "";
    std::string best = c == 0 ? "\033[G" : "\033[" + std::to_string(c + 1) + "G";
    if (c > x) best = shorter(best, forward(x, c));
    if (c < x) {
        best = shorter(best, csi_count(x - c, 'D'));
        if (x - c <= 4) best = shorter(best, repeated("\b", x - c));
    }
    return shorter(best, "\r" + (c == 0 ? "" : forward(0, c)));
}

std::string vertical(int y, int r) {
    if (y == r) return "";
    std::string best = "\033[" + std::to_string(r + 1) + "d";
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
std::string motion(int row, int col, bool wrap, int r, int c) {
    if (wrap && r == row + 1 && c == 0 && row < vt_rows - 1) return ""; // the next glyph wraps
    if (!wrap && r == row && c == col) return "";
    std::string best = cursor_address(r, c);
    const std::string relative = vertical(row, r) + horizontal(col, c);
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

    // The next glyph that is not blank, a few cells on along the row, for a blank's pen.
    const vt_cell* glyph_after(int r, int c) const {
        for (int k = c + 1; k < vt_cols && k <= c + 8; ++k)
            if (!blank(to.cells[r][k].ch)) return &to.cells[r][k];
        return nullptr;
    }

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
        std::string best = motion(s.row, s.col, s.wrap_pending, r, c);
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
        if (k < 3) return false;
        vt_cell pen = s.pen;
        pen.bg = static_cast<short>(g);
        const std::string pen_change = s.pen.bg == g ? "" : sgr(s.pen, pen, term.colours);
        std::string erase = csi_count(k, 'X');
        if (end == vt_cols) erase = shorter(erase, "\033[K");
        int nr = 0, nc = 0;
        next_stop(r, last + 1, nr, nc);
        vt_cell written = s.pen;
        std::string spaces;
        for (int i = c; i <= last; ++i) spaces += cell_text(written, r, i);
        const bool at_end = last == vt_cols - 1;
        const std::string after_write = motion(r, at_end ? vt_cols - 1 : last + 1, at_end, nr, nc);
        const std::string after_erase = motion(r, c, false, nr, nc);
        if (pen_change.size() + erase.size() + after_erase.size() >=
            spaces.size() + after_write.size())
            return false;
        emit(pen_change + erase);
        return true;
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
            emit(motion(s.row, s.col, s.wrap_pending, to.row, to.col));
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

} // namespace

std::string minimum_update(const vt_screen& from, const vt_screen& to, const vt_terminal& term) {
    auto plain = std::make_unique<vt_screen>(from);
    encoder a{*plain, to, term, ""};
    a.run();
    // Or the whole screen cleared first to the ground most blanks show.
    auto cleared = std::make_unique<vt_screen>(from);
    encoder b{*cleared, to, term, ""};
    vt_cell pen = cleared->pen;
    pen.bg = static_cast<short>(common_ground(to));
    b.emit(sgr(cleared->pen, pen, term.colours) + "\033[2J");
    b.run();
    return shorter(a.out, b.out);
}

bool vt_shows_same(const vt_screen& a, const vt_screen& b) {
    return vt_differences(a, b) == 0 && a.cursor_visible == b.cursor_visible &&
           (!a.cursor_visible || (a.row == b.row && a.col == b.col));
}
