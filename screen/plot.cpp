#include "screen/plot.hpp"

#include "screen/overlay.hpp"

void reset_plot_state() {}

// Nothing to draw yet: F2 leaves the screen as it is.
void plot_open() {}
