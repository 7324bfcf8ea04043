#include "mathfn/mathfn.hpp"

#include <cmath>

short quadratic_roots(double a, double b, double c, double& r1, double& r2) {
    const double d = b * b - (4 * a) * c;
    if (d >= 0.0) {
        r1 = (-b + std::sqrt(d)) / (2 * a);
        r2 = (-b - std::sqrt(d)) / (2 * a);
        return 2;
    }
    r1 = -b / (2 * a);
    r2 = -std::sqrt(-d) / (2 * a);
    return 1;
}
