// Runs the program's own functions on the headless console: a key script in, the screen out.
#pragma once

#include "screen/console.hpp"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The colour preset's colours: what run_function sets and run_program's settings file holds.
constexpr int text_attr = 14, select_attr = 48, box_attr = 3, spare_attr = 4, alert_attr = 132,
              notice_attr = 1;
inline const std::string preset_cfg = "1 14 48 3 4 132 1 \n";

// What a calculator asks once its result stands.
inline const std::string another_calc =
    "Press (y) to do another calc (n) to return to previous menu.";

// A key script as a user types it: keys(down, down, enter, "19.6", enter, esc).
struct key_item {
    std::vector<int> codes;
    key_item(int code) : codes{code} {}
    key_item(const char* text);
    key_item(std::vector<int> c) : codes(std::move(c)) {}
};
std::vector<int> keys_of(std::initializer_list<key_item> items);
template <class... K> std::vector<int> keys(const K&... k) { return keys_of({key_item(k)...}); }

// Two scripts one after the other.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b);
// `n` presses of one key.
key_item times(int n, const key_item& k);
// Each value typed and closed with Enter, as a user fills a column of fields.
std::vector<int> typed(const std::vector<std::string>& values);
// From item 1 of a menu of `columns` columns (filled row by row) to item `n`: Down to its row,
// Right to its column; menu_item also chooses it with Enter.
std::vector<int> menu_moves(int n, int columns = 1);
std::vector<int> menu_item(int n, int columns = 1);

// An extended key: key_extended, then its second code (screen/keys.hpp).
inline key_item extended(int code) { return std::vector<int>{key_extended, code}; }

// Inline, so that each is made before any test file's own constants built from them.
inline const key_item
    up = extended(key_up),
    down = extended(key_down), left = extended(key_left), right = extended(key_right),
    enter(key_enter), esc(key_esc),
    backspace(key_backspace), home = extended(key_home), end_key = extended(key_end),
    page_up = extended(key_page_up), page_down = extended(key_page_down), f1 = extended(key_f1),
    f10 = extended(key_f10), alt_e = extended(key_alt_e);

// Mouse events at a cell of the screen, one script entry each (the codes 0, key_mouse).
key_item click(int row, int col);
key_item right_click(int row, int col);
key_item wheel_up(int row, int col);
key_item wheel_down(int row, int col);

// An environment variable set (or unset, for nullopt) for the life of the object.
struct scoped_env {
    std::string name;
    std::optional<std::string> old;
    scoped_env(const char* n, const std::optional<std::string>& value);
    ~scoped_env();
};

// A fresh temporary directory for the life of the object, removed afterwards with all it holds
// (its own permissions given back first, for a test that took them away).
struct temp_dir {
    std::filesystem::path dir;
    temp_dir();
    ~temp_dir();
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;
    // A name inside it.
    std::string path(const std::string& name = "quorlix.cfg") const {
        return (dir / name).string();
    }
};

// A fresh temporary directory as the working directory for the life of the object.
struct scratch_dir {
    std::filesystem::path old;
    temp_dir temp;
    scratch_dir();
    ~scratch_dir();
};

// The headless console as one that shows ASCII alone (LANG=C), or not, for the life of the
// object.
struct ascii_console {
    explicit ascii_console(bool on = true);
    ~ascii_console();
};

struct run_result {
    console_state screen;           // as it stood when the script ran out or the program ended
    std::optional<int> status;      // the exit status, if the program ended
    std::optional<std::string> cfg; // the settings file afterwards, if there is one
    int keys_read = 0;
};

// The whole program from start-up in a fresh temporary directory, with `cfg` as the settings
// file (none when empty). Starts from a fresh program state.
run_result run_program(const std::vector<int>& script, std::optional<std::string> cfg = preset_cfg);

// The whole program from start-up with `dir` as the working directory, left as it is, and
// `config` as the settings file named on the command line (none when empty).
run_result run_program_in(const std::string& dir, const std::vector<int>& script,
                          const std::string& config = {});

// One function of the program on a blank screen, with the colour preset's colours, from a
// fresh program state.
run_result run_function(const std::function<void()>& body, const std::vector<int>& script = {});

// A page run alone, and whether it returned before the script ran out (rather than waiting for a
// key).
struct page_run {
    run_result run;
    bool returned = false;
};
page_run run_page(const std::function<void()>& page, const std::vector<int>& script);

// A pop-up menu at (4, 10) in the preset's colours, run alone: what it returned (-99 if the
// script ran out first) and the screen.
struct menu_run {
    int result = -99;
    run_result run;
};
menu_run run_menu(const char* const* items, int count, int columns, int current,
                  const std::vector<int>& script, std::string_view title = "", int letter_mode = 0,
                  int save = 0);

// The text of row `row` from column `col`, `length` cells, as UTF-8.
std::string text_at(const console_state& s, int row, int col, int length);
// The same without its trailing blanks.
std::string trimmed(const console_state& s, int row, int col, int length);
// The text of a row from `col` to the right edge, without its trailing blanks.
std::string line(const console_state& s, int row, int col);
// A row's cells as code page 437 bytes, one a cell, so that an offset is a column.
std::string row_cells(const console_state& s, int row);
// Whether columns `from` to `to` of a row hold only blanks.
bool row_blank(const console_state& s, int row, int from = 1, int to = 78);
// Whether the work area inside the frame (rows 3 to 21, columns 1 to 78, or `from` to `to`) is
// blank.
bool work_area_blank(const console_state& s, int from = 1, int to = 78);

// A text expected at (row, col), cell for cell; with `attr` >= 0 its first cell must carry that
// attribute.
struct expected_text {
    int row, col;
    std::string text;
    int attr = -1;
};
void expect_texts(const console_state& s, const std::vector<expected_text>& want);

// A row expected from (row, col) to the right edge: `text`, then blanks only.
struct expected_line {
    int row, col;
    std::string text;
};
void expect_lines(const console_state& s, const std::vector<expected_line>& want);

// The screen, every cell's glyph and attribute and the cursor, compared with the golden screen
// tests/golden/NAME.txt (the form of quorlix_screens --cells). With QUORLIX_WRITE_GOLDEN=1 in
// the environment the file is written instead, for review in the change (make golden).
void expect_golden(const console_state& s, const std::string& name);
// The whole screen as text, for failure messages.
std::string dump(const console_state& s);

// A number a text states: the one right after the first `before` in it, and how many
// significant digits it is written with; none when `before` is missing or no number follows.
struct stated_number {
    double value;
    int digits;
};
std::optional<stated_number> number_after(std::string_view text, std::string_view before);
// `x` rounded to `digits` significant digits, as a text that states it should read.
double rounded_to(double x, int digits);
// The whole screen with its attributes, for failure messages.
std::string dump_attrs(const console_state& s);
