#include "headless/headless.hpp"

#include "screen/console.hpp"
#include "screen/cp437.hpp"
#include "screen/semantics.hpp"

namespace {

// A mouse entry is negative, far below any key code: the action, row and column in its bits.
constexpr int mouse_mark = 1 << 24;

bool is_mouse(int entry) { return entry <= -mouse_mark; }

console_mouse mouse_of(int entry) {
    const int bits = -entry - mouse_mark;
    return {(bits >> 8) & 255, bits & 255, static_cast<mouse_action>(bits >> 16)};
}

struct headless_backend final : console_backend {
    std::vector<int> script;
    size_t next = 0;

    int wait_key(const console_state&, int codes[2]) override {
        if (next >= script.size()) throw keys_exhausted{};
        const int entry = script[next++];
        if (is_mouse(entry)) {
            console_set_mouse(mouse_of(entry));
            codes[0] = key_extended;
            codes[1] = key_mouse;
            return 2;
        }
        codes[0] = entry;
        return 1;
    }
    [[noreturn]] void end(const console_state&, int status, bool) override {
        throw program_ended{status};
    }
    bool strict_text() const override { return true; }
    bool wide_glyphs() const override { return wide; }
    bool mouse_reports() const override { return mouse; }
    bool ascii_only() const override { return ascii; }
    bool files_changed() override { return files_kept; }
    void describe() override {
        if (describing)
            descriptions.push_back(describe_screen());
        else
            forget_said();
    }
    copy_outcome copy_text(std::string_view utf8) override {
        copies.emplace_back(utf8);
        return outcome;
    }
    bool wide = false;
    bool ascii = false;
    copy_outcome outcome = copy_outcome::copied;
    std::vector<std::string> copies;
    bool mouse = true;
    bool describing = false;
    bool files_kept = true;
    std::vector<screen_description> descriptions;
};

headless_backend headless;

} // namespace

void headless_start(std::vector<int> script) {
    console_reset();
    headless.script = std::move(script);
    headless.next = 0;
    headless.descriptions.clear();
    headless.copies.clear();
    set_console_backend(&headless);
}

int headless_mouse(const console_mouse& event) {
    return -(mouse_mark + (static_cast<int>(event.action) << 16) + ((event.row & 255) << 8) +
             (event.col & 255));
}

int headless_keys_read() { return static_cast<int>(headless.next); }

void headless_set_wide_glyphs(bool shown) { headless.wide = shown; }

void headless_set_ascii_only(bool ascii) { headless.ascii = ascii; }

void headless_set_mouse_reports(bool on) { headless.mouse = on; }

void headless_set_describing(bool on) { headless.describing = on; }

void headless_set_files_kept(bool kept) { headless.files_kept = kept; }

const std::vector<screen_description>& headless_descriptions() { return headless.descriptions; }

const std::vector<std::string>& headless_copies() { return headless.copies; }

void headless_set_copy_outcome(copy_outcome outcome) { headless.outcome = outcome; }

std::string headless_glyph(const console_cell& cell) {
    std::string out;
    if (cell.wide)
        append_utf8(out, cell.wide);
    else if (cell.ch == 0 || cell.ch == 255)
        out = " ";
    else
        out = cp437_to_utf8(std::string(1, static_cast<char>(cell.ch)));
    return out;
}

std::string headless_cells_text(const console_state& s) {
    std::string out;
    for (const auto& row : s.cells) {
        for (const console_cell& cell : row) out += headless_glyph(cell);
        out += '\n';
    }
    for (const auto& row : s.cells) {
        for (const console_cell& cell : row) out += cp437_ascii(cell.ch);
        out += '\n';
    }
    static const char hex[] = "0123456789abcdef";
    for (const auto& row : s.cells) {
        for (const console_cell& cell : row) {
            out += hex[cell.attr >> 4];
            out += hex[cell.attr & 15];
        }
        out += '\n';
    }
    out += "cursor " + std::to_string(s.row) + " " + std::to_string(s.col) + " " +
           (s.cursor_visible ? "1" : "0") + "\n";
    return out;
}
