// The plane-vector calculators: rectangular to polar, polar to rectangular, and the sums of two
// polar and of two rectangular vectors.
#include "mathfn/calculators.hpp"
#include "numerics/constants.hpp"
#include "numerics/numerics.hpp"
#include "screen/format.hpp"
#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/plot.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <cmath>

namespace {

struct angle {
    double degrees;
    double radians;
};

// The angle of a vector with no horizontal component: straight up, straight down, or 0 for the
// zero vector.
angle vertical_angle(double y) {
    const double degrees = y > 0.0 ? 90.0 : (y < 0.0 ? -90.0 : 0.0);
    return {degrees, to_radians(degrees)};
}

// The angle of (x, y) from the positive x axis, in (-180, 180] degrees: the arctangent of y / x,
// turned half a turn when x is negative (the vector points left), so (-1, 1) is at 135 degrees
// and (-1, 0) at 180. A half turn is 180 degrees and pi radians.
angle quadrant_angle(double x, double y) {
    if (x == 0.0) return vertical_angle(y);
    const double radians = std::atan(y / x);
    if (x > 0.0) return {to_degrees(radians), radians};
    // A y of -0 counts as 0: the vector then points straight left, at 180 degrees.
    if (y < 0.0) return {to_degrees(radians) - 180, radians - pi};
    return {to_degrees(radians) + 180, radians + pi};
}

angle vector_angle(double x, double y) { return quadrant_angle(x, y); }

// The sum vector's angle; a sum along the positive x axis has angle 0.
angle sum_vector_angle(double x, double y) {
    if (x > 0.0 && y == 0.0) return {0.0, 0.0};
    return quadrant_angle(x, y);
}

struct rectangular {
    double x;
    double y;
};

rectangular from_polar(double magnitude, double degrees) {
    return {magnitude * cos_degrees(degrees), magnitude * sin_degrees(degrees)};
}

constexpr page_field rect_fields[] = {
    {8, 10, &text_colour, "Enter horizontal component (i) :", 43},
    {9, 10, &text_colour, "Enter vertical component   (j) :", 43},
};
constexpr page_line rect_lines[] = {
    {4, 10, &box_colour, "This selection converts rectangular to polar."},
};
constexpr page_layout rect_page{rect_lines, rect_fields};

constexpr page_field polar_fields[] = {
    {8, 10, &text_colour, "Enter Magnitude             :", 40},
    {9, 10, &text_colour, "Enter angle (in degrees)    :", 40},
};
constexpr page_line polar_lines[] = {
    {4, 10, &box_colour, "This selection converts polar to rectangular."},
};
constexpr page_layout polar_page{polar_lines, polar_fields};

constexpr page_field polar_pair_fields[] = {
    {8, 10, &text_colour, "Enter Magnitude (vector 1)  :", 40},
    {9, 10, &text_colour, "Enter angle (in degrees)    :", 40},
    {10, 10, &text_colour, "Enter Magnitude (vector 2)  :", 40},
    {11, 10, &text_colour, "Enter angle (in degrees)    :", 40},
};
constexpr page_line polar_pair_lines[] = {
    {4, 10, &box_colour, "This selection sums two polar equations, displays the results"},
    {5, 10, &box_colour, "in rectangular form as well as crosses the vectors."},
};
constexpr page_layout polar_pair_page{polar_pair_lines, polar_pair_fields};

constexpr page_field rect_pair_fields[] = {
    {7, 10, &text_colour, "Horizontal component (vector 1)  :", 45},
    {8, 10, &text_colour, "Vertical component   (vector 1)  :", 45},
    {9, 10, &text_colour, "Horizontal component (vector 2)  :", 45},
    {10, 10, &text_colour, "Vertical component   (vector 2)  :", 45},
};
constexpr page_line rect_pair_lines[] = {
    {4, 10, &box_colour, "This selection sums two rectangular equations, gives the"},
    {5, 10, &box_colour, "results in polar form as well as crosses the vectors."},
};
constexpr page_layout rect_pair_page{rect_pair_lines, rect_pair_fields};

constexpr std::string_view rect_help[] = {
    "r = √(x² + y²)        Θ = atan(y / x)",
    "  x, y  horizontal (i) and vertical (j) components",
    "  r     magnitude, in the components' unit",
    "  Θ     angle from the +i axis, -180 to 180 degrees,",
    "        and in radians",
    "A vector with x < 0 points left: Θ is turned half a turn",
    "(± 180°), so (-1, 1) gives 135 degrees. x = 0 gives 90",
    "or -90 degrees (0 for the zero vector).",
};

// What the working adds to atan(y / x) for a vector that points left: the half turn that brings
// the angle into its quadrant.
std::string half_turn(double x, double y) {
    if (!(x < 0.0)) return "";
    return y < 0.0 ? " - 180°" : " + 180°";
}

// Recorded: x, y, the magnitude, the angle in degrees and radians.
void rect_working(std::span<const double> v, std::vector<std::string>& lines) {
    const std::string turn = half_turn(v[0], v[1]);
    add_working(lines,
                "r = √(x² + y²) = √({0}² + {1}²) = {2:r}\n"
                "Θ = atan(y / x)" + turn + " = atan({1} / {0})" + turn + "\n"
                "  = {3:%.1lf} degrees = {4:%.1lf} radians",
                v);
}
constexpr help_entry rect_entry{rect_help, rect_working};

constexpr std::string_view polar_help[] = {
    "x = r ∙ cos Θ        y = r ∙ sin Θ",
    "  r     magnitude",
    "  Θ     angle, in degrees",
    "  x, y  horizontal (i) and vertical (j) components,",
    "        in r's unit",
};
// Recorded: the magnitude, the angle, x, y.
constexpr std::string_view polar_working = "x = r ∙ cos Θ = {0} ∙ cos {1}° = {2:%.2lf}\n"
                                           "y = r ∙ sin Θ = {0} ∙ sin {1}° = {3:%.2lf}";
constexpr help_entry polar_entry{polar_help, working_from<polar_working>};

constexpr std::string_view polar_sum_help[] = {
    "Each vector:  x = r ∙ cos Θ,   y = r ∙ sin Θ",
    "Sum:  (x1 + x2) i + (y1 + y2) j",
    "  magnitude √(x² + y²),   angle atan(y / x),",
    "  ± 180° where x < 0 (-180 to 180 degrees)",
    "Determinant (the cross):  x1 ∙ y2 - y1 ∙ x2",
    "  r  magnitude     Θ  angle, in degrees",
    "Opposite magnitudes (r1 + r2 = 0) show nothing.",
};
// Recorded: r1, angle 1, r2, angle 2, x1, y1, x2, y2, the sum's x and y, its magnitude, its
// angle in degrees and radians, the determinant.
void polar_sum_working(std::span<const double> v, std::vector<std::string>& lines) {
    add_working(lines,
                "Vector 1 = {0} ∙ (cos {1}°, sin {1}°) = {4:%.2lf}i  {5:%.2lf}j\n"
                "Vector 2 = {2} ∙ (cos {3}°, sin {3}°) = {6:%.2lf}i  {7:%.2lf}j\n"
                "Sum = {8:%.2lf}i  {9:%.2lf}j,   magnitude {10:r}\n"
                "Angle = atan(y / x)" + half_turn(v[8], v[9]) +
                    " = {11:%.2lf} degrees = {12:%.2lf} radians\n"
                    "Determinant = x1 ∙ y2 - y1 ∙ x2 = {13:r}",
                v);
}
constexpr help_entry polar_sum_entry{polar_sum_help, polar_sum_working};

constexpr std::string_view rect_sum_help[] = {
    "Each vector:  r = √(x² + y²),   Θ = atan(y / x),",
    "  ± 180° where x < 0 (-180 to 180 degrees)",
    "Sum:  (x1 + x2) i + (y1 + y2) j",
    "Determinant (the cross):  x1 ∙ y2 - y1 ∙ x2",
    "  x, y  horizontal (i) and vertical (j) components",
    "  r     magnitude     Θ  angle, degrees and radians",
    "Two zero vectors show nothing.",
};
// Recorded: x1, y1, x2, y2, then magnitude and angle (degrees) of vector 1, vector 2 and the
// sum, the sum's x and y, the determinant.
constexpr std::string_view rect_sum_working =
    "|V1| = √({0}² + {1}²) = {4:r},   Θ1 = {5:%.1lf} degrees\n"
    "|V2| = √({2}² + {3}²) = {6:r},   Θ2 = {7:%.1lf} degrees\n"
    "Sum = ({0} + {2})i + ({1} + {3})j = {10:%.2lf}i  {11:%.2lf}j\n"
    "|Sum| = {8:r},   Θ = {9:%.1lf} degrees\n"
    "Determinant = {0} ∙ {3} - {1} ∙ {2} = {12:r}";
constexpr help_entry rect_sum_entry{rect_sum_help, working_from<rect_sum_working>};

// ---- F2: the vectors as arrows from the origin --------------------------------------------------

std::string components_text(rectangular r) {
    return conversion_text("%.2lf", r.x) + "i  " + conversion_text("%.2lf", r.y) + "j";
}

// `magnitude` at `degrees`, written with the decimals the page gives its angle.
std::string polar_text(double magnitude, double degrees, int decimals) {
    return real_text(magnitude) + " at " +
           conversion_text(format_text("%%.%dlf", decimals), degrees) + "°";
}

void vector_picture(plot_picture& p, const char* title) {
    p.title = title;
    p.x_name = "i";
    p.y_name = "j";
    p.equal_scale = true;
}

// Two vectors, their sum and the parallelogram they make; the sum labelled with its angle.
void sum_picture(plot_picture& p, const char* title, rectangular v1, rectangular v2,
                 const std::string& sum_label) {
    vector_picture(p, title);
    const rectangular sum{v1.x + v2.x, v1.y + v2.y};
    p.lines.push_back({{{v1.x, v1.y}, {sum.x, sum.y}, {v2.x, v2.y}}, plot_ink::second, true});
    p.arrows.push_back({{0, 0}, {v1.x, v1.y}, plot_ink::second, "V1"});
    p.arrows.push_back({{0, 0}, {v2.x, v2.y}, plot_ink::second, "V2"});
    p.arrows.push_back({{0, 0}, {sum.x, sum.y}, plot_ink::curve, sum_label});
    p.notes.push_back("Vector sum " + components_text(sum));
}

// Values: x, y.
void describe_rect_to_polar(std::span<const double> v, plot_picture& p) {
    vector_picture(p, "Rectangular to polar");
    const double x = v[0], y = v[1];
    p.arrows.push_back({{0, 0},
                        {x, y},
                        plot_ink::curve,
                        polar_text(magnitude(x, y), vector_angle(x, y).degrees, 1)});
}

// Values: magnitude, angle in degrees.
void describe_polar_to_rect(std::span<const double> v, plot_picture& p) {
    vector_picture(p, "Polar to rectangular");
    const rectangular r = from_polar(v[0], v[1]);
    p.arrows.push_back({{0, 0}, {r.x, r.y}, plot_ink::curve, components_text(r)});
    p.notes.push_back(polar_text(v[0], v[1], 2));
}

// Values: m1, a1, m2, a2.
void describe_polar_sum(std::span<const double> v, plot_picture& p) {
    const rectangular p1 = from_polar(v[0], v[1]), p2 = from_polar(v[2], v[3]);
    const double sx = p1.x + p2.x, sy = p1.y + p2.y;
    sum_picture(p, "Sum of two polar vectors", p1, p2,
                "Sum " + polar_text(magnitude(sx, sy), vector_angle(sx, sy).degrees, 2));
}

// Values: x1, y1, x2, y2.
void describe_rect_sum(std::span<const double> v, plot_picture& p) {
    const double sx = v[0] + v[2], sy = v[1] + v[3];
    sum_picture(p, "Sum of two rectangular vectors", {v[0], v[1]}, {v[2], v[3]},
                "Sum " +
                    polar_text(magnitude(sx, sy), sum_vector_angle(sx, sy).degrees, 1));
}

enum { rect_to_polar_plot, polar_to_rect_plot, polar_sum_plot, rect_sum_plot };
const plot_entry vector_plots[] = {
    {describe_rect_to_polar},
    {describe_polar_to_rect},
    {describe_polar_sum},
    {describe_rect_sum},
};

// Vector n's magnitude on `row`, its angle in the right-hand column, degrees above radians.
void print_polar(int row, int n, double magnitude, angle a) {
    move_cursor(row, 10);
    cprintf("Magnitude (Vector %d) :", n);
    // The magnitude's place ends before the angle's column.
    print_real(magnitude, 39);
    move_cursor(row, 40);
    print_result({{"Angle     :", a.degrees, 1}, {" degrees"}});
    move_cursor(row + 1, 40);
    print_result({{"Angle     :", a.radians, 1}, {" radians"}});
}

} // namespace

void rect_to_polar() {
    const help_page_scope help(rect_entry);
    run_page(rect_page, [](std::span<const double> v) {
        const double x = v[0], y = v[1];
        const angle a = vector_angle(x, y);
        move_cursor(14, 10);
        cprintf("Magnitude   :");
        print_real(magnitude(x, y));
        move_cursor(15, 10);
        print_result({{"Angle       :", a.degrees, 1}, {" degrees"}});
        move_cursor(16, 10);
        print_result({{"Angle       :", a.radians, 1}, {" radians"}});
        help_record({x, y, magnitude(x, y), a.degrees, a.radians});
        plot_record(vector_plots[rect_to_polar_plot], {x, y});
    });
}

void polar_to_rect() {
    const help_page_scope help(polar_entry);
    run_page(polar_page, [](std::span<const double> v) {
        const rectangular r = from_polar(v[0], v[1]);
        move_cursor(14, 10);
        print_result({{"Rectangular form  :", r.x, 2}, {"i  ", r.y, 2}, {"j"}});
        help_record({v[0], v[1], r.x, r.y});
        plot_record(vector_plots[polar_to_rect_plot], {v[0], v[1]});
    });
}

void sum_polar_vectors() {
    const help_page_scope help(polar_sum_entry);
    run_page(polar_pair_page, [](std::span<const double> v) {
        const double m1 = v[0], m2 = v[2];
        const rectangular p1 = from_polar(m1, v[1]);
        const rectangular p2 = from_polar(m2, v[3]);
        const double sx = p1.x + p2.x, sy = p1.y + p2.y;
        const angle a = vector_angle(sx, sy);
        // The entered magnitudes, which may be negative, decide: opposite ones show
        // nothing and the page goes straight to the question.
        if (m1 + m2 == 0.0) return;
        move_cursor(13, 10);
        print_result({{"Vector 1   :", p1.x, 2}, {"i  ", p1.y, 2}, {"j"}});
        move_cursor(14, 10);
        print_result({{"Vector 2   :", p2.x, 2}, {"i  ", p2.y, 2}, {"j"}});
        move_cursor(15, 10);
        print_result({{"Vector sum :", sx, 2}, {"i  ", sy, 2}, {"j"}});
        move_cursor(17, 10);
        cprintf("Magnitude  :");
        print_real(magnitude(sx, sy), 39);
        move_cursor(17, 40);
        print_result({{"Angle      :", a.degrees, 2}, {" degrees"}});
        move_cursor(18, 40);
        print_result({{"Angle      :", a.radians, 2}, {" radians"}});
        move_cursor(20, 10);
        cprintf("Determinent :");
        print_real(difference_of_products(p1.x, p2.y, p1.y, p2.x));
        help_record({m1, v[1], m2, v[3], p1.x, p1.y, p2.x, p2.y, sx, sy,
                     magnitude(sx, sy), a.degrees, a.radians,
                     difference_of_products(p1.x, p2.y, p1.y, p2.x)});
        plot_record(vector_plots[polar_sum_plot], {v[0], v[1], v[2], v[3]});
    });
}

void sum_rect_vectors() {
    const help_page_scope help(rect_sum_entry);
    run_page(rect_pair_page, [](std::span<const double> v) {
        const double x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3];
        const angle a1 = vector_angle(x1, y1);
        const angle a2 = vector_angle(x2, y2);
        const double sx = x1 + x2, sy = y1 + y2;
        const double m1 = magnitude(x1, y1);
        const double m2 = magnitude(x2, y2);
        const double m3 = magnitude(sx, sy);
        const angle a3 = sum_vector_angle(sx, sy);
        // Two zero vectors show nothing; the page goes straight to the question.
        if (m1 + m2 == 0.0) return;
        print_polar(12, 1, m1, a1);
        print_polar(14, 2, m2, a2);
        print_polar(16, 3, m3, a3);
        move_cursor(19, 10);
        print_result({{"Vector Sum          :", sx, 2}, {"i  ", sy, 2}, {"j"}});
        move_cursor(20, 10);
        cprintf("Determinent :");
        print_real(difference_of_products(x1, y2, y1, x2));
        help_record({x1, y1, x2, y2, m1, a1.degrees, m2, a2.degrees, m3, a3.degrees, sx, sy,
                     difference_of_products(x1, y2, y1, x2)});
        plot_record(vector_plots[rect_sum_plot], {x1, y1, x2, y2});
    });
}
