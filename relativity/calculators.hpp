// The four special-relativity calculators of the Relativity menu. Each runs its page until the
// user declines another calculation or presses Esc in a field, and leaves the work area clear.
#pragma once

void relativistic_kinetic_energy();
void relativistic_momentum();
void lorentz_factor();
void length_dilation();
