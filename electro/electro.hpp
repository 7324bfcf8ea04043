// Electrostatics and circuits: field calculators, combiners and dividers.
#pragma once

// The topic menu's current item: 1 each time the topic is entered, then the last item chosen.
extern short electro_menu_item;

// The topic's menu, from the main menu; returns when the user leaves it.
void electro_menu();
// Puts the topic's globals back as they are when the program starts.
void reset_electro_state();
