#include "shell/options.hpp"

#include "shell/version.hpp"

#include <cstring>
#include <string_view>

namespace {

enum class option_id { help, version, config, log, no_mouse, ascii_plots };

struct option_entry {
    std::string_view name;
    char letter; // the short form, or 0
    bool takes_value;
    option_id id;
};

constexpr option_entry option_table[] = {
    {"help", 'h', false, option_id::help},
    {"version", 'V', false, option_id::version},
    {"config", 0, true, option_id::config},
    {"log", 0, true, option_id::log},
    {"no-mouse", 0, false, option_id::no_mouse},
    {"ascii-plots", 0, false, option_id::ascii_plots},
};

constexpr const char* usage_text =
    R"(Usage: quorlix [OPTION]...
A full-screen calculator and reference for introductory physics, driven by the
keyboard, for a terminal of 80 columns and 24 rows; a smaller one, down to 40
by 12, shows the part of the page around the work.

Options:
  -h, --help         show this help and exit
  -V, --version      show the version and exit
      --config FILE  keep the settings in FILE (created if it is missing or
                     empty; one that holds anything else is refused and kept)
      --log FILE     append every calculation to FILE as plain text: the page,
                     the values entered, the results and the working (F3 copies
                     the same text of the result shown to the clipboard)
      --no-mouse     leave the mouse to the terminal (also QUORLIX_MOUSE=0)
      --ascii-plots  draw plots in ASCII marks, for a font without braille

Keys:
  arrow keys    move the highlight of a menu
  Enter         choose the highlighted item, take a number typed in a field
  Esc           leave a menu or a calculation; in the main menu, end the run
  y             after a result: another calculation on the same page
  F1 or ?       help on every screen
  F2            a plot of the result, where the page has one
  F3            after a result: copy it and its working to the clipboard
Menus take clicks and the wheel where the terminal reports the mouse;
Shift+drag still selects text in most terminals, and --no-mouse leaves
selection to the terminal.

Settings (the monitor type and the colours) are kept in quorlix.cfg in the
working directory where it is a regular file or can be created there;
otherwise in $XDG_CONFIG_HOME/quorlix/quorlix.cfg (in
~/.config/quorlix/quorlix.cfg when XDG_CONFIG_HOME is not set). --config FILE
names the file instead.

NO_COLOR (set and not empty) draws without colours; ESCDELAY sets how many
milliseconds an Esc waits for the rest of a key's sequence.

The full manual: man quorlix
)";

program_options mistake(std::string message) {
    program_options o;
    o.run = false;
    o.status = 2;
    o.err = "quorlix: " + message + "\nTry 'quorlix --help' for more information.\n";
    return o;
}

// Applies one option; false when it ends the parsing (help, version).
bool apply(const option_entry& e, std::string_view value, program_options& o) {
    switch (e.id) {
    case option_id::help:
        o.run = false;
        o.out = usage_text;
        return false;
    case option_id::version:
        o.run = false;
        o.out = std::string("quorlix ") + QUORLIX_VERSION + "\n";
        return false;
    case option_id::config: o.config = value; return true;
    case option_id::log: o.log = value; return true;
    case option_id::no_mouse: o.terminal.mouse = false; return true;
    case option_id::ascii_plots: o.terminal.braille = false; return true;
    }
    return true;
}

} // namespace

program_options parse_options(int argc, const char* const argv[], const char* mouse_variable) {
    program_options o;
    if (mouse_variable && std::strcmp(mouse_variable, "0") == 0) o.terminal.mouse = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg.size() < 2 || arg[0] != '-') continue;
        if (arg[1] == '-') {
            const size_t equals = arg.find('=');
            const std::string_view name = arg.substr(2, equals == arg.npos ? arg.npos : equals - 2);
            const option_entry* entry = nullptr;
            for (const option_entry& e : option_table)
                if (e.name == name) entry = &e;
            if (!entry) return mistake("unrecognized option '" + std::string(arg) + "'");
            const std::string option = "--" + std::string(name);
            std::string_view value;
            if (entry->takes_value) {
                if (equals != arg.npos)
                    value = arg.substr(equals + 1);
                else if (i + 1 < argc)
                    value = argv[++i];
                else
                    return mistake("option '" + option + "' requires an argument");
                if (value.empty()) return mistake("option '" + option + "' needs a file name");
            } else if (equals != arg.npos) {
                return mistake("option '" + option + "' doesn't allow an argument");
            }
            if (!apply(*entry, value, o)) return o;
            continue;
        }
        for (const char letter : arg.substr(1)) {
            const option_entry* entry = nullptr;
            for (const option_entry& e : option_table)
                if (e.letter != 0 && e.letter == letter) entry = &e;
            if (!entry) return mistake(std::string("invalid option -- '") + letter + "'");
            if (!apply(*entry, {}, o)) return o;
        }
    }
    return o;
}
