#include "shell/shell.hpp"

#include "classical/classical.hpp"
#include "convert/convert.hpp"
#include "electro/electro.hpp"
#include "mathfn/mathfn.hpp"
#include "optics/optics.hpp"
#include "reference/reference.hpp"
#include "relativity/relativity.hpp"
#include "screen/console.hpp"
#include "screen/help.hpp"
#include "screen/overlay.hpp"
#include "screen/plot.hpp"
#include "screen/screen.hpp"
#include "shell/colour.hpp"
#include "shell/settings.hpp"

#include <cstdlib>
#include <string>

int monitor_type = 0;
int main_menu_item = 1;

namespace {

// The settings file of this run, chosen at start-up.
std::string settings_path;

struct preset {
    int text, select, box, spare, alert, notice;
};
constexpr preset colour_preset{14, 48, 3, 4, 132, 1};
constexpr preset mono_preset{7, 112, 15, 7, 143, 7};

const char* const monitor_items[] = {"Color Monitor", "Monochrome Monitor", "EGA Monitor"};

// The first question a new user meets, so its help also says that help and the mouse are there
// (the mouse where clicks reach the program). The settings file may be in the working directory,
// the configuration directory, one --config names or the browser's storage: the text names none.
constexpr std::string_view monitor_help[] = {
    "No settings file yet (a first start): which screen is this?",
    "Color Monitor and EGA Monitor choose the colour set;",
    "Monochrome Monitor, or Esc, greys and white on black.",
    "The answer is kept in the settings file (quorlix.cfg) for",
    "the next start; Color Modification in the Main Menu changes",
    "the colours later.",
    "",
    "F1 or ? opens a help window like this one on every screen:",
    "the keys that act there and, on a calculation page, its",
    "formula and the working with your numbers. F1, ? or Esc",
    "closes it.",
    "The mouse works in every menu: a click on an item chooses",
    "it, the wheel moves the highlight, a right click goes back.",
};
constexpr help_entry monitor_help_entry{monitor_help};
constexpr help_entry monitor_help_no_mouse{
    std::span<const std::string_view>(monitor_help, std::size(monitor_help) - 2)};

const char* const main_items[] = {
    "Classical Physics",
    "Relativity Physics",
    "Electrostatics/Dynamics",
    "Optics",
    "Math Functions",
    "Conversion-Calculator",
    "Display Info",
    "Color Modification",
    "Quit",
};

void settings_values(int values[settings_count]) {
    const int v[settings_count] = {monitor_type, text_colour,  select_colour, box_colour,
                                   spare_colour, alert_colour, notice_colour};
    for (int k = 0; k < settings_count; ++k) values[k] = v[k];
}

void take_settings(const int v[settings_count]) {
    monitor_type = v[0];
    text_colour = v[1];
    select_colour = v[2];
    box_colour = v[3];
    spare_colour = v[4];
    alert_colour = v[5];
    notice_colour = v[6];
}

[[noreturn]] void last_words(std::string_view text, int status) {
    clear_screen();
    move_cursor(0, 0);
    cprintf("%.*s", static_cast<int>(text.size()), text.data());
    console_end(status, true);
}

// The end of a run whose settings file cannot be created: a file the user named (`config`) is
// named in the line, with the reason.
[[noreturn]] void cannot_create(const std::string& config) {
    std::string why;
    if (!config.empty()) why = settings_refusal(config, true);
    last_words(why.empty() ? "Can't open quorlix.cfg ?" : why, 1);
}

// Asks for the monitor type and writes a new settings file; a file that cannot be created ends
// the program, as a failure, before the user is asked anything.
void create_settings(const std::string& config) {
    if (!settings_writable(settings_path.c_str())) cannot_create(config);
    monitor_type = pick_monitor(text_colour, select_colour, box_colour, spare_colour, alert_colour,
                                notice_colour);
    int values[settings_count];
    settings_values(values);
    if (!write_settings(settings_path.c_str(), values)) cannot_create(config);
}

void start_up(const std::string& config) {
    clear_screen();
    // The program's entry refuses an unusable file before it touches the terminal; this sees the
    // file again, in case it changed in between.
    const settings_place place =
        settings_location(config, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!place.refusal.empty()) last_words(place.refusal, 1);
    if (place.path.empty()) last_words("Can't open quorlix.cfg ?", 1);
    settings_path = place.path;
    remove_stale_temporaries(settings_path.c_str());
    int values[settings_count];
    switch (read_settings(settings_path.c_str(), values)) {
    case settings_status::valid: take_settings(values); break;
    case settings_status::missing: create_settings(config); break;
    case settings_status::invalid:
        // A file named on the command line that holds something else is never replaced.
        if (!config.empty()) last_words(settings_refusal(settings_path, true), 1);
        [[fallthrough]];
    case settings_status::empty:
        if (!delete_settings(settings_path.c_str()))
            last_words("Error when trying to delete old quorlix.cfg", 1);
        print_at(22, 5, 7, "NOTE :Invalid Quorlix.cfg deleted.");
        create_settings(config);
        break;
    case settings_status::not_regular:
    case settings_status::unreadable:
        last_words(settings_refusal(settings_path, !config.empty()), 1);
    }
    title_screen(text_colour, box_colour, banner);
    main_menu_item = 1;
}

void change_colours() {
    if (colour_menu(banner) != 1) {
        show_message("Colors unchanged.", text_colour, 0);
        return;
    }
    int values[settings_count];
    settings_values(values);
    bool kept = true;
    const bool written = write_settings(settings_path.c_str(), values, &kept);
    if (written && kept)
        show_message("Quorlix.cfg updated.", box_colour, 0);
    else if (written)
        // The browser's storage refused the new file (or there is none): the settings are not
        // kept past this page, as with a file that cannot be created.
        show_message("Missing quorlix.cfg - no modification made.", notice_colour, 1);
    else if (settings_present(settings_path.c_str()))
        // The file is there but could not be replaced (its directory cannot be written, the disk
        // is full, a file-size limit): it keeps its old line.
        show_message("Error when trying to update quorlix.cfg", notice_colour, 1);
    else
        show_message("Missing quorlix.cfg - no modification made.", notice_colour, 1);
}

} // namespace

int pick_monitor(int& text, int& select, int& box, int& spare, int& alert, int& notice) {
    const help_page_scope help(console_mouse_reports() ? monitor_help_entry
                                                       : monitor_help_no_mouse);
    const int choice =
        menu_select(10, 28, 7, 112, 15, 3, 1, monitor_items, 0, 1, "Pick Monitor", 0, 0);
    const preset& p = (choice == 1 || choice == 3) ? colour_preset : mono_preset;
    text = p.text;
    select = p.select;
    box = p.box;
    spare = p.spare;
    alert = p.alert;
    notice = p.notice;
    return choice;
}

namespace {

// The last words of a run the user ends: "Quit" or Esc at the main menu, or Esc, q or Q while
// the terminal is too small for the page.
[[noreturn]] void farewell() {
    clear_screen();
    move_cursor(0, 0);
    cprintf("Exit from ≡ QUORLIX ≡");
    move_cursor(2, 0);
    console_end(0, true);
}

} // namespace

void quorlix_main(const std::string& config) {
    // Help and plots open over every screen; the console model hands them the keys.
    console_set_overlays(overlay_key);
    console_set_leave(farewell);
    start_up(config);
    while (main_menu_item != 0) {
        main_menu_item = menu_select(4, 27, text_colour, select_colour, box_colour, 9, 1,
                                     main_items, 0, main_menu_item, "Main Menu", 0, 0);
        switch (main_menu_item) {
        case 1: classical_menu(); break;
        case 2: relativity_menu(); break;
        case 3: electro_menu(); break;
        case 4: optics_menu(); break;
        case 5: math_menu(); break;
        case 6: conversion_menu(); break;
        case 7: display_menu(); break;
        case 8: change_colours(); break;
        case 9: main_menu_item = 0; break;
        }
    }
    farewell();
}

void reset_program_state() {
    const int start[settings_count] = {0, 7, 112, 15, 7, 143, 7};
    take_settings(start);
    main_menu_item = 1;
    settings_path.clear();
    reset_classical_state();
    reset_relativity_state();
    reset_electro_state();
    reset_optics_state();
    reset_mathfn_state();
    reset_convert_state();
    reset_reference_state();
    reset_help_state();
    reset_plot_state();
}
