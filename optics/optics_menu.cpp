#include "optics/optics.hpp"

#include "optics/calculators.hpp"
#include "screen/screen.hpp"

int optics_menu_item = 1;

namespace {

const char* const optics_items[] = {
    "Critical Angle",       "Brewsters Law",       "Interference Patterns",
    "Rayleigh's Criterion", "Return to main menu",
};

} // namespace

void optics_menu() {
    clear_work_area(text_colour);
    optics_menu_item = 1;
    while (optics_menu_item != 0) {
        optics_menu_item = menu_select(4, 28, text_colour, select_colour, box_colour, 5, 1,
                                       optics_items, 0, optics_menu_item, "Optics Menu", 0, 0);
        switch (optics_menu_item) {
        case 1: boundary_angle(1); break;
        case 2: boundary_angle(2); break;
        case 3: interference_patterns(); break;
        case 4: rayleigh_criterion(); break;
        case 5: optics_menu_item = 0; break;
        }
    }
    clear_work_area(text_colour);
}

void reset_optics_state() { optics_menu_item = 1; }
