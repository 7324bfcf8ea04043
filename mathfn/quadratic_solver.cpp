// The quadratic solver page: A, B and C typed once, then edited one at a time from the "Pick"
// menu, with the roots (real, double or complex) and the vertex shown after every change.
#include "mathfn/calculators.hpp"
#include "mathfn/mathfn.hpp"
#include "numerics/numerics.hpp"
#include "screen/format.hpp"
#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/plot.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <algorithm>
#include <cmath>

int quadratic_menu_item = -1;

namespace {

constexpr int pick_exit = 4;

const char* const pick_items[] = {"Edit A", "Edit B", "Edit C", "Exit"};

constexpr page_line quadratic_line[] = {
    {4, 16, &box_colour, "This function solves a quadratic of the form AX²+BX+C."},
};
const char* const coefficient_prompts[] = {
    "Enter A                :",
    "Enter B                :",
    "Enter C                :",
};

constexpr std::string_view quadratic_help[] = {
    "A∙X² + B∙X + C = 0:   X = (-B ± √(B² - 4∙A∙C)) / (2∙A)",
    "With B² - 4∙A∙C < 0 the roots are complex:",
    "  X = -B / (2∙A) ± √(4∙A∙C - B²) / (2∙A) i",
    "The vertex: X = -B / (2∙A), a minimum when A > 0,",
    "else a maximum.",
    "The real roots are worked as q / A and C / q, with",
    "q = -(B + sign(B) ∙ √(B² - 4∙A∙C)) / 2: a root much",
    "smaller than the other keeps its digits.",
    "A = 0 is no quadratic: it is refused (divide by zero).",
    "After the first result, Pick edits one coefficient and",
    "works the roots again.",
};

// The discriminant B² - 4∙A∙C as typed numbers are written. Where it is beyond a double (B of
// 1e200 makes it 1e+400; the roots themselves are worked without it), it is worked with the
// coefficients scaled by a power of two and its power of ten written out.
std::string discriminant_text(double a, double b, double c) {
    const double d = b * b - (4 * a) * c;
    if (std::isfinite(d) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return entered_text(d);
    int scale = std::ilogb(a);
    if (b != 0.0) scale = std::max(scale, std::ilogb(b));
    if (c != 0.0) scale = std::max(scale, std::ilogb(c));
    const double bs = std::scalbn(b, -scale);
    const double scaled = bs * bs - (4 * std::scalbn(a, -scale)) * std::scalbn(c, -scale);
    // d = scaled ∙ 2^(2∙scale), so log10 |d| = log10 |scaled| + 2∙scale∙log10 2.
    const double log = std::log10(std::fabs(scaled)) + 2 * scale * std::log10(2.0);
    int exponent = static_cast<int>(std::floor(log));
    std::string mantissa = format_text("%.6g", std::pow(10.0, log - exponent));
    if (mantissa == "10") {
        mantissa = "1";
        ++exponent;
    }
    return (scaled < 0.0 ? "-" : "") + mantissa + format_text("e%+04d", exponent);
}

// Recorded: A, B, C, then (for A not 0) the kind quadratic_roots returned, its two results,
// the vertex and the discriminant.
void quadratic_working(std::span<const double> v, std::vector<std::string>& lines) {
    if (v.size() < 8) {
        add_working(lines, "A = {0}: no quadratic, no roots (divide by zero).", v);
        return;
    }
    const std::string d = discriminant_text(v[0], v[1], v[2]);
    add_working(lines, "B² - 4∙A∙C = ({1})² - 4 ∙ {0} ∙ {2} = " + d, v);
    const double r1 = v[4], r2 = v[5];
    const auto x = [](double value) { return conversion_text("%.2lf", value); };
    if (v[3] == 1)
        lines.push_back("X = " + x(r1) + " + " + x(-r2) + "i  or  " + x(r1) + " - " + x(-r2) +
                        "i (complex)");
    else if (r1 != r2)
        add_working(lines, "X = (-({1}) ± √" + d + ") / (2 ∙ {0})\n  = {4:r}  or  {5:r}", v);
    else
        add_working(lines, "X = -({1}) / (2 ∙ {0}) = {4:r} (a double root)", v);
    add_working(lines,
                v[0] > 0.0 ? "Min at X = -B / (2∙A) = {6:r}" : "Max at X = -B / (2∙A) = {6:r}", v);
}

constexpr help_entry quadratic_entry{quadratic_help, quadratic_working};

// ---- F2: the parabola ---------------------------------------------------------------------------

// " + 3.00x" or " - 3.00x": a term after the first, by its sign; nothing for a zero coefficient.
std::string term_text(double k, const char* power) {
    if (k == 0.0) return "";
    return (k < 0.0 ? " - " : " + ") + real_text(std::fabs(k)) + power;
}

// y = Ax² + Bx + C from A, B and C: over the real roots and the vertex with a margin, or over the
// vertex and its neighbourhood when the roots are complex; the roots and the vertex labelled as
// the page prints them.
void describe_parabola(std::span<const double> v, plot_picture& p) {
    const double a = v[0], b = v[1], c = v[2];
    p.title = "y = " + real_text(a) + "x²" + term_text(b, "x") + term_text(c, "");
    p.x_name = "x";
    p.y_name = "y";
    if (a == 0.0) {
        p.notice = "A is zero: there is no parabola to draw.";
        return;
    }
    double r1 = 0.0, r2 = 0.0;
    const short count = quadratic_roots(a, b, c, r1, r2);
    const double xv = -b / (2 * a);
    const double yv = (xv * xv) * a + b * xv + c;
    double lo = xv, hi = xv;
    if (count == 2) {
        lo = std::min({r1, r2, xv});
        hi = std::max({r1, r2, xv});
    } else {
        // The complex pair's imaginary part is how far the curve doubles its vertex's height.
        lo = xv - 2 * std::fabs(r2);
        hi = xv + 2 * std::fabs(r2);
    }
    const double half = hi > lo ? (hi - lo) / 2 : (xv != 0.0 ? std::fabs(xv) / 2 : 1.0);
    p.functions.push_back(
        {[a, b, c](double x) { return (x * x) * a + b * x + c; }, lo - half, hi + half});
    if (count == 2) {
        p.marks.push_back({{r1, 0.0}, real_text(r1)});
        if (r1 != r2) p.marks.push_back({{r2, 0.0}, real_text(r2)});
    } else {
        p.notes.push_back("Imaginary solutions: the curve never meets y = 0.");
    }
    p.marks.push_back({{xv, yv}, (a > 0.0 ? "Min at " : "Max at ") + real_text(xv)});
}

const plot_entry parabola_plot = {describe_parabola};

// The vertex on row 17 and the roots on rows 13 to 16 of a quadratic whose A is not 0.
void show_solution(double a, double b, double c) {
    double r1 = 0.0, r2 = 0.0;
    const short count = quadratic_roots(a, b, c, r1, r2);
    help_record({a, b, c, static_cast<double>(count), r1, r2, -b / (2 * a), b * b - (4 * a) * c});

    // The sign of A alone tells a minimum from a maximum; a small step either side of the
    // vertex is lost to rounding when the vertex or C is large beside A.
    const double xv = -b / (2 * a);
    print_at(17, 10, box_colour, a > 0.0 ? "Min at" : "Max at");
    print_real(xv);

    clear_box(13, 10, 13, 78);
    if (count == 1) {
        print_at(13, 10, box_colour, "Imaginary Solutions.");
        move_cursor(15, 10);
        print_result({{"1)   ", r1, 2}, {" + ", -r2, 2}, {"i"}});
        move_cursor(16, 10);
        print_result({{"2)   ", r1, 2}, {" - ", -r2, 2}, {"i"}});
        return;
    }
    print_at(13, 10, box_colour, "Real Solutions.");
    if (r1 != r2) {
        print_at(15, 10, box_colour, "Solution 1     :");
        print_real(r1);
        print_at(16, 10, box_colour, "Solution 2     :");
        print_real(r2);
    } else {
        print_at(15, 10, box_colour, "DOUBLE ROOT Solution  :");
        print_real(r1);
    }
}

} // namespace

void quadratic_solver() {
    // The coefficients outlive each pass, so that editing one reuses the other two.
    double coefficients[3] = {0.0, 0.0, 0.0};
    bool first_pass = true;
    quadratic_menu_item = -1;
    const help_page_scope help(quadratic_entry);
    clear_work_area(text_colour);
    while (quadratic_menu_item != 0) {
        show_lines(quadratic_line);
        if (!first_pass)
            quadratic_menu_item = menu_select(4, 4, text_colour, select_colour, box_colour, 4, 1,
                                              pick_items, 0, quadratic_menu_item, "Pick", 0, 0);
        for (int k = 0; k < 3; ++k) {
            if (!first_pass && quadratic_menu_item != k + 1) continue;
            const int row = 6 + k;
            print_at(row, 20, text_colour, coefficient_prompts[k]);
            // Blanked after the prompt, so the blanks take the prompt's colour.
            clear_box(row, 45, row, 65);
            if (input_real(row, 45, box_colour, coefficients[k]) == 1) {
                clear_work_area(text_colour);
                return;
            }
        }
        const double a = coefficients[0], b = coefficients[1], c = coefficients[2];
        clear_box(14, 10, 17, 78);
        if (first_pass) {
            quadratic_menu_item = 1;
            first_pass = false;
        }
        // "Exit" still finishes this pass; the page ends after it.
        if (quadratic_menu_item == pick_exit) quadratic_menu_item = 0;
        if (a == 0.0) {
            // The heading of an earlier pass's roots must not stand above the error.
            clear_box(13, 10, 13, 78);
            print_at(14, 10, box_colour, "A value is zero - divide by zero error.");
            print_at(15, 10, box_colour, "Recheck values.");
            help_record({a, b, c});
        } else {
            show_solution(a, b, c);
        }
        plot_record(parabola_plot, {a, b, c});
    }
    clear_work_area(text_colour);
}
