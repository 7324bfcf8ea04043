// The determinants of order 2 and 3, their rows typed as vectors A, B (and C).
#include "mathfn/calculators.hpp"
#include "screen/screen.hpp"

void second_order_determinant() {
    do {
        start_page("This selection calculates 2nd Order determinants.");
        double v[2][3];
        if (!read_vectors(2, 2, v)) break;
        print_at(19, 15, text_colour, "Determinant is :");
        print_result({{{}, v[0][0] * v[1][1] - v[0][1] * v[1][0], 3}});
    } while (ask_another(box_colour));
    clear_work_area(text_colour);
}

void third_order_determinant() {
    do {
        start_page("This selection calculates (3D) determinants.");
        double v[3][3];
        if (!read_vectors(3, 3, v)) break;
        const double* a = v[0];
        const double* b = v[1];
        const double* c = v[2];
        // Expanded along the first row, minors in this order.
        const double t1 = (b[1] * c[2] - b[2] * c[1]) * a[0];
        const double t2 = (b[0] * c[2] - b[2] * c[0]) * a[1];
        const double t3 = (b[0] * c[1] - b[1] * c[0]) * a[2];
        print_at(19, 15, text_colour, "Determinant is :");
        print_result({{{}, t1 - t2 + t3, 3}});
    } while (ask_another(box_colour));
    clear_work_area(text_colour);
}
