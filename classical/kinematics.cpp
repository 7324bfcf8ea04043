// The two constant-acceleration calculators: Vf = Vo + at, and (X-X0) = Vot + 1/2at², whose time
// is a root of a quadratic and may come out as a complex pair.
#include "classical/calculators.hpp"
#include "classical/solve_for.hpp"
#include "mathfn/mathfn.hpp"
#include "screen/format.hpp"
#include "screen/plot.hpp"
#include "screen/screen.hpp"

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
    p.marks.push_back({{r1, d}, format_text("%.2lf s", r1)});
    if (r1 != r2) p.marks.push_back({{r2, d}, format_text("%.2lf s", r2)});
}

enum { time_plot, times_plot };
const plot_entry motion_plots[] = {{describe_time}, {describe_times}};

// ---- Vf = Vo + at -----------------------------------------------------------------------------

const solve_for_field eq1_fields[] = {
    {9, "Enter time         (Seconds)     :", nullptr, false},
    {10, "Enter Initial Velocity   (M/sec) :", nullptr, false},
    {11, "Enter acceleration (enter = 9.8) :", nullptr, true},
    {12, "Enter Final Velocity     (M/sec) :", nullptr, false},
};

void show_time(const double* v) {
    const double t = guarded_divide(v[kin_fourth] - v[kin_vo], v[kin_a]);
    print_at(14, 10, box_colour, "Time             :");
    print_value(t, " seconds");
    plot_record(motion_plots[time_plot], {t, v[kin_vo], v[kin_a]});
}

const solve_for_unknown eq1_unknowns[] = {
    {"Final Velocity",
     "SOLVE FOR FINAL VELOCITY",
     49,
     kin_fourth,
     {14, "Final Velocity   :", label_colour::text, " meters/second",
      [](const double* v) -> std::optional<double> { return (v[kin_a] * v[kin_t]) + v[kin_vo]; }},
     nullptr},
    {"Initial Velocity",
     "SOLVE FOR INITIAL VELOCITY",
     47,
     kin_vo,
     {17, "Initial Velocity :", label_colour::text, " meters/sec",
      [](const double* v) -> std::optional<double> {
          return v[kin_fourth] - (v[kin_a] * v[kin_t]);
      }},
     nullptr},
    {"Acceleration",
     "SOLVE FOR ACCELERATION",
     48,
     kin_a,
     {14, "Acceleration     :", label_colour::text, " meters/second squared",
      [](const double* v) -> std::optional<double> {
          return guarded_divide(v[kin_fourth] - v[kin_vo], v[kin_t]);
      }},
     nullptr},
    {"Time", "SOLVE FOR TIME", 50, kin_t, {}, show_time},
};

const solve_for_page eq1_page = {
    .explain_col = 10,
    .explain = {"This function uses the formula :", "Vf = Vo + at"},
    .field_col = 44,
    .fields = eq1_fields,
    .unknowns = eq1_unknowns,
    .follow_up = std::nullopt,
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

const solve_for_field eq2_fields[] = {
    {9, "Enter time         (Seconds)     :", nullptr, false},
    {10, "Enter Initial Velocity    (M/S)  :", nullptr, false},
    {11, "Enter acceleration (enter = 9.8) :", nullptr, true},
    {12, "Enter change in displacement (m) :", nullptr, false},
};

const solve_for_unknown eq2_unknowns[] = {
    {"Displacement",
     "SOLVE FOR DISTANCE",
     49,
     kin_fourth,
     {14, "Displacement     :", label_colour::text, " meters",
      [](const double* v) -> std::optional<double> {
          return (v[kin_vo] * v[kin_t]) + (((v[kin_a] * 0.5) * v[kin_t]) * v[kin_t]);
      }},
     nullptr},
    {"Initial Velocity",
     "SOLVE FOR INITIAL VELOCITY",
     47,
     kin_vo,
     {17, "Initial Velocity :", label_colour::text, " meters/sec",
      [](const double* v) -> std::optional<double> {
          // At t = 0 any initial velocity gives d = 0: there is nothing to solve.
          if (v[kin_t] == 0.0) return std::nullopt;
          return (v[kin_fourth] / v[kin_t]) - ((v[kin_a] * 0.5) * v[kin_t]);
      }},
     nullptr},
    {"Acceleration",
     "SOLVE FOR ACCELERATION",
     47,
     kin_a,
     {14, "Acceleration     :", label_colour::text, " meters/second squared",
      [](const double* v) -> std::optional<double> {
          const double t_squared = v[kin_t] * v[kin_t];
          if (t_squared == 0.0) return std::nullopt;
          return (2 * (v[kin_fourth] - (v[kin_vo] * v[kin_t]))) / t_squared;
      }},
     nullptr},
    {"Time", "SOLVE FOR TIME", 50, kin_t, {}, show_times},
};

const solve_for_page eq2_page = {
    .explain_col = 10,
    .explain = {"This function uses the formula :", "(X-X0) = Vot + 1/2at²"},
    .field_col = 44,
    .fields = eq2_fields,
    .unknowns = eq2_unknowns,
    .follow_up = std::nullopt,
};

} // namespace

void kinematics_eq1() { run_solve_for(eq1_page); }
void kinematics_eq2() { run_solve_for(eq2_page); }
