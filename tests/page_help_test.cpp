// The help each page gives: its formula before a result, and after one the working with the
// numbers typed and the result as the page prints it.
#include "classical/calculators.hpp"
#include "classical/classical.hpp"
#include "convert/convert.hpp"
#include "electro/calculators.hpp"
#include "harness.hpp"
#include "mathfn/calculators.hpp"
#include "numerics/constants.hpp"
#include "optics/calculators.hpp"
#include "reference/reference.hpp"
#include "relativity/calculators.hpp"
#include "screen/console.hpp"
#include "headless/headless.hpp"
#include "screen/help.hpp"
#include "screen/internal.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"
#include "shell/colour.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A key script that, when it runs out, first takes what the help window would show there: the
// page's scopes are still open at that read, unlike after the run.
struct help_capture_backend final : console_backend {
    std::vector<int> script;
    size_t next = 0;
    std::vector<std::string> help;

    int wait_key(const console_state&, int codes[2]) override {
        if (next >= script.size()) {
            help = help_lines();
            throw keys_exhausted{};
        }
        codes[0] = script[next++];
        return 1;
    }
    [[noreturn]] void end(const console_state&, int status, bool) override {
        throw program_ended{status};
    }
    bool strict_text() const override { return true; }
};

struct help_run {
    std::vector<std::string> help;
    console_state screen;
};

// Runs `page` with `script` and returns the help as it stood at the read after the script.
help_run help_at_end(const std::function<void()>& page, const std::vector<int>& script) {
    help_capture_backend backend;
    backend.script = script;
    run_result r = run_function([&] {
        set_console_backend(&backend);
        page();
    });
    return {backend.help, r.screen};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool ends_a_line(const std::vector<std::string>& lines, const std::string& tail) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
    });
}

// One case: a page, keys that reach a point of it, and lines the help holds there.
struct help_case {
    const char* name;
    std::function<void()> page;
    std::vector<int> script;
    std::vector<std::string> expected;
    std::vector<std::string> absent = {};
};

// Every line fits the window and is made of code page 437 glyphs.
void check_glyphs_and_width(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::string cells;
        EXPECT_NO_THROW(cells = to_cells(line)) << line;
        EXPECT_LE(cells.size(), 60u) << line;
    }
}

void check_cases(const std::vector<help_case>& cases) {
    for (const help_case& c : cases) {
        SCOPED_TRACE(c.name);
        const help_run r = help_at_end(c.page, c.script);
        check_glyphs_and_width(r.help);
        for (const std::string& line : c.expected)
            EXPECT_TRUE(holds(r.help, line)) << "missing: " << line << "\nhelp:\n"
                                             << joined(r.help) << dump(r.screen);
        for (const std::string& line : c.absent)
            EXPECT_FALSE(holds(r.help, line)) << "left over: " << line << "\nhelp:\n"
                                              << joined(r.help) << dump(r.screen);
    }
}

} // namespace

TEST(PageHelp, working_patterns_fill_in_the_recorded_values) {
    const double values[] = {70.0,  9.8,      686.0, undefined_value, 12345.678,
                             1e-20, 1.234e30, -3.0,  -4.0,            5.0};
    const struct {
        const char* pattern;
        std::vector<std::string> expected;
    } cases[] = {
        {"m = F / a = {2} N / {1} m/s² = {0:r| kg}", {"m = F / a = 686 N / 9.8 m/s² = 70.00 kg"}},
        {"{3:r| kg}", {"Undefined"}},
        {"{4:r} {4:%.1lf} {4:%4.2e}", {"1.23e+004 12345.7 1.23e+004"}},
        {"{5}\n{5:r}", {"1e-020", "1.00e-020"}},
        {"{4:%.2lf} {6:%.2lf}", {"12345.68 1.23e+030"}},
        // A negative value under a power is bracketed: -3² would be -(3²).
        {"√({7}² + {8}²) = {9:r}", {"√((-3)² + (-4)²) = 5.00"}},
        {"{7}³ {7} ({7} m)² {8:r}² {2}²", {"(-3)³ -3 (-3 m)² (-4.00)² 686²"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::vector<std::string> lines;
        add_working(lines, c.pattern, values);
        EXPECT_EQ(lines, c.expected);
    }
    std::vector<std::string> lines;
    EXPECT_THROW(add_working(lines, "{10}", values), std::logic_error);
    EXPECT_THROW(add_working(lines, "{0:x}", values), std::logic_error);
    EXPECT_THROW(add_working(lines, "{0:%d}", values), std::logic_error);
    EXPECT_THROW(add_working(lines, "{0:%f %s}", values), std::logic_error);
    EXPECT_THROW(add_working(lines, "{0", values), std::logic_error);
}

TEST(PageHelp, real_text_is_print_reals_rule) {
    for (double x : {0.0, -0.0, 0.999, 1.0, -1.0, 9998.994, 9999.0, -9999.0, 123456789.0, -0.25,
                     undefined_value}) {
        SCOPED_TRACE(x);
        const run_result r = run_function([x] {
            move_cursor(10, 0);
            print_real(x);
        });
        EXPECT_EQ(text_at(r.screen, 10, 0, static_cast<int>(real_text(x).size()) + 1),
                  real_text(x) + " ");
    }
}

TEST(PageHelp, solve_for_pages) {
    check_cases({
        {"Newton before a result",
         newton_fma,
         keys(down, enter),
         {"F = m ∙ a   (force = mass times acceleration)", "  a  acceleration   m/s²"}},
        {"Newton's mass",
         newton_fma,
         keys(down, enter, "9.8", enter, "686", enter),
         {"m = F / a = 686 N / 9.8 m/s² = 70.00 kg"}},
        {"Newton's force with the default acceleration",
         newton_fma,
         keys(enter, "70", enter, enter),
         {"F = m ∙ a = 70 kg ∙ -9.8 m/s² = -686.00 N"}},
        {"the acceleration field's note",
         newton_fma,
         keys(enter, "70", enter),
         {"Empty or 0 here means -9.8 m/s² (gravity, downwards);"}},
        {"angular frequency and its period",
         angular_frequency,
         keys(enter, "100", enter, "4", enter),
         {"w = √(k / m) = √(100 N/m / 4 kg) = 5.00 rad/s",
          "T = 2π ∙ √(m / k) = 2π ∙ √(4 kg / 100 N/m) = 1.26 s"}},
        {"angular frequency of a negative quotient",
         angular_frequency,
         keys(enter, "-100", enter, "4", enter),
         {"w = √(k / m) = √(-100 N/m / 4 kg) = Undefined"}},
        {"Hooke's distance",
         hookes_law,
         keys(down, down, enter, "10", enter, "200", enter),
         {"x = -F / k = -(10 N) / 200 N/m = -5.00e-002 m"}},
        {"final velocity",
         kinematics_eq1,
         keys(enter, "2", enter, "3", enter, "9.8", enter),
         {"Vf = Vo + a ∙ t", "   = 3 m/s + 9.8 m/s² ∙ 2 s = 22.60 m/s"}},
        {"the time on the first equation",
         kinematics_eq1,
         keys(up, up, enter, "3", enter, "2", enter, "13", enter),
         {"t = (Vf - Vo) / a", "  = (13 m/s - 3 m/s) / 2 m/s² = 5.00 s"}},
        {"a zero time on the second equation",
         kinematics_eq2,
         keys(down, enter, "0", enter, "4", enter, "10", enter),
         {"   = 10 m / 0 s - ½ ∙ 4 m/s² ∙ 0 s = Undefined"}},
        {"times from the quadratic",
         kinematics_eq2,
         keys(up, up, enter, "0", enter, "4", enter, "6", enter),
         {"  ½ ∙ 4 ∙ t² + 0 ∙ t - 6 = 0", "  = 1.73 s  or  -1.73 s"}},
    });
}

TEST(PageHelp, single_formula_mechanics_pages) {
    std::vector<help_case> cases = {
        {"wave number before a result",
         wave_number,
         {},
         {"K = 1 / lamda       wave number           1/m"}},
        {"wave number",
         wave_number,
         keys("2", enter),
         {"K = 1 / 2 m = 5.00e-001 1/m", "k = 2π / 2 m = 3.14 rad/m",
          "f = 299792458 m/s / 2 m = 1.50e+008 Hz"}},
        {"a zero wavelength", wave_number, keys("0", enter), {"K = 1 / 0 m = Undefined"}},
        {"angular frequency from the period",
         angular_from_period,
         keys("2", enter),
         {"w = 2π / T = 2π / 2 s = 3.14 rad/s", "f = 1 / T = 1 / 2 s = 5.00e-001 Hz"}},
        {"momentum",
         simple_momentum,
         keys("3", enter, "4", enter),
         {"P = m ∙ v = 3 kg ∙ 4 m/s = 12.00 kg∙m/s"}},
        {"centre of mass",
         center_of_mass,
         keys("2", enter, "1", enter, "0", enter, "0", enter, "3", enter, "4", enter, "8", enter),
         {"Σ m = 4.00 kg   Σ m∙x = 12.00   Σ m∙y = 24.00",
          "X = Σ m∙x / Σ m = 12.00 / 4.00 = 3.00 m", "Y = Σ m∙y / Σ m = 24.00 / 4.00 = 6.00 m"}},
        {"a zero distance between masses",
         gravitational_force,
         keys("5", enter, "6", enter, "0", enter),
         {"   = Infinite"}},
        {"gravitational force",
         gravitational_force,
         keys("1000", enter, "2000", enter, "10", enter),
         {"   = 6.6743e-11 ∙ 1000 kg ∙ 2000 kg / (10 m)²", "   = 1.33e-006 N"}},
        {"potential energy with the default gravity",
         potential_energy,
         keys("10", enter, enter, "2", enter),
         {"U = m ∙ g ∙ h = 10 kg ∙ 9.8 m/s² ∙ 2 m = 196.00 J"}},
        {"potential energy with a gravity of its own",
         potential_energy,
         keys("10", enter, "5", enter, "2", enter),
         {"U = m ∙ g ∙ h = 10 kg ∙ 5 m/s² ∙ 2 m = 100.00"}},
        {"the gravity field's note",
         potential_energy,
         keys("10", enter),
         {"Empty or 0 here means 9.8 m/s² (gravity)."}},
        {"work",
         work_done,
         keys("4", enter, "2", enter, "3", enter),
         {"W = ½ ∙ m ∙ Vf² - ½ ∙ m ∙ Vi²", "  = ½ ∙ 3 kg ∙ (2 m/s)² - ½ ∙ 3 kg ∙ (4 m/s)²",
          "  = -18.00 J"}},
        {"a zero radius",
         centripetal_accel,
         keys("3", enter, "0", enter),
         {"a = V² / r = (3 m/s)² / 0 m = 0.0 m/s²"}},
        {"drag in air",
         drag_force,
         keys("10", enter, enter, "2", enter, "0.5", enter),
         {"  = ½ ∙ 0.5 ∙ 1.2 kg/m cubed ∙ 2 m² ∙ (10 m/s)²", "  = 60.00 N"}},
        {"a trajectory",
         trajectory_range,
         keys("10", enter, enter, "45", enter),
         {"  = (10 m/s)² ∙ sin(2 ∙ 45°) / 9.8 m/s²", "  = 10.20 m"}},
        {"the drag coefficient's note",
         drag_force,
         keys("10", enter, enter, "2", enter),
         {"Above 0 and at most 1; anything else (empty too) is"}},
        {"the inertia mass's note",
         rotational_inertia,
         keys(enter),
         {"Empty, 0 or less computes nothing and forgets the"}},
        {"the trajectory's gravity note",
         trajectory_range,
         keys("10", enter),
         {"Empty or 0 here means 9.8 m/s² (gravity); a negative"}},
    };
    // Rotational inertia: the mass once, a hoop, then the hoop moved by the parallel axis.
    std::vector<int> inertia = keys(enter, "2", enter);
    for (int k = 0; k < 10; ++k) inertia = keys_of({inertia, up});
    inertia = keys_of({inertia, enter, "3", enter});
    cases.push_back({"a hoop's inertia",
                     rotational_inertia,
                     inertia,
                     {"I = M ∙ R² = 2 kg ∙ (3 m)² = 18.00 kg∙m²"}});
    for (int k = 0; k < 11; ++k) inertia = keys_of({inertia, down});
    inertia = keys_of({inertia, enter, "1", enter});
    cases.push_back({"the parallel axis",
                     rotational_inertia,
                     inertia,
                     {"I = I0 + M ∙ h²", "  = 18.00 kg∙m² + 2 kg ∙ (1 m)² = 20.00 kg∙m²"}});
    check_cases(cases);
}

TEST(PageHelp, relativity_pages) {
    check_cases({
        {"the Lorentz factor before a result",
         lorentz_factor,
         {},
         {"gamma = 1 / √(1 - beta²)     beta = v / c"}},
        {"the Lorentz factor at half light speed",
         lorentz_factor,
         keys("149896229", enter),
         {"beta = v / c = 149896229 m/s / 299792458 m/s = 0.50000",
          "gamma = 1 / √(1 - beta²) = 1.15"}},
        {"the Lorentz factor at light speed",
         lorentz_factor,
         keys("299792458", enter),
         {"beta = v / c = 299792458 m/s / 299792458 m/s = 1.00000",
          "gamma = 1 / √(1 - beta²) = Undefined"}},
        {"length dilation",
         length_dilation,
         keys("10", enter, "149896229", enter),
         {"L = L0 / gamma = 10 m / 1.15 = 8.66 m"}},
        {"momentum",
         relativistic_momentum,
         keys("2", enter, "149896229", enter),
         {"      = 1.154701", "p = m ∙ v ∙ gamma = 2 kg ∙ 149896229 m/s ∙ 1.154701",
          "  = 3.46e+008 kg∙m/s"}},
        {"kinetic energy beyond light speed",
         relativistic_kinetic_energy,
         keys("1", enter, "300000000", enter),
         {"  = Undefined"}},
        {"kinetic energy",
         relativistic_kinetic_energy,
         keys("1", enter, "149896229", enter),
         {"gamma - 1 = beta² ∙ gamma² / (gamma + 1)", "          = 1.547e-001",
          "  = 1 kg ∙ (299792458 m/s)² ∙ 1.547e-001", "  = 1.39e+016 J"}},
        // At everyday speeds gamma - 1 keeps its digits: ½ (10 / 299792458)² = 5.563e-016, and
        // K = ½ m v² = 50.00 J.
        {"kinetic energy at 10 m/s",
         relativistic_kinetic_energy,
         keys("1", enter, "10", enter),
         {"          = 5.563e-016", "  = 1 kg ∙ (299792458 m/s)² ∙ 5.563e-016", "  = 50.00 J"}},
    });
}

TEST(PageHelp, electrostatics_pages) {
    check_cases({
        {"Coulomb's law",
         coulomb_force,
         keys("0.000001", enter, "0.000002", enter, "0.5", enter),
         {"   = 8.9875517923e9 ∙ 1e-006 C ∙ 2e-006 C / (0.5 m)²", "   = 7.19e-002 N"}},
        {"a field and potential",
         field_and_potential,
         keys("0.000000001", enter, "1", enter),
         {"  = 8.99 N/C", "V = E ∙ r = 8.99 J/C"}},
        {"a capacitor with no distance",
         plate_capacitor,
         keys("2", enter, "0", enter),
         {"C = εo ∙ A / d = 8.8541878128e-12 ∙ 2 m² / 0 m", "  = Undefined"}},
        {"inductance",
         inductance_defined,
         keys("100", enter, "0.5", enter, "2", enter),
         {"L = N ∙ Φ / i = 100 ∙ 0.5 T∙m² / 2 A = 25.00 H"}},
        {"resistors in parallel",
         parallel_resistors,
         keys("2", enter, "10", enter, "40", enter),
         {"1/Req = 1/10 + 1/40", "      = 0.125", "Req = 1 / 0.125 = 8.00 Ω"}},
        {"a zero resistance",
         parallel_resistors,
         keys("2", enter, "10", enter, "0", enter),
         {"1/Req = 1/10 + 1/0", "A value of 0 has no reciprocal: the sum stops there."}},
        {"capacitors before a result",
         series_capacitors,
         {},
         {"1/Ceq = Σ 1/Cn   (capacitors in series)"}},
        {"a voltage divider",
         voltage_divider,
         keys("100", enter, "300", enter, "12", enter),
         {"I = Vin / (R1 + R2) = 12 V / (100 Ω + 300 Ω)", "  = 3.00e-002 A",
          "Vr1 = Vin ∙ R1 / (R1 + R2) = 3.00 V", "Vr2 = Vin ∙ R2 / (R1 + R2) = 9.00 V"}},
        {"a current divider",
         current_divider,
         keys("100", enter, "300", enter, "2", enter),
         {"   = 1.50e+000 A", "Req = 1 / (1/R1 + 1/R2) = 75.00 Ω", "V = I1 ∙ R1 = 150.00 V"}},
    });
}

TEST(PageHelp, optics_pages) {
    check_cases({
        {"the critical angle before a result",
         [] { boundary_angle(1); },
         {},
         {"Θc = asin(n2 / n1)   (critical angle: total reflection)"}},
        // Diamond (the 13th material) into water (the 3rd).
        {"the critical angle from diamond into water",
         [] { boundary_angle(1); },
         keys(up, up, enter, up, up, up, up, up, up, up, up, up, up, enter),
         {"Θc = asin(n2 / n1) = asin(1.33 / 2.42)", "   = 5.82e-001 radians = 33.34 degrees"}},
        {"no critical angle into a denser material",
         [] { boundary_angle(1); },
         keys(enter, down, enter),
         {"Θc = asin(n2 / n1) = asin(1.00029 / 1)", "   = Undefined: no total reflection here"}},
        {"Brewster's angle from air into crown glass",
         [] { boundary_angle(2); },
         keys(down, enter, down, down, down, down, down, enter),
         {"ΘB = atan(n2 / n1) = atan(1.52 / 1.00029)", "   = 9.89e-001 radians = 56.65 degrees"}},
        {"double-slit interference",
         interference_patterns,
         keys("2", enter, "10", enter, "1", enter),
         {"Θmax = asin(1 / 2) = 5.24e-001 radians", "     = 30.00 degrees",
          "ymax = 1 ∙ 10 / √(2² - 1²) = 5.77", "ymin = (1 / 2) ∙ 10 / √(2² - (1 / 2)²) = 2.58"}},
        {"refused interference data",
         interference_patterns,
         keys("1", enter, "10", enter, "2", enter),
         {"lamda / d = 2 / 1: 0 < lamda < d does not hold,", "so every value is Undefined."}},
        {"Rayleigh's object separation",
         rayleigh_criterion,
         keys("0.0000005", enter, "0.1", enter, "1000", enter),
         {"Θ = 1.22 ∙ lamda / D = 1.22 ∙ 5e-007 m / 0.1 m", "s = 1.22 ∙ lamda ∙ L / D",
          "  = 1.22 ∙ 5e-007 m ∙ 1000 m / 0.1 m = 6.10e-003 m"}},
        {"Rayleigh's lens from a zero diameter",
         rayleigh_criterion,
         keys("0.0000005", enter, "0", enter, "1000", enter, "0.0061", enter),
         {"  = 1.22 ∙ 5e-007 m ∙ 1000 m / 0.0061 m = 1.00e-001 m"}},
        {"the zero field's note",
         rayleigh_criterion,
         {},
         {"0 here names this the value to solve for (one only)."}},
    });
}

TEST(PageHelp, math_pages) {
    check_cases({
        {"the quadratic before a result",
         quadratic_solver,
         {},
         {"A∙X² + B∙X + C = 0:   X = (-B ± √(B² - 4∙A∙C)) / (2∙A)"},
         {"F2         draw this result; F2 or Esc closes the plot"}},
        {"a quadratic with roots 1 and 2",
         quadratic_solver,
         keys("1", enter, "-3", enter, "2", enter),
         {"B² - 4∙A∙C = (-3)² - 4 ∙ 1 ∙ 2 = 1", "X = (-(-3) ± √1) / (2 ∙ 1)", "  = 2.00  or  1.00",
          "Min at X = -B / (2∙A) = 1.50",
          "F2         draw this result; F2 or Esc closes the plot"}},
        {"complex roots",
         quadratic_solver,
         keys("1", enter, "2", enter, "5", enter),
         {"B² - 4∙A∙C = (2)² - 4 ∙ 1 ∙ 5 = -16", "X = -1.00 + 2.00i  or  -1.00 - 2.00i (complex)"}},
        {"a double root",
         quadratic_solver,
         keys("-1", enter, "2", enter, "-1", enter),
         {"X = -(2) / (2 ∙ -1) = 1.00 (a double root)", "Max at X = -B / (2∙A) = 1.00"}},
        // A discriminant beyond a double is still written as the number it is.
        {"a quadratic with a large B",
         quadratic_solver,
         keys("1", enter, "1e200", enter, "1", enter),
         {"B² - 4∙A∙C = (1e+200)² - 4 ∙ 1 ∙ 1 = 1e+400", "X = (-(1e+200) ± √1e+400) / (2 ∙ 1)",
          "  = -1.00e-200  or  -1.00e+200"}},
        {"a quadratic with a large negative discriminant",
         quadratic_solver,
         keys("1e300", enter, "1", enter, "1e300", enter),
         {"B² - 4∙A∙C = (1)² - 4 ∙ 1e+300 ∙ 1e+300 = -4e+600",
          "X = 0.00 + 1.00i  or  0.00 - 1.00i (complex)"}},
        {"no quadratic",
         quadratic_solver,
         keys("0", enter, "2", enter, "5", enter),
         {"A = 0: no quadratic, no roots (divide by zero)."}},
        {"rectangular to polar",
         rect_to_polar,
         keys("3", enter, "4", enter),
         {"r = √(x² + y²) = √(3² + 4²) = 5.00", "  = 53.1 degrees = 0.9 radians"}},
        {"polar to rectangular",
         polar_to_rect,
         keys("2", enter, "30", enter),
         {"x = r ∙ cos Θ = 2 ∙ cos 30° = 1.73", "y = r ∙ sin Θ = 2 ∙ sin 30° = 1.00"}},
        {"two polar vectors",
         sum_polar_vectors,
         keys("1", enter, "0", enter, "1", enter, "90", enter),
         {"Sum = 1.00i  1.00j,   magnitude 1.41",
          "Angle = atan(y / x) = 45.00 degrees = 0.79 radians",
          "Determinant = x1 ∙ y2 - y1 ∙ x2 = 1.00"}},
        // A sum pointing left is turned half a turn, and the working says so.
        {"two polar vectors pointing left",
         sum_polar_vectors,
         keys("10", enter, "135", enter, "0", enter, "0", enter),
         {"Vector 1 = 10 ∙ (cos 135°, sin 135°) = -7.07i  7.07j",
          "Angle = atan(y / x) + 180° = 135.00 degrees = 2.36 radians"}},
        {"rectangular to polar, third quadrant",
         rect_to_polar,
         keys("-3", enter, "-4", enter),
         {"r = √(x² + y²) = √((-3)² + (-4)²) = 5.00",
          "Θ = atan(y / x) - 180° = atan(-4 / -3) - 180°",
          "  = -126.9 degrees = -2.2 radians"}},
        {"rectangular to polar, pointing left",
         rect_to_polar,
         keys("-1", enter, "1", enter),
         {"Θ = atan(y / x) + 180° = atan(1 / -1) + 180°", "  = 135.0 degrees = 2.4 radians"}},
        {"two rectangular vectors",
         sum_rect_vectors,
         keys("3", enter, "0", enter, "0", enter, "4", enter),
         {"Sum = (3 + 0)i + (0 + 4)j = 3.00i  4.00j", "|Sum| = 5.00,   Θ = 53.1 degrees",
          "Determinant = 3 ∙ 4 - 0 ∙ 0 = 12.00"}},
        {"two rectangular vectors pointing left",
         sum_rect_vectors,
         keys("-1", enter, "0", enter, "-1", enter, "1", enter),
         {"|V1| = √((-1)² + 0²) = 1.00,   Θ1 = 180.0 degrees",
          "|Sum| = 2.24,   Θ = 153.4 degrees"}},
        {"a unit vector",
         unit_vector,
         keys("2", enter, "3", enter, "6", enter),
         {"|v| = √(2² + 3² + 6²) = 7.000", "u = 0.286i + 0.429j + 0.857k"}},
        {"a dot product",
         dot_product_and_cosine,
         keys("1", enter, "0", enter, "0", enter, "1", enter, "1", enter, "0", enter),
         {"A∙B = 1∙1 + 0∙1 + 0∙0 = 1.000", "cos Θ = A∙B / (|A| ∙ |B|) = 0.707",
          "Θ = acos(cos Θ) = 45.000 degrees"}},
        {"a zero dot product",
         dot_product_and_cosine,
         keys("1", enter, "0", enter, "0", enter, "0", enter, "1", enter, "0", enter),
         {"Θ = acos(cos Θ) = Undefined"}},
        {"a cross product",
         cross_product,
         keys("1", enter, "0", enter, "0", enter, "0", enter, "1", enter, "0", enter),
         {"i:  0∙0 - 0∙1 = 0.00", "j:  -(1∙0 - 0∙0) = 0.00", "k:  1∙1 - 0∙0 = 1.00"}},
        {"a second-order determinant",
         second_order_determinant,
         keys("1", enter, "2", enter, "3", enter, "4", enter),
         {"= 1 ∙ 4 - 2 ∙ 3 = -2.000"}},
        {"a third-order determinant",
         third_order_determinant,
         keys("2", enter, "0", enter, "0", enter, "0", enter, "3", enter, "0", enter, "0", enter,
              "0", enter, "4", enter),
         {"=   2 ∙ (3 ∙ 4 - 0 ∙ 0)", "= 24.000 - 0.000 + 0.000 = 24.000"}},
    });
}

TEST(PageHelp, conversions) {
    check_cases({
        {"a conversion before its value",
         [] { run_conversion(1); },
         {},
         {"ft/s to m/s     ∙ 0.3048      m/s to ft/s     / 0.3048",
          "Empty or 0 here opens the Pick menu: the register"}},
        {"feet per second",
         [] { run_conversion(1); },
         keys("16", enter),
         {"Velocity = 16 ft/s ∙ 0.3048", "         = 4.88 m/s",
          "A register number 1 to 9 keeps the result there;"}},
        {"radians to degrees",
         [] { run_conversion(7); },
         keys("1", enter),
         {"Degrees = 1 rads ∙ 180 / 3.14159265358979", "        = 57.30 degrees"}},
        {"kilograms to pounds",
         [] { run_conversion(6); },
         keys("10", enter),
         {"Mass = 10 kgs / 0.45359237", "     = 22.05 lbs"}},
        {"liters to gallons",
         [] { run_conversion(15); },
         keys("4", enter),
         {"Gallons = 4 liters / 3.785411784", "        = 1.06 gallons"}},
    });
}

// Every body of the inertia menu, for a mass of 2 kg and every dimension 1 m.
TEST(PageHelp, every_inertia_body) {
    const struct {
        int dimensions;
        const char* result;
    } bodies[] = {
        {1, " = 2.00 kg∙m²"},      {2, " = 2.00 kg∙m²"},      {1, " = 1.00 kg∙m²"},
        {2, " = 6.67e-001 kg∙m²"}, {1, " = 1.67e-001 kg∙m²"}, {1, " = 6.67e-001 kg∙m²"},
        {1, " = 8.00e-001 kg∙m²"}, {1, " = 1.33 kg∙m²"},      {1, " = 1.00 kg∙m²"},
        {2, " = 3.33e-001 kg∙m²"},
    };
    for (int body = 1; body <= 10; ++body) {
        SCOPED_TRACE(body);
        std::vector<int> script = keys(enter, "2", enter);
        for (int k = body; k < 11; ++k) script = keys_of({script, up});
        script = keys_of({script, enter});
        for (int d = 0; d < bodies[body - 1].dimensions; ++d)
            script = keys_of({script, "1", enter});
        const help_run r = help_at_end(rotational_inertia, script);
        check_glyphs_and_width(r.help);
        EXPECT_TRUE(ends_a_line(r.help, bodies[body - 1].result)) << joined(r.help);
    }
}

// Every conversion's working, for the value 2: the factor and the units of its own row.
TEST(PageHelp, every_conversion) {
    const char* results[] = {
        "= 6.10e-001 m/s", "= 6.56 ft/s",        "= 6.56 Feet",         "= 6.10e-001 meters",
        "= 9.07e-001 kg",  "= 4.41 lbs",         "= 114.59 degrees",    "= 3.49e-002 radians",
        "= 5.08 cm",       "= 7.87e-001 inches", "= 1.24e-003 miles",   "= 3218.69 meters",
        "= 29.19 Kg",      "= 1.37e-001 slugs",  "= 5.28e-001 gallons", "= 7.57 liters",
    };
    for (int item = 1; item <= 16; ++item) {
        SCOPED_TRACE(item);
        const help_run r = help_at_end([item] { run_conversion(item); }, keys("2", enter));
        check_glyphs_and_width(r.help);
        EXPECT_TRUE(ends_a_line(r.help, results[item - 1])) << joined(r.help);
    }
}

// A new pass forgets the working of the last one: the window never shows numbers that are no
// longer on the screen.
TEST(PageHelp, another_pass_forgets_the_working) {
    check_cases({
        {"a solve-for page",
         newton_fma,
         keys(down, enter, "9.8", enter, "686", enter, "y"),
         {"  m  mass           kg"},
         {"m = F / a = 686 N / 9.8 m/s² = 70.00 kg"}},
        {"a single-formula page",
         simple_momentum,
         keys("3", enter, "4", enter, "y"),
         {"P = m ∙ v"},
         {"P = m ∙ v = 3 kg ∙ 4 m/s = 12.00 kg∙m/s"}},
        {"a relativity page",
         lorentz_factor,
         keys("149896229", enter, "y"),
         {"gamma = 1 / √(1 - beta²)     beta = v / c"},
         {"gamma = 1 / √(1 - beta²) = 1.15"}},
        {"an electrostatics page",
         inductance_defined,
         keys("100", enter, "0.5", enter, "2", enter, "y"),
         {"L = N ∙ Φ / i   (inductance by its definition)"},
         {"L = N ∙ Φ / i = 100 ∙ 0.5 T∙m² / 2 A = 25.00 H"}},
        {"a divider",
         voltage_divider,
         keys("100", enter, "300", enter, "12", enter, "y"),
         {"Two resistors in series across Vin:"},
         {"  = 3.00e-002 A"}},
        {"an optics page",
         interference_patterns,
         keys("2", enter, "10", enter, "1", enter, "y"),
         {"needs 0 < lamda < d."},
         {"     = 30.00 degrees"}},
        {"a math page",
         rect_to_polar,
         keys("3", enter, "4", enter, "y"),
         {"r = √(x² + y²)        Θ = atan(y / x)"},
         {"r = √(x² + y²) = √(3² + 4²) = 5.00"}},
        {"the inertia menu's next choice",
         rotational_inertia,
         keys(enter, "2", enter, up, up, up, up, up, up, up, up, up, up, enter, "3", enter, enter),
         {"Parallel axis               I = I0 + M ∙ h²"},
         {"I = M ∙ R² = 2 kg ∙ (3 m)² = 18.00 kg∙m²"}},
        // The result stays on the screen while the next menu is open, and so does its working.
        {"the trajectory's Modify Select menu",
         trajectory_range,
         keys("10", enter, enter, "45", enter),
         {"  = 10.20 m"}},
        // Momentum from the Classical Physics menu, and back to the menu.
        {"leaving a page",
         classical_menu,
         keys(down, down, down, right, enter, "3", enter, "4", enter),
         {"P = m ∙ v"}},
        {"back in the menu",
         classical_menu,
         keys(down, down, down, right, enter, "3", enter, "4", enter, "n"),
         {},
         {"P = m ∙ v"}},
    });
}

// The screens around their own keys: the register editor, the colour set-up and a sheet say what
// they are, whatever menu or wait reads the key inside them.
TEST(PageHelp, screens_name_their_keys) {
    const struct {
        const char* name;
        std::function<void()> body;
        std::vector<int> script;
        help_keys kind;
    } cases[] = {
        {"the register editor", conversion_menu, keys(up, enter), help_keys::register_editor},
        {"the editor's Pick menu", conversion_menu, keys(up, enter, "p"),
         help_keys::register_editor},
        {"the colour set-up",
         [] { colour_menu("≡ QUORLIX ≡  Version 3.1a"); },
         {},
         help_keys::colour_setup},
        {"a colour list", [] { colour_menu("≡ QUORLIX ≡  Version 3.1a"); }, keys(enter),
         help_keys::colour_setup},
        {"a sheet", display_menu, keys(enter), help_keys::sheet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const help_run r = help_at_end(c.body, c.script);
        EXPECT_TRUE(holds(r.help, std::string(help_keys_table(c.kind)->heading)))
            << joined(r.help) << dump(r.screen);
    }
    // Once the editor is left, its keys are no longer listed.
    const help_run menu = help_at_end(conversion_menu, keys(up, enter, esc));
    EXPECT_FALSE(
        holds(menu.help, std::string(help_keys_table(help_keys::register_editor)->heading)))
        << joined(menu.help);
}

namespace {

// A row of the screen, from the help window's text column, without its trailing blanks.
std::string window_text(const console_state& s, int row) {
    std::string t = text_at(s, row, 10, 60);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

bool shows(const console_state& s, const std::string& line) {
    for (int r = 0; r < console_rows; ++r)
        if (window_text(s, r) == line) return true;
    return false;
}

} // namespace

// F1 on a page with a result: the window shows the working (End brings its last lines into
// view), and closing it gives the page back cell for cell.
TEST(PageHelp, the_window_shows_the_working_and_gives_the_page_back) {
    const struct {
        const char* name;
        std::function<void()> page;
        std::vector<int> reach;
        std::string working;
    } cases[] = {
        {"Newton's mass", newton_fma, keys(down, enter, "9.8", enter, "686", enter),
         "m = F / a = 686 N / 9.8 m/s² = 70.00 kg"},
        {"a quadratic with roots 1 and 2", quadratic_solver,
         keys("1", enter, "-3", enter, "2", enter), "  = 2.00  or  1.00"},
        {"a trajectory", trajectory_range, keys("10", enter, enter, "45", enter), "  = 10.20 m"},
        {"the Lorentz factor", lorentz_factor, keys("149896229", enter),
         "gamma = 1 / √(1 - beta²) = 1.15"},
        {"interference", interference_patterns, keys("2", enter, "10", enter, "1", enter),
         "ymax = 1 ∙ 10 / √(2² - 1²) = 5.77"},
        {"a conversion", [] { run_conversion(1); }, keys("16", enter), "         = 4.88 m/s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result open = run_function(c.page, keys_of({c.reach, f1, end_key}));
        EXPECT_TRUE(shows(open.screen, c.working)) << dump(open.screen);
        const run_result without = run_function(c.page, c.reach);
        const run_result closed = run_function(c.page, keys_of({c.reach, f1, end_key, esc}));
        EXPECT_TRUE(closed.screen == without.screen) << "after help:" << dump_attrs(closed.screen)
                                                     << "without:" << dump_attrs(without.screen);
    }
    // From the main menu, as the user reaches Newton's law.
    const run_result r =
        run_program(keys(enter, up, up, right, enter, down, enter, "9.8", enter, "686", enter, f1));
    EXPECT_TRUE(shows(r.screen, "m = F / a = 686 N / 9.8 m/s² = 70.00 kg")) << dump(r.screen);
}

// Fields whose Esc does not leave the page say what it does there, in place of what an empty
// field means elsewhere.
TEST(PageHelp, fields_whose_esc_stays_on_the_page_say_so) {
    check_cases({
        {"drag: a density of one's own",
         drag_force,
         keys("10", enter, up, enter, "3"),
         {"Esc here is taken like Enter; an empty field counts as 0."},
         {"An empty field counts as 0."}},
        {"drag: the area",
         drag_force,
         keys("10", enter, enter, "2"),
         {"A negative area is asked again. Esc here keeps the area",
          "as typed (empty: 0) and goes on to the coefficient."},
         {"An empty field counts as 0."}},
        {"trajectory: the angle",
         trajectory_range,
         keys("10", enter, enter, "4"),
         {"An empty field counts as 0; Esc here is taken like Enter."},
         {"An empty field counts as 0."}},
        {"the register editor's load field",
         conversion_menu,
         keys(up, enter, "l5"),
         {"Here Esc loads the number too, as Enter does, and the",
          "editor goes on; an empty field loads 0."},
         {"An empty field counts as 0."}},
    });
}

TEST(PageHelp, a_fixed_point_value_too_wide_for_a_line_takes_the_e_form) {
    EXPECT_EQ(conversion_text("%.2lf", -2.5), "-2.50");
    EXPECT_EQ(conversion_text("%.2lf", 1e16), "10000000000000000.00");
    EXPECT_EQ(conversion_text("%.2lf", 1e17), "1.00e+017");
    EXPECT_EQ(conversion_text("%.1lf", -1e100), "-1.00e+100");
    EXPECT_EQ(conversion_text("%.3e", 1e100), "1.000e+100");

    const help_run quadratic =
        help_at_end(quadratic_solver, keys("1", enter, "2e30", enter, "1e200", enter));
    EXPECT_TRUE(
        holds(quadratic.help, "X = -1.00e+030 + 1.00e+100i  or  -1.00e+030 - 1.00e+100i (complex)"))
        << joined(quadratic.help);
    const help_run times = help_at_end(
        kinematics_eq2, keys(down, down, down, enter, "0", enter, "2", enter, "1e110", enter));
    EXPECT_TRUE(holds(times.help, "  = 1.00e+055 s  or  -1.00e+055 s")) << joined(times.help);
}

// Every help text and working that states a physical constant shows the value the page computes
// with (the constants table, CODATA 2018), rounded right to the digits it shows; so does the
// explanation line of Coulomb's page ("k = 8.988e9").
TEST(PageHelp, ConstantsStatedAreTheOnesUsed) {
    const std::vector<int> three = keys("1", enter, "1", enter, "1", enter);
    const std::vector<int> two = keys("1", enter, "1", enter);
    const struct {
        const char* name;
        std::function<void()> page;
        std::vector<int> script;
        const char* before;
        double constant;
    } cases[] = {
        {"gravitation's help", gravitational_force, three, "  G       ", gravitational_constant},
        {"gravitation's working", gravitational_force, three, "   = ", gravitational_constant},
        {"Coulomb's help", coulomb_force, three, "1/4πεo = ", coulomb_constant},
        {"Coulomb's working", coulomb_force, three, "   = ", coulomb_constant},
        {"the field's k", field_and_potential, two, "1/4πεo = ", coulomb_constant},
        {"the field's εo", field_and_potential, two, "  εo  ", vacuum_permittivity},
        {"the capacitor's help", plate_capacitor, two, "  εo  ", vacuum_permittivity},
        {"the capacitor's working", plate_capacitor, two, "A / d = ", vacuum_permittivity},
        {"the wave number's help", wave_number, keys("1", enter), "speed of light   ",
         speed_of_light},
        {"the wave number's working", wave_number, keys("1", enter), "f = ", speed_of_light},
        {"kinetic energy's help", relativistic_kinetic_energy, keys("1", enter, "10", enter),
         "speed of light    ", speed_of_light},
        {"kinetic energy's c²", relativistic_kinetic_energy, keys("1", enter, "10", enter),
         "kg ∙ (", speed_of_light},
        {"momentum's working", relativistic_momentum, keys("1", enter, "10", enter), "m/s / ",
         speed_of_light},
        {"the Lorentz factor's working", lorentz_factor, keys("10", enter), "m/s / ",
         speed_of_light},
        {"length dilation's working", length_dilation, keys("1", enter, "10", enter), "m/s / ",
         speed_of_light},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const help_run r = help_at_end(c.page, c.script);
        std::optional<stated_number> n;
        for (const std::string& line : r.help)
            if ((n = number_after(line, c.before))) break;
        ASSERT_TRUE(n) << joined(r.help);
        EXPECT_EQ(n->value, rounded_to(c.constant, n->digits)) << joined(r.help);
    }
    const run_result coulomb = run_function(coulomb_force, three);
    const std::optional<stated_number> k = number_after(text_at(coulomb.screen, 7, 0, 80), "k = ");
    ASSERT_TRUE(k) << dump(coulomb.screen);
    EXPECT_EQ(k->value, rounded_to(coulomb_constant, k->digits));
}
