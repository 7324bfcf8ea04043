// Math Functions: plane and 3-D vectors, determinants and the quadratic solver.
#pragma once

// The menu's current item: the entry highlighted when the menu reopens after a calculator.
extern int math_menu_item;
// The quadratic solver's "Pick" menu item; 0 ends the page.
extern int quadratic_menu_item;

// The topic's menu, from the main menu; returns when the user leaves it.
void math_menu();
// Puts the topic's globals back as they are when the program starts.
void reset_mathfn_state();
