// The colour set-up of the main menu's "Color Modification".
#pragma once

#include <string_view>

// Lets the user change text_colour, select_colour and box_colour, redrawing the title screen with
// `banner` after each colour item. Returns 1 if a colour item was chosen at least once, else 0.
int colour_menu(std::string_view banner);
