// The two constant-acceleration calculators: Vf = Vo + at, and (X-X0) = Vot + 1/2at², whose time
// is a root of a quadratic and may come out as a complex pair.
#include "classical/calculators.hpp"
#include "classical/solve_for.hpp"
#include "numerics/numerics.hpp"
#include "screen/format.hpp"
#include "screen/page.hpp"
#include "screen/plot.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Both calculators ask time, initial velocity, acceleration and their fourth variable, in this
// order.
enum { kin_t, kin_vo, kin_a, kin_fourth };

// ---- F2: the displacement over the time found
// -----------------------------------------------------

void motion_picture(plot_picture& p, double vo, double a, double t0, double t1) {
    p.title =
        "x(t) = Vot + 1/2at²,  Vo = " + real_text(vo) + " m/s,  a = " + real_text(a) + " m/s²";
    p.x_name = "t (s)";
    p.y_name = "X-X0 (m)";
    p.functions.push_back({[vo, a](double t) { return vo * t + ((a * 0.5) * t) * t; }, t0, t1});
}

// Values: t, Vo, a. From the start to the time found.
void describe_time(std::span<const double> v, plot_picture& p) {
    const double t = v[0], vo = v[1], a = v[2];
    motion_picture(p, vo, a, std::min(0.0, t), std::max(0.0, t));
    p.marks.push_back({{t, vo * t + ((a * 0.5) * t) * t}, real_text(t) + " s"});
}

// Values: the kind quadratic_roots gave, r1, r2, Vo, a, d. Real times: both, where x(t) = d;
// complex ones: only the motion, which never reaches d.
void describe_times(std::span<const double> v, plot_picture& p) {
    const double r1 = v[1], r2 = v[2], vo = v[3], a = v[4], d = v[5];
    double t0 = 0.0, t1 = 0.0;
    if (v[0] == 1) {
        t0 = std::min(0.0, r1 - 1.5 * std::fabs(r2));
        t1 = std::max(0.0, r1 + 1.5 * std::fabs(r2));
    } else {
        t0 = std::min({0.0, r1, r2});
        t1 = std::max({0.0, r1, r2});
    }
    motion_picture(p, vo, a, t0, t1);
    p.lines.push_back({{{t0, d}, {t1, d}}, plot_ink::second, true});
    if (v[0] == 1) {
        p.notes.push_back("Solutions for time are complex: x(t) never reaches " + real_text(d) +
                          " m.");
        p.notes.push_back("Only the real motion is drawn.");
        return;
    }
    p.marks.push_back({{r1, d}, conversion_text("%.2lf", r1) + " s"});
    if (r1 != r2) p.marks.push_back({{r2, d}, conversion_text("%.2lf", r2) + " s"});
}

enum { time_plot, times_plot };
const plot_entry motion_plots[] = {{describe_time}, {describe_times}};

// ---- Vf = Vo + at -----------------------------------------------------------------------------

constexpr page_field eq1_fields[] = {
    {9, 10, &text_colour, "Enter time         (Seconds)     :", 44},
    {10, 10, &text_colour, "Enter Initial Velocity   (M/sec) :", 44},
    acceleration_field(11, "Enter acceleration (enter = 9.8) :", 44),
    {12, 10, &text_colour, "Enter Final Velocity     (M/sec) :", 44},
};

constexpr page_result time_result{14, 10, &box_colour, "Time             :", " seconds"};

void show_time(const double* v) {
    // The acceleration field never leaves a zero acceleration, so the time is always defined.
    const std::optional<double> t = guarded_divide(v[kin_fourth] - v[kin_vo], v[kin_a]);
    show_result(time_result, t);
    if (t) plot_record(motion_plots[time_plot], {*t, v[kin_vo], v[kin_a]});
}

const solve_for_unknown eq1_unknowns[] = {
    {"Final Velocity",
     "SOLVE FOR FINAL VELOCITY",
     49,
     kin_fourth,
     {{14, 10, &text_colour, "Final Velocity   :", " meters/second"},
      [](const double* v) -> std::optional<double> { return (v[kin_a] * v[kin_t]) + v[kin_vo]; }},
     nullptr,
     "Vf = Vo + a ∙ t\n   = {2} m/s + {3} m/s² ∙ {1} s = {4:r| m/s}"},
    {"Initial Velocity",
     "SOLVE FOR INITIAL VELOCITY",
     47,
     kin_vo,
     {{17, 10, &text_colour, "Initial Velocity :", " meters/sec"},
      [](const double* v) -> std::optional<double> {
          return v[kin_fourth] - (v[kin_a] * v[kin_t]);
      }},
     nullptr,
     "Vo = Vf - a ∙ t\n   = {4} m/s - {3} m/s² ∙ {1} s = {2:r| m/s}"},
    {"Acceleration",
     "SOLVE FOR ACCELERATION",
     48,
     kin_a,
     {{14, 10, &text_colour, "Acceleration     :", " meters/second squared"},
      [](const double* v) -> std::optional<double> {
          return guarded_divide(v[kin_fourth] - v[kin_vo], v[kin_t]);
      }},
     nullptr,
     "a = (Vf - Vo) / t\n  = ({4} m/s - {2} m/s) / {1} s = {3:r| m/s²}"},
    {"Time",
     "SOLVE FOR TIME",
     50,
     kin_t,
     {},
     show_time,
     "t = (Vf - Vo) / a\n  = ({4} m/s - {2} m/s) / {3} m/s² = {1:r| s}"},
};
constexpr int eq1_time_item = 4;

// show_time prints the time itself, so the pass records it as 0: the working puts in the time
// show_time computed.
void eq1_working(std::span<const double> values, std::vector<std::string>& lines) {
    std::vector<double> v(values.begin(), values.end());
    if (static_cast<int>(v[0]) == eq1_time_item)
        v[1 + kin_t] = guarded_divide(v[1 + kin_fourth] - v[1 + kin_vo], v[1 + kin_a])
                           .value_or(undefined_value);
    solve_for_working(eq1_unknowns, v, lines);
}

constexpr std::string_view eq1_help[] = {
    "Vf = Vo + a ∙ t   (constant acceleration)",
    "  Vf  final velocity     m/s",
    "  Vo  initial velocity   m/s",
    "  a   acceleration       m/s²",
    "  t   time               s",
    "Solved for:  Vf = Vo + a ∙ t,  Vo = Vf - a ∙ t,",
    "  a = (Vf - Vo) / t,  t = (Vf - Vo) / a",
    "An empty or zero acceleration is taken as -9.8 m/s²",
    "(gravity, downwards). A zero divisor reads Undefined.",
};

const solve_for_page eq1_page = {
    .explain = {{4, 10, &box_colour, "This function uses the formula :"},
                {5, 10, &box_colour, "Vf = Vo + at"}},
    .fields = eq1_fields,
    .unknowns = eq1_unknowns,
    .follow_up = std::nullopt,
    .help = {eq1_help, eq1_working},
};

// ---- (X-X0) = Vot + 1/2at² --------------------------------------------------------------------

// d = Vo·t + ½·a·t² solved for t as (a/2)·t² + Vo·t - d = 0. The acceleration field never
// leaves a zero acceleration, so the equation is always a quadratic.
void show_times(const double* v) {
    double r1 = 0.0, r2 = 0.0;
    const short kind = quadratic_roots(v[kin_a] * 0.5, v[kin_vo], -v[kin_fourth], r1, r2);
    if (kind == 1) {
        print_at(14, 10, box_colour, "Solutions for time are complex");
        move_cursor(15, 10);
        print_result({{"1)   ", r1, 2}, {" + ", -r2, 2}, {"i"}});
        move_cursor(16, 10);
        print_result({{"2)   ", r1, 2}, {" - ", -r2, 2}, {"i"}});
    } else {
        print_at(14, 10, box_colour, "Solutions for time");
        move_cursor(15, 10);
        print_result({{"1)   ", r1, 2}, {" seconds"}});
        move_cursor(16, 10);
        print_result({{"2)   ", r2, 2}, {" seconds"}});
    }
    plot_record(motion_plots[times_plot],
                {double(kind), r1, r2, v[kin_vo], v[kin_a], v[kin_fourth]});
}

constexpr page_field eq2_fields[] = {
    {9, 10, &text_colour, "Enter time         (Seconds)     :", 44},
    {10, 10, &text_colour, "Enter Initial Velocity    (M/S)  :", 44},
    acceleration_field(11, "Enter acceleration (enter = 9.8) :", 44),
    {12, 10, &text_colour, "Enter change in displacement (m) :", 44},
};

const solve_for_unknown eq2_unknowns[] = {
    {"Displacement",
     "SOLVE FOR DISTANCE",
     49,
     kin_fourth,
     {{14, 10, &text_colour, "Displacement     :", " meters"},
      [](const double* v) -> std::optional<double> {
          return (v[kin_vo] * v[kin_t]) + (((v[kin_a] * 0.5) * v[kin_t]) * v[kin_t]);
      }},
     nullptr,
     "X - X0 = Vo ∙ t + ½ ∙ a ∙ t²\n"
     "       = {2} m/s ∙ {1} s + ½ ∙ {3} m/s² ∙ ({1} s)²\n"
     "       = {4:r| m}"},
    {"Initial Velocity",
     "SOLVE FOR INITIAL VELOCITY",
     47,
     kin_vo,
     {{17, 10, &text_colour, "Initial Velocity :", " meters/sec"},
      [](const double* v) -> std::optional<double> {
          // At t = 0 any initial velocity gives d = 0: there is nothing to solve.
          if (v[kin_t] == 0.0) return std::nullopt;
          return (v[kin_fourth] / v[kin_t]) - ((v[kin_a] * 0.5) * v[kin_t]);
      }},
     nullptr,
     "Vo = (X - X0) / t - ½ ∙ a ∙ t\n"
     "   = {4} m / {1} s - ½ ∙ {3} m/s² ∙ {1} s = {2:r| m/s}"},
    {"Acceleration",
     "SOLVE FOR ACCELERATION",
     47,
     kin_a,
     {{14, 10, &text_colour, "Acceleration     :", " meters/second squared"},
      [](const double* v) -> std::optional<double> {
          const double t_squared = v[kin_t] * v[kin_t];
          if (t_squared == 0.0) return std::nullopt;
          return (2 * (v[kin_fourth] - (v[kin_vo] * v[kin_t]))) / t_squared;
      }},
     nullptr,
     "a = 2 ∙ ((X - X0) - Vo ∙ t) / t²\n"
     "  = 2 ∙ ({4} m - {2} m/s ∙ {1} s) / ({1} s)² = {3:r| m/s²}"},
    {"Time", "SOLVE FOR TIME", 50, kin_t, {}, show_times},
};
constexpr int eq2_time_item = 4;

// The time's working: the quadratic show_times solves, and its roots as the page prints them.
void time_working(std::span<const double> values, std::vector<std::string>& lines) {
    const double vo = values[1 + kin_vo], a = values[1 + kin_a], d = values[1 + kin_fourth];
    add_working(lines,
                "½ ∙ a ∙ t² + Vo ∙ t - (X - X0) = 0\n"
                "  ½ ∙ {0} ∙ t² + {1} ∙ t - {2} = 0\n"
                "t = (-Vo ± √(Vo² + 2 ∙ a ∙ (X - X0))) / a",
                std::initializer_list<double>{a, vo, d});
    double r1 = 0.0, r2 = 0.0;
    const auto t = [](double x) { return conversion_text("%.2lf", x); };
    if (quadratic_roots(a * 0.5, vo, -d, r1, r2) == 1)
        lines.push_back("  = " + t(r1) + " + " + t(-r2) + "i  or  " + t(r1) + " - " + t(-r2) +
                        "i (complex)");
    else
        lines.push_back("  = " + t(r1) + " s  or  " + t(r2) + " s");
}

constexpr std::string_view eq2_help[] = {
    "X - X0 = Vo ∙ t + ½ ∙ a ∙ t²   (constant acceleration)",
    "  X - X0  change in displacement   m",
    "  Vo      initial velocity         m/s",
    "  a       acceleration             m/s²",
    "  t       time                     s",
    "Solved for:  Vo = (X - X0) / t - ½ ∙ a ∙ t,",
    "  a = 2 ∙ ((X - X0) - Vo ∙ t) / t²,  and t from the",
    "  quadratic ½ ∙ a ∙ t² + Vo ∙ t - (X - X0) = 0",
    "  (two times, or a complex pair).",
    "An empty or zero acceleration is taken as -9.8 m/s²",
    "(gravity, downwards). A zero time leaves Vo and a",
    "Undefined.",
};

const solve_for_page eq2_page = {
    .explain = {{4, 10, &box_colour, "This function uses the formula :"},
                {5, 10, &box_colour, "(X-X0) = Vot + 1/2at²"}},
    .fields = eq2_fields,
    .unknowns = eq2_unknowns,
    .follow_up = std::nullopt,
    .help = {eq2_help,
             [](std::span<const double> v, std::vector<std::string>& lines) {
                 if (static_cast<int>(v[0]) == eq2_time_item)
                     time_working(v, lines);
                 else
                     solve_for_working(eq2_unknowns, v, lines);
             }},
};

} // namespace

void kinematics_eq1() { run_solve_for(eq1_page); }
void kinematics_eq2() { run_solve_for(eq2_page); }
