// The numerics library on its own: the constants against CODATA 2018 and the units' legal
// definitions, the degree trigonometry, the quadratic's roots and the formulas that keep their
// digits, each against values worked out by hand or taken from the sources named. It links
// nothing but the library, so a dependency on the screen would not build.
#include "numerics/constants.hpp"
#include "numerics/numerics.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// ---- Constants ---------------------------------------------------------------------------------

// The values as NIST publishes them ("Fundamental Physical Constants, CODATA 2018",
// physics.nist.gov/cuu/Constants), typed from that table.
TEST(NumericsConstants, AreCodata2018) {
    const struct {
        const char* name;
        double value, codata;
    } cases[] = {
        {"speed of light in vacuum", speed_of_light, 299792458},
        {"Planck constant", planck_constant, 6.62607015e-34},
        {"elementary charge", elementary_charge, 1.602176634e-19},
        {"Newtonian constant of gravitation", gravitational_constant, 6.67430e-11},
        {"vacuum electric permittivity", vacuum_permittivity, 8.8541878128e-12},
        {"vacuum magnetic permeability", vacuum_permeability, 1.25663706212e-6},
        {"electron mass", electron_mass, 9.1093837015e-31},
        {"proton mass", proton_mass, 1.67262192369e-27},
        {"neutron mass", neutron_mass, 1.67492749804e-27},
        {"standard acceleration of gravity", standard_gravity, 9.80665},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.codata);
    }
    // NIST lists h in eV s as 4.135667696...e-15 (exact, both factors being exact).
    EXPECT_NEAR(planck_constant_ev, 4.135667696e-15, 1e-24);
}

// The relations the constants obey, worked out apart from the table: k = 1/(4 pi epsilon0),
// c² epsilon0 mu0 = 1 (to CODATA's uncertainty of 1.5e-10 for each), and mu0 within 5.5e-10 of
// the old exact 4 pi 1e-7 (CODATA 2018 gives mu0 / (4 pi 1e-7) = 1.00000000055).
TEST(NumericsConstants, AgreeWithEachOther) {
    EXPECT_NEAR(coulomb_constant * 4 * pi * vacuum_permittivity, 1.0, 1e-11);
    EXPECT_NEAR(speed_of_light * speed_of_light * vacuum_permittivity * vacuum_permeability, 1.0,
                3e-10);
    EXPECT_NEAR(vacuum_permeability / (4 * pi * 1e-7), 1.00000000055, 1e-11);
    // pi to double precision: 3.141592653589793 (and not the 3.14159265359 of old tables).
    EXPECT_EQ(pi, 3.141592653589793);
    EXPECT_EQ(std::nextafter(pi, 4.0) - pi, 4.440892098500626e-16);
}

// The units' legal definitions (NIST Handbook 44 Appendix C and SP 811 Appendix B, the 1959
// international yard and pound): the foot 0.3048 m, the inch 1/12 foot, the mile 5280 feet, the
// pound 0.45359237 kg, the US gallon 231 cubic inches, the slug a pound-force per foot per
// second squared (SP 811: 1.459 390 E+01 kg).
TEST(NumericsConstants, UnitsByTheirDefinitions) {
    EXPECT_EQ(foot, 0.3048);
    EXPECT_DOUBLE_EQ(inch_cm, foot * 100 / 12);
    EXPECT_DOUBLE_EQ(mile, 5280 * foot);
    EXPECT_EQ(pound, 0.45359237);
    // 231 in³ = 231 ∙ 2.54³ cm³ = 231 ∙ 16.387064 = 3785.411784 cm³, by hand.
    EXPECT_DOUBLE_EQ(us_gallon_litres, 231 * inch_cm * inch_cm * inch_cm / 1000);
    // 0.45359237 ∙ 9.80665 = 4.4482216152605 N (the pound-force); / 0.3048 = 14.593902937206...
    EXPECT_NEAR(slug, 14.593902937206, 1e-12);
    EXPECT_EQ(electronvolt, 1.602176634e-19);
    EXPECT_EQ(kilowatt_hour, 1000.0 * 3600.0);
}

// ---- Trigonometry in degrees -------------------------------------------------------------------

// Exact at every multiple of 90 degrees, whole turns included; elsewhere pi / 180 to double
// precision, after the whole turns are taken off in degrees.
TEST(NumericsDegrees, RightAnglesAreExact) {
    const struct {
        double degrees, sine, cosine;
    } cases[] = {
        {0, 0, 1},     {90, 1, 0},  {180, 0, -1}, {270, -1, 0},     {360, 0, 1},      {-90, -1, 0},
        {-180, 0, -1}, {450, 1, 0}, {-720, 0, 1}, {1e6 * 90, 0, 1}, {36000090, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(sin_degrees(c.degrees), c.sine);
        EXPECT_EQ(cos_degrees(c.degrees), c.cosine);
    }
    constexpr double degree = 3.141592653589793 / 180;
    for (const double d : {30.0, 45.0, -30.0, 135.0, 179.0, -179.5, 0.001}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(sin_degrees(d), std::sin(d * degree));
        EXPECT_EQ(cos_degrees(d), std::cos(d * degree));
    }
    // sin 30° = ½, cos 60° = ½, sin 45° = cos 45° = √2 / 2 (the unit circle), a turn later too.
    EXPECT_EQ(sin_degrees(390), sin_degrees(30));
    EXPECT_EQ(cos_degrees(-300), cos_degrees(60));
    EXPECT_NEAR(sin_degrees(390), 0.5, 1e-16);
    EXPECT_NEAR(cos_degrees(-300), 0.5, 1e-15);
    EXPECT_NEAR(sin_degrees(45), std::sqrt(2.0) / 2, 2e-16);
}

// 180 degrees is pi radians and back; one radian is 57.29577951308232 degrees (180 / pi) and
// one degree 0.017453292519943295 radians (pi / 180), to double precision.
TEST(NumericsDegrees, ConvertByPiOver180) {
    EXPECT_EQ(to_radians(180), pi);
    EXPECT_EQ(to_degrees(pi), 180);
    EXPECT_DOUBLE_EQ(to_degrees(1), 57.29577951308232);
    EXPECT_DOUBLE_EQ(to_radians(1), 0.017453292519943295);
    EXPECT_DOUBLE_EQ(to_degrees(to_radians(37.5)), 37.5);
}

// ---- Quadratic ---------------------------------------------------------------------------------

// The small integer cases factor by hand ((x - 2)(x - 1), (x + 1)², 2(x - 2)(x + 2), ...; the
// complex ones complete the square: x² + 2x + 5 = (x + 1)² + 4). The rest check the stable form
// q = -(b + sign(b)∙√(b² - 4ac)) / 2, roots q / a and c / q (Numerical Recipes, quadratic and
// cubic equations; as quoted on siggraph.org HyperGraph, "Solution of Quadratic Equation"):
// neither root loses its digits to cancellation, and with the coefficients scaled first nothing
// overflows. x² - (10⁶ + 10⁻⁶)x + 1 = (x - 10⁶)(x - 10⁻⁶), for which the textbook formula gives
// 1.00000761449337e-6, five digits (Driscoll and Braun, Fundamentals of Numerical Computation,
// "Instability of the quadratic formula", fncbook.github.io); and 10⁻⁶x² + 10x + 10⁻⁶, whose
// small root the textbook formula makes -9.95e-8 for -1.00e-7 (stackoverflow.com question
// 25730329).
TEST(NumericsQuadraticRoots, RealAndComplexRootsStableWithoutOverflow) {
    const struct {
        double a, b, c;
        short count;
        double r1,
            r2; // r1 the root with +√d, r2 the one with -√d, as the plain formula orders them
    } cases[] = {
        {1, -3, 2, 2, 2, 1},
        {1, 2, 1, 2, -1, -1},
        {2, 0, -8, 2, 2, -2},
        {-1, 0, 4, 2, -2, 2},
        {1, 2, 5, 1, -1, -2},
        {-1, 0, -4, 1, 0, 2},
        {4, 4, 1, 2, -0.5, -0.5},
        {2, -4, 10, 1, 1, -2},
        {1, -(1e6 + 1e-6), 1, 2, 1e6, 1e-6},
        {1e-6, 10, 1e-6, 2, -1.00000000000001e-7, -9999999.9999999},
        {1, -1e5, 1, 2, 99999.99999, 1.0000000001e-5},
        {1, 1e8, 1, 2, -1e-8, -1e8},
        {1, 1e200, 1, 2, -1e-200, -1e200},
        {1, -1e200, 1, 2, 1e200, 1e-200},
        {1e300, -3e300, 2e300, 2, 2, 1},
        {1e-300, -3e-300, 2e-300, 2, 2, 1},
        {-1e-300, 3e-300, -2e-300, 2, 1, 2},
        {1, 0, -1e300, 2, 1e150, -1e150},
        {1, -1.5e308, 1, 2, 1.5e308, 1 / 1.5e308},
        {1.7e308, 1.7e308, -1.7e308, 2, 0.6180339887498949, -1.6180339887498949},
        {1, 3, 0, 2, 0, -3},
        {1, -3, 0, 2, 3, 0},
        {1, 2e200, 1e300, 2, -5e99, -2e200},
        // Complex pairs keep their form: the real part, then the imaginary part negated.
        {1e300, 0, 1e300, 1, 0, -1},
        {1, 2, 1e300, 1, -1, -1e150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
        double r1 = 99, r2 = 99;
        EXPECT_EQ(quadratic_roots(c.a, c.b, c.c, r1, r2), c.count);
        EXPECT_DOUBLE_EQ(r1, c.r1);
        EXPECT_DOUBLE_EQ(r2, c.r2);
    }
}

// ---- Stable formulas ---------------------------------------------------------------------------

// Each exact answer worked by hand, in long form:
// - a(b - 1) - b(a - 1) = ab - a - ab + b = b - a: with a = 123456789, b = 987654321 that is
//   864197532, where the plain products (about 1.2e17, past 2^53) round to 864197536;
// - (n + 1)² - n(n + 2) = n² + 2n + 1 - n² - 2n = 1, with n = 2^27 (n² + 2n + 1 needs 55 bits);
// - n² - (n + 1)(n - 1) = 1, with n = 94906267 (n² = 9007199515875289, past 2^53);
// - equal products cancel to 0 even when each is 1e400, past the largest double;
// - 1e200 ∙ 3 - 1e200 ∙ 1 = 2e200 though 1e200 ∙ 3 ∙ 1e200 would overflow on the way were the
//   factors swapped: 3e200 ∙ 1e200 - 1e200 ∙ 1e200 = 2e400 is beyond a double and stays Infinite.
TEST(NumericsStable, DifferenceOfProductsDoesNotCancel) {
    const struct {
        double a, b, c, d, exact;
    } cases[] = {
        {123456789, 987654320, 987654321, 123456788, 864197532},
        {134217729, 134217729, 134217728, 134217730, 1},
        {94906267, 94906267, 94906268, 94906266, 1},
        {1e200, 1e200, 1e200, 1e200, 0},
        {7.0710678118654757e199, 7.0710678118654746e199, 7.0710678118654746e199,
         7.0710678118654757e199, 0},
        {1e200, 3, 1e200, 1, 2e200},
        {3, 4, 2, 6, 0},
        {5, 7, 3, 2, 29},
        {-2, 3, 4, -5, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c << " " << c.d);
        EXPECT_EQ(difference_of_products(c.a, c.b, c.c, c.d), c.exact);
    }
    // The plain formula gets the first one wrong, as the determinant page used to show.
    volatile double a = 123456789, b = 987654320, c = 987654321, d = 123456788;
    EXPECT_EQ(a * b - c * d, 864197536);
    EXPECT_TRUE(std::isinf(difference_of_products(3e200, 1e200, 1e200, 1e200)));
    EXPECT_TRUE(std::isnan(difference_of_products(INFINITY, 1, INFINITY, 1)));
}

// By hand: a block matrix has the 2 x 2 determinants above; the Vandermonde matrix of x, y, z
// has (y - x)(z - x)(z - y), here 1 ∙ 2 ∙ 1 = 2 for 10⁷, 10⁷ + 1, 10⁷ + 2, whose plain
// expansion adds and takes away terms of 10²¹; the small integers expand along the first row
// as 2(0∙5 - (-1)∙4) - (-3)(2∙5 - (-1)∙1) + 1(2∙4 - 0∙1) = 8 + 33 + 8 = 49; rows of 10¹⁰⁰ give
// 10³⁰⁰ (the plain products would be 10³⁰⁰ too, but their minors 10²⁰⁰ fit); a row twice gives
// 0.
TEST(NumericsStable, ThirdOrderDeterminantIsTheExactOneRounded) {
    const struct {
        const char* name;
        double a[3], b[3], c[3];
        double exact;
    } cases[] = {
        {"block", {123456789, 987654321, 0}, {123456788, 987654320, 0}, {0, 0, 1}, 864197532},
        {"block -1", {94906268, 94906267, 0}, {94906267, 94906266, 0}, {0, 0, 1}, -1},
        {"Vandermonde",
         {1, 1, 1},
         {1e7, 1e7 + 1, 1e7 + 2},
         {1e14, 1e14 + 2e7 + 1, 1e14 + 4e7 + 4},
         2},
        {"identity", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1},
        {"small integers", {2, -3, 1}, {2, 0, -1}, {1, 4, 5}, 49},
        {"a row twice", {1e200, 2e200, 3e200}, {4, 5, 6}, {1e200, 2e200, 3e200}, 0},
        {"large rows", {1e100, 0, 0}, {0, 1e100, 0}, {0, 0, 1e100}, 1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(determinant_3(c.a, c.b, c.c), c.exact);
    }
}

// Lengths by hand: 3-4-5 and 3-4-12-13 right triangles; (1e200, 1e200) is √2 ∙ 1e200; a single
// component is its own length however small; (1e308, 1e308, 1e308) is √3 ∙ 1e308, below the
// largest double though its squares are not.
TEST(NumericsStable, MagnitudesNeitherOverflowNorUnderflow) {
    EXPECT_EQ(magnitude(3, 4), 5);
    EXPECT_EQ(magnitude(3, 4, 12), 13);
    EXPECT_EQ(magnitude(0, 0, 0), 0);
    EXPECT_EQ(magnitude(-1e-200, 0, 0), 1e-200);
    EXPECT_EQ(magnitude(0, 5e-324, 0), 5e-324);
    EXPECT_DOUBLE_EQ(magnitude(1e200, 1e200, 0), std::sqrt(2.0) * 1e200);
    EXPECT_DOUBLE_EQ(magnitude(1e200, 1e200), std::sqrt(2.0) * 1e200);
    EXPECT_DOUBLE_EQ(magnitude(1e-200, 1e-200, 1e-200), std::sqrt(3.0) * 1e-200);
    EXPECT_DOUBLE_EQ(magnitude(1e308, 1e308, 1e308), std::sqrt(3.0) * 1e308);
    EXPECT_TRUE(std::isinf(magnitude(INFINITY, NAN, 0)));
    EXPECT_TRUE(std::isnan(magnitude(NAN, 1, 0)));
}

} // namespace
