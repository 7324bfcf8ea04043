// The reference sheets as data: fixed lines of text at fixed cells, and the colour of each
// sheet's closing prompt. One routine shows any of them.
#pragma once

#include <span>
#include <string_view>

struct sheet_line {
    int row, col;
    std::string_view text;
};

struct sheet {
    std::span<const sheet_line> lines;
    // The colour global the closing prompt is shown in, read when the sheet is shown so that a
    // colour changed in this run is honoured.
    const int* prompt_colour;
};

inline constexpr int sheet_count = 8;
// In the Display menu's order.
extern const sheet reference_sheets[sheet_count];

// Clears the work area, writes the sheet's lines in box_colour, waits for any key after "Press
// any key to continue." and clears the work area again.
void show_sheet(const sheet& s);
