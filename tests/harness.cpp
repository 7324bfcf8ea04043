#include "harness.hpp"

#include "headless/headless.hpp"
#include "screen/cp437.hpp"
#include "screen/overlay.hpp"
#include "screen/screen.hpp"
#include "shell/shell.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

key_item::key_item(const char* text) {
    for (const char* p = text; *p; ++p) codes.push_back(static_cast<unsigned char>(*p));
}

std::vector<int> keys_of(std::initializer_list<key_item> items) {
    std::vector<int> out;
    for (const key_item& k : items) out.insert(out.end(), k.codes.begin(), k.codes.end());
    return out;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

key_item times(int n, const key_item& k) {
    std::vector<int> codes;
    for (int i = 0; i < n; ++i) codes.insert(codes.end(), k.codes.begin(), k.codes.end());
    return key_item(codes);
}

std::vector<int> typed(const std::vector<std::string>& values) {
    std::vector<int> out;
    for (const std::string& v : values) {
        for (char ch : v) out.push_back(static_cast<unsigned char>(ch));
        out.push_back(key_enter);
    }
    return out;
}

std::vector<int> menu_moves(int n, int columns) {
    return times((n - 1) / columns, down).codes + times((n - 1) % columns, right).codes;
}

std::vector<int> menu_item(int n, int columns) { return menu_moves(n, columns) + enter.codes; }

scoped_env::scoped_env(const char* n, const std::optional<std::string>& value) : name(n) {
    if (const char* v = std::getenv(n)) old = v;
    value ? setenv(n, value->c_str(), 1) : unsetenv(n);
}

scoped_env::~scoped_env() { old ? setenv(name.c_str(), old->c_str(), 1) : unsetenv(name.c_str()); }

namespace {

key_item mouse(int row, int col, mouse_action action) {
    return key_item(std::vector<int>{headless_mouse({row, col, action})});
}

} // namespace

key_item click(int row, int col) { return mouse(row, col, mouse_action::left); }
key_item right_click(int row, int col) { return mouse(row, col, mouse_action::right); }
key_item wheel_up(int row, int col) { return mouse(row, col, mouse_action::wheel_up); }
key_item wheel_down(int row, int col) { return mouse(row, col, mouse_action::wheel_down); }

temp_dir::temp_dir() {
    char name[] = "/tmp/quorlix-test-XXXXXX";
    if (!mkdtemp(name)) throw std::runtime_error("cannot make a temporary directory");
    dir = name;
}

temp_dir::~temp_dir() {
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
}

scratch_dir::scratch_dir() : old(std::filesystem::current_path()) {
    std::filesystem::current_path(temp.dir);
}

scratch_dir::~scratch_dir() { std::filesystem::current_path(old); }

ascii_console::ascii_console(bool on) { headless_set_ascii_only(on); }
ascii_console::~ascii_console() { headless_set_ascii_only(false); }

namespace {

std::optional<std::string> read_cfg() {
    // Only a regular file (links followed): a FIFO there would block.
    if (!std::filesystem::is_regular_file("quorlix.cfg")) return std::nullopt;
    std::ifstream in("quorlix.cfg", std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

run_result run(const std::function<void()>& body, const std::vector<int>& script) {
    run_result result;
    headless_start(script);
    // A topic's function run alone has help and plots over it, as in the program.
    console_set_overlays(overlay_key);
    try {
        body();
    } catch (const keys_exhausted&) {
    } catch (const program_ended& e) {
        result.status = e.status;
    }
    result.screen = console();
    result.keys_read = headless_keys_read();
    return result;
}

} // namespace

run_result run_program(const std::vector<int>& script, std::optional<std::string> cfg) {
    scratch_dir scratch;
    if (cfg) std::ofstream("quorlix.cfg", std::ios::binary) << *cfg;
    reset_program_state();
    run_result result = run([] { quorlix_main(); }, script);
    result.cfg = read_cfg();
    return result;
}

run_result run_program_in(const std::string& dir, const std::vector<int>& script,
                          const std::string& config) {
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    reset_program_state();
    run_result result = run([&] { quorlix_main(config); }, script);
    result.cfg = read_cfg();
    std::filesystem::current_path(old);
    return result;
}

run_result run_function(const std::function<void()>& body, const std::vector<int>& script) {
    reset_program_state();
    text_colour = text_attr;
    select_colour = select_attr;
    box_colour = box_attr;
    spare_colour = spare_attr;
    alert_colour = alert_attr;
    notice_colour = notice_attr;
    return run(body, script);
}

page_run run_page(const std::function<void()>& page, const std::vector<int>& script) {
    page_run out;
    out.run = run_function(
        [&] {
            page();
            out.returned = true;
        },
        script);
    return out;
}

menu_run run_menu(const char* const* items, int count, int columns, int current,
                  const std::vector<int>& script, std::string_view title, int letter_mode,
                  int save) {
    menu_run m;
    m.run = run_function(
        [&] {
            m.result = menu_select(4, 10, text_attr, select_attr, box_attr, count, columns, items,
                                   letter_mode, current, title, 0, save);
        },
        script);
    return m;
}

std::string text_at(const console_state& s, int row, int col, int length) {
    std::string cells;
    for (int c = col; c < col + length && c < console_cols; ++c)
        cells += static_cast<char>(s.cells[row][c].ch);
    return cp437_to_utf8(cells);
}

std::string trimmed(const console_state& s, int row, int col, int length) {
    std::string t = text_at(s, row, col, length);
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

std::string line(const console_state& s, int row, int col) {
    return trimmed(s, row, col, console_cols - col);
}

std::string row_cells(const console_state& s, int row) {
    std::string cells;
    for (const console_cell& cell : s.cells[row]) cells += static_cast<char>(cell.ch);
    return cells;
}

bool row_blank(const console_state& s, int row, int from, int to) {
    for (int c = from; c <= to; ++c)
        if (s.cells[row][c].ch != ' ') return false;
    return true;
}

bool work_area_blank(const console_state& s, int from, int to) {
    for (int r = 3; r <= 21; ++r)
        if (!row_blank(s, r, from, to)) return false;
    return true;
}

void expect_texts(const console_state& s, const std::vector<expected_text>& want) {
    for (const expected_text& w : want) {
        SCOPED_TRACE(testing::Message() << "row " << w.row << ", column " << w.col);
        const int length = cp437_length(w.text);
        EXPECT_EQ(text_at(s, w.row, w.col, length), w.text) << dump(s);
        if (w.attr >= 0) {
            EXPECT_EQ(s.cells[w.row][w.col].attr, w.attr) << dump_attrs(s);
        }
    }
}

void expect_lines(const console_state& s, const std::vector<expected_line>& want) {
    for (const expected_line& w : want) {
        SCOPED_TRACE(testing::Message() << "row " << w.row << ", column " << w.col);
        EXPECT_EQ(line(s, w.row, w.col), w.text) << dump(s);
    }
}

std::string dump(const console_state& s) {
    std::string out = "\n    " + std::string(80, '-') + "\n";
    for (int r = 0; r < console_rows; ++r) {
        char label[8];
        std::snprintf(label, sizeof label, "%02d |", r);
        out += label + text_at(s, r, 0, console_cols) + "|\n";
    }
    char cursor[64];
    std::snprintf(cursor, sizeof cursor, "cursor (%d, %d) %s, text colour %d\n", s.row, s.col,
                  s.cursor_visible ? "shown" : "hidden", s.text_colour);
    return out + cursor;
}

std::string dump_attrs(const console_state& s) {
    std::string out = dump(s);
    for (int r = 0; r < console_rows; ++r) {
        char line[8];
        std::snprintf(line, sizeof line, "%02d |", r);
        out += line;
        for (int c = 0; c < console_cols; ++c) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", s.cells[r][c].attr);
            out += hex;
        }
        out += "\n";
    }
    return out;
}

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

} // namespace

void expect_golden(const console_state& s, const std::string& name) {
    const std::string path = std::string(QUORLIX_GOLDEN_DIR) + "/" + name + ".txt";
    const std::string got = headless_cells_text(s);
    const char* write = std::getenv("QUORLIX_WRITE_GOLDEN");
    if (write && std::string(write) == "1") {
        std::ofstream out(path, std::ios::binary);
        out << got;
        ASSERT_TRUE(out.flush()) << "cannot write " << path;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden screen " << path << " (make golden writes it)";
    std::stringstream want;
    want << in.rdbuf();
    if (want.str() == got) return;
    // Name each row that differs, with its part (glyphs, ASCII, attributes) and both versions.
    const std::vector<std::string> a = lines_of(want.str()), b = lines_of(got);
    const char* const parts[] = {"glyphs", "ascii", "attributes"};
    std::string report;
    for (size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
        const std::string x = k < a.size() ? a[k] : "(none)", y = k < b.size() ? b[k] : "(none)";
        if (x == y) continue;
        const std::string where =
            k < 75 ? std::string(parts[k / 25]) + " row " + std::to_string(k % 25)
                   : "line " + std::to_string(k + 1);
        report += where + "\n  golden: " + x + "\n  now:    " + y + "\n";
    }
    ADD_FAILURE() << "the screen differs from " << path
                  << " (if the change is meant, make golden rewrites it for review)\n"
                  << report << dump(s);
}

std::optional<stated_number> number_after(std::string_view text, std::string_view before) {
    const size_t at = text.find(before);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string rest(text.substr(at + before.size()));
    char* end = nullptr;
    const double value = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) return std::nullopt;
    int digits = 0;
    bool leading = true;
    for (const char* p = rest.c_str(); p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p < '0' || *p > '9' || (*p == '0' && leading)) continue;
        leading = false;
        ++digits;
    }
    return stated_number{value, digits};
}

double rounded_to(double x, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
    return std::strtod(text, nullptr);
}
