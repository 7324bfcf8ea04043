// The Classical Physics menu: seventeen entries in two columns, each starting one calculator,
// and the topic's globals.
#include "classical/calculators.hpp"
#include "classical/classical.hpp"
#include "screen/screen.hpp"

int classical_menu_item = 0;
int inertia_menu_item = 11;

namespace {

struct classical_entry {
    const char* text;
    void (*start)();
};

const classical_entry entries[] = {
    {"Kinematics - Eq #1", kinematics_eq1},
    {"Kinematics - Eq #2", kinematics_eq2},
    {"Trajectory", trajectory_range},
    {"Drag Force", drag_force},
    {"Work", work_done},
    {"Potential Energy", potential_energy},
    {"Center of Mass (simple)", center_of_mass},
    {"Momentum (simple)", simple_momentum},
    {"Gravitational", gravitational_force},
    {"Centripetal Acceleration", centripetal_accel},
    {"Calculate Inertia", rotational_inertia},
    {"Hooke's Law", hookes_law},
    {"Angular Frequency w=√(k/m)", angular_frequency},
    {"Angular Freq. from period", angular_from_period},
    {"Wave Number", wave_number},
    {"Newtons Second Law - F=ma", newton_fma},
};
constexpr int calculator_count = sizeof entries / sizeof entries[0];
constexpr int item_count = calculator_count + 1;

} // namespace

void classical_menu() {
    const char* items[item_count];
    for (int k = 0; k < calculator_count; ++k) items[k] = entries[k].text;
    items[calculator_count] = "Return to main menu";

    clear_work_area(text_colour);
    classical_menu_item = 1;
    for (;;) {
        // The box is drawn over whatever the last calculator left: each calculator clears the
        // work area itself when it leaves.
        classical_menu_item =
            menu_select(4, 10, text_colour, select_colour, box_colour, item_count, 2, items, 0,
                        classical_menu_item, "Classical Physics", 0, 0);
        if (classical_menu_item < 1 || classical_menu_item > calculator_count) break;
        entries[classical_menu_item - 1].start();
    }
    classical_menu_item = 0;
    clear_work_area(text_colour);
}

void reset_classical_state() {
    classical_menu_item = 0;
    inertia_menu_item = 11;
}
