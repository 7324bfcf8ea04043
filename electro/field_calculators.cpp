// The single-formula calculators: Coulomb's law, the field and potential of a point charge, the
// parallel-plate capacitor and inductance by its definition.
#include "electro/calculators.hpp"
#include "electro/page.hpp"

#include "screen/screen.hpp"

namespace {

// The force uses 8.99e9 although the explanation shows 8.988e9: the printed results depend on it.
constexpr double coulomb_k = 8.99e9;
constexpr double epsilon_0 = 8.85e-12;
constexpr double four_pi_epsilon_0 = 4 * 3.14159265359 * epsilon_0;

constexpr page_line coulomb_lines[] = {
    {5, 10, &box_colour, "This selection calculates electric force between two"},
    {6, 10, &box_colour, "point charges using the formula  Fe = k * q1*q2/r2."},
    {7, 10, &box_colour, "k = 8.988e9 N ∙ m²/coulombs²  which is 1/4πEo."},
    {8, 10, &text_colour, "Note: It assumes a vacumn between charges."},
};
constexpr value_field coulomb_fields[] = {
    {10, 10, 52, "Enter charge of point one (in coulombs)  :", " coulombs"},
    {11, 10, 52, "Enter charge of point two (in coulombs)  :", " coulombs"},
    {12, 10, 52, "Enter distance between them (in meters)  :", " meters"},
};

constexpr page_line field_lines[] = {
    {4, 5, &box_colour, "This function calculates the electric field and voltage"},
    {5, 5, &box_colour, "potential due to a point charge, it assumes free space."},
    {6, 5, &box_colour, "The formula used is E = q/4πεor² ,  V = q/4πεor"},
};
constexpr value_field field_fields[] = {
    {8, 5, 27, "Enter charge        :", " c"},
    {9, 5, 27, "Distance   (meters) :", " meters"},
};

constexpr page_line plate_lines[] = {
    {4, 5, &box_colour, "This function calculates a Parallel Plate Capacitor"},
    {5, 5, &box_colour, "A is in meters² and d is the distance between plates"},
    {6, 5, &box_colour, "The formula used is:  C = εoA/d"},
};
constexpr value_field plate_fields[] = {
    {8, 5, 27, "Enter area  (m²)    :", " m²"},
    {9, 5, 27, "Distance   (meters) :", " meters"},
};

constexpr page_line inductance_lines[] = {
    {4, 5, &box_colour, "This function calculates inductance by definition."},
    {5, 5, &box_colour, "The formula used is: L=NΦ/i where N=turns,i=current"},
    {6, 5, &box_colour, "Φ = Magnetic Flux, L=inductance."},
};
constexpr value_field inductance_fields[] = {
    {8, 5, 31, "Enter Number of Turns   :", " turns"},
    {9, 5, 31, "Magnetic Flux           :", " T∙m²"},
    {10, 5, 31, "Current (in amps)       :", " Amps"},
};

} // namespace

void coulomb_force() {
    do {
        double v[3];
        if (start_pass(coulomb_lines, coulomb_fields, text_colour, v) == 1) return;
        const double q1 = v[0], q2 = v[1], r = v[2];
        print_at(14, 10, box_colour, "Electric Force  :");
        if (r == 0.0) {
            cprintf("Infinite");
        } else {
            print_real(((coulomb_k * q1) * q2) / (r * r));
            cprintf(" N");
        }
    } while (another_pass());
}

void field_and_potential() {
    do {
        double v[2];
        if (start_pass(field_lines, field_fields, box_colour, v) == 1) return;
        const double q = v[0], r = v[1];
        std::optional<double> e, voltage;
        if (r != 0.0) {
            e = q / ((r * four_pi_epsilon_0) * r);
            voltage = *e * r;
        }
        print_result(11, 5, "Electric Field     :", e, " N/C");
        // The potential's unit follows the number without a blank.
        print_result(12, 5, "Voltage            :", voltage, "Joule/Coulombs");
    } while (another_pass());
}

void plate_capacitor() {
    do {
        double v[2];
        if (start_pass(plate_lines, plate_fields, box_colour, v) == 1) return;
        const double area = v[0], d = v[1];
        print_result(11, 5, "Capacitance        :",
                     d == 0.0 ? std::nullopt : std::optional((area * epsilon_0) / d), " Farads");
    } while (another_pass());
}

void inductance_defined() {
    do {
        double v[3];
        if (start_pass(inductance_lines, inductance_fields, box_colour, v) == 1) return;
        const double turns = v[0], flux = v[1], i = v[2];
        print_result(12, 5, "Inductance              :",
                     i == 0.0 ? std::nullopt : std::optional((turns * flux) / i), " Heneries");
    } while (another_pass());
}
