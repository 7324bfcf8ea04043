// Double-slit interference: the angular and linear positions of the first bright (m=1) and the
// first dark fringe, for a wavelength shorter than the slit distance.
#include "optics/calculators.hpp"
#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/working.hpp"

#include <cmath>

namespace {

constexpr std::string_view interference_help[] = {
    "sin Θmax = lamda / d          sin Θmin = lamda / 2d",
    "ymax = lamda ∙ D / √(d² - lamda²)",
    "ymin = (lamda / 2) ∙ D / √(d² - (lamda / 2)²)",
    "  Θ      angle of the fringe        radians, degrees",
    "  y      its distance on the screen (in D's unit)",
    "  d      distance between the slits",
    "  D      distance to the screen",
    "  lamda  wavelength (in d's unit)",
    "The first bright (m=1) and the first dark fringe;",
    "needs 0 < lamda < d.",
};
// Recorded: d, D, lamda, then the angles (radians, degrees) of the maximum and the minimum and
// the two linear displacements; NaN for all of them when the data are refused.
constexpr std::string_view refused_working = "lamda / d = {2} / {0}: 0 < lamda < d does not hold,\n"
                                             "so every value is Undefined.";
constexpr std::string_view interference_working =
    "Θmax = asin({2} / {0}) = {3:r| radians}\n"
    "     = {4:r| degrees}\n"
    "Θmin = asin({2} / (2 ∙ {0})) = {5:r| radians}\n"
    "     = {6:r| degrees}\n"
    "ymax = {2} ∙ {1} / √({0}² - {2}²) = {7:r}\n"
    "ymin = ({2} / 2) ∙ {1} / √({0}² - ({2} / 2)²) = {8:r}";
void interference_working_of(std::span<const double> v, std::vector<std::string>& lines) {
    add_working(lines, std::isnan(v[3]) ? refused_working : interference_working, v);
}
constexpr help_entry interference_entry{interference_help, interference_working_of};

constexpr page_line interference_lines[] = {
    {4, 10, &box_colour, "Calculate linear and angular distance between"},
    {5, 10, &box_colour, "maximum and minimum interference patterns (m=1)."},
};
constexpr page_field interference_fields[] = {
    {8, 10, &text_colour, "Enter distance between slits  :", 42},
    {9, 10, &text_colour, "Enter distance to Screen      :", 42},
    {10, 10, &text_colour, "Enter Wavelength              :", 42},
};
constexpr page_layout interference_page{interference_lines, interference_fields};

// The results of one pass from the slit distance, the screen distance and the wavelength.
void interference_results(std::span<const double> in) {
    const double d = in[0], distance = in[1], lambda = in[2];

    // Together these ask 0 < lambda < d, which keeps both arcsines and both roots defined.
    if (d == 0.0 || !(lambda / d > 0.0) || !(lambda > 0.0) || !(d * d - lambda * lambda > 0.0)) {
        print_at(14, 10, text_colour, "Error in data - recheck and enter again.");
        const double none = undefined_value;
        help_record({d, distance, lambda, none, none, none, none, none, none});
        return;
    }
    const double r = lambda / d;
    const double a_max = std::asin(r);
    const double a_min = std::asin(r * 0.5);
    const double y_max = (lambda * distance) / std::sqrt(d * d - lambda * lambda);
    const double y_min = (lambda * 0.5 * distance) / std::sqrt(d * d - (lambda * 0.25) * lambda);

    // Each label is 33 cells long: the value's first character replaces its colon.
    print_at(14, 10, text_colour, "Angular diplacement of Maximum  :");
    move_cursor(14, 42);
    print_value(a_max, " radians");
    move_cursor(15, 42);
    print_value(to_degrees(a_max), " degrees");
    print_at(16, 10, text_colour, "Angular displacement of Minimum :");
    move_cursor(16, 42);
    print_value(a_min, " radians");
    move_cursor(17, 42);
    print_value(to_degrees(a_min), " degrees");
    print_at(18, 10, text_colour, "Linear displacement of maximum  :");
    move_cursor(18, 42);
    print_real(y_max);
    print_at(19, 10, text_colour, "Linear displacement of minimum  :");
    move_cursor(19, 42);
    print_real(y_min);
    help_record(
        {d, distance, lambda, a_max, to_degrees(a_max), a_min, to_degrees(a_min), y_max, y_min});
}

} // namespace

void interference_patterns() {
    const help_page_scope help(interference_entry);
    run_page(interference_page, interference_results);
}
