// The Electrostatics/Dynamics menu and the topic's state.
#include "electro/calculators.hpp"
#include "electro/electro.hpp"

#include "screen/screen.hpp"

short electro_menu_item = 1;

namespace {

constexpr const char* items[] = {
    "Coulombs Law",
    "Electric Field & Voltage Potential",
    "Parallel Plate Capacitor",
    "Series Capacitors",
    "Parallel Inductors",
    "Parallel Resistors",
    "Inductance Defined",
    "Voltage Divider",
    "Current Divider",
    "Return to main menu",
};

} // namespace

void electro_menu() {
    clear_work_area(text_colour);
    electro_menu_item = 1;
    do {
        electro_menu_item = static_cast<short>(
            menu_select(4, 21, text_colour, select_colour, box_colour, 10, 1, items, 0,
                        electro_menu_item, "Electrostatics/Dyanamics", 0, 0));
        switch (electro_menu_item) {
        case 1: coulomb_force(); break;
        case 2: field_and_potential(); break;
        case 3: plate_capacitor(); break;
        case 4: series_capacitors(); break;
        case 5: parallel_inductors(); break;
        case 6: parallel_resistors(); break;
        case 7: inductance_defined(); break;
        case 8: voltage_divider(); break;
        case 9: current_divider(); break;
        default: electro_menu_item = 0; break;
        }
    } while (electro_menu_item != 0);
    clear_work_area(text_colour);
}

void reset_electro_state() { electro_menu_item = 1; }
