// The pieces every electrostatics page is made of: fixed explanation lines, a column of prompted
// real fields with their unit texts, and result lines.
#pragma once

#include <optional>
#include <span>

struct page_line {
    int row, col;
    const int* colour; // one of the colour globals, read when the line is drawn
    const char* text;
};

struct value_field {
    int row, prompt_col, field_col;
    const char* prompt;
    const char* unit;
};

void print_lines(std::span<const page_line> lines);
// Prompts each field in `prompt_colour` and reads it into values[i], showing its unit after the
// typed text. Returns 1 as soon as a field is left with Esc (the rest are not asked), else 0.
int read_fields(std::span<const value_field> fields, int prompt_colour, double* values);
// A result line in box_colour: the label, then the value by the magnitude rule and its unit, or
// "Undefined" without a unit where the value must not be computed.
void print_result(int row, int col, const char* label, std::optional<double> value,
                  const char* unit);

// Starts one pass of a calculator: forgets the last pass's working, clears the work area, draws
// the explanation and reads the fields. Returns 1 when the user left with Esc, the work area then
// cleared again for the menu.
int start_pass(std::span<const page_line> lines, std::span<const value_field> fields,
               int prompt_colour, double* values);
// Ends a pass with the ask-another prompt: true for another pass, otherwise the work area is
// cleared for the menu.
bool another_pass();
