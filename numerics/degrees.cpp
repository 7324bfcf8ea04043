/*
 * Converts between degrees and radians, and takes sines and cosines after reducing the angle in
 * degrees, returning multiples of 90 as exact constants.
 */
#include "numerics/constants.hpp"
#include "numerics/numerics.hpp"

#include <cmath>

namespace {

constexpr double degree = pi / 180;

} // namespace

double to_radians(double degrees) { return degrees * degree; }

double to_degrees(double radians) { return radians * 180 / pi; }

double sin_degrees(double degrees) {
    const double d = std::remainder(degrees, 360.0); // exact, in -180..180
    // Both signs occur: remainder rounds a tied quotient to even, so 180 stays 180 but 540 becomes
    // -180.
    if (d == 0.0 || d == 180.0 || d == -180.0) return 0.0;
    if (d == 90.0) return 1.0;
    if (d == -90.0) return -1.0;
    return std::sin(to_radians(d));
}

double cos_degrees(double degrees) {
    const double d = std::remainder(degrees, 360.0);
    if (d == 90.0 || d == -90.0) return 0.0;
    if (d == 0.0) return 1.0;
    if (d == 180.0 || d == -180.0) return -1.0;
    return std::cos(to_radians(d));
}
