#include "terminal/output.hpp"

#include "screen/cp437.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <poll.h>
#include <unistd.h>

// Last: the terminfo header defines a macro for every capability name (`lines`, `tab`, ...),
// one of which is a member of the console's state.
#include <term.h>
#undef cursor_visible

namespace {

// ---- Strings from the terminal description -------------------------------------------------

std::string* captured = nullptr;

int capture_byte(int ch) {
    captured->push_back(static_cast<char>(ch));
    return ch;
}

// Whether the terminal needs the delays (padding, $<...>) its description writes into some
// strings: only one without flow control at a speed the description names as needing them.
bool padding_needed = false;

// A capability as it is sent: with padding where the terminal needs it (tputs sends the pad
// characters), else with the delays left out.
std::string sent_form(const char* text) {
    std::string bytes;
    if (text == nullptr) return bytes;
    if (padding_needed) {
        captured = &bytes;
        tputs(text, 1, capture_byte);
        captured = nullptr;
        return bytes;
    }
    for (const char* p = text; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        bytes += *p;
    }
    return bytes;
}

// A string capability of the description, or null when it has none.
const char* capability(const char* name) {
    const char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<const char*>(-1) || *text == 0) return nullptr;
    return text;
}

std::string plain(const char* name) { return sent_form(capability(name)); }

std::string with_parameters(const char* text, int a, int b) {
    if (text == nullptr) return "";
    return sent_form(tiparm(text, a, b));
}

void cache_setup(output_cache& cache, const char* name) {
    cache.capability = capability(name);
    cache.strings.clear();
    cache.ready.clear();
}

// The capability with parameters a and b, kept under `index`; empty when the description has
// no such capability.
const std::string& cached(output_cache& cache, size_t index, int a, int b = 0) {
    if (index >= cache.strings.size()) {
        cache.strings.resize(index + 1);
        cache.ready.resize(index + 1);
    }
    if (!cache.ready[index]) {
        cache.strings[index] = with_parameters(cache.capability, a, b);
        cache.ready[index] = true;
    }
    return cache.strings[index];
}

// The parameters of one SGR sequence (ESC [ parameters m), or false when `text` is not one.
bool sgr_parameters(const std::string& text, std::string& parameters) {
    if (text.size() < 3 || text[0] != '\033' || text[1] != '[' || text.back() != 'm') return false;
    parameters = text.substr(2, text.size() - 3);
    return parameters.find_first_not_of("0123456789;:") == std::string::npos;
}

// ---- What the console's cells become ---------------------------------------------------------

// The terminal's colour numbers of the PC colours.
constexpr signed char pc_to_terminal[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The line-drawing letter (of the VT100 set, which acsc maps to the terminal's own) for a box
// glyph, double lines becoming single ones; 0 for any other byte. Other glyphs use ASCII
// stand-ins: where a terminal's line-drawing set lacks a symbol, it would show a misleading
// character in its place (',' for a left arrow).
char line_drawing_letter(unsigned char ch) {
    // clang-format off
    switch (ch) {
    case 179: case 186: return 'x';
    case 196: case 205: return 'q';
    case 218: case 201: case 213: case 214: return 'l';
    case 191: case 187: case 184: case 183: return 'k';
    case 192: case 200: case 212: case 211: return 'm';
    case 217: case 188: case 190: case 189: return 'j';
    case 195: case 204: case 198: case 199: return 't';
    case 180: case 185: case 181: case 182: return 'u';
    case 194: case 203: case 209: case 210: return 'w';
    case 193: case 202: case 207: case 208: return 'v';
    case 197: case 206: case 215: case 216: return 'n';
    }
    // clang-format on
    return 0;
}

// The pen an attribute byte is drawn in: bright foregrounds on a terminal of 8 colours are the
// base colour in bold; without colours a background is reverse video and bright is bold.
output_pen pen_for(unsigned char attr, colour_mode colours) {
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    output_pen pen;
    if (attr & 128) pen.flags |= pen_blink;
    switch (colours) {
    case colour_mode::sixteen:
        pen.fg = static_cast<signed char>(pc_to_terminal[fg & 7] + (fg & 8));
        pen.bg = pc_to_terminal[bg];
        break;
    case colour_mode::eight:
        pen.fg = pc_to_terminal[fg & 7];
        pen.bg = pc_to_terminal[bg];
        if (fg & 8) pen.flags |= pen_bold;
        break;
    case colour_mode::none:
        if (bg != 0) pen.flags |= pen_reverse;
        if (fg & 8) pen.flags |= pen_bold;
        break;
    }
    return pen;
}

// What shows of a blank drawn in a pen: its background, or reverse video of the foreground.
int ground(const output_pen& pen) { return (pen.flags & pen_reverse) ? 100 + pen.fg : pen.bg; }

bool blank(const console_cell& cell) {
    return cell.wide == 0 && (cell.ch == ' ' || cell.ch == 0 || cell.ch == 255);
}

// Cells compared whole, as one word.
static_assert(sizeof(console_cell) == 4);
inline bool same_cell(const console_cell& a, const console_cell& b) {
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// Whether two cells look the same on this terminal: the same glyph in the same pen, and for a
// blank only what shows of it.
inline bool same_look(const terminal_output& o, const console_cell& a, const console_cell& b) {
    if (same_cell(a, b)) return true;
    if (!blank(a) || !blank(b)) return false;
    return ground(o.pen_of[a.attr]) == ground(o.pen_of[b.attr]);
}

// A cell that no console cell is: what the shadow holds where the terminal shows something
// other than the page (after a clear to the terminal's own colours).
constexpr console_cell unknown_cell{0, 0, 0xFFFF};

// ---- Renditions ------------------------------------------------------------------------------

void join(std::string& parameters, bool& first, const std::string& p) {
    if (!first) parameters += ';';
    parameters += p;
    first = false;
}

// One SGR sequence from the pen the terminal has to `to`: the changes alone where they can be
// told, or a reset with all that `to` needs; the shorter.
std::string merged_change(const terminal_output& o, const output_pen& to) {
    const output_pen& from = o.pen;
    const unsigned char off = static_cast<unsigned char>(from.flags & ~to.flags);
    const unsigned char on = static_cast<unsigned char>(to.flags & ~from.flags);
    const bool to_default =
        (to.fg < 0 && from.fg >= 0) || (to.bg < 0 && from.bg >= 0) || !o.pen_known;
    std::string best;
    bool changes_possible = o.pen_known && (off == 0 || o.off_parameters) &&
                            (!to_default || !o.default_colours.empty());
    if (changes_possible) {
        std::string p;
        bool first = true;
        if (off & pen_bold) join(p, first, "22");
        if (off & pen_blink) join(p, first, "25");
        if (off & pen_reverse) join(p, first, "27");
        if ((on & pen_bold) && !o.bold_text.empty()) join(p, first, o.bold_text);
        if ((on & pen_blink) && !o.blink_text.empty()) join(p, first, o.blink_text);
        if ((on & pen_reverse) && !o.reverse_text.empty()) join(p, first, o.reverse_text);
        if (to_default) join(p, first, o.default_colours);
        if (to.fg >= 0 && (to.fg != from.fg || to_default)) join(p, first, o.fg_text[to.fg]);
        if (to.bg >= 0 && (to.bg != from.bg || to_default)) join(p, first, o.bg_text[to.bg]);
        best = "\033[" + p + "m";
    }
    std::string p;
    bool first = true;
    join(p, first, o.reset);
    if ((to.flags & pen_bold) && !o.bold_text.empty()) join(p, first, o.bold_text);
    if ((to.flags & pen_blink) && !o.blink_text.empty()) join(p, first, o.blink_text);
    if ((to.flags & pen_reverse) && !o.reverse_text.empty()) join(p, first, o.reverse_text);
    if (to.fg >= 0) join(p, first, o.fg_text[to.fg]);
    if (to.bg >= 0) join(p, first, o.bg_text[to.bg]);
    const std::string reset = "\033[" + p + "m";
    return changes_possible && best.size() <= reset.size() ? best : reset;
}

// The same from strings that are not SGR sequences: each one as the description gives it, after
// a reset where an attribute ends.
std::string separate_change(const terminal_output& o, const output_pen& to, bool& resets) {
    const output_pen& from = o.pen;
    const bool to_default = (to.fg < 0 && from.fg >= 0) || (to.bg < 0 && from.bg >= 0);
    resets = !o.pen_known || (from.flags & ~to.flags) != 0 || (to_default && o.default_colours.empty());
    const output_pen base = resets ? output_pen{} : from;
    std::string text = resets ? o.reset : "";
    if (!resets && to_default) text += o.default_colours;
    const unsigned char on = static_cast<unsigned char>(to.flags & ~base.flags);
    if (on & pen_bold) text += o.bold_text;
    if (on & pen_blink) text += o.blink_text;
    if (on & pen_reverse) text += o.reverse_text;
    const bool fresh = resets || to_default;
    if (to.fg >= 0 && (to.fg != base.fg || fresh)) text += o.fg_text[to.fg];
    if (to.bg >= 0 && (to.bg != base.bg || fresh)) text += o.bg_text[to.bg];
    return text;
}

// What changing to `to` costs, without changing.
size_t pen_cost(const terminal_output& o, const output_pen& to) {
    if (o.pen_known && o.pen == to) return 0;
    bool resets = false;
    return o.merge_sgr ? merged_change(o, to).size() : separate_change(o, to, resets).size();
}

void change_pen(terminal_output& o, const output_pen& to) {
    if (o.pen_known && o.pen == to) return;
    if (o.merge_sgr) {
        o.out += merged_change(o, to);
    } else {
        bool resets = false;
        o.out += separate_change(o, to, resets);
        // A reset that also ends the line-drawing set (as many do) has ended it.
        if (resets && o.reset_ends_line_drawing) o.line_drawing = false;
    }
    o.pen = to;
    o.pen_known = true;
}

// The pen that shows a blank of `target`'s ground at the least cost from the terminal's pen: that
// pen itself where it shows the same ground, else it with the ground changed, or the pen of the
// glyph that follows (`next`, or null) when that shows the same ground and costs no more.
output_pen blank_pen(const terminal_output& o, const console_cell& target, const output_pen* next) {
    const output_pen want = o.pen_of[target.attr];
    if (!o.pen_known) return next && ground(*next) == ground(want) ? *next : want;
    if (ground(o.pen) == ground(want)) return o.pen;
    output_pen pen = o.pen;
    pen.flags = static_cast<unsigned char>((pen.flags & ~pen_reverse) | (want.flags & pen_reverse));
    pen.bg = want.bg;
    if (pen.flags & pen_reverse) pen.fg = want.fg;
    if (next && ground(*next) == ground(want) && pen_cost(o, *next) <= pen_cost(o, pen)) return *next;
    return pen;
}

// ---- Cursor motion ---------------------------------------------------------------------------

void consider(std::string& best, bool& have, const std::string& candidate) {
    if (!have || candidate.size() < best.size()) {
        best = candidate;
        have = true;
    }
}

std::string repeated(const std::string& text, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += text;
    return out;
}

// Steps of one cell or row are used up to this many at a time.
constexpr int most_steps = 4;

// Whether terminal cells c0..c1-1 of row r show a glyph (the shadow's view; a cell outside the
// page, or one the terminal cleared to its own colours, shows a blank).
bool shows_glyph(const terminal_output& o, int r, int c0, int c1) {
    const int pr = r - o.page_top;
    if (pr < 0 || pr >= o.page_rows || !o.shown_valid) return false;
    for (int c = std::max(c0, o.page_left); c < c1 && c < o.page_left + o.page_cols; ++c) {
        const console_cell& cell = o.shown[pr][c - o.page_left];
        if (!same_cell(cell, unknown_cell) && !blank(cell)) return true;
    }
    return false;
}

// From column x to column c > x on row r, without an absolute move. A tab goes only across
// cells that show some glyph: a terminal that keeps a tab over blanks as a tab character in
// those cells, for copy and paste (rxvt-unicode), treats them as one wide character, and a glyph
// written later into part of them leaves the rest drawn as missing glyphs.
std::string forward(terminal_output& o, int r, int x, int c, bool& have) {
    std::string best;
    have = false;
    const int n = c - x;
    if (o.cuf.capability) consider(best, have, cached(o.cuf, static_cast<size_t>(n), n));
    if (!o.right1.empty() && n <= most_steps) consider(best, have, repeated(o.right1, n));
    if (o.tabs_of_eight) {
        std::string tabs;
        for (int at = x; at < o.width - 1;) {
            const int from = at;
            at = std::min((at / 8 + 1) * 8, o.width - 1);
            if (!shows_glyph(o, r, from, at)) break;
            tabs += o.tab_right;
            if (at == c) consider(best, have, tabs);
            if (at < c && o.cuf.capability)
                consider(best, have, tabs + cached(o.cuf, static_cast<size_t>(c - at), c - at));
            if (at > c) {
                if (!o.left1.empty() && at - c <= most_steps)
                    consider(best, have, tabs + repeated(o.left1, at - c));
                break;
            }
        }
    }
    return best;
}

// From column x to column c on row r; `have` false when the description offers no way. After a
// glyph in the last column (a wrap pending) terminals disagree on the column a relative move
// starts from (xterm: the last one; tmux: one past it), so only a move that does not depend on it
// is taken then.
std::string horizontal(terminal_output& o, int r, int x, int c, bool& have) {
    std::string best;
    have = x == c && !o.wrap_pending;
    if (have) return best;
    if (o.hpa.capability) consider(best, have, cached(o.hpa, static_cast<size_t>(c), c));
    if (!o.wrap_pending && c > x) {
        bool ok = false;
        const std::string f = forward(o, r, x, c, ok);
        if (ok) consider(best, have, f);
    } else if (!o.wrap_pending) {
        const int n = x - c;
        if (o.cub.capability) consider(best, have, cached(o.cub, static_cast<size_t>(n), n));
        if (!o.left1.empty() && n <= most_steps) consider(best, have, repeated(o.left1, n));
    }
    if (!o.line_start.empty()) {
        if (c == 0) {
            consider(best, have, o.line_start);
        } else {
            bool ok = false;
            const std::string f = forward(o, r, 0, c, ok);
            if (ok) consider(best, have, o.line_start + f);
        }
    }
    return best;
}

// From row y to row r in the same column.
std::string vertical(terminal_output& o, int y, int r, bool& have) {
    std::string best;
    have = y == r;
    if (have) return best;
    if (o.vpa.capability) consider(best, have, cached(o.vpa, static_cast<size_t>(r), r));
    const int n = std::abs(r - y);
    output_cache& parm = r > y ? o.cud : o.cuu;
    const std::string& step = r > y ? o.down1 : o.up1;
    if (parm.capability) consider(best, have, cached(parm, static_cast<size_t>(n), n));
    if (!step.empty() && n <= most_steps) consider(best, have, repeated(step, n));
    return best;
}

const std::string& address(terminal_output& o, int r, int c) {
    const int pr = r - o.page_top, pc = c - o.page_left;
    if (pr >= 0 && pr < console_rows && pc >= 0 && pc < console_cols)
        return cached(o.cup, static_cast<size_t>(pr * console_cols + pc), r, c);
    static std::string outside;
    outside = with_parameters(o.cup.capability, r, c);
    return outside;
}

// The cheapest way from where the cursor is to (r, c) of the terminal. `printing`: a glyph is
// written there next, so a wrap left pending by the last column of the row above takes it there.
std::string motion(terminal_output& o, int r, int c, bool printing) {
    if (o.place_known && !o.wrap_pending && o.row == r && o.col == c) return "";
    if (printing && o.place_known && o.wrap_pending && r == o.row + 1 && c == 0) return "";
    std::string best;
    bool have = false;
    consider(best, have, address(o, r, c));
    if (o.place_known) {
        bool v_ok = false, h_ok = false;
        const std::string v = vertical(o, o.row, r, v_ok);
        const std::string h = horizontal(o, r, o.col, c, h_ok);
        if (v_ok && h_ok && !(o.wrap_pending && v.empty() && h.empty())) consider(best, have, v + h);
    } else if (o.vpa.capability && o.hpa.capability) {
        consider(best, have,
                 cached(o.vpa, static_cast<size_t>(r), r) + cached(o.hpa, static_cast<size_t>(c), c));
    }
    return best;
}

// Moves the cursor by the bytes `how`, to (r, c).
// (No bytes at all: it is there, or a glyph written next wraps there.)
void move_by(terminal_output& o, const std::string& how, int r, int c) {
    if (!how.empty() && !o.moves_in_standout && o.pen_known && o.pen.flags != 0)
        change_pen(o, output_pen{o.pen.fg, o.pen.bg, 0});
    o.out += how;
    o.row = r;
    o.col = c;
    o.place_known = true;
    o.wrap_pending = false;
}

// The length of the cheapest motion from (y, x) to (r, c), with nothing pending.
size_t motion_cost(terminal_output& o, int y, int x, int r, int c) {
    const int keep_row = o.row, keep_col = o.col;
    const bool keep_known = o.place_known, keep_pending = o.wrap_pending;
    o.row = y;
    o.col = x;
    o.place_known = true;
    o.wrap_pending = false;
    const size_t cost = motion(o, r, c, false).size();
    o.row = keep_row;
    o.col = keep_col;
    o.place_known = keep_known;
    o.wrap_pending = keep_pending;
    return cost;
}

// ---- Drawing ---------------------------------------------------------------------------------

// The bytes of a cell's glyph, and whether it is in the line-drawing set.
void glyph_bytes(const terminal_output& o, const console_cell& cell, std::string& out, bool& set) {
    if (o.utf8 && cell.wide) {
        append_utf8(out, cell.wide);
        set = false;
        return;
    }
    out += o.glyph[cell.ch];
    set = o.glyph_line_drawing[cell.ch];
}

// The cursor after `n` glyphs were written from where it was.
void advance(terminal_output& o, int n) {
    o.col += n;
    if (o.col < o.width) return;
    if (o.wraps_at_margin && o.wrap_glitch) {
        o.col = o.width - 1;
        o.wrap_pending = true;
    } else if (o.wraps_at_margin) {
        o.col = 0;
        ++o.row;
    } else {
        o.col = o.width - 1;
    }
}

// Writes a cell's glyph in the pen given (the cursor is at its place).
void put_glyph(terminal_output& o, const console_cell& cell, const output_pen& pen) {
    change_pen(o, pen);
    std::string bytes;
    bool set = false;
    glyph_bytes(o, cell, bytes, set);
    // A blank too is written in the normal set: some terminals (mlterm) draw a space of the
    // line-drawing set as a missing glyph.
    if (set != o.line_drawing) {
        o.out += set ? o.line_drawing_on : o.line_drawing_off;
        o.line_drawing = set;
    }
    o.out += bytes;
    advance(o, 1);
}

// The pen of the next glyph that is not blank and is to be written, a few cells on from `c`.
const output_pen* next_glyph_pen(const terminal_output& o, int pr, int c, const console_cell* now) {
    for (int k = c + 1; k < o.page_cols && k <= c + 8; ++k)
        if (!blank(now[k])) return same_look(o, now[k], o.shown[pr][k]) ? nullptr : &o.pen_of[now[k].attr];
    return nullptr;
}

output_pen cell_pen(const terminal_output& o, int pr, int c, const console_cell* now) {
    return blank(now[c]) ? blank_pen(o, now[c], next_glyph_pen(o, pr, c, now)) : o.pen_of[now[c].attr];
}

// The bytes that write the cells c0..c1-1 of page row `pr` again, as they are, in the
// terminal's pen and set; false when one of them would change its look so.
bool gap_text(const terminal_output& o, const console_cell* now, int c0, int c1, std::string& text) {
    for (int k = c0; k < c1; ++k) {
        const console_cell& cell = now[k];
        bool set = false;
        if (blank(cell)) {
            if (o.line_drawing || ground(o.pen) != ground(o.pen_of[cell.attr])) return false;
            text += ' ';
            continue;
        }
        if (!(o.pen_of[cell.attr] == o.pen)) return false;
        glyph_bytes(o, cell, text, set);
        if (set != o.line_drawing) return false;
    }
    return true;
}

// To cell c of page row pr: a motion, or the cells on the way written again when that is
// cheaper.
void go_to_cell(terminal_output& o, int pr, int c, const console_cell* now, bool printing) {
    const int r = o.page_top + pr, tc = o.page_left + c;
    const std::string how = motion(o, r, tc, printing);
    if (how.size() > 1 && o.pen_known && o.place_known && !o.wrap_pending && o.row == r &&
        o.col >= o.page_left && o.col < tc && tc - o.col <= 12) {
        std::string text;
        if (gap_text(o, now, o.col - o.page_left, c, text) && text.size() < how.size()) {
            o.out += text;
            o.col = tc;
            return;
        }
    }
    move_by(o, how, r, tc);
}

// Whether a blank of this cell's ground can be made by erasing: the erase fills with the
// current background where the description says so (or where there are no colours at all).
bool erasable(const terminal_output& o, const console_cell& cell) {
    const output_pen want = o.pen_of[cell.attr];
    if (want.flags & pen_reverse) return false;
    return o.colours == colour_mode::none || o.back_colour_erase;
}

// At a blank that differs: the blanks of its ground to the last one that differs erased, when
// that costs less than writing them. Returns the cells done (0: none).
int erase_run(terminal_output& o, int pr, int c, const console_cell* now) {
    if (!erasable(o, now[c]) || (!o.ech.capability && o.erase_line.empty())) return 0;
    console_cell* held = o.shown[pr];
    const int g = ground(o.pen_of[now[c].attr]);
    int end = c, last = c;
    while (end < o.page_cols && blank(now[end]) && ground(o.pen_of[now[end].attr]) == g) {
        if (!same_look(o, now[end], held[end])) last = end;
        ++end;
    }
    const int k = last - c + 1;
    if (k < 3) return 0;
    // The erase and the write, each from the pen that draws the blank.
    output_pen pen = o.pen_known ? o.pen : o.pen_of[now[c].attr];
    pen.bg = o.pen_of[now[c].attr].bg;
    pen.flags &= static_cast<unsigned char>(~pen_reverse);
    const bool to_end = end == o.page_cols && o.page_left + o.page_cols == o.width;
    std::string erase;
    bool have = false;
    if (o.ech.capability) consider(erase, have, cached(o.ech, static_cast<size_t>(k), k));
    bool whole_line = false;
    if (to_end && !o.erase_line.empty() && (!have || o.erase_line.size() < erase.size())) {
        erase = o.erase_line;
        have = whole_line = true;
    }
    const size_t write_cost = pen_cost(o, blank_pen(o, now[c], nullptr)) + static_cast<size_t>(k);
    // What differs next on this row: the cursor goes there from the start of the run after an
    // erase, from its end after a write.
    int next = last + 1;
    while (next < o.page_cols && same_look(o, now[next], held[next])) ++next;
    size_t after_erase = 0, after_write = 0;
    const int r = o.page_top + pr;
    if (next < o.page_cols) {
        const int to = o.page_left + next;
        after_erase = motion_cost(o, r, o.page_left + c, r, to);
        after_write = motion_cost(o, r, o.page_left + last + 1, r, to);
    }
    // Without an erase of a number of cells (vt100), the row erased to its end and what stands
    // after the blanks (a frame's border) drawn again, when that is cheaper than the blanks.
    const bool row_ends_page = o.page_left + o.page_cols == o.width;
    const bool scrolls_at_end = o.wraps_at_margin && !o.wrap_glitch && r == o.height - 1;
    if (!have && !whole_line && !o.erase_line.empty() && row_ends_page && !scrolls_at_end) {
        // What drawing the rest again costs: its glyphs, a motion to each stretch of them, a
        // change of pen and of character set.
        size_t tail = 0;
        int first = -1, stretches = 0;
        bool in_stretch = false, line_set = false;
        for (int i = end; i < o.page_cols; ++i) {
            if (blank(now[i]) && ground(o.pen_of[now[i].attr]) == g) {
                in_stretch = false;
                continue;
            }
            std::string bytes;
            bool set = false;
            glyph_bytes(o, now[i], bytes, set);
            tail += bytes.size();
            line_set = line_set || set;
            if (first < 0) first = i;
            if (!in_stretch) ++stretches;
            in_stretch = true;
        }
        if (first >= 0) {
            tail += motion_cost(o, r, o.page_left + c, r, o.page_left + first) +
                    pen_cost(o, o.pen_of[now[first].attr]) + 4 * static_cast<size_t>(stretches - 1);
            if (line_set) tail += o.line_drawing_on.size() + o.line_drawing_off.size();
        }
        if (pen_cost(o, pen) + o.erase_line.size() + tail < write_cost + after_write) {
            go_to_cell(o, pr, c, now, false);
            change_pen(o, pen);
            o.out += o.erase_line;
            for (int i = c; i < end; ++i) held[i] = now[i];
            for (int i = end; i < o.page_cols; ++i) held[i] = console_cell{' ', now[c].attr, 0};
            return end - c;
        }
    }
    if (!have) return 0;
    const size_t erase_cost = pen_cost(o, pen) + erase.size();
    if (erase_cost + after_erase >= write_cost + after_write) return 0;
    go_to_cell(o, pr, c, now, false);
    change_pen(o, pen);
    o.out += erase;
    const int cleared = whole_line ? o.page_cols - c : k;
    for (int i = c; i < c + cleared; ++i) held[i] = now[i];
    return k;
}

// At a glyph that differs: a run of the same glyph in the same pen, to the last of them that
// differs, written as one glyph and a repeat when that is shorter. Returns the cells done.
int repeat_run(terminal_output& o, int pr, int c, const console_cell* now) {
    if (!o.can_repeat) return 0;
    console_cell* held = o.shown[pr];
    int end = c, last = c;
    while (end < o.page_cols && same_cell(now[end], now[c])) {
        if (!same_look(o, now[end], held[end])) last = end;
        ++end;
    }
    const int n = last - c + 1;
    if (n < 3) return 0;
    std::string bytes;
    bool set = false;
    glyph_bytes(o, now[c], bytes, set);
    // The repeat is of one byte's character: terminals (tmux among them) repeat nothing after a
    // character of several UTF-8 bytes.
    if (bytes.size() != 1 || static_cast<unsigned char>(bytes[0]) >= 0x80) return 0;
    const std::string& tail = cached(o.rep, static_cast<size_t>(n), 'x', n);
    if (tail.size() < 2 || bytes.size() + tail.size() - 1 >= bytes.size() * static_cast<size_t>(n))
        return 0;
    // Not into the last cell of a terminal that scrolls when it is written.
    if (o.wraps_at_margin && !o.wrap_glitch && o.page_top + pr == o.height - 1 &&
        o.page_left + last == o.width - 1)
        return 0;
    go_to_cell(o, pr, c, now, true);
    put_glyph(o, now[c], cell_pen(o, pr, c, now));
    o.out.append(tail, 1, std::string::npos);
    advance(o, n - 1);
    for (int i = c; i <= last; ++i) held[i] = now[i];
    return n;
}

void draw_row(terminal_output& o, int pr, const console_cell* now) {
    console_cell* held = o.shown[pr];
    const bool last_row = o.page_top + pr == o.height - 1;
    for (int c = 0; c < o.page_cols;) {
        if (same_look(o, now[c], held[c])) {
            ++c;
            continue;
        }
        // A terminal that wraps at once would scroll after its last cell: that one is left.
        if (last_row && o.page_left + c == o.width - 1 && o.wraps_at_margin && !o.wrap_glitch) {
            held[c] = now[c];
            ++c;
            continue;
        }
        int done = blank(now[c]) ? erase_run(o, pr, c, now) : 0;
        if (done == 0) done = repeat_run(o, pr, c, now);
        if (done > 0) {
            c += done;
            continue;
        }
        go_to_cell(o, pr, c, now, true);
        put_glyph(o, now[c], cell_pen(o, pr, c, now));
        held[c] = now[c];
        ++c;
    }
}

// The whole screen cleared for a page drawn whole: to the page's black where the clear gives
// that, else to the terminal's own colours, which the page's blanks are then drawn over.
void clear_whole(terminal_output& o) {
    const bool margins = o.height > o.page_rows || o.width > o.page_cols;
    const output_pen black = o.pen_of[console_cell{}.attr];
    const bool to_page = !margins && (o.colours == colour_mode::none || o.back_colour_erase);
    // Scrolling (a newline on the last row) takes the whole screen, at its size now.
    if (const char* csr = capability("csr")) o.out += with_parameters(csr, 0, o.height - 1);
    if (to_page) {
        change_pen(o, output_pen{black.fg, black.bg, 0});
    } else {
        change_pen(o, output_pen{});
    }
    o.out += o.clear;
    o.row = o.col = 0;
    o.place_known = !o.clear.empty();
    o.wrap_pending = false;
    // Without colours the terminal's own blank is the page's.
    const console_cell fill = to_page || o.colours == colour_mode::none ? console_cell{} : unknown_cell;
    for (int r = 0; r < console_rows; ++r)
        for (int c = 0; c < console_cols; ++c) {
            o.shown[r][c] = fill;
            o.presented[r][c] = unknown_cell;
        }
    o.shown_valid = true;
}

void draw_notice(terminal_output& o) {
    if (o.notice_lines == o.height && o.notice_cols == o.width) return;
    change_pen(o, output_pen{});
    o.out += o.clear;
    if (o.can_hide_cursor && o.cursor_shown != 0) {
        o.out += o.hide_cursor;
        o.cursor_shown = 0;
    }
    const std::string need = "QUORLIX needs a terminal of " + std::to_string(view_least_cols) + "x" +
                             std::to_string(view_least_rows) + ".";
    const std::string have =
        "This one is " + std::to_string(o.width) + "x" + std::to_string(o.height) + ".";
    const int top = std::max(0, o.height / 2 - 1);
    const auto line = [&](int r, const std::string& text) {
        const int n = std::min(static_cast<int>(text.size()), o.width);
        o.out += with_parameters(o.cup.capability, r, std::max(0, (o.width - n) / 2));
        o.out.append(text, 0, static_cast<size_t>(n));
    };
    if (o.line_drawing) {
        o.out += o.line_drawing_off;
        o.line_drawing = false;
    }
    line(top, need);
    line(top + 1 < o.height ? top + 1 : 0, have);
    o.place_known = false;
    o.notice_lines = o.height;
    o.notice_cols = o.width;
    o.shown_valid = false;
}

} // namespace

namespace {

// ---- Reading the description -------------------------------------------------------------------

// The strings sent as they are, each into its member of the output.
constexpr struct {
    const char* name;
    std::string terminal_output::*field;
} plain_strings[] = {
    {"smcup", &terminal_output::enter_screen},
    {"rmcup", &terminal_output::leave_screen},
    {"smkx", &terminal_output::keypad_on},
    {"rmkx", &terminal_output::keypad_off},
    {"smm", &terminal_output::eight_bit_on},
    {"smam", &terminal_output::wrap_on},
    {"rmir", &terminal_output::insert_off},
    {"civis", &terminal_output::hide_cursor},
    {"cnorm", &terminal_output::show_cursor},
    {"clear", &terminal_output::clear},
    {"el", &terminal_output::erase_line},
    {"cr", &terminal_output::line_start},
    {"cuf1", &terminal_output::right1},
    {"cub1", &terminal_output::left1},
    {"cuu1", &terminal_output::up1},
    {"cud1", &terminal_output::down1},
    {"ht", &terminal_output::tab_right},
    {"smacs", &terminal_output::line_drawing_on},
    {"rmacs", &terminal_output::line_drawing_off},
    {"enacs", &terminal_output::line_drawing_enable},
};

// The strings with parameters, worked out as they are asked for.
constexpr struct {
    const char* name;
    output_cache terminal_output::*field;
} parameter_strings[] = {
    {"cup", &terminal_output::cup}, {"hpa", &terminal_output::hpa}, {"vpa", &terminal_output::vpa},
    {"cuf", &terminal_output::cuf}, {"cub", &terminal_output::cub}, {"cuu", &terminal_output::cuu},
    {"cud", &terminal_output::cud}, {"ech", &terminal_output::ech}, {"rep", &terminal_output::rep},
};

// The flags, the motions and modes, the erases and the repeat the description gives.
void read_capabilities(terminal_output& o) {
    padding_needed = tigetflag("xon") <= 0 && tigetnum("pb") > 0;
    o.back_colour_erase = tigetflag("bce") > 0;
    o.wraps_at_margin = tigetflag("am") > 0;
    o.wrap_glitch = tigetflag("xenl") > 0;
    o.moves_in_standout = tigetflag("msgr") > 0;
    // rxvt-unicode keeps a tab that crosses blank cells in its line as a tab (to paste it back as
    // one); once part of that stretch is written over, the rest of it shows as boxes of a missing
    // glyph (three of them where the Math Functions menu's corner stood). It is moved over by
    // other means there.
    const char* term = std::getenv("TERM");
    const bool keeps_tabs = term && std::string_view(term).starts_with("rxvt");
    o.tabs_of_eight = !keeps_tabs && tigetnum("it") == 8 && capability("ht") != nullptr;
    for (const auto& s : plain_strings) o.*s.field = plain(s.name);
    o.can_hide_cursor = !o.hide_cursor.empty();
    for (const auto& s : parameter_strings) cache_setup(o.*s.field, s.name);
    // A repeat whose bytes are the character and then a part that does not depend on it: that
    // part repeats the character that came last.
    if (o.rep.capability) {
        const std::string x = with_parameters(o.rep.capability, 'x', 5);
        const std::string y = with_parameters(o.rep.capability, 'y', 5);
        o.can_repeat = x.size() > 1 && x[0] == 'x' && y[0] == 'y' && x.substr(1) == y.substr(1);
    }
}

// ---- Colours -----------------------------------------------------------------------------------

// How the description sets colours: ANSI's setaf and setab, or the older setf and setb, which
// number the colours in the PC's order.
struct colour_strings {
    const char *af, *ab, *f, *b;
    bool ansi() const { return af && ab; }
};

colour_strings read_colour_strings() {
    return {capability("setaf"), capability("setab"), capability("setf"), capability("setb")};
}

// As many colours as the description gives, where it can set both fore- and background.
colour_mode colour_mode_of(const colour_strings& c, bool use_colours) {
    const int count = tigetnum("colors"), pairs = tigetnum("pairs");
    if (!use_colours || count < 8 || pairs <= 0 || !(c.ansi() || (c.f && c.b)))
        return colour_mode::none;
    if (c.ansi() && count >= 16 && pairs >= 128) return colour_mode::sixteen;
    return pairs >= 64 ? colour_mode::eight : colour_mode::none;
}

// The colours chosen, and the strings of each colour and rendition.
void choose_colours(terminal_output& o, const colour_strings& c, bool use_colours) {
    o.colours = colour_mode_of(c, use_colours);
    for (int n = 0; n < 16; ++n) {
        const int pc = static_cast<int>(std::find(pc_to_terminal, pc_to_terminal + 8, n & 7) -
                                        pc_to_terminal);
        o.fg_text[n] = c.ansi() ? with_parameters(c.af, n, 0) : with_parameters(c.f, pc, 0);
        if (n < 8)
            o.bg_text[n] = c.ansi() ? with_parameters(c.ab, n, 0) : with_parameters(c.b, pc, 0);
    }
    o.bold_text = plain("bold");
    o.blink_text = plain("blink");
    o.reverse_text = plain("rev");
    o.default_colours = plain("op");
    o.reset = plain("sgr0");
    o.reset_ends_line_drawing = !o.line_drawing_off.empty() &&
                                o.reset.find(o.line_drawing_off) != std::string::npos;
}

// ---- SGR forms ---------------------------------------------------------------------------------

// The parameters of the reset when it is one SGR sequence, with at most the end of the
// line-drawing set beside it; false otherwise.
bool reset_parameters_of(const terminal_output& o, std::string& parameters) {
    const size_t csi = o.reset.find("\033[");
    if (csi == std::string::npos) return false;
    const size_t m = o.reset.find('m', csi);
    if (m == std::string::npos) return false;
    const std::string rest = o.reset.substr(0, csi) + o.reset.substr(m + 1);
    return sgr_parameters(o.reset.substr(csi, m + 1 - csi), parameters) &&
           (rest.empty() || rest == o.line_drawing_off);
}

// One merged sequence per change where every rendition is an SGR sequence and the reset is one
// too: each rendition's string becomes the parameters of its sequence. Otherwise the strings
// stay as the description gives them.
void build_sgr_forms(terminal_output& o, const colour_strings& c) {
    std::string reset_parameters;
    if (!reset_parameters_of(o, reset_parameters)) return;
    std::vector<std::string*> renditions = {&o.bold_text, &o.blink_text, &o.reverse_text,
                                            &o.default_colours};
    for (std::string& text : o.fg_text) renditions.push_back(&text);
    for (std::string& text : o.bg_text) renditions.push_back(&text);
    std::vector<std::string> parameters(renditions.size());
    for (size_t i = 0; i < renditions.size(); ++i)
        if (!renditions[i]->empty() && !sgr_parameters(*renditions[i], parameters[i])) return;
    for (size_t i = 0; i < renditions.size(); ++i) *renditions[i] = parameters[i];
    o.merge_sgr = true;
    o.reset = reset_parameters;
    // A description whose colours are SGR sequences speaks ISO 6429's renditions, in which 22,
    // 25 and 27 end bold, blink and reverse video one by one.
    std::string colour_parameters;
    o.off_parameters = c.ansi() && sgr_parameters(with_parameters(c.af, 1, 0), colour_parameters);
}

// ---- Glyphs ------------------------------------------------------------------------------------

// What acsc maps a line-drawing letter to, or null.
const char* line_drawing_glyph(const char* acsc, char letter) {
    const char* mapped = nullptr;
    for (const char* p = acsc; letter && p && p[0] && p[1]; p += 2)
        if (p[0] == letter) mapped = p + 1;
    return mapped;
}

// Glyphs: UTF-8 in a UTF-8 locale; else box lines from the line-drawing set where acsc maps
// them, and ASCII stand-ins. And the pen each attribute byte is drawn in.
void build_glyph_table(terminal_output& o) {
    const char* acsc = capability("acsc");
    for (int ch = 0; ch < 256; ++ch) {
        const auto byte = static_cast<unsigned char>(ch);
        o.glyph[ch].clear();
        o.glyph_line_drawing[ch] = false;
        const char* mapped = o.utf8 || o.line_drawing_on.empty()
                                 ? nullptr
                                 : line_drawing_glyph(acsc, line_drawing_letter(byte));
        if (o.utf8) {
            append_utf8(o.glyph[ch], (ch == 0 || ch == 255) ? U' ' : cp437_glyph(byte));
        } else if (mapped) {
            o.glyph[ch] = *mapped;
            o.glyph_line_drawing[ch] = true;
        } else {
            o.glyph[ch] = cp437_ascii(byte);
        }
        o.pen_of[ch] = pen_for(byte, o.colours);
    }
}

} // namespace

void output_setup(terminal_output& o, bool utf8, bool use_colours) {
    o.utf8 = utf8;
    read_capabilities(o);
    const colour_strings colours = read_colour_strings();
    choose_colours(o, colours, use_colours);
    build_sgr_forms(o, colours);
    build_glyph_table(o);
}

void output_size(terminal_output& o, int height, int width) {
    o.height = std::max(1, height);
    o.width = std::max(1, width);
    o.too_small = o.height < view_least_rows || o.width < view_least_cols;
    // Smaller than 80x24: the view of the page (screen/view.hpp) from the terminal's top-left
    // corner, centred across a terminal wider than the page; at 80x24 and more the page, centred.
    o.windowed = !o.too_small && (o.height < console_rows - 1 || o.width < console_cols);
    const int top = o.windowed ? 0 : std::max(0, (o.height - console_rows) / 2);
    const int left = std::max(0, (o.width - console_cols) / 2);
    const int rows = std::min(o.height, console_rows);
    o.page_cols = std::min(o.width, console_cols);
    if (top != o.page_top || left != o.page_left) {
        o.cup.strings.clear();
        o.cup.ready.clear();
    }
    o.page_top = top;
    o.page_left = left;
    o.page_rows = rows;
    // Drawn whole at the next frame, as after any change of size.
    o.shown_valid = false;
    o.notice_lines = o.notice_cols = -1;
    o.place_known = false;
}

void output_open(terminal_output& o) {
    o.out += o.enter_screen;
    o.out += sent_form(capability("sgr0"));
    o.out += o.insert_off;
    o.out += o.wrap_on;
    o.out += o.keypad_on;
    o.out += o.eight_bit_on;
    o.out += o.line_drawing_enable;
    o.pen = output_pen{};
    o.pen_known = true;
    o.line_drawing = false;
    o.place_known = false;
    o.wrap_pending = false;
    o.cursor_shown = -1;
    o.shown_valid = false;
    o.notice_lines = o.notice_cols = -1;
}

void output_close(terminal_output& o) {
    if (!o.pen_known || !(o.pen == output_pen{}) || o.line_drawing) {
        o.out += sent_form(capability("sgr0"));
        if (o.line_drawing && !o.reset_ends_line_drawing) o.out += o.line_drawing_off;
        o.pen = output_pen{};
        o.pen_known = true;
        o.line_drawing = false;
    }
    if (o.cursor_shown != 1) o.out += o.show_cursor;
    o.cursor_shown = 1;
    // A terminal without an alternate screen (the Linux console, vt100) would keep the page in
    // the shell: it is cleared, and what follows comes at the bottom like any output. So is the
    // page on every other terminal: GNU screen as it comes (altscreen off) names an alternate
    // screen in its description yet ignores it, which would leave the page standing and the
    // shell going on in the middle of it. Where the alternate screen works, leaving it gives the
    // shell's screen back whole, so clearing first costs nothing there.
    o.out += o.clear;
    o.out += with_parameters(o.cup.capability, o.height - 1, 0);
    o.out += o.leave_screen;
    o.out += o.keypad_off;
    o.place_known = false;
    o.shown_valid = false;
}

void output_frame(terminal_output& o, const console_state& state) {
    if (o.too_small) {
        draw_notice(o);
        return;
    }
    const bool place = state.cursor_visible || !o.can_hide_cursor;
    if (!place && o.cursor_shown != 0) {
        o.out += o.hide_cursor;
        o.cursor_shown = 0;
    }
    // A hidden cursor stays wherever the last glyph left it; on a row the terminal leaves out,
    // it stands on the last row it shows.
    const console_cell(*cells)[console_cols] = state.cells;
    int cursor_row = std::min(state.row, o.page_rows - 1), cursor_col = state.col;
    if (o.windowed) {
        // The part of the page around the work, from where the last frame showed it.
        o.view = choose_view(state, o.described, o.height, o.width, o.view);
        compose_view(o.view, state, o.composed, cursor_row, cursor_col);
        cells = o.composed;
        const int rows = std::min(o.height, o.view.rows + o.view.status_lines);
        // A status line of more or fewer lines moves what stands below the window.
        if (rows != o.page_rows) o.shown_valid = false;
        o.page_rows = rows;
    }
    if (!o.shown_valid) clear_whole(o);
    for (int pr = 0; pr < o.page_rows; ++pr)
        if (std::memcmp(cells[pr], o.presented[pr], sizeof o.presented[pr]) != 0) {
            draw_row(o, pr, cells[pr]);
            std::memcpy(o.presented[pr], cells[pr], sizeof o.presented[pr]);
        }
    if (place) {
        go_to_cell(o, cursor_row, cursor_col, cells[cursor_row], false);
        // What is typed next at a shown cursor (a field's digit) is most likely drawn in the
        // colours of the cell under it: the pen is set for it now, as cheaply as it will ever be.
        if (state.cursor_visible && cursor_col < o.page_cols)
            change_pen(o, o.pen_of[cells[cursor_row][cursor_col].attr]);
    }
    if (state.cursor_visible && o.cursor_shown != 1) {
        o.out += o.show_cursor;
        o.cursor_shown = 1;
    }
}

void output_terminal_type(terminal_output& o, int type) {
    if (type == 'U' && o.can_repeat) {
        o.can_repeat = false;
        o.shown_valid = false;
    }
}

bool output_page_cell(const terminal_output& o, int& row, int& col) {
    row -= o.page_top;
    col -= o.page_left;
    if (row < 0 || row >= o.page_rows || col < 0 || col >= o.page_cols) return false;
    return !o.windowed || view_page_cell(o.view, row, col);
}

bool output_write(int fd, const std::string& bytes, const volatile std::sig_atomic_t* stop) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (stop && *stop) return false;
            if (errno != EINTR) {
                // A terminal set non-blocking that is full: wait until it takes more.
                pollfd ready{fd, POLLOUT, 0};
                if (poll(&ready, 1, -1) > 0 && (ready.revents & (POLLERR | POLLHUP | POLLNVAL)))
                    return false;
            }
            continue;
        }
        return false;
    }
    return true;
}
