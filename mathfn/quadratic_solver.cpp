// The quadratic solver page: A, B and C typed once, then edited one at a time from the "Pick"
// menu, with the roots (real, double or complex) and the vertex shown after every change.
#include "mathfn/calculators.hpp"
#include "mathfn/mathfn.hpp"
#include "screen/screen.hpp"

int quadratic_menu_item = -1;

namespace {

constexpr int pick_exit = 4;

const char* const pick_items[] = {"Edit A", "Edit B", "Edit C", "Exit"};

const char* const coefficient_prompts[] = {
    "Enter A                :",
    "Enter B                :",
    "Enter C                :",
};

// The vertex on row 17 and the roots on rows 13 to 16 of a quadratic whose A is not 0.
void show_solution(double a, double b, double c) {
    double r1 = 0.0, r2 = 0.0;
    const short count = quadratic_roots(a, b, c, r1, r2);

    // The sign of A alone tells a minimum from a maximum; a small step either side of the
    // vertex is lost to rounding when the vertex or C is large beside A.
    const double xv = -b / (2 * a);
    print_at(17, 10, box_colour, a > 0.0 ? "Min at" : "Max at");
    print_real(xv);

    clear_box(13, 10, 13, 78);
    if (count == 1) {
        print_at(13, 10, box_colour, "Imaginary Solutions.");
        move_cursor(15, 10);
        print_result({{"1)   ", r1, 2}, {" + ", -r2, 2}, {"i"}});
        move_cursor(16, 10);
        print_result({{"2)   ", r1, 2}, {" - ", -r2, 2}, {"i"}});
        return;
    }
    print_at(13, 10, box_colour, "Real Solutions.");
    if (r1 != r2) {
        print_at(15, 10, box_colour, "Solution 1     :");
        print_real(r1);
        print_at(16, 10, box_colour, "Solution 2     :");
        print_real(r2);
    } else {
        print_at(15, 10, box_colour, "DOUBLE ROOT Solution  :");
        print_real(r1);
    }
}

} // namespace

void quadratic_solver() {
    // The coefficients outlive each pass, so that editing one reuses the other two.
    double coefficients[3] = {0.0, 0.0, 0.0};
    bool first_pass = true;
    quadratic_menu_item = -1;
    clear_work_area(text_colour);
    while (quadratic_menu_item != 0) {
        print_at(4, 16, box_colour, "This function solves a quadratic of the form AX²+BX+C.");
        if (!first_pass)
            quadratic_menu_item = menu_select(4, 4, text_colour, select_colour, box_colour, 4, 1,
                                              pick_items, 0, quadratic_menu_item, "Pick", 0, 0);
        for (int k = 0; k < 3; ++k) {
            if (!first_pass && quadratic_menu_item != k + 1) continue;
            const int row = 6 + k;
            print_at(row, 20, text_colour, coefficient_prompts[k]);
            clear_box(row, 45, row, 65);
            if (input_real(row, 45, box_colour, coefficients[k]) == 1) {
                clear_work_area(text_colour);
                return;
            }
        }
        const double a = coefficients[0], b = coefficients[1], c = coefficients[2];
        clear_box(14, 10, 17, 78);
        if (first_pass) {
            quadratic_menu_item = 1;
            first_pass = false;
        }
        // "Exit" still finishes this pass; the page ends after it.
        if (quadratic_menu_item == pick_exit) quadratic_menu_item = 0;
        if (a == 0.0) {
            // The heading of an earlier pass's roots must not stand above the error.
            clear_box(13, 10, 13, 78);
            print_at(14, 10, box_colour, "A value is zero - divide by zero error.");
            print_at(15, 10, box_colour, "Recheck values.");
        } else {
            show_solution(a, b, c);
        }
    }
    clear_work_area(text_colour);
}
