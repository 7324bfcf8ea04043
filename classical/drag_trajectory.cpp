#include "classical/calculators.hpp"

// The drag-force and trajectory calculators return at once until they are built.
void drag_force() {}
void trajectory_range() {}
