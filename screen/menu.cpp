// The pop-up menu: a double box with a title, items in columns, a highlight bar moved by the
// arrow keys with wrapping or by the mouse, and an exact restore of the cells under the box.
#include "screen/ascii.hpp"
#include "screen/console.hpp"
#include "screen/cp437.hpp"
#include "screen/help.hpp"
#include "screen/internal.hpp"
#include "screen/screen.hpp"
#include "screen/semantics.hpp"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int menu_enter = -1, menu_esc = 0;

struct menu_layout {
    int row, col, count, columns, longest, full_rows;
};

void write_item(const menu_layout& m, const std::string& text, int k, int colour) {
    const int r = (k - 1) / m.columns, c = (k - 1) % m.columns;
    const int at = m.col + 1 + c * (m.longest + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        move_cursor(m.row + r, at + static_cast<int>(i));
        put_char_attr_page(colour, 1, static_cast<unsigned char>(text[i]), 0);
    }
}

// The item the highlight moves to from item k, by the wrapping rules of the grid.
int moved(const menu_layout& m, int k, int key) {
    const int n = m.columns, r = (k - 1) / n, c = (k - 1) % n;
    const auto at = [&](int row, int col) { return row * n + col + 1; };
    switch (key) {
    case key_up:
        if (r > 0) return at(r - 1, c);
        if (m.full_rows * n + k <= m.count) return at(m.full_rows, c);
        return at(m.full_rows - 1, c);
    case key_down: return k + n <= m.count ? at(r + 1, c) : at(0, c);
    case key_right:
        if (c < n - 1) return k + 1 <= m.count ? at(r, c + 1) : k;
        return at(r, 0);
    case key_left:
        if (c > 0) return at(r, c - 1);
        return k + n - 1 <= m.count ? at(r, n - 1) : k;
    }
    return k;
}

// The item whose column holds the cell (row, col): its text and the blank after it; 0 for a cell
// on no item (the border, the blank margins, the empty end of the last row).
int item_at(const menu_layout& m, int row, int col) {
    const int r = row - m.row, x = col - (m.col + 1);
    if (r < 0 || x < 0) return 0;
    const int c = x / (m.longest + 1);
    if (c >= m.columns) return 0;
    const int k = r * m.columns + c + 1;
    return k <= m.count ? k : 0;
}

[[noreturn]] void no_memory() {
    clear_screen();
    cprintf("No mem avail.");
    read_key();
    console_end(1, true);
}

} // namespace

int menu_key() {
    hide_cursor();
    int code = read_key();
    if (code == key_extended) code = read_key();
    show_cursor();
    if (code == key_esc) return menu_esc;
    if (code == key_enter) return menu_enter;
    return code;
}

int menu_select(int row, int col, int text_colour_arg, int select_colour_arg, int box_colour_arg,
                int count, int columns, const char* const* items, int letter_mode, int current,
                std::string_view title, int page, int save) {
    if (letter_mode != 1) letter_mode = 0;
    if (count < 1) count = 1;
    if (columns < 1) columns = 1;

    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(count));
    // Spelled on an ASCII console, items may grow: as far as the box stays inside the work area
    // (its right side on column 78 at most), or as wide as they are with glyphs.
    int glyph_longest = 0;
    for (int k = 0; k < count; ++k)
        glyph_longest = std::max(glyph_longest, static_cast<int>(to_cells(items[k]).size()));
    const int room = std::max(glyph_longest, (76 - col) / columns - 1);
    bool shortened = false;
    for (int k = 0; k < count; ++k) {
        texts.push_back(layout_cells(items[k], room));
        shortened = shortened || texts.back() != layout_cells(items[k]);
    }
    // One item took a brief spelling: the others take theirs too, so that the items read alike.
    if (shortened)
        for (int k = 0; k < count; ++k) {
            const std::string brief = ascii_spelled_brief(to_cells(items[k]));
            if (static_cast<int>(brief.size()) <= room) texts[static_cast<size_t>(k)] = brief;
        }
    int longest = 0;
    for (const std::string& text : texts)
        longest = std::max(longest, static_cast<int>(text.size()));
    const std::string title_cells =
        layout_centred(title, std::max(columns * (longest + 1) - 2, cp437_length(title)));
    const int title_length = static_cast<int>(title_cells.size());

    if ((longest + 2) * columns + col > 80) library_fatal(1);
    const int width = columns * (longest + 1) + 2;
    if (title_length + 4 > width) library_fatal(0);
    int height = count / columns;
    if (height * columns < count) ++height;
    const int full_rows = count / columns;
    if (row + 2 + height > 24) library_fatal(2);

    // The cells under the box, row by row: character then attribute.
    std::vector<unsigned char> saved;
    const int top = row - 1, left = col - 1, bottom = row + height, right = col + width;
    if (save == 1) {
        try {
            saved.resize(static_cast<size_t>(2 * (height + 2) * (width + 2)));
        } catch (const std::bad_alloc&) {
            no_memory();
        }
        size_t i = 0;
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c) {
                move_cursor(r, c);
                read_char_attr(page, saved[i], saved[i + 1]);
                i += 2;
            }
    }

    clear_box(row, col, bottom, right);
    draw_box(top, left, box_colour_arg, height, width, 1, page);
    if (title_length > 0) {
        const int t = (width - title_length) / 2;
        move_cursor(top, col + t - 1);
        put_char_attr_page(box_colour_arg, 1, 16, page);
        for (int i = 0; i < title_length; ++i) {
            move_cursor(top, col + t + i);
            put_char_attr_page(box_colour_arg, 1, static_cast<unsigned char>(title_cells[i]), page);
        }
        move_cursor(top, col + t + title_length);
        put_char_attr_page(box_colour_arg, 1, 17, page);
    }

    const menu_layout m{row, col, count, columns, longest, full_rows};
    for (int k = 1; k <= count; ++k) write_item(m, texts[k - 1], k, text_colour_arg);

    const help_keys_scope help(help_keys::menu);
    int k = current >= 1 ? std::min(current, count) : 1;
    const screen_box box{top, left, bottom, right};
    note_menu_open({0, std::string(title), items, count, columns, row, col, longest, k, box});
    int result = 0;
    for (;;) {
        write_item(m, texts[k - 1], k, select_colour_arg);
        note_menu_selected(k);
        int key = menu_key();
        if (key == key_mouse) {
            // A click on an item is Enter on it, a right click Esc, the wheel Up and Down; a
            // click anywhere else changes nothing.
            const console_mouse event = console_last_mouse();
            const int hit = item_at(m, event.row, event.col);
            switch (event.action) {
            case mouse_action::left:
                if (hit == 0) continue;
                if (hit != k) {
                    write_item(m, texts[k - 1], k, text_colour_arg);
                    k = hit;
                    write_item(m, texts[k - 1], k, select_colour_arg);
                }
                key = menu_enter;
                break;
            case mouse_action::right: key = menu_esc; break;
            case mouse_action::wheel_up: key = key_up; break;
            case mouse_action::wheel_down: key = key_down; break;
            }
        }
        if (key == menu_enter) {
            result = k;
            break;
        }
        if (key == menu_esc) break;
        if (key == key_up || key == key_down || key == key_left || key == key_right) {
            const int next = moved(m, k, key);
            if (next != k) {
                write_item(m, texts[k - 1], k, text_colour_arg);
                k = next;
            }
            continue;
        }
        if (letter_mode == 1 && ((key >= 'B' && key <= 'Z') || (key >= 'a' && key <= 'z'))) {
            result = key;
            break;
        }
    }

    // A menu that leaves its box on the screen opens a topic or a page, which its item names; a
    // menu that puts back the cells under it picks a value for the page it stands on.
    note_menu_closed(result >= 1 && result <= count ? items[result - 1] : "", save != 1);
    if (save == 1) {
        size_t i = 0;
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c) {
                move_cursor(r, c);
                put_char_attr_page(saved[i + 1], 1, saved[i], page);
                i += 2;
            }
    }
    return result;
}
