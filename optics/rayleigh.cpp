// Rayleigh's criterion: the angle of resolution 1.22 * wavelength / diameter links wavelength,
// lens diameter, distance and object separation. The user names the unknown by entering 0 in
// its field; with no 0 among the first three, the object separation is solved for.
#include "optics/calculators.hpp"
#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/working.hpp"

#include <string_view>

namespace {

constexpr double rayleigh_factor = 1.22;

enum class unknown { none, wavelength, lens, distance, separation };

constexpr std::string_view rayleigh_help[] = {
    "Θ = 1.22 ∙ lamda / D      s = Θ ∙ L   (Rayleigh's criterion)",
    "  Θ      angle of resolution    radians, degrees",
    "  lamda  wavelength             m",
    "  D      diameter of the lens   m",
    "  L      distance away          m",
    "  s      object separation      m",
    "Enter 0 in the one field to solve for; with no 0 among",
    "the first three, the object separation is solved for.",
};
constexpr std::string_view zero_names_the_unknown[] = {
    "0 here names this the value to solve for (one only).",
};

// The working of each unknown, in the order of `unknown`, over what a pass records: lamda, D,
// L, s, the angle in radians and degrees.
constexpr std::string_view angle_working = "Θ = 1.22 ∙ lamda / D = 1.22 ∙ {0} m / {1} m\n"
                                           "  = {4:r| radians} = {5:r| degrees}\n";
constexpr std::string_view rayleigh_workings[] = {
    "",
    "lamda = s ∙ D / (1.22 ∙ L)\n"
    "      = {3} m ∙ {1} m / (1.22 ∙ {2} m) = {0:r| m}",
    "D = 1.22 ∙ lamda ∙ L / s\n"
    "  = 1.22 ∙ {0} m ∙ {2} m / {3} m = {1:r| m}",
    "L = s / Θ\n"
    "  = {3} m / (1.22 ∙ {0} m / {1} m) = {2:r| m}",
    "s = 1.22 ∙ lamda ∙ L / D\n"
    "  = 1.22 ∙ {0} m ∙ {2} m / {1} m = {3:r| m}",
};

// The values end with the unknown's number.
void rayleigh_working(std::span<const double> values, std::vector<std::string>& lines) {
    const size_t which = static_cast<size_t>(values[6]);
    if (which < 1 || which >= std::size(rayleigh_workings)) return;
    add_working(lines, std::string(angle_working) + std::string(rayleigh_workings[which]), values);
}

constexpr help_entry rayleigh_entry{rayleigh_help, rayleigh_working};

struct length_field {
    int row;
    std::string_view prompt, mark;
    unknown which;
};

constexpr page_line rayleigh_lines[] = {
    {4, 10, &box_colour, "This function uses Rayleighs Criterion to calculate"},
    {5, 10, &box_colour, "angle of resolution, object separation, distance or"},
    {6, 10, &box_colour, "wavelength.  Enter 0 for variable to be solved."},
};

const length_field length_fields[] = {
    {8, "Enter wavelength   (meters) :", "Solve for wavelength", unknown::wavelength},
    {9, "Diameter of lens   (meters) :", "Solve for lens", unknown::lens},
    {10, "Distance away      (meters) :", "Solve for Distance", unknown::distance},
};

// Reads one of the first three fields. A 0 names the unknown when none is named yet; a second
// 0 is refused and the field asked again. Returns 1 on Esc.
int ask_length(const length_field& f, unknown& chosen, double& value) {
    const help_keys_scope keys(help_keys::real_field, zero_names_the_unknown);
    print_at(f.row, 10, box_colour, f.prompt);
    for (;;) {
        if (input_real(f.row, 40, box_colour, value) == 1) return 1;
        if (value != 0.0) {
            cprintf(" meters");
            return 0;
        }
        if (chosen == unknown::none) {
            chosen = f.which;
            print_at(f.row, 40, text_colour, f.mark);
            return 0;
        }
        clear_box(f.row, 40, f.row, 60);
        warn_one_unknown();
    }
}

// numerator / denominator into result; false, leaving result alone, for a zero denominator.
bool divide(double numerator, double denominator, double& result) {
    if (denominator == 0.0) return false;
    result = numerator / denominator;
    return true;
}

std::string_view solved_label(unknown u) {
    switch (u) {
    case unknown::wavelength: return "Wavelength                  :";
    case unknown::lens: return "Lens size (diameter)        :";
    case unknown::distance: return "Distance away               :";
    default: return "Object separation           :";
    }
}

// One page: true when the user asks for another calculation.
bool rayleigh_page() {
    start_page(rayleigh_lines);

    unknown chosen = unknown::none;
    double lengths[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < 3; ++k)
        if (ask_length(length_fields[k], chosen, lengths[k]) == 1) return false;
    double lambda = lengths[0], diameter = lengths[1], distance = lengths[2], separation = 0.0;
    if (chosen == unknown::none) {
        chosen = unknown::separation;
    } else {
        print_at(11, 10, box_colour, "Object Separation  (meters) :");
        if (input_real(11, 40, box_colour, separation) == 1) return false;
        if (separation != 0.0) cprintf(" meters");
    }

    // Only the lens diameter can meet a zero divisor from what the user typed (a separation of
    // 0); every division is guarded all the same, since an underflowed product can be zero too.
    double angle = 0.0, solved = 0.0;
    bool defined = true;
    switch (chosen) {
    case unknown::wavelength:
        defined = divide(separation * diameter, distance * rayleigh_factor, lambda);
        solved = lambda;
        break;
    case unknown::distance:
        defined = divide(lambda * rayleigh_factor, diameter, angle) &&
                  divide(separation, angle, distance);
        solved = distance;
        break;
    case unknown::lens:
        defined = divide((lambda * rayleigh_factor) * distance, separation, diameter);
        solved = diameter;
        break;
    default:
        defined = divide((lambda * rayleigh_factor) * distance, diameter, separation);
        solved = separation;
        break;
    }
    const bool angle_defined = defined && divide(lambda * rayleigh_factor, diameter, angle);

    // Each label is 29 cells long: the value's first character replaces its colon.
    print_at(13, 10, box_colour, "Angle of Resolution         :");
    move_cursor(13, 38);
    print_value(angle_defined ? std::optional(angle) : std::nullopt, " radians");
    move_cursor(14, 38);
    print_value(angle_defined ? std::optional(to_degrees(angle)) : std::nullopt, " degrees");
    print_at(15, 10, box_colour, solved_label(chosen));
    move_cursor(15, 38);
    print_value(defined ? std::optional(solved) : std::nullopt, " meters");
    // The solved value takes its place among the four (the unknowns are numbered in the same
    // order from 1), NaN where it is "Undefined".
    double recorded[7] = {lambda,
                          diameter,
                          distance,
                          separation,
                          angle_defined ? angle : undefined_value,
                          angle_defined ? to_degrees(angle) : undefined_value,
                          static_cast<double>(chosen)};
    recorded[static_cast<int>(chosen) - 1] = defined ? solved : undefined_value;
    help_record(recorded);
    return ask_another(box_colour) == 1;
}

} // namespace

void rayleigh_criterion() {
    const help_page_scope help(rayleigh_entry);
    while (rayleigh_page()) {
    }
    clear_work_area(text_colour);
}
