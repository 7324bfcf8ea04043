#include "shell/colour.hpp"

#include "screen/help.hpp"
#include "screen/screen.hpp"

namespace {

const char* const colour_items[] = {
    "Menu text color",
    "Selected text color",
    "Menu Box color",
    "Return to main menu",
};

// The first 14 are foregrounds on black (dark grey skipped); the last 7 black on a background.
const char* const colour_names[] = {
    "Blue",          "Green",        "Cyan",         "Red",         "Violet",     "Yellow",
    "White",         "Bright Blue",  "Bright Green", "Bright Cyan", "Bright Red", "Bright Violet",
    "Bright Yellow", "Bright White", "Rev Blue",     "Rev Green",   "Rev Cyan",   "Rev Red",
    "Rev Violet",    "Rev Yellow",   "Rev White",
};

// Only the highlight may be black on a colour; text and box colours keep a black background.
constexpr int foreground_count = 14;
constexpr int all_colours = 21;

// The attribute of colour-list entry e (1..21).
int colour_value(int e) {
    if (e <= 7) return e;
    if (e <= foreground_count) return e + 1;
    return (e - foreground_count) * 16;
}

} // namespace

int colour_menu(std::string_view banner) {
    const help_keys_scope keys(help_keys::colour_setup);
    int changed = 0;
    int item = 1;
    int entry = 1;
    for (;;) {
        item = menu_select(4, 30, text_colour, select_colour, box_colour, 4, 1, colour_items, 0,
                           item, "Menu Colors", 0, 1);
        clear_work_area(text_colour);
        if (item < 1 || item > 3) break;
        const int length = item == 2 ? all_colours : foreground_count;
        if (entry > length) entry = 1;
        entry = menu_select(4, 14, text_colour, select_colour, box_colour, length, 3, colour_names,
                            0, entry, "Select Color", 0, 1);
        if (entry != 0) {
            int& target = item == 1 ? text_colour : item == 2 ? select_colour : box_colour;
            target = colour_value(entry);
        }
        changed = 1;
        title_screen(text_colour, box_colour, banner);
    }
    return changed;
}
