// Optics: boundary angles, interference and Rayleigh's criterion.
#pragma once

// The topic menu's current item: 1 on entry, then the last item chosen while the menu runs.
extern int optics_menu_item;

// The topic's menu, from the main menu; returns when the user leaves it.
void optics_menu();
// Puts the topic's globals back as they are when the program starts.
void reset_optics_state();
