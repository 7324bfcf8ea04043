// The special-relativity calculators. A speed at or beyond light speed, in either direction,
// leaves 1 - (v/c)^2 at or below zero; every page refuses such a speed before it takes the root.
#include "relativity/calculators.hpp"

#include "numerics/constants.hpp"

#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <cmath>
#include <string_view>

namespace {


// ---- What each page's help says ---------------------------------------------------------------

constexpr std::string_view dilation_help[] = {
    "L = L0 / gamma     gamma = 1 / √(1 - beta²)     beta = v / c",
    "  L      relative (contracted) length   m",
    "  L0     length at rest                 m",
    "  v      velocity                       m/s",
    "  gamma  Lorentz factor    (no unit)",
    "  beta   speed parameter   (no unit)",
    "  c      speed of light    299792458 m/s",
    "The velocity must be above 0 and below c; another one",
    "is asked for otherwise.",
};
// Recorded: the length, the velocity, beta, gamma, the relative length.
constexpr std::string_view dilation_working = "beta = v / c = {1} m/s / 299792458 m/s = {2:%.5lf}\n"
                                              "gamma = 1 / √(1 - beta²) = {3:r}\n"
                                              "L = L0 / gamma = {0} m / {3:r} = {4:r| m}";
constexpr help_entry dilation_entry{dilation_help, working_from<dilation_working>};

constexpr std::string_view lorentz_help[] = {
    "gamma = 1 / √(1 - beta²)     beta = v / c",
    "  gamma  Lorentz factor    (no unit)",
    "  beta   speed parameter   (no unit)",
    "  v      velocity          m/s",
    "  c      speed of light    299792458 m/s",
    "At or beyond c, either way, there is no real factor.",
};
// Recorded: the velocity, beta, gamma (NaN at or beyond light speed).
constexpr std::string_view lorentz_working = "beta = v / c = {0} m/s / 299792458 m/s = {1:%.5lf}\n"
                                             "gamma = 1 / √(1 - beta²) = {2:r}";
constexpr help_entry lorentz_entry{lorentz_help, working_from<lorentz_working>};

constexpr std::string_view momentum_help[] = {
    "p = m ∙ v / √(1 - (v / c)²)   (relativistic momentum)",
    "  p  momentum         kg∙m/s",
    "  m  rest mass        kg",
    "  v  velocity         m/s",
    "  c  speed of light   299792458 m/s",
    "At or beyond c, either way, there is no real momentum.",
};
// Recorded: the mass, the velocity, gamma, the momentum (NaN at or beyond light speed).
constexpr std::string_view momentum_working = "gamma = 1 / √(1 - (v / c)²)\n"
                                              "      = 1 / √(1 - ({1} m/s / 299792458 m/s)²)\n"
                                              "      = {2:%.6lf}\n"
                                              "p = m ∙ v ∙ gamma = {0} kg ∙ {1} m/s ∙ {2:%.6lf}\n"
                                              "  = {3:r| kg∙m/s}";
constexpr help_entry momentum_entry{momentum_help, working_from<momentum_working>};

constexpr std::string_view energy_help[] = {
    "K = m ∙ c² ∙ (gamma - 1)     gamma = 1 / √(1 - (v / c)²)",
    "  K      kinetic energy    J (joules)",
    "  m      rest mass         kg",
    "  v      velocity          m/s",
    "  gamma  Lorentz factor    (no unit)",
    "  c      speed of light    299792458 m/s",
    "gamma - 1 is worked as beta² ∙ gamma² / (gamma + 1), which",
    "keeps its digits at everyday speeds (beta = v / c).",
    "At or beyond c, either way, there is no real energy.",
};
// Recorded: the mass, the velocity, gamma, the energy, gamma - 1 (all but the first two NaN at
// or beyond light speed). gamma - 1 is shown on its own: at everyday speeds gamma itself reads
// 1.000000 however many digits are shown.
constexpr std::string_view energy_working = "gamma = 1 / √(1 - (v / c)²)\n"
                                            "      = 1 / √(1 - ({1} m/s / 299792458 m/s)²)\n"
                                            "gamma - 1 = beta² ∙ gamma² / (gamma + 1)\n"
                                            "          = {4:%.3e}\n"
                                            "K = m ∙ c² ∙ (gamma - 1)\n"
                                            "  = {0} kg ∙ (299792458 m/s)² ∙ {4:%.3e}\n"
                                            "  = {3:r| J}";
constexpr help_entry energy_entry{energy_help, working_from<energy_working>};

// ---- The pages ----------------------------------------------------------------------------------

constexpr page_line dilation_lines[] = {
    {5, 10, &box_colour, "Calculation of the length dialation at"},
    {6, 10, &box_colour, "velocities approaching the speed of light."},
};
constexpr page_line lorentz_lines[] = {
    {5, 10, &box_colour, "Calculation of the Lorentz Factor at "},
    {6, 10, &box_colour, "velocities approaching the speed of light."},
};
constexpr page_field length_field{
    9, 10, &text_colour, "Enter Length in meters       :", 41, " meters"};
constexpr page_field velocity_field{
    10, 10, &text_colour, "Enter Velocity   (m/s)       :", 41, " m/s"};
constexpr page_field mass_field{9, 10, &text_colour, "Enter Mass       (kg)        :", 41, " kg"};
constexpr page_result gamma_result{14, 10, &box_colour, "Lorentz Factor  :"};
constexpr page_result beta_result{15, 10, &box_colour, "Speed Parameter :"};
constexpr page_result length_result{16, 10, &box_colour, "Relative Length :"};

bool below_light_speed(double v) { return v < speed_of_light && v > -speed_of_light; }

double lorentz_of(double beta) { return 1 / std::sqrt(1 - beta * beta); }

// gamma - 1 without taking 1 from a number near 1: gamma - 1 = beta² ∙ gamma² / (gamma + 1).
// At everyday speeds gamma rounds to 1 and the plain difference loses every digit (1 kg at
// 10 m/s would get 59.95 J instead of about 50); this form keeps them at every speed.
double lorentz_less_one(double beta) {
    const double gamma = lorentz_of(beta);
    return (beta * beta) * (gamma * gamma) / (gamma + 1);
}

// The Lorentz factor and the speed parameter of a speed below light speed, at rows 14 and 15;
// returns the factor.
double print_lorentz(double v) {
    const double beta = v / speed_of_light;
    const double gamma = lorentz_of(beta);
    show_label(gamma_result);
    print_real(gamma);
    show_label(beta_result);
    print_result({{{}, beta, 5}});
    return gamma;
}

// One page of each calculator: true when the user asks for another calculation.

bool dilation_page() {
    start_page(dilation_lines);
    double length = 0.0, v = 0.0;
    if (!ask_field(length_field, length)) return false;
    for (;;) {
        if (!ask_field(velocity_field, v)) return false;
        if (v >= speed_of_light)
            status_wait("Value is too high - recheck and try again.");
        else if (!(v > 0.0))
            status_wait("Value is too low - recheck and try again.");
        else
            break;
        // The refused value would otherwise show through the next one typed over it.
        clear_box(10, 41, 10, 78);
    }
    const double gamma = print_lorentz(v);
    show_label(length_result);
    print_real(length / gamma);
    help_record({length, v, v / speed_of_light, gamma, length / gamma});
    cprintf(" meters");
    return ask_another(box_colour) == 1;
}

bool lorentz_page() {
    start_page(lorentz_lines);
    double v = 0.0;
    if (!ask_field(velocity_field, v)) return false;
    if (below_light_speed(v)) {
        const double gamma = print_lorentz(v);
        help_record({v, v / speed_of_light, gamma});
    } else {
        print_at(14, 10, box_colour,
                 v == speed_of_light || v == -speed_of_light
                     ? "Can't be the traveling the same speed as light"
                     : "Can't be faster than light Dude.");
        help_record({v, v / speed_of_light, undefined_value});
    }
    return ask_another(box_colour) == 1;
}

// The momentum and kinetic-energy pages differ only in these texts and their last formula.
struct moving_mass_page {
    page_line lines[2];
    page_field velocity;
    std::string_view zero_text;
    page_result result;
    bool energy;
    const help_entry& help;
};

const moving_mass_page momentum_page_texts{
    {{5, 10, &box_colour, "This function calculates momentum at speeds"},
     {6, 10, &box_colour, "approaching the speed of light."}},
    {10, 10, &text_colour, "Enter Velocity               :", 41, " m/s"},
    "Zero values entered...no momentum.",
    {14, 10, &box_colour, "Momentum is ", " kg ∙ m/s"},
    false,
    momentum_entry,
};

const moving_mass_page energy_page_texts{
    {{5, 10, &box_colour, "This function calculates kinetic energy at speeds"},
     {6, 10, &box_colour, "approaching the speed of light."}},
    velocity_field,
    "Zero values entered...no kinetic energy.",
    {14, 10, &box_colour, "Kinetic energy is ", " Joules"},
    true,
    energy_entry,
};

bool mass_page(const moving_mass_page& page) {
    start_page(page.lines);
    double m = 0.0, v = 0.0;
    if (!ask_field(mass_field, m)) return false;
    if (!ask_field(page.velocity, v)) return false;
    // The speed test comes first: at light speed even a zero mass gets the warning.
    if (!below_light_speed(v)) {
        warn_faster_than_light();
        help_record({m, v, undefined_value, undefined_value, undefined_value});
        return ask_another(box_colour) == 1;
    }
    const double beta = v / speed_of_light;
    const double result = page.energy ? (m * (speed_of_light * speed_of_light)) * lorentz_less_one(beta)
                                      : (m * v) / std::sqrt(1 - beta * beta);
    if (v == 0.0 || m == 0.0) {
        print_at(14, 10, box_colour, page.zero_text);
    } else {
        // The value by print_real, its unit after it as typed text.
        show_label(page.result);
        print_real(result);
        cprintf("%.*s", static_cast<int>(page.result.unit.size()), page.result.unit.data());
    }
    help_record({m, v, lorentz_of(beta), result, lorentz_less_one(beta)});
    return ask_another(box_colour) == 1;
}

} // namespace

void length_dilation() {
    const help_page_scope help(dilation_entry);
    while (dilation_page()) {
    }
    clear_work_area(text_colour);
}

void lorentz_factor() {
    const help_page_scope help(lorentz_entry);
    while (lorentz_page()) {
    }
    clear_work_area(text_colour);
}

void relativistic_momentum() {
    const help_page_scope help(momentum_entry);
    while (mass_page(momentum_page_texts)) {
    }
    clear_work_area(text_colour);
}

void relativistic_kinetic_energy() {
    const help_page_scope help(energy_entry);
    while (mass_page(energy_page_texts)) {
    }
    clear_work_area(text_colour);
}
