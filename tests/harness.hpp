// Runs the program's own functions on the headless console: a key script in, the screen out.
#pragma once

#include "screen/console.hpp"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A key script as a user types it: keys(down, down, enter, "19.6", enter, esc).
struct key_item {
    std::vector<int> codes;
    key_item(int code) : codes{code} {}
    key_item(const char* text);
    key_item(std::vector<int> c) : codes(std::move(c)) {}
};
std::vector<int> keys_of(std::initializer_list<key_item> items);
template <class... K> std::vector<int> keys(const K&... k) { return keys_of({key_item(k)...}); }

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

struct run_result {
    console_state screen;           // as it stood when the script ran out or the program ended
    std::optional<int> status;      // the exit status, if the program ended
    std::optional<std::string> cfg; // the settings file afterwards, if there is one
    int keys_read = 0;
};

// The whole program from start-up in a fresh temporary directory, with `cfg` as the settings
// file (none when empty). Starts from a fresh program state.
run_result run_program(const std::vector<int>& script,
                       std::optional<std::string> cfg = std::string("1 14 48 3 4 132 1 \n"));

// The whole program from start-up with `dir` as the working directory, left as it is, and
// `config` as the settings file named on the command line (none when empty).
run_result run_program_in(const std::string& dir, const std::vector<int>& script,
                          const std::string& config = {});

// One function of the program on a blank screen, with the colour preset's colours, from a
// fresh program state.
run_result run_function(const std::function<void()>& body, const std::vector<int>& script = {});

// The text of row `row` from column `col`, `length` cells, as UTF-8.
std::string text_at(const console_state& s, int row, int col, int length);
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
