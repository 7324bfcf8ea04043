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

// The kinds of screen whose keys the window lists. The first seven are what reads the key now (the
// screen library sets them itself); the last three are the screen around it, set by the page
// around its whole loop, and shown besides: the register editor's Pick menu shows the menu's keys
// and the editor's, a sheet's wait for a key shows that wait's keys and what the sheet is.
enum class help_keys {
    none,
    menu,           // a pop-up menu: arrows, Enter, Esc, the mouse
    real_field,     // a number field
    integer_field,  // a whole-number field
    another_prompt, // "Press (y) to do another calc ..."
    any_key,        // a wait for any key
    plot_window,    // the plot window (F2)
    register_editor,
    colour_setup, // around colour_menu's loop
    sheet,        // around one sheet, while it is shown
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
    std::string outer_title;
};

// The page's name: the menu item that opened it (empty where no menu did).
const std::string& help_page_title();

// The keys that act now, while the scope lives; `note` adds lines of its own (what an empty field
// means on this page, say: it then takes the place of the field's "An empty field counts as 0.").
// A scope of the kind already current and with no note of its own keeps the outer note, so a page
// can name a field's note around input_real, whose own scope then keeps it.
struct help_keys_scope {
    explicit help_keys_scope(help_keys keys, std::span<const std::string_view> note = {});
    ~help_keys_scope();
    help_keys_scope(const help_keys_scope&) = delete;
    help_keys_scope& operator=(const help_keys_scope&) = delete;

  private:
    help_keys kind;
    help_keys outer;
    std::span<const std::string_view> outer_note;
};

// After a result: the values the page's working is written from. A new pass of the page calls
// help_forget, so the window never shows the working of numbers no longer on the screen.
void help_record(std::initializer_list<double> values);
void help_record(std::span<const double> values);
void help_forget();

// What the window would show now, line by line (for the window itself and for tests): the keys
// of what reads the key, then those of the screen around it, the page's text, and the working
// once the page has recorded values, each part under a heading line.
std::vector<std::string> help_lines();

// The working alone, as the window shows it under its heading; empty before a result.
std::vector<std::string> help_working();
inline constexpr std::string_view help_working_heading = "With your numbers";

// One line of the window: a heading is drawn in the box colour, the rest in the text colour.
struct help_line {
    std::string text;
    bool heading = false;
};
std::vector<help_line> help_window_lines();

// Shows the help window with `text` (wrapped to its width, scrolled with the arrows) until F1,
// Esc or a right click closes it; the caller restores the screen.
void help_show(const std::vector<help_line>& text);

// The keys of one kind of screen as help lines: its heading, its keys and, where mouse presses
// reach the program, what the mouse does there.
void help_add_keys(std::vector<help_line>& lines, help_keys keys);

// The window's text area: lines longer than this are wrapped at a blank.
constexpr int help_text_width = 60;
constexpr int help_text_rows = 19;

// Back to no page, no keys, no values: part of a fresh program state.
void reset_help_state();
