#include "relativity/relativity.hpp"

#include "relativity/calculators.hpp"
#include "screen/screen.hpp"

int relativity_menu_item = 1;

namespace {

const char* const relativity_items[] = {
    "Kinetic Energy",      "Momentum", "Calculate Lorentz Factor", "Length Dialation",
    "Return to main menu",
};

} // namespace

void relativity_menu() {
    clear_work_area(text_colour);
    relativity_menu_item = 1;
    while (relativity_menu_item != 0) {
        relativity_menu_item =
            menu_select(4, 27, text_colour, select_colour, box_colour, 5, 1, relativity_items, 0,
                        relativity_menu_item, "Relativity", 0, 0);
        switch (relativity_menu_item) {
        case 1: relativistic_kinetic_energy(); break;
        case 2: relativistic_momentum(); break;
        case 3: lorentz_factor(); break;
        case 4: length_dilation(); break;
        case 5: relativity_menu_item = 0; break;
        }
    }
    clear_work_area(text_colour);
}

void reset_relativity_state() { relativity_menu_item = 1; }
