// The calculators of the Optics menu, and what they share. Each runs its page until the user
// declines another calculation or presses Esc, and leaves the work area clear.
#pragma once

#include "numerics/numerics.hpp"
#include "screen/screen.hpp"

// The material list: fourteen menu texts, the last of which lets the user type the index, and
// the refractive indexes of the first thirteen, in the same order.
extern const char* const material_index_table[14];
extern const double material_indexes[13];

// The critical angle (kind 1) or Brewster's angle (any other kind) between two materials.
void boundary_angle(short kind);
// The first bright and dark fringes of a double slit.
void interference_patterns();
// Wavelength, lens diameter, distance and object separation through the angle of resolution.
void rayleigh_criterion();
