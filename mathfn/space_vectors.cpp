// The 3-D vector calculators: unit vector, dot product with the cosine and angle between two
// vectors, and the cross product.
#include "mathfn/calculators.hpp"
#include "numerics/numerics.hpp"
#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr page_field vector_fields[] = {
    {7, 10, &text_colour, "X component  :", 25},
    {8, 10, &text_colour, "Y component  :", 25},
    {9, 10, &text_colour, "Z component  :", 25},
};
constexpr page_line vector_lines[] = {
    {4, 10, &box_colour, "This selection calculates a the unit vector for a"},
    {5, 10, &box_colour, "3 dimensional vector."},
};
constexpr page_layout vector_page{vector_lines, vector_fields};

constexpr page_line dot_lines[] = {
    {4, 10, &box_colour, "This selection calculates the Dot product of two"},
    {5, 10, &box_colour, "3 dimensional vectors."},
};
constexpr page_line vector_a_label{7, 20, &text_colour, "-------- Vector A ----------"};
constexpr page_field vector_a_fields[] = {
    {8, 10, &text_colour, "X component  :", 25},
    {9, 10, &text_colour, "Y component  :", 25},
    {10, 10, &text_colour, "Z component  :", 25},
};

constexpr page_line vector_b_label{12, 20, &text_colour, "------- Vector B ----------"};
constexpr page_field vector_b_fields[] = {
    {13, 10, &text_colour, "X component  :", 25},
    {14, 10, &text_colour, "Y component  :", 25},
    {15, 10, &text_colour, "Z component  :", 25},
};

constexpr page_line cross_lines[] = {
    {4, 10, &box_colour, "Calculates the Cross product (perpendicular)"},
    {5, 10, &box_colour, "of two 3 dimensional vectors."},
};

// A term of the cross product after the first: a positive one joined by " + ", a negative one
// by two blanks and its own minus sign, a zero one left out.
void add_signed_term(std::vector<result_piece>& line, double value, const char* unit) {
    if (value == 0.0) return;
    line.push_back({value < 0.0 ? "  " : " + ", value, 2});
    line.push_back({unit});
}

constexpr std::string_view unit_help[] = {
    "u = (x i + y j + z k) / |v|,   |v| = √(x² + y² + z²)",
    "  x, y, z  the vector's components",
    "  u        the unit vector: same direction, length 1",
    "The zero vector has no direction: it shows 0 for all three.",
};
// Recorded: x, y, z, the magnitude, the unit vector's components.
constexpr std::string_view unit_working = "|v| = √({0}² + {1}² + {2}²) = {3:%.3lf}\n"
                                          "u = {4:%.3lf}i + {5:%.3lf}j + {6:%.3lf}k";
constexpr help_entry unit_entry{unit_help, working_from<unit_working>};

constexpr std::string_view dot_help[] = {
    "A∙B = Ax∙Bx + Ay∙By + Az∙Bz",
    "cos Θ = A∙B / (|A| ∙ |B|)    Θ = acos(cos Θ), in degrees",
    "  A, B  the vectors, by their X, Y and Z components",
    "  Θ     the angle between them, in degrees",
    "A zero vector or a zero product shows no angle.",
};
// Recorded: A's and B's components, the product, the cosine and the angle (NaN when not shown).
constexpr std::string_view dot_working = "A∙B = {0}∙{3} + {1}∙{4} + {2}∙{5} = {6:%.3lf}\n"
                                         "cos Θ = A∙B / (|A| ∙ |B|) = {7:%.3lf}\n"
                                         "Θ = acos(cos Θ) = {8:%.3lf| degrees}";
constexpr help_entry dot_entry{dot_help, working_from<dot_working>};

constexpr std::string_view cross_help[] = {
    "A x B = (Ay∙Bz - Az∙By) i - (Ax∙Bz - Az∙Bx) j",
    "        + (Ax∙By - Ay∙Bx) k",
    "  A, B  the vectors, by their X, Y and Z components",
    "The result is perpendicular to both; a term of 0 is",
    "left out of it.",
};
// Recorded: A's and B's components, then the result's i, j and k.
constexpr std::string_view cross_working = "i:  {1}∙{5} - {2}∙{4} = {6:%.2lf}\n"
                                           "j:  -({0}∙{5} - {2}∙{3}) = {7:%.2lf}\n"
                                           "k:  {0}∙{4} - {1}∙{3} = {8:%.2lf}";
constexpr help_entry cross_entry{cross_help, working_from<cross_working>};

} // namespace

bool read_vectors(int vectors, int components, double values[][3]) {
    static const char* const labels[] = {" Vector A ->", " Vector B ->", " Vector C ->"};
    static const char* const prompts[] = {"X component  :", "Y component  :", "Z component  :"};
    for (int v = 0; v < vectors; ++v) {
        const int first_row = 7 + 4 * v;
        print_at(first_row, 10, text_colour, labels[v]);
        for (int k = 0; k < components; ++k)
            if (!ask_field({first_row + k, 30, &text_colour, prompts[k], 45}, values[v][k]))
                return false;
    }
    return true;
}

void unit_vector() {
    const help_page_scope help(unit_entry);
    run_page(vector_page, [](std::span<const double> v) {
        const double x = v[0], y = v[1], z = v[2];
        // The zero vector has no direction; it shows as three zero components.
        double ux = 0.0, uy = 0.0, uz = 0.0, m = 0.0;
        if (x != 0.0 || y != 0.0 || z != 0.0) {
            m = magnitude(x, y, z);
            ux = x / m;
            uy = y / m;
            uz = z / m;
        }
        print_at(12, 10, text_colour, "Resultant Unit Vector :");
        print_result({{{}, ux, 3}, {"i + ", uy, 3}, {"j + ", uz, 3}, {"k"}});
        help_record({x, y, z, m, ux, uy, uz});
    });
}

void dot_product_and_cosine() {
    const help_page_scope help(dot_entry);
    do {
        start_page(dot_lines);
        double a[3], b[3];
        // Each vector's heading comes with its fields, so B's shows once A is entered.
        show_lines({&vector_a_label, 1});
        if (!ask_fields(vector_a_fields, a)) break;
        show_lines({&vector_b_label, 1});
        if (!ask_fields(vector_b_fields, b)) break;
        const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        const double ma = magnitude(a[0], a[1], a[2]);
        const double mb = magnitude(b[0], b[1], b[2]);
        if (mb == 0.0 || ma == 0.0 || dot == 0.0) {
            print_at(17, 10, text_colour,
                     dot == 0.0 ? "Scalar result is zero." : "Magnitude of A or B is zero.");
            help_record(
                {a[0], a[1], a[2], b[0], b[1], b[2], dot, undefined_value, undefined_value});
            continue;
        }
        // The cosine from the unit vectors, so that neither the product nor the magnitudes
        // overflow; rounding can carry it for parallel or opposite vectors just past 1 or -1.
        const double cosine =
            std::clamp((a[0] / ma) * (b[0] / mb) + (a[1] / ma) * (b[1] / mb) +
                           (a[2] / ma) * (b[2] / mb),
                       -1.0, 1.0);
        const double angle = to_degrees(std::acos(cosine));
        print_at(17, 10, text_colour, "Scalar Result :");
        print_result({{{}, dot, 3}});
        print_at(18, 10, text_colour, "Cosine between the vectors  :");
        print_result({{{}, cosine, 3}});
        print_at(19, 10, text_colour, "Angle between vectors  :");
        print_result({{{}, angle, 3}, {" degrees"}});
        help_record({a[0], a[1], a[2], b[0], b[1], b[2], dot, cosine, angle});
    } while (ask_another(box_colour));
    clear_work_area(text_colour);
}

void cross_product() {
    const help_page_scope help(cross_entry);
    do {
        start_page(cross_lines);
        double v[2][3];
        if (!read_vectors(2, 3, v)) break;
        const double* a = v[0];
        const double* b = v[1];
        const double i = difference_of_products(a[1], b[2], a[2], b[1]);
        const double j = -1 * difference_of_products(a[0], b[2], a[2], b[0]);
        const double k = difference_of_products(a[0], b[1], a[1], b[0]);
        print_at(19, 15, text_colour, "The resultant vector  :");
        std::vector<result_piece> line;
        if (i != 0.0) {
            line.push_back({{}, i, 2});
            line.push_back({"i"});
        }
        add_signed_term(line, j, "j");
        add_signed_term(line, k, "k");
        print_result(line);
        help_record({a[0], a[1], a[2], b[0], b[1], b[2], i, j, k});
    } while (ask_another(box_colour));
    clear_work_area(text_colour);
}
