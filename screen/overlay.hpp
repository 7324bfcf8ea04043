// Windows opened over any screen by an extended key (F1 help, F2 plot), taken at the key-reading
// layer so that no page sees the key. The console is saved before the window draws and restored
// exactly when it closes: cells, cursor, its visibility and the text colour.
#pragma once

// Given by the key reader every key read, its `count` codes (console_set_overlays registers it
// there). When the key opens an overlay it runs it to its close and returns true; otherwise false.
// `?` is F1 here. While an overlay is open its own reads pass straight through, except F1 (or `?`)
// over the plot window, which opens the plot's help (and closing that gives the plot back as it
// was).
bool overlay_key(const int codes[2], int count);

// Whether an overlay is open now.
bool overlay_is_open();

// The overlays; each draws over the saved screen and returns when the user closes it (the caller
// restores the screen).
void help_open();
void plot_open();
void plot_help_open();
