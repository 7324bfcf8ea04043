// Classical Physics: the topic menu and its calculators.
#pragma once

// The topic's menu, from the main menu; returns when the user leaves it.
void classical_menu();
// Puts the topic's globals back as they are when the program starts.
void reset_classical_state();
