// The determinants of order 2 and 3, their rows typed as vectors A, B (and C).
#include "mathfn/calculators.hpp"
#include "numerics/numerics.hpp"
#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

namespace {

constexpr page_line second_lines[] = {
    {4, 10, &box_colour, "This selection calculates 2nd Order determinants."},
};
constexpr page_line third_lines[] = {
    {4, 10, &box_colour, "This selection calculates (3D) determinants."},
};

constexpr std::string_view second_help[] = {
    "| A1 A2 |",
    "| B1 B2 |  =  A1 ∙ B2 - A2 ∙ B1",
    "  A, B  the rows, typed as vectors (X is 1, Y is 2)",
};
// Recorded: A1, A2, B1, B2, the determinant.
constexpr std::string_view second_working = "= {0} ∙ {3} - {1} ∙ {2} = {4:%.3lf}";
constexpr help_entry second_entry{second_help, working_from<second_working>};

constexpr std::string_view third_help[] = {
    "| A1 A2 A3 |",
    "| B1 B2 B3 |  =  A1 ∙ (B2 ∙ C3 - B3 ∙ C2)",
    "| C1 C2 C3 |   - A2 ∙ (B1 ∙ C3 - B3 ∙ C1)",
    "               + A3 ∙ (B1 ∙ C2 - B2 ∙ C1)",
    "  A, B, C  the rows, typed as vectors (X, Y, Z: 1, 2, 3)",
};
// Recorded: the rows A, B and C, the three terms, the determinant.
constexpr std::string_view third_working = "=   {0} ∙ ({4} ∙ {8} - {5} ∙ {7})\n"
                                           "  - {1} ∙ ({3} ∙ {8} - {5} ∙ {6})\n"
                                           "  + {2} ∙ ({3} ∙ {7} - {4} ∙ {6})\n"
                                           "= {9:%.3lf} - {10:%.3lf} + {11:%.3lf} = {12:%.3lf}";
constexpr help_entry third_entry{third_help, working_from<third_working>};

} // namespace

void second_order_determinant() {
    const help_page_scope help(second_entry);
    do {
        start_page(second_lines);
        double v[2][3];
        if (!read_vectors(2, 2, v)) break;
        // Without cancellation: exact wherever the exact determinant is a double.
        const double det = difference_of_products(v[0][0], v[1][1], v[0][1], v[1][0]);
        print_at(19, 15, text_colour, "Determinant is :");
        print_result({{{}, det, 3}});
        help_record({v[0][0], v[0][1], v[1][0], v[1][1], det});
    } while (ask_another(box_colour));
    clear_work_area(text_colour);
}

void third_order_determinant() {
    const help_page_scope help(third_entry);
    do {
        start_page(third_lines);
        double v[3][3];
        if (!read_vectors(3, 3, v)) break;
        const double* a = v[0];
        const double* b = v[1];
        const double* c = v[2];
        // Expanded along the first row, minors in this order, for the working; the
        // determinant itself is the exact one rounded once.
        const double t1 = difference_of_products(b[1], c[2], b[2], c[1]) * a[0];
        const double t2 = difference_of_products(b[0], c[2], b[2], c[0]) * a[1];
        const double t3 = difference_of_products(b[0], c[1], b[1], c[0]) * a[2];
        const double det = determinant_3(a, b, c);
        print_at(19, 15, text_colour, "Determinant is :");
        print_result({{{}, det, 3}});
        help_record({a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], t1, t2, t3, det});
    } while (ask_another(box_colour));
    clear_work_area(text_colour);
}
