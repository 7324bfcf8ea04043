// The three-variable solve-for calculators: Newton's law F = ma, the angular frequency of a
// spring w = √(k/m) with its period, and Hooke's law F = -kx.
#include "classical/calculators.hpp"
#include "classical/solve_for.hpp"
#include "numerics/constants.hpp"
#include "screen/working.hpp"

#include <cmath>

namespace {

// ---- F = ma -----------------------------------------------------------------------------------

enum { fma_m, fma_a, fma_F };

constexpr page_field fma_fields[] = {
    {10, 10, &text_colour, "Enter Mass (Kilograms)   :", 36, " Kg"},
    acceleration_field(11, "Enter acceleration (9.8) :", 36),
    {12, 10, &text_colour, "Enter Force   (Newtons)  :", 36, " Newtons"},
};

const solve_for_unknown fma_unknowns[] = {
    {"Force",
     "SOLVE FOR FORCE",
     49,
     fma_F,
     {{14, 10, &text_colour, "Force            :", " Newtons"},
      [](const double* v) -> std::optional<double> { return v[fma_m] * v[fma_a]; }},
     nullptr,
     "F = m ∙ a = {1} kg ∙ {2} m/s² = {3:r| N}"},
    {"Mass",
     "SOLVE FOR MASS",
     47,
     fma_m,
     {{17, 10, &text_colour, "Mass             :", " kilograms"},
      [](const double* v) -> std::optional<double> { return guarded_divide(v[fma_F], v[fma_a]); }},
     nullptr,
     "m = F / a = {3} N / {2} m/s² = {1:r| kg}"},
    {"Acceleration",
     "SOLVE FOR ACCELERATION",
     48,
     fma_a,
     {{14, 10, &text_colour, "Acceleration     :", " meters/second squared"},
      [](const double* v) -> std::optional<double> { return guarded_divide(v[fma_F], v[fma_m]); }},
     nullptr,
     "a = F / m = {3} N / {1} kg = {2:r| m/s²}"},
};

constexpr std::string_view fma_help[] = {
    "F = m ∙ a   (force = mass times acceleration)",
    "  F  force          N (newtons)",
    "  m  mass           kg",
    "  a  acceleration   m/s²",
    "Solved for:  F = m ∙ a,  m = F / a,  a = F / m",
    "An empty or zero acceleration is taken as -9.8 m/s²",
    "(gravity, downwards). A zero divisor reads Undefined.",
};

const solve_for_page fma_page = {
    .explain = {{4, 10, &box_colour, "Newtons Second Law - F = ma"},
                {5, 10, &box_colour, "Force = Mass times Acceleration"}},
    .fields = fma_fields,
    .unknowns = fma_unknowns,
    .follow_up = std::nullopt,
    .help = {fma_help,
             [](std::span<const double> v, std::vector<std::string>& lines) {
                 solve_for_working(fma_unknowns, v, lines);
             }},
};

// ---- w = √(k/m) -------------------------------------------------------------------------------

enum { spring_w, spring_k, spring_m };

// √(num / den); no value where the quotient has no real root or den is 0.
std::optional<double> root_of_quotient(double num, double den) {
    if (den == 0.0) return std::nullopt;
    const double q = num / den;
    if (q < 0.0) return std::nullopt;
    return std::sqrt(q);
}

constexpr page_field angular_fields[] = {
    {9, 10, &text_colour, "Enter angular frequency          :", 44},
    {10, 10, &text_colour, "Spring Constant                  :", 44, " Newton/meters"},
    {11, 10, &text_colour, "Enter mass        (kilograms)    :", 44, " kilograms"},
};

const solve_for_unknown angular_unknowns[] = {
    {"Angular Frequency",
     "SOLVE FOR ANGULAR FREQUENCY",
     47,
     spring_w,
     {{14, 10, &box_colour, "Angular Frequency  :"},
      [](const double* v) -> std::optional<double> {
          return root_of_quotient(v[spring_k], v[spring_m]);
      }},
     nullptr,
     "w = √(k / m) = √({2} N/m / {3} kg) = {1:r| rad/s}\nT = 2π ∙ √(m / k) = 2π ∙ √({3} kg / {2} "
     "N/m) = {5:r| s}"},
    {"Spring Constant",
     "SOLVE FOR SPRING CONSTANT",
     47,
     spring_k,
     {{14, 10, &box_colour, "Spring Constant  :", " N/m"},
      [](const double* v) -> std::optional<double> {
          return v[spring_w] * v[spring_w] * v[spring_m];
      }},
     nullptr,
     "k = w² ∙ m = ({1} rad/s)² ∙ {3} kg = {2:r| N/m}\nT = 2π ∙ √(m / k) = 2π ∙ √({3} kg / {2} "
     "N/m) = {5:r| s}"},
    {"Mass",
     "SOLVE FOR MASS",
     50,
     spring_m,
     {{14, 10, &box_colour, "Mass    (Kg)     :", " kilograms"},
      [](const double* v) -> std::optional<double> {
          return guarded_divide(v[spring_k], v[spring_w] * v[spring_w]);
      }},
     nullptr,
     "m = k / w² = {2} N/m / ({1} rad/s)² = {3:r| kg}\nT = 2π ∙ √(m / k) = 2π ∙ √({3} kg / {2} "
     "N/m) = {5:r| s}"},
};

constexpr std::string_view angular_help[] = {
    "w = √(k / m)   and the period  T = 2π ∙ √(m / k)",
    "  w  angular frequency   rad/s",
    "  k  spring constant     N/m",
    "  m  mass                kg",
    "  T  period              s",
    "Solved for:  w = √(k / m),  k = w² ∙ m,  m = k / w²",
    "A zero mass (for w) or zero w (for m) reads Undefined,",
    "and so does the root of a negative (or k = 0 for T).",
};

const solve_for_page angular_page = {
    .explain = {{4, 5, &box_colour, "This function solves the Angular Frequency"},
                {5, 5, &box_colour, "Formula used is: w=√(k/m)"}},
    .fields = angular_fields,
    .unknowns = angular_unknowns,
    .follow_up = solve_for_line{{16, 10, &box_colour, "Period  T:"},
                                [](const double* v) -> std::optional<double> {
                                    const std::optional<double> r =
                                        root_of_quotient(v[spring_m], v[spring_k]);
                                    if (!r) return std::nullopt;
                                    return *r * (2 * pi);
                                }},
    .help = {angular_help,
             [](std::span<const double> v, std::vector<std::string>& lines) {
                 solve_for_working(angular_unknowns, v, lines);
             }},
};

// ---- F = -kx ----------------------------------------------------------------------------------

enum { hooke_F, hooke_k, hooke_x };

constexpr page_field hooke_fields[] = {
    {9, 10, &text_colour, "Enter Force        (Newtons)     :", 44, " Newtons"},
    {10, 10, &text_colour, "Spring Constant                  :", 44, " Newton/meters"},
    {11, 10, &text_colour, "Enter Distance in Meters         :", 44, " meters"},
};

const solve_for_unknown hooke_unknowns[] = {
    {"Force",
     "SOLVE FOR FORCE",
     50,
     hooke_F,
     {{14, 10, &box_colour, "Force            :", " Newtons"},
      [](const double* v) -> std::optional<double> { return (-v[hooke_k]) * v[hooke_x]; }},
     nullptr,
     "F = -k ∙ x = -({2} N/m) ∙ {3} m = {1:r| N}"},
    {"Spring Constant",
     "SOLVE FOR SPRING CONSTANT",
     47,
     hooke_k,
     {{14, 10, &text_colour, "Spring Constant  :"},
      [](const double* v) -> std::optional<double> {
          return guarded_divide(-v[hooke_F], v[hooke_x]);
      }},
     nullptr,
     "k = -F / x = -({1} N) / {3} m = {2:r| N/m}"},
    {"Distance",
     "SOLVE FOR DISTANCE",
     49,
     hooke_x,
     {{14, 10, &text_colour, "Distance         :", " meters"},
      [](const double* v) -> std::optional<double> {
          return guarded_divide(-v[hooke_F], v[hooke_k]);
      }},
     nullptr,
     "x = -F / k = -({1} N) / {2} N/m = {3:r| m}"},
};

constexpr std::string_view hooke_help[] = {
    "F = -k ∙ x   (the spring pulls against its stretch)",
    "  F  force             N",
    "  k  spring constant   N/m",
    "  x  distance          m",
    "Solved for:  F = -k ∙ x,  k = -F / x,  x = -F / k",
    "A zero divisor reads Undefined.",
};

const solve_for_page hooke_page = {
    .explain = {{4, 10, &box_colour, "This function solves Hooke's Law :"},
                {5, 10, &box_colour, "F = -kx"}},
    .fields = hooke_fields,
    .unknowns = hooke_unknowns,
    .follow_up = std::nullopt,
    .help = {hooke_help,
             [](std::span<const double> v, std::vector<std::string>& lines) {
                 solve_for_working(hooke_unknowns, v, lines);
             }},
};

} // namespace

void newton_fma() { run_solve_for(fma_page); }
void angular_frequency() { run_solve_for(angular_page); }
void hookes_law() { run_solve_for(hooke_page); }
