#include "classical/calculators.hpp"

// The single-formula calculators return at once until they are built.
void wave_number() {}
void angular_from_period() {}
void simple_momentum() {}
void center_of_mass() {}
void gravitational_force() {}
void potential_energy() {}
void work_done() {}
void centripetal_accel() {}
