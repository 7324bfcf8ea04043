// One pass of a solve-for calculator, from clearing the work area to the ask-another prompt,
// repeated until the user leaves.
#include "classical/solve_for.hpp"

#include "screen/page.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <cmath>

namespace {

// Asks every variable but the unknown; false when the user left with Esc.
bool ask_known(const solve_for_page& page, int unknown, double* v) {
    for (int k = 0; k < static_cast<int>(page.fields.size()); ++k) {
        if (k == unknown) continue;
        if (!ask_field(page.fields[k], v[k])) return false;
    }
    return true;
}

// Prints one line and returns its value, none when it could not be computed (a value worked
// from an unknown that came out Undefined is Undefined too).
std::optional<double> show_line(const solve_for_line& line, const double* v) {
    std::optional<double> value = line.formula(v);
    if (value && std::isnan(*value)) value.reset();
    show_result(line.result, value);
    return value;
}

} // namespace

void solve_for_working(std::span<const solve_for_unknown> unknowns, std::span<const double> values,
                       std::vector<std::string>& lines) {
    const size_t item = static_cast<size_t>(values[0]);
    if (item < 1 || item > unknowns.size() || !unknowns[item - 1].working) return;
    add_working(lines, unknowns[item - 1].working, values);
}

void run_solve_for(const solve_for_page& page) {
    const int unknowns = static_cast<int>(page.unknowns.size());
    // Every item names one variable, and one more leaves.
    const char* items[solve_for_max_variables + 1];
    for (int k = 0; k < unknowns; ++k) items[k] = page.unknowns[k].item;
    items[unknowns] = "Exit to previous menu";

    const help_page_scope help(page.help);
    int solve_for_item = 1;
    for (;;) {
        double v[solve_for_max_variables] = {};
        start_page(page.explain);
        solve_for_item = menu_select(4, 50, text_colour, select_colour, box_colour, unknowns + 1, 1,
                                     items, 0, solve_for_item, "Variable to Solve", 0, 1);
        if (solve_for_item < 1 || solve_for_item > unknowns) break;

        clear_box(3, 50, 9, 78);
        const solve_for_unknown& u = page.unknowns[solve_for_item - 1];
        label_box(4, u.heading_col, text_colour, box_colour, u.heading);
        if (!ask_known(page, u.variable, v)) break;
        // The values the working is written from: the item, the variables, the follow-up.
        double recorded[solve_for_max_variables + 2] = {static_cast<double>(solve_for_item)};
        if (u.show) {
            u.show(v);
        } else {
            const std::optional<double> value = show_line(u.result, v);
            v[u.variable] = value.value_or(undefined_value);
            recorded[1 + u.variable] = value.value_or(undefined_value);
        }
        for (int k = 0; k < solve_for_max_variables; ++k)
            if (k != u.variable || u.show) recorded[1 + k] = v[k];
        recorded[solve_for_max_variables + 1] =
            page.follow_up ? show_line(*page.follow_up, v).value_or(undefined_value) : 0.0;
        help_record(recorded);
        if (!ask_another(box_colour)) break;
    }
    clear_work_area(text_colour);
}
