// The single-formula mechanics calculators. Each page asks all its fields, evaluates one formula
// and prints the results; "another calc" starts a fresh pass, anything else returns to the menu.
#include "classical/calculators.hpp"
#include "numerics/constants.hpp"
#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <limits>

namespace {

constexpr double two_pi = 2 * pi;
constexpr double default_gravity = 9.8; // metres per second squared
constexpr double one_half = 0.5;

// ---- Wave number ------------------------------------------------------------------------------

constexpr page_line wave_lines[] = {
    {4, 5, &box_colour, "This function calculates angular wave number"},
    {5, 5, &box_colour, "and wave number using : k=2π/lamda and K=k/2π"},
};
constexpr page_field wave_fields[] = {
    {7, 5, &box_colour, "Enter wavelength (meters) :", 33, " meters"},
};
constexpr page_layout wave_page{wave_lines, wave_fields};
constexpr page_result wave_results[] = {
    {10, 5, &box_colour, "Wave Number         :", " m^-1"},
    {11, 5, &box_colour, "Angular Wave Number :"},
    {12, 5, &box_colour, "Frequency           :", " cycles/sec)"},
};
// Each result is its numerator over the wavelength, in the order of wave_results.
constexpr double wave_numerators[] = {1.0, two_pi, speed_of_light};
constexpr std::string_view wave_help[] = {
    "K = 1 / lamda       wave number           1/m",
    "k = 2π / lamda      angular wave number   rad/m",
    "f = c / lamda       frequency             Hz (cycles/s)",
    "  lamda  wavelength       m",
    "  c      speed of light   299792458 m/s",
    "A zero wavelength leaves all three Undefined.",
};
// Recorded: the wavelength, then the results in the order of wave_results.
constexpr std::string_view wave_working = "K = 1 / {0} m = {1:r| 1/m}\n"
                                          "k = 2π / {0} m = {2:r| rad/m}\n"
                                          "f = 299792458 m/s / {0} m = {3:r| Hz}";
constexpr help_entry wave_entry{wave_help, working_from<wave_working>};

// ---- Angular frequency from the period ----------------------------------------------------------

constexpr page_line period_lines[] = {
    {4, 5, &box_colour, "This function calculates angular velocity"},
    {5, 5, &box_colour, "and frequency using : w=2π/T and 1/T = f"},
};
constexpr page_field period_fields[] = {
    {7, 5, &box_colour, "Enter time (in secs):", 27, " seconds"},
};
constexpr page_layout period_page{period_lines, period_fields};
constexpr page_result angular_result{10, 5, &box_colour, "Angular Frequency   :"};
constexpr page_result frequency_result{11, 5, &box_colour, "Frequency           :", " Hertz"};
constexpr std::string_view period_help[] = {
    "w = 2π / T     angular frequency   rad/s",
    "f = 1 / T      frequency           Hz",
    "  T  period (time of one cycle)   s",
    "A zero period leaves both Undefined.",
};
// Recorded: the period, the angular frequency, the frequency.
constexpr std::string_view period_working = "w = 2π / T = 2π / {0} s = {1:r| rad/s}\n"
                                            "f = 1 / T = 1 / {0} s = {2:r| Hz}";
constexpr help_entry period_entry{period_help, working_from<period_working>};

// ---- Momentum ---------------------------------------------------------------------------------

constexpr page_line momentum_lines[] = {
    {4, 5, &box_colour, "This function calculates simple momentum."},
    {5, 5, &box_colour, "Using the formula: P = mv."},
};
constexpr page_field momentum_fields[] = {
    {7, 5, &box_colour, "Enter mass (in kg)  :", 27, " kg"},
    {8, 5, &box_colour, "Velocity   (m/s)    :", 27, " m/s"},
};
constexpr page_layout momentum_page{momentum_lines, momentum_fields};
constexpr page_result momentum_result{10, 5, &box_colour, "Momentum            :", " kg ∙ m/s"};
constexpr std::string_view momentum_help[] = {
    "P = m ∙ v",
    "  P  momentum   kg∙m/s",
    "  m  mass       kg",
    "  v  velocity   m/s",
};
// Recorded: the mass, the velocity, the momentum.
constexpr std::string_view momentum_working = "P = m ∙ v = {0} kg ∙ {1} m/s = {2:r| kg∙m/s}";
constexpr help_entry momentum_entry{momentum_help, working_from<momentum_working>};

// ---- Centre of mass ---------------------------------------------------------------------------

constexpr page_line centre_lines[] = {
    {4, 5, &box_colour, "This function calculates Center of Mass (two axis) of 9 or"},
    {5, 5, &box_colour, "fewer particles.  Enter mass in (kg) and distance in (meters)."},
};
constexpr page_result centre_result{19, 6, &box_colour, "Center of mass :"};
constexpr page_result mass_total_result{20, 6, &box_colour, "Mass total     :", " kg"};
constexpr page_result sum_x_result{19, 51, &box_colour, "Sum of X  :", " meters"};
constexpr page_result sum_y_result{20, 51, &box_colour, "Sum of Y  :", " meters"};

struct mass_sums {
    double total = 0.0, x = 0.0, y = 0.0; // total mass, sum of mass times X, times Y
};

constexpr std::string_view particle_count_note[] = {
    "1 to 9 particles; empty or 0 leaves the page.",
};

constexpr std::string_view centre_help[] = {
    "X = Σ m∙x / Σ m      Y = Σ m∙y / Σ m",
    "  m     a particle's mass              kg",
    "  x, y  its X and Y distances          m",
    "  Σ m   the mass total                 kg",
    "  Σ m∙x, Σ m∙y  the sums of X and Y    kg∙m",
    "1 to 9 particles. Esc in a mass field leaves the page;",
    "the X and Y fields take Esc like Enter. A mass total",
    "of 0 or less has no centre.",
};
// Recorded: the mass total, the sums of X and Y, the centre's X and Y (NaN with no centre).
constexpr std::string_view centre_working = "Σ m = {0:r| kg}   Σ m∙x = {1:r}   Σ m∙y = {2:r}\n"
                                            "X = Σ m∙x / Σ m = {1:r} / {0:r} = {3:r| m}\n"
                                            "Y = Σ m∙y / Σ m = {2:r} / {0:r} = {4:r| m}";
constexpr help_entry centre_entry{centre_help, working_from<centre_working>};

// One row per particle from row 9. Only Esc in a mass field stops the asking (false); the X and
// Y fields take Esc like Enter, so a half-typed distance still counts.
bool ask_particles(int count, mass_sums& sums) {
    for (int i = 1; i <= count; ++i) {
        const int row = 8 + i;
        double m = 0.0, x = 0.0, y = 0.0;
        print_at(row, 5, box_colour, "Enter Mass");
        cprintf(" %d >", i);
        if (input_real(row, 21, box_colour, m) == 1) return false;
        print_at(row, 29, box_colour, "X Distance >");
        input_real(row, 42, box_colour, x);
        print_at(row, 51, box_colour, "Y Distance >");
        input_real(row, 64, box_colour, y);
        sums.total += m;
        sums.x += m * x;
        sums.y += m * y;
    }
    return true;
}

// The number of particles at row 7; returns 1 when the user pressed Esc.
int ask_particle_count(short& count) {
    print_at(7, 5, box_colour, "Number of particles :");
    const help_keys_scope keys(help_keys::integer_field, particle_count_note);
    return input_integer(7, 27, box_colour, 1, count);
}

// ---- Gravitational force ----------------------------------------------------------------------

constexpr page_line gravity_lines[] = {
    {5, 10, &box_colour, "This selection calculates gravitational force between"},
    {6, 10, &box_colour, "two particles of mass m1 and m2."},
    {7, 10, &box_colour, "The formula used is :Fg = Gm1m2/r²"},
};
constexpr page_field gravity_fields[] = {
    {9, 10, &text_colour, "Enter mass of object one       (kg)     :", 51, " kg"},
    {10, 10, &text_colour, "Enter mass of object two      (kg)      :", 51, " kg"},
    {11, 10, &text_colour, "Enter distance between them (in meters) :", 51, " meters"},
};
constexpr page_layout gravity_page{gravity_lines, gravity_fields};
constexpr page_result gravity_result{13, 10, &text_colour, "Gravitational Force  :", " N"};
constexpr std::string_view gravity_help[] = {
    "Fg = G ∙ m1 ∙ m2 / r²",
    "  Fg      gravitational force    N",
    "  m1, m2  the two masses         kg",
    "  r       distance between them  m",
    "  G       6.6743e-11 N∙m²/kg²",
    "A zero distance reads Infinite.",
};
// Recorded: the two masses, the distance, the force (infinite for a zero distance).
constexpr std::string_view gravity_working = "Fg = G ∙ m1 ∙ m2 / r²\n"
                                             "   = 6.6743e-11 ∙ {0} kg ∙ {1} kg / ({2} m)²\n"
                                             "   = {3:r| N}";
constexpr help_entry gravity_entry{gravity_help, working_from<gravity_working>};

// ---- Potential energy -------------------------------------------------------------------------

constexpr page_line potential_lines[] = {
    {5, 10, &box_colour, "This function calculates Potential Energy"},
    {7, 10, &box_colour, "The equation used: U = mgh"},
};
constexpr std::string_view gravity_note[] = {"Empty or 0 here means 9.8 m/s² (gravity)."};
constexpr page_field potential_fields[] = {
    {10, 10, &text_colour, "Enter Mass      (kg)         :", 41, " kg"},
    {11, 10, &text_colour, "Enter Gravity (Enter = 9.8)  :", 41, " m/s²", default_gravity,
     "9.8 m/s²", gravity_note},
    {12, 10, &text_colour, "Enter height    (meters)     :", 41, " meters"},
};
constexpr page_layout potential_page{potential_lines, potential_fields};
// The unit is added only for the default gravity: with another gravity the page cannot vouch
// for the units the user meant.
constexpr page_result potential_result{15, 10, &box_colour, "Potential Energy :"};
constexpr std::string_view potential_help[] = {
    "U = m ∙ g ∙ h",
    "  U  potential energy          J (joules)",
    "  m  mass                      kg",
    "  g  acceleration of gravity   m/s²",
    "  h  height                    m",
    "An empty or zero gravity is taken as 9.8 m/s²; the",
    "result names its unit (Joules) only with that gravity.",
};
// Recorded: the mass, the gravity, the height, the energy.
void potential_working(std::span<const double> v, std::vector<std::string>& lines) {
    add_working(lines,
                v[1] == default_gravity ? "U = m ∙ g ∙ h = {0} kg ∙ {1} m/s² ∙ {2} m = {3:r| J}"
                                        : "U = m ∙ g ∙ h = {0} kg ∙ {1} m/s² ∙ {2} m = {3:r}",
                v);
}
constexpr help_entry potential_entry{potential_help, potential_working};

// ---- Work -------------------------------------------------------------------------------------

constexpr page_line work_lines[] = {
    {5, 10, &box_colour, "This function calculates work using initial"},
    {6, 10, &box_colour, "velocity, final velocity and mass."},
    {8, 10, &box_colour, "The equation :W = ½mVf² - ½mVi²"},
};
constexpr page_field work_fields[] = {
    {10, 10, &text_colour, "Enter Initial Velocity (m/s) :", 41, " m/s"},
    {11, 10, &text_colour, "Enter Final Velocity   (m/s) :", 41, " m/s"},
    {12, 10, &text_colour, "Enter Mass             (kg)  :", 41, " kg"},
};
constexpr page_layout work_page{work_lines, work_fields};
constexpr page_result work_result{15, 10, &box_colour, "Work done :", " Joules"};
constexpr std::string_view work_help[] = {
    "W = ½ ∙ m ∙ Vf² - ½ ∙ m ∙ Vi²   (kinetic energy gained)",
    "  W   work done          J (joules)",
    "  Vi  initial velocity   m/s",
    "  Vf  final velocity     m/s",
    "  m   mass               kg",
};
// Recorded: the initial and final velocities, the mass, the work.
constexpr std::string_view work_working = "W = ½ ∙ m ∙ Vf² - ½ ∙ m ∙ Vi²\n"
                                          "  = ½ ∙ {2} kg ∙ ({1} m/s)² - ½ ∙ {2} kg ∙ ({0} m/s)²\n"
                                          "  = {3:r| J}";
constexpr help_entry work_entry{work_help, working_from<work_working>};

// ---- Centripetal acceleration -----------------------------------------------------------------

constexpr page_line centripetal_lines[] = {
    {4, 10, &box_colour, "This selection calculates Centripetal Acceleration."},
    {5, 10, &box_colour, "Formula used :a = V²/r"},
};
constexpr page_field centripetal_fields[] = {
    {8, 10, &text_colour, "Enter velocity  (m/s)       :", 40, " m/s"},
    {9, 10, &text_colour, "Enter radius of arc (meters):", 40, " meters"},
};
constexpr page_layout centripetal_page{centripetal_lines, centripetal_fields};
constexpr std::string_view centripetal_help[] = {
    "a = V² / r",
    "  a  centripetal acceleration   m/s²",
    "  V  velocity                   m/s",
    "  r  radius of the arc          m",
    "A radius of 0 or less gives no acceleration (zero).",
};
// Recorded: the velocity, the radius, the acceleration (0 for a radius of 0 or less).
constexpr std::string_view centripetal_working = "a = V² / r = ({0} m/s)² / {1} m = {2:r| m/s²}";
constexpr help_entry centripetal_entry{centripetal_help, working_from<centripetal_working>};

} // namespace

void wave_number() {
    const help_page_scope help(wave_entry);
    run_page(wave_page, [](std::span<const double> in) {
        const double wavelength = in[0];
        double recorded[4] = {wavelength};
        for (int k = 0; k < 3; ++k) {
            const std::optional<double> value =
                wavelength == 0.0 ? std::nullopt : std::optional(wave_numerators[k] / wavelength);
            show_result(wave_results[k], value);
            recorded[1 + k] = value.value_or(undefined_value);
        }
        help_record(recorded);
    });
}

void angular_from_period() {
    const help_page_scope help(period_entry);
    run_page(period_page, [](std::span<const double> in) {
        const double period = in[0];
        std::optional<double> angular, frequency;
        if (period != 0.0) {
            angular = two_pi / period;
            frequency = 1 / period;
        }
        show_result(angular_result, angular);
        show_result(frequency_result, frequency);
        help_record({period, angular.value_or(undefined_value), frequency.value_or(undefined_value)});
    });
}

void simple_momentum() {
    const help_page_scope help(momentum_entry);
    run_page(momentum_page, [](std::span<const double> in) {
        show_result(momentum_result, in[0] * in[1]);
        help_record({in[0], in[1], in[0] * in[1]});
    });
}

void center_of_mass() {
    const help_page_scope help(centre_entry);
    for (;;) {
        start_page(centre_lines);
        short count = 0;
        if (ask_particle_count(count) == 1 || count < 1) break;
        mass_sums sums;
        if (!ask_particles(count, sums)) break;
        if (sums.total > 0.0) {
            show_label(centre_result);
            // The pair ends before the sums' column on the same row.
            print_result({{{}, sums.x / sums.total, real_form},
                          {","},
                          {{}, sums.y / sums.total, real_form}},
                         sum_x_result.col - 2);
        } else {
            show_result_text(centre_result, "Error - Zero for mass total");
        }
        show_result(mass_total_result, sums.total);
        show_result(sum_x_result, sums.x);
        show_result(sum_y_result, sums.y);
        const bool centre = sums.total > 0.0;
        help_record({sums.total, sums.x, sums.y, centre ? sums.x / sums.total : undefined_value,
                     centre ? sums.y / sums.total : undefined_value});
        if (!ask_another(box_colour)) break;
    }
    clear_work_area(text_colour);
}

// A zero distance is reported as "Infinite". Any other distance prints the formula's value, so
// a negative mass gives a negative force rather than being mistaken for a zero distance.
void gravitational_force() {
    const help_page_scope help(gravity_entry);
    run_page(gravity_page, [](std::span<const double> in) {
        const double m1 = in[0], m2 = in[1], r = in[2];
        if (r == 0.0) {
            show_result_text(gravity_result, "Infinite");
            help_record({m1, m2, r, std::numeric_limits<double>::infinity()});
        } else {
            const double force = ((gravitational_constant * m1) * m2) / (r * r);
            show_result(gravity_result, force);
            help_record({m1, m2, r, force});
        }
    });
}

void potential_energy() {
    const help_page_scope help(potential_entry);
    run_page(potential_page, [](std::span<const double> in) {
        const double m = in[0], g = in[1], h = in[2];
        show_result(potential_result, (g * m) * h);
        help_record({m, g, h, (g * m) * h});
        if (g == default_gravity) cprintf(" Joules");
    });
}

// The work-energy theorem: the work done on the mass is its final kinetic energy less its
// initial one, so speeding up takes positive work.
void work_done() {
    const help_page_scope help(work_entry);
    run_page(work_page, [](std::span<const double> in) {
        const double vi = in[0], vf = in[1], m = in[2];
        const double work = (((m * one_half) * vf) * vf) - (((m * one_half) * vi) * vi);
        show_result(work_result, work);
        help_record({vi, vf, m, work});
    });
}

void centripetal_accel() {
    const help_page_scope help(centripetal_entry);
    run_page(centripetal_page, [](std::span<const double> in) {
        const double v = in[0], r = in[1];
        if (r > 0.0) {
            move_cursor(14, 10);
            cprintf("Acceleration   :");
            print_real((v * v) / r);
            cprintf(" m/s²");
            help_record({v, r, (v * v) / r});
        } else {
            // Where the acceleration would stand, so the prompt that follows on the status line
            // does not take the reason away at once.
            print_at(14, 10, text_colour, "Radius is <= zero - Acceleration is zero.");
            help_record({v, r, 0.0});
        }
    });
}
