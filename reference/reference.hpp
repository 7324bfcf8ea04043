// Display Info: eight read-only sheets of formulas and constants, chosen from the Display menu.
#pragma once

// The Display menu's current item: 1 each time the topic is entered, then the sheet last read,
// so that the highlight comes back to it.
extern short display_menu_item;

// The topic's menu, from the main menu; returns when the user leaves it.
void display_menu();
// Puts the topic's globals back as they are when the program starts.
void reset_reference_state();
