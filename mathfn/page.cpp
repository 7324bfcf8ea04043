// The page helpers shared by the Math Functions calculators: explanation, prompts and fields.
#include "mathfn/calculators.hpp"
#include "screen/help.hpp"
#include "screen/screen.hpp"

void start_page(std::string_view line1, std::string_view line2) {
    help_forget();
    clear_work_area(text_colour);
    print_at(4, 10, box_colour, line1);
    if (!line2.empty()) print_at(5, 10, box_colour, line2);
}

bool read_inputs(std::span<const input_field> fields, double* values) {
    for (size_t k = 0; k < fields.size(); ++k) {
        print_at(fields[k].row, 10, text_colour, fields[k].prompt);
        if (input_real(fields[k].row, fields[k].field_col, box_colour, values[k]) == 1)
            return false;
    }
    return true;
}

bool read_vectors(int vectors, int components, double values[][3]) {
    static const char* const labels[] = {" Vector A ->", " Vector B ->", " Vector C ->"};
    static const char* const prompts[] = {"X component  :", "Y component  :", "Z component  :"};
    for (int v = 0; v < vectors; ++v) {
        const int first_row = 7 + 4 * v;
        print_at(first_row, 10, text_colour, labels[v]);
        for (int k = 0; k < components; ++k) {
            print_at(first_row + k, 30, text_colour, prompts[k]);
            if (input_real(first_row + k, 45, box_colour, values[v][k]) == 1) return false;
        }
    }
    return true;
}
