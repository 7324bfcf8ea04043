#include "web/web.hpp"

#include "screen/console.hpp"
#include "screen/cp437.hpp"
#include "screen/semantics.hpp"
#include "screen/view.hpp"

#include <cstddef>
#include <emscripten.h>
#include <initializer_list>
#include <string>
#include <string_view>

// The page side lives in page.js; these are the calls into it. The waits suspend the program
// (Asyncify) until a key event or a click resolves them, so an idle page costs no CPU.

// clang-format off
EM_JS(void, page_set_glyphs, (const int* glyphs), {
    Module.quorlix.set_glyphs(HEAP32.subarray(glyphs >> 2, (glyphs >> 2) + 256));
});

// For a page that shows part of the grid, the status line's lines: `lines` as rows of cells,
// `status` the cursor's line and column there (-1 for none) and each line's first and last column
// of the status line, for `count` lines (none where the page shows all of the grid).
EM_JS(void, page_present, (const unsigned char* cells, int row, int col, int visible,
                           const unsigned char* lines, const int* status, int count), {
    Module.quorlix.present(HEAPU8.subarray(cells, cells + 25 * 80 * 4), row, col, visible,
                           HEAPU8.subarray(lines, lines + count * 80 * 4),
                           HEAP32.slice(status >> 2, (status >> 2) + 2 + 2 * count));
});

// How many whole columns of the grid the page shows across (80 where it shows all of it).
EM_JS(int, page_columns, (), {
    return Module.quorlix.columns();
});

EM_ASYNC_JS(int, page_next_key, (), {
    return await Module.quorlix.next_key();
});

EM_ASYNC_JS(void, page_ended, (int status), {
    await Module.quorlix.ended(status);
});

EM_JS(void, page_describe, (const char* json, int length), {
    Module.quorlix.describe(HEAPU8.subarray(json, json + length));
});

EM_ASYNC_JS(int, page_files_changed, (), {
    return await Module.quorlix.save_files() ? 1 : 0;
});

// 1: the browser's clipboard took the text; 2: it refused, and the page shows the text for the
// user to copy.
EM_ASYNC_JS(int, page_copy, (const char* text, int length), {
    return await Module.quorlix.copy(UTF8ToString(text, length));
});
// clang-format on

namespace {

// The page reads each cell as four bytes: the character, the attribute and the wide glyph
// (little-endian).
static_assert(sizeof(console_cell) == 4 && offsetof(console_cell, ch) == 0 &&
              offsetof(console_cell, attr) == 1 && offsetof(console_cell, wide) == 2 &&
              sizeof(console_state::cells) == 25 * 80 * 4);

// What page_next_key returns: a key's code (0-255), an extended key's second code with
// `extended`, a press of the mouse, or the order to start afresh (the page's restart button
// after a fault).
constexpr int extended = 0x10000;
constexpr int mouse = 0x20000;
constexpr int restart = 0x40000;
// The page was laid out again while the program waited and shows another number of columns: the
// screen is presented again for it and the wait goes on.
constexpr int relayout = 0x80000;

// ---- What the screen means, for the page's accessibility layer (a11y.js) as JSON ---------------

// A text as a JSON string.
void add_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        // Cells and the program's texts hold no control characters; a blank stands in for one.
        out += static_cast<unsigned char>(ch) < 0x20 ? ' ' : ch;
    }
    out += '"';
}

void add_strings(std::string& out, const std::vector<std::string>& texts) {
    char sep = '[';
    for (const std::string& t : texts) {
        out += sep;
        add_string(out, t);
        sep = ',';
    }
    out += texts.empty() ? "[]" : "]";
}

// A small integer.
void add_int(std::string& out, int n) {
    if (n < 0) {
        out += '-';
        n = -n;
    }
    char digits[12];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (k > 0) out += digits[--k];
}

// `name`: then the numbers as one or an array, after a comma unless it opens an object.
void add_ints(std::string& out, const char* name, std::initializer_list<int> numbers) {
    out += name;
    if (numbers.size() == 1) {
        add_int(out, *numbers.begin());
        return;
    }
    char sep = '[';
    for (int n : numbers) {
        out += sep;
        add_int(out, n);
        sep = ',';
    }
    out += ']';
}

// {"menu": {serial, selected, box, title, items: [[text, row, col]...]} or null, "field":
// {serial, integer, row, col, width, caret, prompt, text} or null, "window": {serial, kind, box,
// title, lines} or null, "page": text, "said": [text...], "result": [top, left, bottom, right] of
// the newest result said, or null}. A menu's items go with it only the first time: the page keeps
// them while the menu (its serial) lasts.
std::string json_of(const screen_description& d, int& items_sent) {
    std::string out = "{\"menu\":";
    const described_menu& m = d.menu;
    if (m.serial) {
        add_ints(out, "{\"serial\":", {m.serial});
        add_ints(out, ",\"selected\":", {m.selected});
        add_ints(out, ",\"box\":", {m.box.top, m.box.left, m.box.bottom, m.box.right});
        out += ",\"title\":";
        add_string(out, m.title);
        if (items_sent != m.serial) {
            items_sent = m.serial;
            out += ",\"items\":[";
            for (int k = 1; k <= m.count; ++k) {
                out += k > 1 ? ",[" : "[";
                add_string(out, m.items[k - 1]);
                add_ints(out, ",", {described_item_row(m, k)});
                add_ints(out, ",", {described_item_col(m, k)});
                out += ']';
            }
            out += ']';
        }
        out += '}';
    } else {
        out += "null";
    }
    const described_field& f = d.field;
    if (f.serial) {
        add_ints(out, ",\"field\":{\"serial\":", {f.serial});
        out += f.integer ? ",\"integer\":true" : ",\"integer\":false";
        add_ints(out, ",\"row\":", {f.row});
        add_ints(out, ",\"col\":", {f.col});
        add_ints(out, ",\"width\":", {f.width});
        add_ints(out, ",\"caret\":", {f.caret});
        out += ",\"prompt\":";
        add_string(out, f.prompt);
        out += ",\"text\":";
        add_string(out, f.text);
        out += '}';
    } else {
        out += ",\"field\":null";
    }
    const described_window& w = d.window;
    if (w.serial) {
        add_ints(out, ",\"window\":{\"serial\":", {w.serial});
        out += w.kind == window_kind::help ? ",\"kind\":\"help\"" : ",\"kind\":\"plot\"";
        add_ints(out, ",\"box\":", {w.box.top, w.box.left, w.box.bottom, w.box.right});
        out += ",\"title\":";
        add_string(out, w.title);
        out += ",\"lines\":";
        add_strings(out, w.lines);
        out += '}';
    } else {
        out += ",\"window\":null";
    }
    out += ",\"page\":";
    add_string(out, d.page);
    out += ",\"said\":";
    add_strings(out, d.said);
    if (d.result.top >= 0)
        add_ints(out,
                 ",\"result\":", {d.result.top, d.result.left, d.result.bottom, d.result.right});
    else
        out += ",\"result\":null";
    out += '}';
    return out;
}

// The screen, as the page shows it until the next one. A page that shows only some of the
// columns (an upright phone) shows the status line on lines of its width under them, as a
// terminal of that width shows it under its window.
void present(const console_state& state, int field_end) {
    console_cell lines[view_most_status_lines][console_cols];
    view_stretch stretches[view_most_status_lines];
    int status[2 + 2 * view_most_status_lines] = {-1, -1};
    const int cols = page_columns();
    int count = 0;
    if (cols < console_cols) {
        count = view_status_lines(state, field_end, cols, stretches);
        status[0] = compose_status(stretches, count, cols, state, lines, status[1]);
        // (A cursor parked under the status line stays on the grid.)
        if (!state.cursor_visible || state.row != console_rows - 2) status[0] = -1;
        for (int i = 0; i < count; ++i) {
            status[2 + 2 * i] = stretches[i].from;
            status[3 + 2 * i] = stretches[i].to;
        }
    }
    page_present(&state.cells[0][0].ch, state.row, state.col, state.cursor_visible ? 1 : 0,
                 &lines[0][0].ch, status, count);
}

struct web_backend final : console_backend {
    int wait_key(const console_state& state, int codes[2]) override {
        int key = 0;
        do {
            present(state, field_end);
            key = page_next_key();
        } while (key & relayout);
        if (key & restart) throw web_restart{};
        if (key & mouse) {
            console_set_mouse(
                {(key >> 7) & 31, key & 127, static_cast<mouse_action>((key >> 12) & 3)});
            codes[0] = key_extended;
            codes[1] = key_mouse;
            return 2;
        }
        if (key & extended) {
            codes[0] = key_extended;
            codes[1] = key & 255;
            return 2;
        }
        codes[0] = key & 255;
        return 1;
    }

    // The page keeps the last screen with a line on how to start again; once the user asks,
    // the program starts afresh in place (the runtime stays: the program never exits).
    [[noreturn]] void end(const console_state& state, int status, bool) override {
        // Nothing of the program is left to read but its last screen.
        reset_semantics();
        describe();
        present(state, field_end);
        page_ended(status);
        throw web_restart{};
    }

    // The page's font has the braille patterns plots draw.
    bool wide_glyphs() const override { return true; }

    // The page tells a screen reader what the screen means; it takes the description before it
    // draws the screen.
    void describe() override {
        const screen_description d = describe_screen();
        field_end = status_field_end(d);
        const std::string json = json_of(d, items_sent);
        page_describe(json.data(), static_cast<int>(json.size()));
    }

    // Waits (suspended) until the browser's storage has taken the files or refused them.
    bool files_changed() override { return page_files_changed() != 0; }

    copy_outcome copy_text(std::string_view utf8) override {
        return page_copy(utf8.data(), static_cast<int>(utf8.size())) == 1 ? copy_outcome::copied
                                                                          : copy_outcome::shown;
    }

    // The serial of the menu whose items the page has.
    int items_sent = 0;
    // The last column of a field on the status line as last described (-1 for none), which
    // the status line's lines hold in full.
    int field_end = -1;
};

web_backend web;

} // namespace

void web_start() {
    int glyphs[256];
    for (int ch = 0; ch < 256; ++ch)
        glyphs[ch] = static_cast<int>(cp437_glyph(static_cast<unsigned char>(ch)));
    page_set_glyphs(glyphs);
    set_console_backend(&web);
}
