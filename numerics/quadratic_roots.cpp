#include "numerics/numerics.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

// The roots in the stable form: q = -(b + sign(b)∙√d) / 2 never subtracts two near numbers, and
// the roots are q / a and c / q, so the small root of x² + 1e8∙x + 1 keeps its digits. The
// coefficients are first scaled by one power of two (exact, and the roots do not change) so that
// the largest is between 1 and 2: then b² and a∙c cannot overflow for any finite a, b and c.
short quadratic_roots(double a, double b, double c, double& r1, double& r2) {
    // The exponent of the largest finite, non-zero coefficient (0 when there is none).
    int scale = 0;
    bool first = true;
    for (const double x : {a, b, c}) {
        if (x == 0.0 || !std::isfinite(x)) continue;
        scale = first ? std::ilogb(x) : std::max(scale, std::ilogb(x));
        first = false;
    }
    a = std::scalbn(a, -scale);
    b = std::scalbn(b, -scale);
    c = std::scalbn(c, -scale);
    const double h = b / 2;           // exact
    const double d = h * h - a * c;   // the discriminant b² - 4ac, divided by 4
    if (d < 0.0) {
        r1 = -h / a;
        r2 = -std::sqrt(-d) / a;
        return 1;
    }
    if (d == 0.0) {
        r1 = r2 = -h / a;
        return 2;
    }
    // r1 is the root with +√d, r2 the one with -√d, whichever of them q / a gives.
    const double root = std::sqrt(d);
    if (h >= 0.0) {
        const double q = -(h + root);
        r1 = c / q;
        r2 = q / a;
    } else {
        const double q = root - h;
        r1 = q / a;
        r2 = c / q;
    }
    return 2;
}
