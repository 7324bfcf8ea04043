// The calculators of the Math Functions menu and the page helpers they share. Each calculator
// runs its page until the user leaves it and returns to the menu with a cleared work area.
#pragma once

#include <span>
#include <string_view>

// Plane vectors.
void rect_to_polar();
void polar_to_rect();
void sum_polar_vectors();
void sum_rect_vectors();

// 3-D vectors and determinants.
void unit_vector();
void dot_product_and_cosine();
void second_order_determinant();
void third_order_determinant();
void cross_product();

void quadratic_solver();

// One prompt at column 10 and the field that follows it on the same row.
struct input_field {
    int row;
    int field_col;
    const char* prompt;
};

// Starts a pass: forgets the last pass's working, clears the work area and prints the page's
// explanation at column 10 of rows 4 and 5 (the second line only when it is not empty).
void start_page(std::string_view line1, std::string_view line2 = {});

// Prints each prompt and reads its field, in order, into values[0], values[1], ... Returns false
// as soon as the user presses Esc in a field; the later fields are not asked.
bool read_inputs(std::span<const input_field> fields, double* values);

// Reads `vectors` vectors (A, B, C) of `components` components (X, Y, Z) in the labelled
// layout: vector v's label at column 10 on the row of its first component, rows 7, 11 and 15,
// prompts at column 30, fields at column 45. Returns false when the user presses Esc.
bool read_vectors(int vectors, int components, double values[][3]);
