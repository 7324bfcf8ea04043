// The Math Functions menu: eleven entries in two columns, each starting one calculator, and the
// topic's globals.
#include "mathfn/calculators.hpp"
#include "mathfn/mathfn.hpp"
#include "screen/screen.hpp"

int math_menu_item = 1;

namespace {

struct math_entry {
    const char* text;
    void (*start)();
};

const math_entry entries[] = {
    {"Rectangular to Polar (2D)", rect_to_polar},
    {"Polar to Rectangular (2D)", polar_to_rect},
    {"Sum of Two Polar Vectors (2D)", sum_polar_vectors},
    {"Sum of Two Rect Vectors (2D)", sum_rect_vectors},
    {"Solve Quadratic", quadratic_solver},
    {"(3D) Calculate Unit Vector", unit_vector},
    {"(3D) Dot Product & Cosine", dot_product_and_cosine},
    {"2nd Order Determinants", second_order_determinant},
    {"3rd Order Determinants", third_order_determinant},
    {"Cross Product", cross_product},
};
constexpr int calculator_count = sizeof entries / sizeof entries[0];
constexpr int item_count = calculator_count + 1;

} // namespace

void math_menu() {
    const char* items[item_count];
    for (int k = 0; k < calculator_count; ++k) items[k] = entries[k].text;
    items[calculator_count] = "Return to main menu";

    clear_work_area(text_colour);
    math_menu_item = 1;
    for (;;) {
        // Each calculator clears the work area when it leaves, so the box is drawn on a clean
        // work area.
        math_menu_item = menu_select(4, 6, text_colour, select_colour, box_colour, item_count, 2,
                                     items, 0, math_menu_item, "Math Functions", 0, 0);
        if (math_menu_item < 1 || math_menu_item > calculator_count) break;
        entries[math_menu_item - 1].start();
    }
    math_menu_item = 0;
    clear_work_area(text_colour);
}

void reset_mathfn_state() {
    math_menu_item = 1;
    quadratic_menu_item = -1;
}
