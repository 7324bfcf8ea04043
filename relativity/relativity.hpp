// Relativity Physics: the special-relativity calculators.
#pragma once

// The topic's menu, from the main menu; returns when the user leaves it.
void relativity_menu();
// Puts the topic's globals back as they are when the program starts.
void reset_relativity_state();
