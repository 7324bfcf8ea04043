// The page kit: a calculator page described as data. A page is explanation lines, prompted real
// fields and labelled results; one pass clears the work area, prints the lines, asks the fields in
// order and prints the results.
//
// Esc: every function here that asks returns a bool, true when the user went on (Enter in every
// field) and false as soon as the user pressed Esc in a field (the later fields are not asked).
//
// Colours are pointers to the colour globals (screen/screen.hpp), read when the page is drawn, so
// a page table stays constant while the user changes the colours. Tables list the members in the
// order declared here.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

// An explanation line: `text` at (row, col) in *colour.
struct page_line {
    int row, col;
    const int* colour;
    std::string_view text;
};

// A prompt at (row, col) in *colour, its real field at (row, field_col) in box_colour and the
// unit text written after the typed value (none when empty). A field with a fallback_text takes
// `fallback` when it gives 0 and shows fallback_text over the field instead of the unit; its
// `note` tells the help window so. A field with esc_as_enter takes Esc like Enter: the page goes
// on with what was typed.
struct page_field {
    int row, col;
    const int* colour;
    std::string_view prompt;
    int field_col;
    std::string_view unit = {};
    double fallback = 0.0;
    std::string_view fallback_text = {};
    std::span<const std::string_view> note = {};
    bool esc_as_enter = false;
};

// A result: its label at (row, col) in *colour, then the value and the unit text (none when
// empty).
struct page_result {
    int row, col;
    const int* colour;
    std::string_view label;
    std::string_view unit = {};
};

// The explanation and the fields of one page, asked in this order.
struct page_layout {
    std::span<const page_line> lines;
    std::span<const page_field> fields;
};

// Starts a pass: forgets the last pass's working (help_forget), clears the work area and prints
// the explanation lines.
void start_page(std::span<const page_line> lines);
// Prints the explanation lines over what is on the screen.
void show_lines(std::span<const page_line> lines);
// Asks one field into `value`; false for Esc (no unit text is written then).
bool ask_field(const page_field& f, double& value);
// Asks every field in order into values[0], values[1], ...; false as soon as one gets Esc.
bool ask_fields(std::span<const page_field> fields, std::span<double> values);
// start_page, then ask_fields.
bool ask_page(const page_layout& p, std::span<double> values);

// Runs a page until the user leaves it: each pass asks the page (ask_page) and hands the values
// to `results`, which prints and records them; "another calc" then starts a new pass. Esc in a
// field, or any other key at "another calc", returns with the work area cleared for the menu.
void run_page(const page_layout& p, const std::function<void(std::span<const double>)>& results);

// The result family. The value is written by the magnitude rule of print_real, kept within the
// frame with its unit (print_value); "Undefined" alone stands where it must not be computed.
void show_result(const page_result& r, std::optional<double> value);
// The label, then `text` where the value would stand (no unit text); it is said as a result.
void show_result_text(const page_result& r, std::string_view text);
// The label alone, for a page that writes the value by its own rule after it.
void show_label(const page_result& r);
