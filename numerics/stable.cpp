// Formulas worked so that they keep their digits: a difference of products without
// cancellation, the 3 x 3 determinant rounded once, and magnitudes without overflow.
#include "numerics/numerics.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace {

bool all_finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The power of two that brings the largest of `values` into [1, 2): its exponent, or 0 when all
// are zero. The values must be finite.
int scale_of(std::initializer_list<double> values) {
    double largest = 0.0;
    for (const double v : values) largest = std::max(largest, std::fabs(v));
    return largest == 0.0 ? 0 : std::ilogb(largest);
}

// a * b - c * d with the rounding error of c * d put back (Kahan).
double kahan_difference(double a, double b, double c, double d) {
    const double w = c * d;
    const double error = std::fma(-c, d, w); // w - c * d, exactly
    const double f = std::fma(a, b, -w);     // a * b - w, rounded once
    return f + error;
}

// The exact sum of a few doubles, rounded once (Shewchuk's partials, with the correction of the
// last rounding that Python's math.fsum makes). The parts it is given here are small enough that
// no partial overflows.
class exact_sum {
  public:
    void add(double x) {
        std::size_t kept = 0;
        for (std::size_t k = 0; k < count_; ++k) {
            double y = partials_[k];
            if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
            const double high = x + y;
            const double low = y - (high - x);
            if (low != 0.0) partials_[kept++] = low;
            x = high;
        }
        partials_[kept] = x;
        count_ = kept + 1;
    }

    double value() const {
        if (count_ == 0) return 0.0;
        std::size_t n = count_ - 1;
        double high = partials_[n], low = 0.0;
        while (n > 0) {
            const double x = high, y = partials_[--n];
            high = x + y;
            low = y - (high - x);
            if (low != 0.0) break;
        }
        // A half-way case decided by what lies below: round it the way the rest points.
        if (n > 0 &&
            ((low < 0.0 && partials_[n - 1] < 0.0) || (low > 0.0 && partials_[n - 1] > 0.0))) {
            const double y = low * 2, x = high + y;
            if (y == x - high) high = x;
        }
        return high;
    }

  private:
    // Never more partials than values added; a determinant adds 24.
    double partials_[32] = {};
    std::size_t count_ = 0;
};

// Adds x * y * z, or its negative, to `sum` as four doubles that add up to it exactly.
void add_product(exact_sum& sum, double sign, double x, double y, double z) {
    const double p = x * y;
    const double e = std::fma(x, y, -p); // x * y = p + e
    const double q = p * z;
    const double f = std::fma(p, z, -q); // p * z = q + f
    const double g = e * z;
    const double h = std::fma(e, z, -g); // e * z = g + h
    for (const double part : {q, f, g, h}) sum.add(sign * part);
}

} // namespace

double difference_of_products(double a, double b, double c, double d) {
    if (!all_finite({a, b, c, d})) return a * b - c * d;
    const int ac = scale_of({a, c}), bd = scale_of({b, d});
    const double r = kahan_difference(std::scalbn(a, -ac), std::scalbn(b, -bd), std::scalbn(c, -ac),
                                      std::scalbn(d, -bd));
    return std::scalbn(r, ac + bd);
}

double determinant_3(const double a[3], const double b[3], const double c[3]) {
    if (!all_finite({a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]}))
        return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
               a[2] * (b[0] * c[1] - b[1] * c[0]);
    const int sa = scale_of({a[0], a[1], a[2]});
    const int sb = scale_of({b[0], b[1], b[2]});
    const int sc = scale_of({c[0], c[1], c[2]});
    double x[3], y[3], z[3];
    for (int k = 0; k < 3; ++k) {
        x[k] = std::scalbn(a[k], -sa);
        y[k] = std::scalbn(b[k], -sb);
        z[k] = std::scalbn(c[k], -sc);
    }
    exact_sum sum;
    add_product(sum, 1, x[0], y[1], z[2]);
    add_product(sum, -1, x[0], y[2], z[1]);
    add_product(sum, -1, x[1], y[0], z[2]);
    add_product(sum, 1, x[1], y[2], z[0]);
    add_product(sum, 1, x[2], y[0], z[1]);
    add_product(sum, -1, x[2], y[1], z[0]);
    return std::scalbn(sum.value(), sa + sb + sc);
}

double magnitude(double x, double y) { return std::hypot(x, y); }

double magnitude(double x, double y, double z) {
    if (std::isinf(x) || std::isinf(y) || std::isinf(z)) return INFINITY;
    if (std::isnan(x) || std::isnan(y) || std::isnan(z)) return NAN;
    const int scale = scale_of({x, y, z});
    const double sx = std::scalbn(x, -scale), sy = std::scalbn(y, -scale),
                 sz = std::scalbn(z, -scale);
    return std::scalbn(std::sqrt(sx * sx + sy * sy + sz * sz), scale);
}
