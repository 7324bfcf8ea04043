// Help (F1): a window over the screen for where the user is. The library's own menus, field
// editors and prompts say which keys act (the key scope); each page says what it computes (the
// page scope, an entry from a table beside the page). The window shows the keys of the innermost
// key scope, then the page's text, then, once the page has shown a result, the working.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a page's help says: its formula(s), each symbol with its meaning and unit, the defaults its
// fields take. `working` writes the formula with the numbers put in and the result, from the
// values the page recorded with help_record (in the order its entry documents); null for a page
// that has none.
struct help_entry {
    std::span<const std::string_view> text;
    void (*working)(std::span<const double> values, std::vector<std::string>& lines) = nullptr;
};

// The kinds of screen whose keys the window lists.
enum class help_keys {
    none,
    menu,           // a pop-up menu: arrows, Enter, Esc, the mouse
    real_field,     // a number field
    integer_field,  // a whole-number field
    another_prompt, // "Press (y) to do another calc ..."
    any_key,        // a wait for any key
    register_editor,
    colour_setup,
    sheet,
};

// The page the user is on while the scope lives. Scopes nest (a page opened from a menu, a menu
// inside a page); the innermost counts, and the outer one comes back when it ends. Entering a page
// forgets the values recorded for the outer one.
struct help_page_scope {
    explicit help_page_scope(const help_entry& entry);
    ~help_page_scope();
    help_page_scope(const help_page_scope&) = delete;
    help_page_scope& operator=(const help_page_scope&) = delete;

  private:
    const help_entry* outer;
    std::vector<double> outer_values;
};

// The keys that act now, while the scope lives; `note` adds lines of its own (what an empty field
// means on this page, say).
struct help_keys_scope {
    explicit help_keys_scope(help_keys keys, std::span<const std::string_view> note = {});
    ~help_keys_scope();
    help_keys_scope(const help_keys_scope&) = delete;
    help_keys_scope& operator=(const help_keys_scope&) = delete;

  private:
    help_keys outer;
    std::span<const std::string_view> outer_note;
};

// After a result: the values the page's working is written from. A new pass of the page calls
// help_forget, so the window never shows the working of numbers no longer on the screen.
void help_record(std::initializer_list<double> values);
void help_record(std::span<const double> values);
void help_forget();

// What the window would show now, line by line (for the window itself and for tests).
std::vector<std::string> help_lines();

// Back to no page, no keys, no values: part of a fresh program state.
void reset_help_state();
