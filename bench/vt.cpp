#include "bench/vt.hpp"

#include "screen/cp437.hpp"

#include <algorithm>

namespace {

// The DEC special graphics set, for bytes 0x60 to 0x7E while G0 holds it.
constexpr char32_t line_drawing_glyphs[31] = {
    0x25C6, 0x2592, 0x2409, 0x240C, 0x240D, 0x240A, 0x00B0, 0x00B1, 0x2424, 0x240B, 0x2518,
    0x2510, 0x250C, 0x2514, 0x253C, 0x23BA, 0x23BB, 0x2500, 0x23BC, 0x23BD, 0x251C, 0x2524,
    0x2534, 0x252C, 0x2502, 0x2264, 0x2265, 0x03C0, 0x2260, 0x00A3, 0x00B7,
};

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void write_cell(vt_screen& vt, int r, int c, const vt_cell& cell, bool useful_erase = false) {
    if (!vt.written[r][c]) {
        vt.written[r][c] = true;
        vt.before[r][c] = vt.cells[r][c];
    }
    vt.cells[r][c] = cell;
    vt.in_useful_erase[r][c] = useful_erase;
}

// What a cell held at the mark.
const vt_cell& at_mark(const vt_screen& vt, int r, int c) {
    return vt.written[r][c] ? vt.before[r][c] : vt.cells[r][c];
}

// Erased cells take the pen's colours, as xterm's do (it erases in the current colour), or
// without bce the terminal's own; other renditions are not kept.
vt_cell blank_cell(const vt_screen& vt) {
    vt_cell c;
    if (!vt.bce) return c;
    c.fg = vt.pen.fg;
    c.bg = vt.pen.bg;
    return c;
}

void erase(vt_screen& vt, int r, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, vt.cols - 1);
    const vt_cell blank = blank_cell(vt);
    bool useful = false;
    for (int c = from; c <= to; ++c) useful = useful || !(at_mark(vt, r, c) == blank);
    for (int c = from; c <= to; ++c) write_cell(vt, r, c, blank, useful);
}

void scroll_up(vt_screen& vt, int top, int bottom, int n) {
    for (int k = 0; k < n; ++k) {
        for (int r = top; r < bottom; ++r)
            for (int c = 0; c < vt.cols; ++c) write_cell(vt, r, c, vt.cells[r + 1][c]);
        erase(vt, bottom, 0, vt.cols - 1);
    }
}

void scroll_down(vt_screen& vt, int top, int bottom, int n) {
    for (int k = 0; k < n; ++k) {
        for (int r = bottom; r > top; --r)
            for (int c = 0; c < vt.cols; ++c) write_cell(vt, r, c, vt.cells[r - 1][c]);
        erase(vt, top, 0, vt.cols - 1);
    }
}

void line_feed(vt_screen& vt) {
    vt.wrap_pending = false;
    if (vt.row == vt.bottom)
        scroll_up(vt, vt.top, vt.bottom, 1);
    else if (vt.row < vt.rows - 1)
        ++vt.row;
}

void move_to(vt_screen& vt, int r, int c) {
    vt.row = clamp(r, 0, vt.rows - 1);
    vt.col = clamp(c, 0, vt.cols - 1);
    vt.wrap_pending = false;
    vt.past_margin = false;
}

// Up or down, the column kept (and where it stands past the margin, that too).
void move_down(vt_screen& vt, int r) {
    const bool past = vt.past_margin;
    move_to(vt, r, vt.col);
    vt.past_margin = past;
}

// The column a move along the row starts from.
int along(const vt_screen& vt) { return vt.past_margin ? vt.cols : vt.col; }

void print(vt_screen& vt, char32_t ch) {
    if (vt.line_drawing && ch >= 0x60 && ch <= 0x7E) ch = line_drawing_glyphs[ch - 0x60];
    if (vt.wrap_pending) {
        vt.col = 0;
        line_feed(vt);
    }
    vt_cell cell = vt.pen;
    cell.ch = ch;
    write_cell(vt, vt.row, vt.col, cell);
    vt.last_printed = ch;
    vt.past_margin = vt.tmux_margin && vt.col == vt.cols - 1;
    if (vt.col == vt.cols - 1)
        vt.wrap_pending = true;
    else
        ++vt.col;
}

void clear_all(vt_screen& vt) {
    for (int r = 0; r < vt.rows; ++r) erase(vt, r, 0, vt.cols - 1);
}

void select_graphic_rendition(vt_screen& vt, const int* p, int n) {
    if (n == 0) {
        vt.pen = vt_cell{};
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int v = p[i];
        if (v == 0)
            vt.pen = vt_cell{};
        else if (v == 1)
            vt.pen.flags |= vt_bold;
        else if (v == 2)
            vt.pen.flags |= vt_dim;
        else if (v == 3)
            vt.pen.flags |= vt_italic;
        else if (v == 4)
            vt.pen.flags |= vt_underline;
        else if (v == 5)
            vt.pen.flags |= vt_blink;
        else if (v == 7)
            vt.pen.flags |= vt_reverse;
        else if (v == 8)
            vt.pen.flags |= vt_invisible;
        else if (v == 22)
            vt.pen.flags &= static_cast<unsigned char>(~(vt_bold | vt_dim));
        else if (v == 23)
            vt.pen.flags &= static_cast<unsigned char>(~vt_italic);
        else if (v == 24)
            vt.pen.flags &= static_cast<unsigned char>(~vt_underline);
        else if (v == 25)
            vt.pen.flags &= static_cast<unsigned char>(~vt_blink);
        else if (v == 27)
            vt.pen.flags &= static_cast<unsigned char>(~vt_reverse);
        else if (v == 28)
            vt.pen.flags &= static_cast<unsigned char>(~vt_invisible);
        else if (v >= 30 && v <= 37)
            vt.pen.fg = static_cast<short>(v - 30);
        else if (v == 39)
            vt.pen.fg = -1;
        else if (v >= 40 && v <= 47)
            vt.pen.bg = static_cast<short>(v - 40);
        else if (v == 49)
            vt.pen.bg = -1;
        else if (v >= 90 && v <= 97)
            vt.pen.fg = static_cast<short>(v - 90 + 8);
        else if (v >= 100 && v <= 107)
            vt.pen.bg = static_cast<short>(v - 100 + 8);
        else if ((v == 38 || v == 48) && i + 2 < n && p[i + 1] == 5) {
            (v == 38 ? vt.pen.fg : vt.pen.bg) = static_cast<short>(clamp(p[i + 2], 0, 255));
            i += 2;
        } else if ((v == 38 || v == 48) && i + 4 < n && p[i + 1] == 2) {
            i += 4; // a direct colour: none of the programs measured sends one
        }
    }
}

void set_modes(vt_screen& vt, bool is_private, const int* p, int n, bool on) {
    if (!is_private) return;
    for (int i = 0; i < n; ++i) {
        if (p[i] == 25) vt.cursor_visible = on;
        if (p[i] == 1049 || p[i] == 47 || p[i] == 1047) {
            // The alternate screen starts blank; what the main screen held is not measured.
            for (int r = 0; r < vt_rows; ++r)
                for (int c = 0; c < vt_cols; ++c) vt.cells[r][c] = vt_cell{};
        }
    }
}

void run_csi(vt_screen& vt, char final) {
    const char* s = vt.csi_text;
    bool is_private = false;
    char intermediate = 0;
    int p[16];
    int n = 0;
    int i = 0;
    if (i < vt.csi_length && (s[i] == '?' || s[i] == '>' || s[i] == '=' || s[i] == '<')) {
        is_private = s[i] == '?';
        ++i;
    }
    int value = -1;
    for (; i < vt.csi_length; ++i) {
        const char ch = s[i];
        if (ch >= '0' && ch <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (ch - '0');
            if (value > 99999) value = 99999;
        } else if (ch == ';' || ch == ':') {
            if (n < 16) p[n++] = value < 0 ? 0 : value;
            value = -1;
        } else if (ch >= 0x20 && ch <= 0x2F) {
            intermediate = ch;
        }
    }
    if (value >= 0 || n > 0)
        if (n < 16) p[n++] = value < 0 ? 0 : value;
    const auto arg = [&](int k, int fallback) { return (k < n && p[k] > 0) ? p[k] : fallback; };
    if (intermediate == '!' && final == 'p') { // soft reset
        vt.pen = vt_cell{};
        vt.top = 0;
        vt.bottom = vt.rows - 1;
        vt.line_drawing = false;
        vt.cursor_visible = true;
        return;
    }
    if (intermediate) return;
    switch (final) {
    case 'H':
    case 'f': move_to(vt, arg(0, 1) - 1, arg(1, 1) - 1); break;
    case 'A': move_down(vt, vt.row - arg(0, 1)); break;
    case 'B': move_down(vt, vt.row + arg(0, 1)); break;
    case 'C': move_to(vt, vt.row, along(vt) + arg(0, 1)); break;
    case 'D': move_to(vt, vt.row, along(vt) - arg(0, 1)); break;
    case 'E': move_to(vt, vt.row + arg(0, 1), 0); break;
    case 'F': move_to(vt, vt.row - arg(0, 1), 0); break;
    case 'G':
    case '`': move_to(vt, vt.row, arg(0, 1) - 1); break;
    case 'd': move_down(vt, arg(0, 1) - 1); break;
    case 'K': {
        const int mode = n > 0 ? p[0] : 0;
        vt.wrap_pending = false;
        if (mode == 0) erase(vt, vt.row, vt.col, vt.cols - 1);
        if (mode == 1) erase(vt, vt.row, 0, vt.col);
        if (mode == 2) erase(vt, vt.row, 0, vt.cols - 1);
        break;
    }
    case 'J': {
        const int mode = n > 0 ? p[0] : 0;
        vt.wrap_pending = false;
        if (mode == 0) {
            erase(vt, vt.row, vt.col, vt.cols - 1);
            for (int r = vt.row + 1; r < vt.rows; ++r) erase(vt, r, 0, vt.cols - 1);
        } else if (mode == 1) {
            for (int r = 0; r < vt.row; ++r) erase(vt, r, 0, vt.cols - 1);
            erase(vt, vt.row, 0, vt.col);
        } else {
            clear_all(vt);
        }
        break;
    }
    case 'X':
        vt.wrap_pending = false;
        erase(vt, vt.row, vt.col, vt.col + arg(0, 1) - 1);
        break;
    case 'b':
        for (int k = arg(0, 1); k > 0; --k) print(vt, vt.last_printed);
        break;
    case '@': {
        const int k = std::min(arg(0, 1), vt.cols - vt.col);
        for (int c = vt.cols - 1; c >= vt.col + k; --c)
            write_cell(vt, vt.row, c, vt.cells[vt.row][c - k]);
        erase(vt, vt.row, vt.col, vt.col + k - 1);
        break;
    }
    case 'P': {
        const int k = std::min(arg(0, 1), vt.cols - vt.col);
        for (int c = vt.col; c + k < vt.cols; ++c)
            write_cell(vt, vt.row, c, vt.cells[vt.row][c + k]);
        erase(vt, vt.row, vt.cols - k, vt.cols - 1);
        break;
    }
    case 'L':
        if (vt.row >= vt.top && vt.row <= vt.bottom) scroll_down(vt, vt.row, vt.bottom, arg(0, 1));
        break;
    case 'M':
        if (vt.row >= vt.top && vt.row <= vt.bottom) scroll_up(vt, vt.row, vt.bottom, arg(0, 1));
        break;
    case 'S': scroll_up(vt, vt.top, vt.bottom, arg(0, 1)); break;
    case 'T': scroll_down(vt, vt.top, vt.bottom, arg(0, 1)); break;
    case 'r': {
        const int t = arg(0, 1) - 1, b = arg(1, vt.rows) - 1;
        if (t < b && b < vt.rows) {
            vt.top = t;
            vt.bottom = b;
        }
        move_to(vt, 0, 0);
        break;
    }
    case 'm':
        if (!is_private) select_graphic_rendition(vt, p, n);
        break;
    case 'h': set_modes(vt, is_private, p, n, true); break;
    case 'l': set_modes(vt, is_private, p, n, false); break;
    }
}

void run_escape(vt_screen& vt, char ch) {
    switch (ch) {
    case '[':
        vt.state = vt_parse::csi;
        vt.csi_length = 0;
        return;
    case ']': vt.state = vt_parse::osc; return;
    case '(':
    case ')':
    case '*':
    case '+':
        vt.csi_text[0] = ch;
        vt.state = vt_parse::escape_charset;
        return;
    case '7':
        vt.saved_row = vt.row;
        vt.saved_col = vt.col;
        break;
    case '8': move_to(vt, vt.saved_row, vt.saved_col); break;
    case 'D': line_feed(vt); break;
    case 'E':
        vt.col = 0;
        line_feed(vt);
        break;
    case 'M':
        vt.wrap_pending = false;
        if (vt.row == vt.top)
            scroll_down(vt, vt.top, vt.bottom, 1);
        else if (vt.row > 0)
            --vt.row;
        break;
    case 'c': vt_reset(vt); break;
    }
    vt.state = vt_parse::ground;
}

void control(vt_screen& vt, unsigned char b) {
    switch (b) {
    case '\r':
        vt.col = 0;
        vt.wrap_pending = false;
        vt.past_margin = false;
        break;
    case '\n':
    case 0x0B:
    case 0x0C: line_feed(vt); break;
    case '\b':
        vt.col = std::max(along(vt) - 1, 0);
        vt.wrap_pending = false;
        vt.past_margin = false;
        break;
    case '\t': move_to(vt, vt.row, std::min((along(vt) / 8 + 1) * 8, vt.cols - 1)); break;
    case 0x1B: vt.state = vt_parse::escape; break;
    }
}

void feed_byte(vt_screen& vt, unsigned char b) {
    switch (vt.state) {
    case vt_parse::escape: run_escape(vt, static_cast<char>(b)); return;
    case vt_parse::escape_charset:
        if (vt.csi_text[0] == '(') vt.line_drawing = b == '0';
        vt.state = vt_parse::ground;
        return;
    case vt_parse::csi:
        if (b >= 0x40 && b <= 0x7E) {
            vt.state = vt_parse::ground;
            run_csi(vt, static_cast<char>(b));
        } else if (b == 0x1B) {
            vt.state = vt_parse::escape;
        } else if (vt.csi_length < static_cast<int>(sizeof vt.csi_text)) {
            vt.csi_text[vt.csi_length++] = static_cast<char>(b);
        }
        return;
    case vt_parse::osc:
        if (b == 0x07) vt.state = vt_parse::ground;
        if (b == 0x1B) vt.state = vt_parse::osc_escape;
        return;
    case vt_parse::osc_escape: vt.state = b == '\\' ? vt_parse::ground : vt_parse::osc; return;
    case vt_parse::ground: break;
    }
    if (vt.utf8_left > 0) {
        if ((b & 0xC0) == 0x80) {
            vt.utf8_code = (vt.utf8_code << 6) | (b & 0x3F);
            if (--vt.utf8_left == 0) print(vt, vt.utf8_code);
            return;
        }
        vt.utf8_left = 0;
        print(vt, 0xFFFD);
    }
    if (b < 0x20 || b == 0x7F) {
        control(vt, b);
    } else if (b < 0x80) {
        print(vt, b);
    } else if (b >= 0xC0 && b < 0xF8) {
        vt.utf8_left = b >= 0xF0 ? 3 : (b >= 0xE0 ? 2 : 1);
        vt.utf8_code = b & (0x3F >> vt.utf8_left);
    } else {
        print(vt, 0xFFFD);
    }
}

bool blank(char32_t ch) { return ch == U' ' || ch == 0xA0; }

} // namespace

void vt_reset(vt_screen& vt) { vt = vt_screen{}; }

void vt_feed(vt_screen& vt, std::string_view bytes) {
    for (unsigned char b : bytes) feed_byte(vt, b);
}

void vt_mark(vt_screen& vt) {
    for (int r = 0; r < vt_rows; ++r)
        for (int c = 0; c < vt_cols; ++c) vt.written[r][c] = vt.in_useful_erase[r][c] = false;
}

vt_writes vt_count(const vt_screen& vt) {
    vt_writes w;
    for (int r = 0; r < vt_rows; ++r) {
        const auto changed = [&](int c) {
            return c >= 0 && c < vt_cols && vt.written[r][c] &&
                   !(vt.cells[r][c] == vt.before[r][c]);
        };
        for (int c = 0; c < vt_cols;) {
            if (!vt.written[r][c]) {
                ++c;
            } else if (changed(c)) {
                ++w.changed;
                ++c;
            } else {
                int end = c;
                while (end < vt_cols && vt.written[r][end] && !changed(end)) ++end;
                const int n = end - c;
                w.unchanged += n;
                if (n <= vt_gap_cells && changed(c - 1) && changed(end)) {
                    w.incidental += n;
                } else {
                    for (int k = c; k < end; ++k) w.incidental += vt.in_useful_erase[r][k];
                }
                c = end;
            }
        }
    }
    return w;
}

bool vt_same_look(const vt_cell& a, const vt_cell& b) {
    if (a.ch != b.ch) return false;
    const auto ground = [](const vt_cell& c) { return (c.flags & vt_reverse) ? c.fg : c.bg; };
    if (blank(a.ch))
        return ground(a) == ground(b) && (a.flags & vt_underline) == (b.flags & vt_underline);
    return a.fg == b.fg && a.bg == b.bg && a.flags == b.flags;
}

int vt_differences(const vt_screen& a, const vt_screen& b) {
    int n = 0;
    for (int r = 0; r < vt_rows; ++r)
        for (int c = 0; c < vt_cols; ++c) n += !vt_same_look(a.cells[r][c], b.cells[r][c]);
    return n;
}

std::string vt_row_text(const vt_screen& vt, int row) {
    std::string out;
    for (const vt_cell& cell : vt.cells[row]) append_utf8(out, cell.ch);
    return out;
}
