// The conversion calculator: unit conversions and nine memory registers.
#pragma once

// The topic's menu, from the main menu; returns when the user leaves it.
void conversion_menu();
// Puts the topic's globals back as they are when the program starts.
void reset_convert_state();
