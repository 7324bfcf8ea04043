// Plots (F2): a window over the work area that draws what the page last computed.
#pragma once

// Back to no plot: part of a fresh program state.
void reset_plot_state();
