// The solve-for pass shared by the calculators whose "Variable to Solve" menu names the unknown
// of a formula: each calculator is a table of its texts, places and formulas, run by
// run_solve_for.
#pragma once

#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/screen.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The most variables a formula of these calculators has.
inline constexpr int solve_for_max_variables = 4;

// A value computed from the variables; no value means the computation cannot be made (a square
// root of a negative, a division by zero the formula does not guard), printed as "Undefined".
using solve_for_formula = std::optional<double> (*)(const double* v);

// What the help window says about an acceleration field, beside the keys of a number field.
inline constexpr std::string_view acceleration_note[2] = {
    "Empty or 0 here means -9.8 m/s² (gravity, downwards);",
    "Esc here is taken like Enter.",
};

// An acceleration's field: an empty or zero value becomes -9.8 (gravity, downwards), shown over
// the field, and Esc is taken like Enter.
constexpr page_field acceleration_field(int row, std::string_view prompt, int field_col) {
    page_field f{row, 10, &text_colour, prompt, field_col, " m/s²"};
    f.fallback = -9.8;
    f.fallback_text = "-9.8 m/s²";
    f.note = acceleration_note;
    f.esc_as_enter = true;
    return f;
}

// A printed value: the result line and the formula of its value.
struct solve_for_line {
    page_result result;
    solve_for_formula formula;
};

// One "Variable to Solve" item. `show`, when given, prints the answer in place of `result`.
// `working` is the help window's pattern (screen/working.hpp) for this unknown, over the values
// a pass records: {0} the item, {1} to {4} the variables in prompt order with the unknown filled
// in (NaN where it came out "Undefined"), {5} the follow-up line's value.
struct solve_for_unknown {
    const char* item;
    const char* heading;
    int heading_col;
    int variable;
    solve_for_line result;
    void (*show)(const double* v);
    const char* working = nullptr;
};

struct solve_for_page {
    page_line explain[2];
    // One field a variable, the variables numbered in prompt order.
    std::span<const page_field> fields;
    std::span<const solve_for_unknown> unknowns;
    // A further line printed after every result, from the variables with the unknown filled in.
    std::optional<solve_for_line> follow_up;
    // What F1 shows on the page: the formula, its symbols and units, the defaults.
    help_entry help;
};

// The working of the item a pass recorded, from the unknowns' patterns.
void solve_for_working(std::span<const solve_for_unknown> unknowns, std::span<const double> values,
                       std::vector<std::string>& lines);

// Runs passes of the page until the user leaves it; the solve-for item is kept from pass to pass.
void run_solve_for(const solve_for_page& page);

// num / den, or no value (printed "Undefined") when den is 0.0: the rule of the guarded
// divisions.
inline std::optional<double> guarded_divide(double num, double den) {
    if (den == 0.0) return std::nullopt;
    return num / den;
}
