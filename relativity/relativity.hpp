// Relativity Physics: the special-relativity calculators.
#pragma once

// The topic menu's current item: 1 on entry, then the last item chosen while the menu runs.
extern int relativity_menu_item;

// The topic's menu, from the main menu; returns when the user leaves it.
void relativity_menu();
// Puts the topic's globals back as they are when the program starts.
void reset_relativity_state();
