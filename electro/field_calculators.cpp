// The single-formula calculators: Coulomb's law, the field and potential of a point charge, the
// parallel-plate capacitor and inductance by its definition.
#include "electro/calculators.hpp"

#include "numerics/constants.hpp"

#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <limits>

namespace {

constexpr page_line coulomb_lines[] = {
    {5, 10, &box_colour, "This selection calculates electric force between two"},
    {6, 10, &box_colour, "point charges using the formula  Fe = k * q1*q2/r²."},
    {7, 10, &box_colour, "k = 8.988e9 N ∙ m²/coulombs²  which is 1/4πEo."},
    {8, 10, &text_colour, "Note: It assumes a vacumn between charges."},
};
constexpr page_field coulomb_fields[] = {
    {10, 10, &text_colour, "Enter charge of point one (in coulombs)  :", 52, " coulombs"},
    {11, 10, &text_colour, "Enter charge of point two (in coulombs)  :", 52, " coulombs"},
    {12, 10, &text_colour, "Enter distance between them (in meters)  :", 52, " meters"},
};

constexpr page_line field_lines[] = {
    {4, 5, &box_colour, "This function calculates the electric field and voltage"},
    {5, 5, &box_colour, "potential due to a point charge, it assumes free space."},
    {6, 5, &box_colour, "The formula used is E = q/4πεor² ,  V = q/4πεor"},
};
constexpr page_field field_fields[] = {
    {8, 5, &box_colour, "Enter charge        :", 27, " c"},
    {9, 5, &box_colour, "Distance   (meters) :", 27, " meters"},
};

constexpr page_line plate_lines[] = {
    {4, 5, &box_colour, "This function calculates a Parallel Plate Capacitor"},
    {5, 5, &box_colour, "A is in meters² and d is the distance between plates"},
    {6, 5, &box_colour, "The formula used is:  C = εoA/d"},
};
constexpr page_field plate_fields[] = {
    {8, 5, &box_colour, "Enter area  (m²)    :", 27, " m²"},
    {9, 5, &box_colour, "Distance   (meters) :", 27, " meters"},
};

constexpr page_line inductance_lines[] = {
    {4, 5, &box_colour, "This function calculates inductance by definition."},
    {5, 5, &box_colour, "The formula used is: L=NΦ/i where N=turns,i=current"},
    {6, 5, &box_colour, "Φ = Magnetic Flux, L=inductance."},
};
constexpr page_field inductance_fields[] = {
    {8, 5, &box_colour, "Enter Number of Turns   :", 31, " turns"},
    {9, 5, &box_colour, "Magnetic Flux           :", 31, " T∙m²"},
    {10, 5, &box_colour, "Current (in amps)       :", 31, " Amps"},
};

constexpr page_layout coulomb_page{coulomb_lines, coulomb_fields};
constexpr page_layout field_page{field_lines, field_fields};
constexpr page_layout plate_page{plate_lines, plate_fields};
constexpr page_layout inductance_page{inductance_lines, inductance_fields};

constexpr page_result force_result{14, 10, &box_colour, "Electric Force  :", " N"};
constexpr page_result field_result{11, 5, &box_colour, "Electric Field     :", " N/C"};
constexpr page_result voltage_result{12, 5, &box_colour, "Voltage            :", " Joule/Coulombs"};
constexpr page_result capacitance_result{11, 5, &box_colour, "Capacitance        :", " Farads"};
constexpr page_result inductance_result{12, 5, &box_colour,
                                        "Inductance              :", " Heneries"};

// ---- What each page's help says ---------------------------------------------------------------

constexpr std::string_view coulomb_help[] = {
    "Fe = k ∙ q1 ∙ q2 / r²   (Coulomb's law, in a vacuum)",
    "  Fe      electric force           N",
    "  q1, q2  the two point charges    C (coulombs)",
    "  r       distance between them    m",
    "  k       1/4πεo = 8.9875517923e9 N∙m²/C²",
    "A zero distance reads Infinite.",
};
// Recorded: the charges, the distance, the force (infinite for a zero distance).
constexpr std::string_view coulomb_working = "Fe = k ∙ q1 ∙ q2 / r²\n"
                                             "   = 8.9875517923e9 ∙ {0} C ∙ {1} C / ({2} m)²\n"
                                             "   = {3:r| N}";
constexpr help_entry coulomb_entry{coulomb_help, working_from<coulomb_working>};

constexpr std::string_view field_help[] = {
    "E = q / (4πεo ∙ r²)      V = q / (4πεo ∙ r) = E ∙ r",
    "  E   electric field         N/C",
    "  V   potential              V (joules/coulomb)",
    "  q   point charge           C (coulombs)",
    "  r   distance               m",
    "  εo  8.8541878128e-12 C²/N∙m²;  1/4πεo = 8.9875517923e9",
    "A zero distance leaves both Undefined.",
};
// Recorded: the charge, the distance, the field, the potential (NaN for a zero distance).
constexpr std::string_view field_working = "E = q / (4πεo ∙ r²) = {0} C / (4πεo ∙ ({1} m)²)\n"
                                           "  = {2:r| N/C}\n"
                                           "V = E ∙ r = {3:r| J/C}";
constexpr help_entry field_entry{field_help, working_from<field_working>};

constexpr std::string_view plate_help[] = {
    "C = εo ∙ A / d   (parallel-plate capacitor)",
    "  C   capacitance                    F (farads)",
    "  A   area of a plate                m²",
    "  d   distance between the plates    m",
    "  εo  8.8541878128e-12 C²/N∙m²",
    "A zero distance leaves C Undefined.",
};
// Recorded: the area, the distance, the capacitance (NaN for a zero distance).
constexpr std::string_view plate_working = "C = εo ∙ A / d = 8.8541878128e-12 ∙ {0} m² / {1} m\n"
                                           "  = {2:r| F}";
constexpr help_entry plate_entry{plate_help, working_from<plate_working>};

constexpr std::string_view inductance_help[] = {
    "L = N ∙ Φ / i   (inductance by its definition)",
    "  L  inductance       H (henries)",
    "  N  number of turns  (no unit)",
    "  Φ  magnetic flux    T∙m² (webers)",
    "  i  current          A",
    "A zero current leaves L Undefined.",
};
// Recorded: the turns, the flux, the current, the inductance (NaN for a zero current).
constexpr std::string_view inductance_working = "L = N ∙ Φ / i = {0} ∙ {1} T∙m² / {2} A = {3:r| H}";
constexpr help_entry inductance_entry{inductance_help, working_from<inductance_working>};

} // namespace

void coulomb_force() {
    const help_page_scope help(coulomb_entry);
    run_page(coulomb_page, [](std::span<const double> v) {
        const double q1 = v[0], q2 = v[1], r = v[2];
        if (r == 0.0) {
            show_result_text(force_result, "Infinite");
            help_record({q1, q2, r, std::numeric_limits<double>::infinity()});
        } else {
            const double force = ((coulomb_constant * q1) * q2) / (r * r);
            show_result(force_result, force);
            help_record({q1, q2, r, force});
        }
    });
}

void field_and_potential() {
    const help_page_scope help(field_entry);
    run_page(field_page, [](std::span<const double> v) {
        const double q = v[0], r = v[1];
        std::optional<double> e, voltage;
        if (r != 0.0) {
            e = (coulomb_constant * q) / (r * r);
            voltage = *e * r;
        }
        show_result(field_result, e);
        show_result(voltage_result, voltage);
        help_record({q, r, e.value_or(undefined_value), voltage.value_or(undefined_value)});
    });
}

void plate_capacitor() {
    const help_page_scope help(plate_entry);
    run_page(plate_page, [](std::span<const double> v) {
        const double area = v[0], d = v[1];
        const std::optional<double> c =
            d == 0.0 ? std::nullopt : std::optional((area * vacuum_permittivity) / d);
        show_result(capacitance_result, c);
        help_record({area, d, c.value_or(undefined_value)});
    });
}

void inductance_defined() {
    const help_page_scope help(inductance_entry);
    run_page(inductance_page, [](std::span<const double> v) {
        const double turns = v[0], flux = v[1], i = v[2];
        const std::optional<double> inductance =
            i == 0.0 ? std::nullopt : std::optional((turns * flux) / i);
        show_result(inductance_result, inductance);
        help_record({turns, flux, i, inductance.value_or(undefined_value)});
    });
}
