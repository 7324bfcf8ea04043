// The solve-for pass shared by the calculators whose "Variable to Solve" menu names the unknown
// of a formula: each calculator is a table of its texts, places and formulas, run by
// run_solve_for.
#pragma once

#include "screen/help.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The most variables a formula of these calculators has.
inline constexpr int solve_for_max_variables = 4;

// A value computed from the variables; no value means the computation cannot be made (a square
// root of a negative, a division by zero the formula does not guard), printed as "Undefined".
using solve_for_formula = std::optional<double> (*)(const double* v);

enum class label_colour { text, box };

// One variable's prompt and field. The variables are numbered in prompt order.
struct solve_for_field {
    int row;
    const char* prompt;
    const char* unit;  // written after the field, or nullptr
    bool acceleration; // an empty or zero value becomes -9.8, and Esc is taken like Enter
};

// A printed value: label at (row, 10), the value, then the unit text.
struct solve_for_line {
    int row;
    const char* label;
    label_colour colour;
    const char* unit; // or nullptr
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
    int explain_col;
    const char* explain[2]; // at rows 4 and 5
    int field_col;
    std::span<const solve_for_field> fields;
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
