// The mathematics the topics share, apart from any screen: the roots of a quadratic, the
// trigonometry of angles in degrees, and formulas worked so that they keep their digits (a
// difference of products that does not cancel, magnitudes that neither overflow nor underflow).
// The physical constants are in numerics/constants.hpp.
#pragma once

// The roots of a*x*x + b*x + c (a must not be 0). Returns 2 with two real roots in r1 and r2, or
// 1 with the real part in r1 and the imaginary part, sign inverted, in r2: the roots are then
// r1 + (-r2)i and r1 - (-r2)i.
short quadratic_roots(double a, double b, double c, double& r1, double& r2);

// Degrees and radians, converted by pi / 180 with pi to double precision.
double to_radians(double degrees);
double to_degrees(double radians);

// The sine and cosine of an angle in degrees. The angle is first brought into -180..180 in
// degrees (exactly), so whole turns add no error, and a multiple of 90 degrees gives exactly
// 0, 1 or -1: sin 180° is 0, not the 1.2e-16 that the rounded radians would give.
double sin_degrees(double degrees);
double cos_degrees(double degrees);

// a * b - c * d, the 2 x 2 determinant | a c ; d b |, by Kahan's method: the rounding error of
// c * d is found with a fused multiply-add and put back, so the difference does not cancel and
// is within 1.5 units in the last place of the exact one (exact where that is a small
// integer). The factors are scaled by powers of two first, so that neither product overflows
// or underflows while the result itself is a finite double.
double difference_of_products(double a, double b, double c, double d);

// The 3 x 3 determinant of the rows (a0 a1 a2), (b0 b1 b2), (c0 c1 c2), expanded along the
// first row. Every product of three entries is split into four doubles that sum to it exactly,
// and the 24 parts are summed without rounding until the last step: the result is the exact
// determinant rounded once, so it is exact whenever the exact determinant is a double. Each row
// is scaled by a power of two first, as for the 2 x 2.
double determinant_3(const double a[3], const double b[3], const double c[3]);

// The length of (x, y) and of (x, y, z), scaled as hypot does, so that neither 1e200 nor 1e-200
// is lost to overflow or underflow on the way.
double magnitude(double x, double y);
double magnitude(double x, double y, double z);
