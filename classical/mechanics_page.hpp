// The page pattern of the single-formula calculators, described as data: explanation lines,
// prompts with their fields, and labelled result lines. A page clears the work area, prints its
// explanation, asks its fields in order (Esc in one means leave), then prints its results.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace formula_page {

// An explanation line, printed in box_colour.
struct line {
    int row, col;
    const char* text;
};

// A prompt at (row, col) in *colour, its real field at (row, field_col) in box_colour and the
// unit text written after it. A field with a fallback_text takes `fallback` when it gives 0 and
// shows fallback_text over the field instead of the unit; its `note` tells the help window so.
struct field {
    int row, col;
    const int* colour;
    const char* prompt;
    int field_col;
    const char* unit;
    double fallback = 0.0;
    const char* fallback_text = nullptr;
    std::span<const std::string_view> note = {};
};

// A result: label at (row, col) in *colour, the value, then the unit text (none when null).
struct result {
    int row, col;
    const int* colour;
    const char* label;
    const char* unit;
};

struct page {
    std::span<const line> lines;
    std::span<const field> fields;
};

// Starts a pass: forgets the last pass's working, clears the work area and prints the
// explanation lines.
void show_page(std::span<const line> lines);
// Prints the explanation lines over what is on the screen.
void show_lines(std::span<const line> lines);
// Asks one field; false when the user pressed Esc in it (no unit text is written then).
bool ask_field(const field& f, double& value);
// show_page, then every field in order into values[0..]; false as soon as one gets Esc.
bool ask_page(const page& p, std::span<double> values);
// The label, then the value and its unit, or "Undefined" where it must not be computed.
void print_result(const result& r, std::optional<double> value);
// The label, then `text` where the value would stand (no unit text).
void print_result_text(const result& r, std::string_view text);

} // namespace formula_page
