// Display Info: the formula reference sheets.
#pragma once

// The topic's menu, from the main menu; returns when the user leaves it.
void display_menu();
// Puts the topic's globals back as they are when the program starts.
void reset_reference_state();
