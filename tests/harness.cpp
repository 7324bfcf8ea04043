#include "harness.hpp"

#include "headless/headless.hpp"
#include "screen/cp437.hpp"
#include "screen/overlay.hpp"
#include "screen/screen.hpp"
#include "shell/shell.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

key_item::key_item(const char* text) {
    for (const char* p = text; *p; ++p) codes.push_back(static_cast<unsigned char>(*p));
}

std::vector<int> keys_of(std::initializer_list<key_item> items) {
    std::vector<int> out;
    for (const key_item& k : items) out.insert(out.end(), k.codes.begin(), k.codes.end());
    return out;
}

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

namespace {

// A fresh working directory for one run, removed afterwards.
struct scratch_dir {
    std::filesystem::path old, dir;
    scratch_dir() {
        old = std::filesystem::current_path();
        char name[] = "/tmp/quorlix-test-XXXXXX";
        dir = mkdtemp(name);
        std::filesystem::current_path(dir);
    }
    ~scratch_dir() {
        std::filesystem::current_path(old);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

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
    text_colour = 14;
    select_colour = 48;
    box_colour = 3;
    spare_colour = 4;
    alert_colour = 132;
    notice_colour = 1;
    return run(body, script);
}

std::string text_at(const console_state& s, int row, int col, int length) {
    std::string cells;
    for (int c = col; c < col + length && c < console_cols; ++c)
        cells += static_cast<char>(s.cells[row][c].ch);
    return cp437_to_utf8(cells);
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
