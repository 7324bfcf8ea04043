// Classical Physics: the topic menu and its calculators.
#pragma once

// The Classical Physics menu's current item: 1 when the menu opens, the last item chosen while it
// runs (so it reopens on the calculator just used), 0 once the menu is left.
extern int classical_menu_item;
// The "Rotational Inertia Menu"'s current item: "Change mass of object" whenever the calculator
// starts, then the last item chosen.
extern int inertia_menu_item;

// The topic's menu, from the main menu; returns when the user leaves it.
void classical_menu();
// Puts the topic's globals back as they are when the program starts.
void reset_classical_state();
