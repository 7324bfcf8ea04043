// The single-formula mechanics calculators. Each page asks all its fields, evaluates one formula
// and prints the results; "another calc" starts a fresh pass, anything else returns to the menu.
#include "classical/calculators.hpp"
#include "classical/mechanics_page.hpp"
#include "screen/screen.hpp"

namespace {

using namespace formula_page;

constexpr double two_pi = 6.28318530718;
constexpr double light_speed = 299792458.0; // metres per second
constexpr double gravitational_constant = 6.67e-11;
constexpr double default_gravity = 9.8; // metres per second squared
constexpr double one_half = 0.5;

// ---- Wave number ------------------------------------------------------------------------------

constexpr line wave_lines[] = {
    {4, 5, "This function calculates angular wave number"},
    {5, 5, "and wave number using : k=2π/lamda and K=k/2π"},
};
constexpr field wave_fields[] = {
    {7, 5, &box_colour, "Enter wavelength (meters) :", 33, " meters"},
};
constexpr page wave_page{wave_lines, wave_fields};
constexpr result wave_results[] = {
    {10, 5, &box_colour, "Wave Number         :", " m^-1"},
    {11, 5, &box_colour, "Angular Wave Number :", nullptr},
    {12, 5, &box_colour, "Frequency           :", " cycles/sec)"},
};
// Each result is its numerator over the wavelength, in the order of wave_results.
constexpr double wave_numerators[] = {1.0, two_pi, light_speed};

// ---- Angular frequency from the period ----------------------------------------------------------

constexpr line period_lines[] = {
    {4, 5, "This function calculates angular velocity"},
    {5, 5, "and frequency using : w=2π/T and 1/T = f"},
};
constexpr field period_fields[] = {
    {7, 5, &box_colour, "Enter time (in secs):", 27, " seconds"},
};
constexpr page period_page{period_lines, period_fields};
constexpr result angular_result{10, 5, &box_colour, "Angular Frequency   :", nullptr};
constexpr result frequency_result{11, 5, &box_colour, "Frequency           :", " Hertz"};

// ---- Momentum ---------------------------------------------------------------------------------

constexpr line momentum_lines[] = {
    {4, 5, "This function calculates simple momentum."},
    {5, 5, "Using the formula: P = mv."},
};
constexpr field momentum_fields[] = {
    {7, 5, &box_colour, "Enter mass (in kg)  :", 27, " kg"},
    {8, 5, &box_colour, "Velocity   (m/s)    :", 27, " m/s"},
};
constexpr page momentum_page{momentum_lines, momentum_fields};
constexpr result momentum_result{10, 5, &box_colour, "Momentum            :", " kg ∙ m/s"};

// ---- Centre of mass ---------------------------------------------------------------------------

constexpr line centre_lines[] = {
    {4, 5, "This function calculates Center of Mass (two axis) of 9 or"},
    {5, 5, "fewer particles.  Enter mass in (kg) and distance in (meters)."},
};
constexpr result centre_result{19, 6, &box_colour, "Center of mass :", nullptr};
constexpr result mass_total_result{20, 6, &box_colour, "Mass total     :", " kg"};
constexpr result sum_x_result{19, 51, &box_colour, "Sum of X  :", " meters"};
constexpr result sum_y_result{20, 51, &box_colour, "Sum of Y  :", " meters"};

struct mass_sums {
    double total = 0.0, x = 0.0, y = 0.0; // total mass, sum of mass times X, times Y
};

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

// ---- Gravitational force ----------------------------------------------------------------------

constexpr line gravity_lines[] = {
    {5, 10, "This selection calculates gravitational force between"},
    {6, 10, "two particles of mass m1 and m2."},
    {7, 10, "The formula used is :Fg = Gm1m2/r2"},
};
constexpr field gravity_fields[] = {
    {9, 10, &text_colour, "Enter mass of object one       (kg)     :", 51, " kg"},
    {10, 10, &text_colour, "Enter mass of object two      (kg)      :", 51, " kg"},
    {11, 10, &text_colour, "Enter distance between them (in meters) :", 51, " meters"},
};
constexpr page gravity_page{gravity_lines, gravity_fields};
constexpr result gravity_result{13, 10, &text_colour, "Gravitational Force  :", " N"};

// ---- Potential energy -------------------------------------------------------------------------

constexpr line potential_lines[] = {
    {5, 10, "This function calculates Potential Energy"},
    {7, 10, "The equation used: U = mgh"},
};
constexpr field potential_fields[] = {
    {10, 10, &text_colour, "Enter Mass      (kg)         :", 41, " kg"},
    {11, 10, &text_colour, "Enter Gravity (Enter = 9.8)  :", 41, " m/s²", default_gravity,
     "9.8 m/s²"},
    {12, 10, &text_colour, "Enter height    (meters)     :", 41, " meters"},
};
constexpr page potential_page{potential_lines, potential_fields};
// The unit is added only for the default gravity: with another gravity the page cannot vouch
// for the units the user meant.
constexpr result potential_result{15, 10, &box_colour, "Potential Energy :", nullptr};

// ---- Work -------------------------------------------------------------------------------------

constexpr line work_lines[] = {
    {5, 10, "This function calculates work using initial"},
    {6, 10, "velocity, final velocity and mass."},
    {8, 10, "The equation :W = ½mVi² - ½mVf²"},
};
constexpr field work_fields[] = {
    {10, 10, &text_colour, "Enter Initial Velocity (m/s) :", 41, " m/s"},
    {11, 10, &text_colour, "Enter Final Velocity   (m/s) :", 41, " m/s"},
    {12, 10, &text_colour, "Enter Mass             (kg)  :", 41, " kg"},
};
constexpr page work_page{work_lines, work_fields};
constexpr result work_result{15, 10, &box_colour, "Work done :", " Joules"};

// ---- Centripetal acceleration -----------------------------------------------------------------

constexpr line centripetal_lines[] = {
    {4, 10, "This selection calculates Centripetal Acceleration."},
    {5, 10, "Formula used :a = V²/r"},
};
constexpr field centripetal_fields[] = {
    {8, 10, &text_colour, "Enter velocity  (m/s)       :", 40, " m/s"},
    {9, 10, &text_colour, "Enter radius of arc (meters):", 40, " meters"},
};
constexpr page centripetal_page{centripetal_lines, centripetal_fields};

} // namespace

void wave_number() {
    double in[1];
    while (ask_page(wave_page, in)) {
        const double wavelength = in[0];
        for (int k = 0; k < 3; ++k)
            print_result(wave_results[k], wavelength == 0.0
                                              ? std::nullopt
                                              : std::optional(wave_numerators[k] / wavelength));
        if (!ask_another(box_colour)) break;
    }
    clear_work_area(text_colour);
}

void angular_from_period() {
    double in[1];
    while (ask_page(period_page, in)) {
        const double period = in[0];
        double angular = 0.0, frequency = 0.0;
        if (period != 0.0) {
            angular = two_pi / period;
            frequency = 1 / period;
        }
        print_result(angular_result, angular);
        print_result(frequency_result, frequency);
        if (!ask_another(box_colour)) break;
    }
    clear_work_area(text_colour);
}

void simple_momentum() {
    double in[2];
    while (ask_page(momentum_page, in)) {
        print_result(momentum_result, in[0] * in[1]);
        if (!ask_another(box_colour)) break;
    }
    clear_work_area(text_colour);
}

void center_of_mass() {
    for (;;) {
        show_page(centre_lines);
        print_at(7, 5, box_colour, "Number of particles :");
        short count = 0;
        if (input_integer(7, 27, box_colour, 1, count) == 1 || count < 1) break;
        mass_sums sums;
        if (!ask_particles(count, sums)) break;
        if (sums.total > 0.0) {
            print_at(centre_result.row, centre_result.col, box_colour, centre_result.label);
            print_real(sums.x / sums.total);
            cprintf(",");
            print_real(sums.y / sums.total);
        } else {
            print_result_text(centre_result, "Error - Zero for mass total");
        }
        print_result(mass_total_result, sums.total);
        print_result(sum_x_result, sums.x);
        print_result(sum_y_result, sums.y);
        if (!ask_another(box_colour)) break;
    }
    clear_work_area(text_colour);
}

// A zero distance is reported as "Infinite". Any other distance prints the formula's value, so
// a negative mass gives a negative force rather than being mistaken for a zero distance.
void gravitational_force() {
    double in[3];
    while (ask_page(gravity_page, in)) {
        const double m1 = in[0], m2 = in[1], r = in[2];
        if (r == 0.0)
            print_result_text(gravity_result, "Infinite");
        else
            print_result(gravity_result, ((gravitational_constant * m1) * m2) / (r * r));
        if (!ask_another(box_colour)) break;
    }
    clear_work_area(text_colour);
}

void potential_energy() {
    double in[3];
    while (ask_page(potential_page, in)) {
        const double m = in[0], g = in[1], h = in[2];
        print_result(potential_result, (g * m) * h);
        if (g == default_gravity) cprintf(" Joules");
        if (!ask_another(box_colour)) break;
    }
    clear_work_area(text_colour);
}

// The page's own formula: the kinetic energy given up between the initial and final velocity.
void work_done() {
    double in[3];
    while (ask_page(work_page, in)) {
        const double vi = in[0], vf = in[1], m = in[2];
        print_result(work_result, (((m * one_half) * vi) * vi) - (((m * one_half) * vf) * vf));
        if (!ask_another(box_colour)) break;
    }
    clear_work_area(text_colour);
}

void centripetal_accel() {
    double in[2];
    while (ask_page(centripetal_page, in)) {
        const double v = in[0], r = in[1];
        if (r > 0.0) {
            move_cursor(14, 10);
            cprintf("Acceleration   :");
            print_real((v * v) / r);
            cprintf(" m/s²");
        } else {
            show_message("Radius is <= zero - Acceleration is zero.", text_colour, 1);
        }
        if (!ask_another(box_colour)) break;
    }
    clear_work_area(text_colour);
}
