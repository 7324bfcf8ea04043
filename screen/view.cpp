#include "screen/view.hpp"

#include "screen/cp437.hpp"

namespace {

constexpr int status_row = 23, message_col = 14, label_col = 2, work_top = 3, work_bottom = 21;
// The rows a window can show: all but the status line and the frame's bottom edge.
constexpr int window_page_rows = status_row;
constexpr unsigned char mark_up = 30, mark_down = 31, mark_left = 17, mark_right = 16;

int bounded(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

bool blank(const console_cell& cell) {
    return cell.wide == 0 && (cell.ch == ' ' || cell.ch == 0 || cell.ch == 255);
}

// A cell a reader reads: not blank, and not part of a drawing (box lines, shades, the pointers
// of a title, the scroll marks, a plot's dots).
bool text_cell(const console_cell& cell) {
    if (blank(cell)) return false;
    const char32_t u = cell.wide ? cell.wide : cp437_glyph(cell.ch);
    const bool drawing = (u >= 0x2500 && u <= 0x259F) || (u >= 0x2800 && u <= 0x28FF) ||
                         u == 0x25BA || u == 0x25C4 || u == 0x25B2 || u == 0x25BC;
    return !drawing;
}

bool text_in(const console_state& s, int top, int bottom, int left, int right) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (text_cell(s.cells[r][c])) return true;
    return false;
}

// Spans along one axis, each holding the one before it: what must be in view first, then what
// had better be with it.
struct spans {
    int from[4] = {}, to[4] = {};
    int count = 0;
    void add(int a, int b) {
        if (count > 0) {
            a = a < from[count - 1] ? a : from[count - 1];
            b = b > to[count - 1] ? b : to[count - 1];
        }
        from[count] = a;
        to[count] = b;
        ++count;
    }
};

// The start of a view of `length` cells along an axis of `size`, moved from `previous` as little
// as holds the largest span that fits, and inside the first that does not (so a window taller
// than the view is never left for what lies around it).
int place(int previous, int length, int size, const spans& s) {
    int at = previous;
    int fits = -1;
    for (int i = 0; i < s.count; ++i)
        if (s.to[i] - s.from[i] + 1 <= length) fits = i;
    if (fits >= 0) at = bounded(at, s.to[fits] - length + 1, s.from[fits]);
    if (fits + 1 < s.count) at = bounded(at, s.from[fits + 1], s.to[fits + 1] - length + 1);
    return bounded(at, 0, size > length ? size - length : 0);
}

// Where a status blank lets a line break: a blank in the status line's own ground (a field's
// blanks are in another).
bool breaks_at(const console_state& s, int col) {
    const console_cell& cell = s.cells[status_row][col];
    return blank(cell) && (cell.attr & 0x70) == (s.cells[status_row][message_col - 1].attr & 0x70);
}

} // namespace

int status_field_end(const screen_description& d) {
    return d.field.serial && d.field.row == status_row ? d.field.col + d.field.width - 1 : -1;
}

int view_status_lines(const console_state& s, int field_end, int cols,
                      view_stretch lines[view_most_status_lines]) {
    if (cols >= console_cols) {
        lines[0] = {0, console_cols - 1};
        return 1;
    }
    // The last cell the status line uses: its text, a field on it, the cursor there.
    int end = message_col - 1;
    for (int c = message_col; c < console_cols - 1; ++c)
        if (!breaks_at(s, c)) end = c;
    if (s.cursor_visible && s.row == status_row) end = bounded(s.col, end, console_cols - 2);
    if (field_end >= 0) end = bounded(field_end, end, console_cols - 2);
    if (end - label_col + 1 <= cols) {
        // The label and the message on one line.
        lines[0] = {label_col, bounded(label_col + cols - 1, 0, console_cols - 2)};
        return 1;
    }
    int count = 0;
    int at = message_col;
    while (at <= end && count < view_most_status_lines) {
        int to = at + cols - 1;
        if (end > to) {
            // Broken at the last blank that leaves the line full enough; a word longer than a
            // line is cut.
            int b = to + 1;
            while (b > at && !breaks_at(s, b)) --b;
            if (b > at) to = b - 1;
        } else {
            to = bounded(to, at, console_cols - 2);
        }
        lines[count++] = {at, to};
        at = to + 1;
        while (at <= end && breaks_at(s, at)) ++at;
    }
    if (count == 0) lines[count++] = {message_col, message_col + cols - 1};
    return count;
}

namespace {

// The work, as spans of rows and of columns.
void work_spans(const console_state& s, const screen_description& d, int rows, bool new_window,
                bool new_page, spans& down, spans& across) {
    if (d.window.serial) {
        const screen_box& b = d.window.box;
        if (b.bottom - b.top + 1 > rows) {
            // Taller than the view: its top when it opens and while there is more below it, its
            // bottom once the text is at its end (the scroll marks in its right column say
            // which); in between, where it was.
            bool above = false, below = false;
            for (int r = b.top + 1; r < b.bottom && b.right > 0; ++r) {
                above = above || s.cells[r][b.right - 1].ch == mark_up;
                below = below || s.cells[r][b.right - 1].ch == mark_down;
            }
            if (above && !below)
                down.add(b.bottom, b.bottom);
            else if (new_window || !above)
                down.add(b.top, b.top);
        }
        down.add(b.top, b.bottom);
        across.add(b.left, b.left);
        across.add(b.left, b.right);
        return;
    }
    const screen_box& result = d.result;
    const bool new_result = result.top >= 0 && result.top < window_page_rows;
    if (d.menu.serial) {
        const described_menu& m = d.menu;
        const int k = m.selected > 0 ? m.selected : 1;
        const int r = described_item_row(m, k), c = described_item_col(m, k);
        // A result just written before the menu opened (the quadratic's, over its Pick menu) is
        // read first; the menu comes into view at its next key.
        if (new_result) {
            down.add(result.top, result.top);
            across.add(result.left, result.right);
        }
        down.add(r, r);
        down.add(m.box.top, m.box.bottom);
        across.add(c, c + m.longest - 1);
        across.add(m.box.left, m.box.right);
        return;
    }
    if (d.field.serial && d.field.row < window_page_rows) {
        const described_field& f = d.field;
        down.add(f.row, f.row);
        const int caret = s.row == f.row ? bounded(s.col, f.col, f.col + f.width) : f.col;
        across.add(caret, caret);
        across.add(f.col, f.col + f.width - 1);
        // The prompt: the text before the field on its row.
        int from = f.col;
        for (int c = f.col - 1; c >= 0; --c)
            if (text_cell(s.cells[f.row][c])) from = c;
        across.add(from, f.col + f.width - 1);
        if (new_result) {
            down.add(result.top, result.top);
            across.add(result.left, result.right);
        }
        return;
    }
    if (new_result) {
        down.add(result.top, result.top);
        across.add(result.left, result.right);
    }
    // The cursor where a page waits with it shown (the register editor's work line).
    if (s.cursor_visible && s.row < window_page_rows) {
        down.add(s.row, s.row);
        across.add(s.col, s.col);
    }
    // A page just opened that notes nothing (a reference sheet): the top-left of its text in the
    // work area, and as much of the rest as fits.
    if (down.count == 0 && new_page) {
        int top = -1, bottom = -1, left = console_cols, right = -1;
        for (int r = work_top; r <= work_bottom; ++r)
            for (int c = 0; c < console_cols; ++c)
                if (text_cell(s.cells[r][c])) {
                    if (top < 0) top = r;
                    bottom = r;
                    left = c < left ? c : left;
                    right = c > right ? c : right;
                }
        if (top >= 0) {
            down.add(top, top);
            down.add(top, bottom);
            across.add(left, left);
            across.add(left, right);
        }
    }
}

} // namespace

page_view choose_view(const console_state& s, const screen_description& d, int height, int width,
                      const page_view& previous) {
    page_view v;
    if (height >= console_rows - 1 && width >= console_cols) return v;
    v.whole = false;
    v.cols = bounded(width, 1, console_cols);
    v.status_lines = view_status_lines(s, status_field_end(d), v.cols, v.status);
    v.rows = bounded(height - v.status_lines, 1, window_page_rows);
    spans down, across;
    work_spans(s, d, v.rows, d.window.serial != previous.window_serial, d.page != previous.page,
               down, across);
    v.window_serial = d.window.serial;
    v.page = d.page;
    // First shown: from the title row (the frame's top edge has nothing to read), so that 80x23
    // loses only the frame's edges.
    int top = previous.whole ? 1 : previous.top;
    int left = previous.whole ? 0 : previous.left;
    v.under_top = previous.under_top;
    v.under_left = previous.under_left;
    if (d.window.serial && !previous.window_serial) {
        v.under_top = top;
        v.under_left = left;
    } else if (!d.window.serial && previous.window_serial) {
        top = previous.under_top;
        left = previous.under_left;
    }
    v.top = place(top, v.rows, window_page_rows, down);
    v.left = place(left, v.cols, console_cols, across);
    const int bottom = v.top + v.rows - 1, right = v.left + v.cols - 1;
    v.more_up = v.top > 0 && text_in(s, 0, v.top - 1, v.left, right);
    v.more_down = bottom < window_page_rows - 1 &&
                  text_in(s, bottom + 1, window_page_rows - 1, v.left, right);
    v.more_left = v.left > 0 && text_in(s, v.top, bottom, 0, v.left - 1);
    v.more_right =
        right < console_cols - 1 && text_in(s, v.top, bottom, right + 1, console_cols - 1);
    return v;
}

void compose_view(const page_view& v, const console_state& s,
                  console_cell out[console_rows][console_cols], int& row, int& col) {
    row = s.row;
    col = s.col;
    if (v.whole) {
        for (int r = 0; r < console_rows; ++r)
            for (int c = 0; c < console_cols; ++c) out[r][c] = s.cells[r][c];
        return;
    }
    for (int r = 0; r < console_rows; ++r)
        for (int c = 0; c < console_cols; ++c) out[r][c] = console_cell{};
    for (int r = 0; r < v.rows; ++r)
        for (int c = 0; c < v.cols; ++c) out[r][c] = s.cells[v.top + r][v.left + c];
    // The marks stand on the window's edges: up and down in its right corners, left and right
    // near the middle of its sides, on a cell that shows no text where there is one.
    const unsigned char frame = s.cells[0][0].attr;
    const auto free_cell = [&](int r, int c) {
        return !text_cell(out[r][c]) && (c == 0 || !text_cell(out[r][c - 1])) &&
               (c == v.cols - 1 || !text_cell(out[r][c + 1]));
    };
    const auto across_edge = [&](int r, int inward, unsigned char mark) {
        int c = v.cols - 1;
        if (text_cell(out[r][c])) {
            if (v.rows > 2 && !text_cell(out[r + inward][c])) {
                r += inward;
            } else {
                for (int k = v.cols - 2; k > 0; --k)
                    if (free_cell(r, k)) {
                        c = k;
                        break;
                    }
            }
        }
        out[r][c] = console_cell{mark, frame, 0};
    };
    const auto down_edge = [&](int c, unsigned char mark) {
        const int middle = v.rows / 2;
        int r = middle;
        for (int k = 0; k < v.rows; ++k) {
            const int at = middle + ((k & 1) ? (k + 1) / 2 : -(k / 2));
            if (at < 0 || at >= v.rows || ((at == 0 || at == v.rows - 1) && v.rows > 2)) continue;
            if (!text_cell(out[at][c])) {
                r = at;
                break;
            }
        }
        out[r][c] = console_cell{mark, frame, 0};
    };
    if (v.more_up) across_edge(0, 1, mark_up);
    if (v.more_down) across_edge(v.rows - 1, -1, mark_down);
    if (v.more_left) down_edge(0, mark_left);
    if (v.more_right) down_edge(v.cols - 1, mark_right);
    // The cursor: on the status line where it stands in one of its lines (or after the last),
    // else in the window, held to its edges.
    const int line = compose_status(v.status, v.status_lines, v.cols, s, out + v.rows, col);
    if (line >= 0) {
        row = v.rows + line;
        return;
    }
    row = bounded(s.row - v.top, 0, v.rows - 1);
    col = bounded(s.col - v.left, 0, v.cols - 1);
}

int compose_status(const view_stretch lines[], int count, int cols, const console_state& s,
                   console_cell out[][console_cols], int& col) {
    const console_cell status_blank{' ', s.cells[status_row][message_col - 1].attr, 0};
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < cols; ++c)
            out[i][c] = lines[i].from + c <= lines[i].to ? s.cells[status_row][lines[i].from + c]
                                                         : status_blank;
    if (s.row < status_row || count == 0) return -1;
    int line = count - 1;
    for (int i = 0; i < count; ++i)
        if (s.col <= lines[i].to + 1) {
            line = i;
            break;
        }
    col = bounded(s.col - lines[line].from, 0, cols - 1);
    return line;
}

bool view_page_cell(const page_view& v, int& row, int& col) {
    if (v.whole) return row >= 0 && row < console_rows && col >= 0 && col < console_cols;
    if (row < 0 || col < 0 || col >= v.cols) return false;
    if (row < v.rows) {
        row += v.top;
        col += v.left;
        return true;
    }
    const int line = row - v.rows;
    if (line >= v.status_lines) return false;
    col += v.status[line].from;
    row = status_row;
    return col <= v.status[line].to;
}
