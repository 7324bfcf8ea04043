// The calculators of the Electrostatics/Dynamics menu. Each runs its page until the user leaves
// it and returns to the menu.
#pragma once

#include <vector>

// Single-formula calculators.
void coulomb_force();
void field_and_potential();
void plate_capacitor();
void inductance_defined();

// Reciprocal-sum combiners over a list read by read_value_list.
void series_capacitors();
void parallel_inductors();
void parallel_resistors();

// Two resistors as a divider.
void voltage_divider();
void current_divider();

// Reads `count` values laid out in two columns from row 10, labelled "<label> #n" and followed by
// `unit`, adding 1 / v of each to `sum`. Returns 0 when count is 0, -1 at the first zero value
// (after its unit is shown), 1 when Esc ended an entry, and otherwise count. Lists longer than
// the work area scroll their two columns up so that every entry stays on rows 10 to 21. Each
// value accepted with Enter is also added to `entered` when one is given.
short read_value_list(short count, const char* label, double& sum, const char* unit,
                      std::vector<double>* entered = nullptr);
