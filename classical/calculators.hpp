// The calculators of the Classical Physics menu. Each runs its page until the user leaves it and
// returns to the menu.
#pragma once

// Solve-for calculators: a "Variable to Solve" menu names the unknown.
void newton_fma();
void angular_frequency();
void hookes_law();
void kinematics_eq1();
void kinematics_eq2();

void rotational_inertia();

// Single-formula calculators.
void wave_number();
void angular_from_period();
void simple_momentum();
void center_of_mass();
void gravitational_force();
void potential_energy();
void work_done();
void centripetal_accel();

void drag_force();
void trajectory_range();
