// The calculators of the Math Functions menu and the vector reader they share. Each calculator
// runs its page until the user leaves it and returns to the menu with a cleared work area.
#pragma once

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

// Reads `vectors` vectors (A, B, C) of `components` components (X, Y, Z) in the labelled
// layout: vector v's label at column 10 on the row of its first component, rows 7, 11 and 15,
// prompts at column 30, fields at column 45. Returns false when the user presses Esc.
bool read_vectors(int vectors, int components, double values[][3]);
