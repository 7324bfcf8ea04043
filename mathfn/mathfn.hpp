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

// The roots of a*x*x + b*x + c (a must not be 0). Returns 2 with two real roots in r1 and r2, or
// 1 with the real part in r1 and the imaginary part, sign inverted, in r2: the roots are then
// r1 + (-r2)i and r1 - (-r2)i.
short quadratic_roots(double a, double b, double c, double& r1, double& r2);
