// The drag-force and trajectory calculators: drag takes its density from a menu of media and
// re-asks the area and the drag coefficient until they are in range; the trajectory page keeps
// its three inputs and lets the user change one at a time after the first result.
#include "classical/calculators.hpp"
#include "numerics/numerics.hpp"
#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/plot.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <cmath>

namespace {

// ---- Drag force -------------------------------------------------------------------------------

constexpr page_line drag_lines[] = {
    {4, 10, &box_colour, "Velocity is assumed to be constant."},
    {5, 10, &box_colour, "This function uses the formula :"},
    {6, 10, &box_colour, "   D=½*C*p*A*V²"},
};
constexpr page_field drag_velocity{
    12, 10, &text_colour, "Enter Velocity     (m/s)       :", 43, " m/s"};

constexpr page_result drag_result{18, 10, &box_colour, "The Drag Force is ", " N"};

const char* const density_items[] = {
    "Density of Air (20°C)",
    "Density of Water (4°C)",
    "Interstellar space",
    "Best Vacumn",
    "Helium",
    "Carbon Dioxide",
    "Enter your own",
};
// Kilograms per cubic metre, for the menu items before "Enter your own".
// Air at 20 °C and 1 atm; carbon dioxide, like helium, at 0 °C and 1 atm.
constexpr double densities[] = {1.20, 1000.0, 1e-20, 1e-17, 0.179, 1.98};
constexpr int own_density = 7;

constexpr double one_half = 0.5;

constexpr std::string_view drag_help[] = {
    "D = ½ ∙ C ∙ p ∙ A ∙ V²   (velocity taken as constant)",
    "  D  drag force              N",
    "  C  drag coefficient        0 < C ≤ 1, no unit",
    "  p  density of the medium   kg/m cubed",
    "  A  cross-sectional area    m²",
    "  V  velocity                m/s",
    "Densities (kg/m cubed): air (20°C) 1.20, water (4°C)",
    "1000, interstellar space 1e-20, best vacuum 1e-17,",
    "helium 0.179, carbon dioxide 1.98 (both 0°C), or your own.",
    "A negative area is asked again; so is a C out of range.",
    "A zero velocity, density or area: the force is 0 N.",
};

// Recorded: the velocity, the density, the area, the coefficient, the force.
void drag_working(std::span<const double> v, std::vector<std::string>& lines) {
    add_working(lines,
                v[4] == 0.0 ? "D = ½ ∙ C ∙ p ∙ A ∙ V²\n"
                              "  = ½ ∙ {3} ∙ {1} kg/m cubed ∙ {2} m² ∙ ({0} m/s)²\n"
                              "  = 0 N"
                            : "D = ½ ∙ C ∙ p ∙ A ∙ V²\n"
                              "  = ½ ∙ {3} ∙ {1} kg/m cubed ∙ {2} m² ∙ ({0} m/s)²\n"
                              "  = {4:r| N}",
                v);
}

constexpr help_entry drag_entry{drag_help, drag_working};

// What the help window says of the density and area fields, which do not leave the page on Esc.
constexpr std::string_view density_note[] = {
    "Esc here is taken like Enter; an empty field counts as 0.",
};
constexpr std::string_view area_note[] = {
    "A negative area is asked again. Esc here keeps the area",
    "as typed (empty: 0) and goes on to the coefficient.",
};

// The density for a menu choice, from the table or typed; the field takes Esc like Enter.
double ask_density(int item) {
    if (item != own_density) {
        const double density = densities[item - 1];
        move_cursor(13, 43);
        print_value(density, " kg/m cubed");
        return density;
    }
    double density = 0.0;
    const help_keys_scope keys(help_keys::real_field, density_note);
    input_real(13, 43, box_colour, density);
    cprintf(" kg/m cubed");
    return density;
}

// Asked until the area is not negative. Esc ends the asking and keeps the area as typed.
double ask_area() {
    const help_keys_scope keys(help_keys::real_field, area_note);
    print_at(14, 10, text_colour, "Enter Cross-sectional Area (m) :");
    double area = -1.0;
    while (area < 0.0) {
        clear_box(14, 43, 14, 78);
        if (input_real(14, 43, box_colour, area) == 1) break;
        if (area < 0.0) status_notice("Number must be positive.", box_colour);
    }
    cprintf(" m²");
    return area;
}

constexpr std::string_view coefficient_note[] = {
    "Above 0 and at most 1; anything else (empty too) is",
    "asked again, and Esc here is taken like Enter.",
};

// Asked until 0 < Cd <= 1; Esc is taken like Enter, so only a value in range ends the asking.
double ask_coefficient() {
    const help_keys_scope keys(help_keys::real_field, coefficient_note);
    print_at(15, 10, text_colour, "Enter Drag Coefficent          :");
    for (;;) {
        double coefficient = 0.0;
        clear_box(15, 43, 15, 78);
        input_real(15, 43, box_colour, coefficient);
        if (coefficient > 0.0 && coefficient <= 1.0) return coefficient;
        status_notice("0 < p < 1.0 must be true - reenter data.", box_colour);
    }
}

// ---- Trajectory -------------------------------------------------------------------------------

constexpr page_line trajectory_lines[] = {
    {4, 10, &box_colour, "This function calculates the horizontal distance an object"},
    {5, 10, &box_colour, "will travel when it returns to the same height that it"},
    {6, 10, &box_colour, "it was launched from - Formula used : R = Vo²*sin(2Θ)/g"},
};

const char* const modify_items[] = {"Initial Velocity", "Gravity", "Launch Angle", "Exit"};
enum { modify_velocity = 1, modify_gravity, modify_angle, modify_exit };

constexpr double default_gravity = 9.8;
// The result line ends before this column whatever the value; blanking up to it removes what
// a longer earlier result left there.
constexpr int range_end_col = 48;

constexpr std::string_view trajectory_help[] = {
    "R = Vo² ∙ sin(2Θ) / g   (back at the launch height)",
    "  R   horizontal distance (range)   m",
    "  Vo  initial velocity              m/s",
    "  Θ   launch angle                  degrees",
    "  g   acceleration of gravity       m/s²",
    "An empty or zero gravity is taken as 9.8 m/s²; a",
    "negative one counts as positive. After a result,",
    "Modify Select changes one value and works it again.",
};
constexpr std::string_view trajectory_angle_note[] = {
    "An empty field counts as 0; Esc here is taken like Enter.",
};
constexpr std::string_view trajectory_gravity_note[] = {
    "Empty or 0 here means 9.8 m/s² (gravity); a negative",
    "gravity counts as positive.",
};
// Recorded: the velocity, the gravity, the angle, the range.
constexpr std::string_view trajectory_working = "R = Vo² ∙ sin(2Θ) / g\n"
                                                "  = ({0} m/s)² ∙ sin(2 ∙ {2}°) / {1} m/s²\n"
                                                "  = {3:r| m}";
constexpr help_entry trajectory_entry{trajectory_help, working_from<trajectory_working>};

// F2: the flight path from launch to landing for the initial velocity, gravity and angle, with
// the range and the peak height labelled.
void describe_flight(std::span<const double> v, plot_picture& p) {
    const double velocity = v[0], gravity = v[1];
    const double up = velocity * sin_degrees(v[2]), across = velocity * cos_degrees(v[2]);
    const double range = ((velocity * velocity) * sin_degrees(2 * v[2])) / gravity;
    const double peak = (up * up) / (2 * gravity);
    const double flight = (2 * up) / gravity;
    p.title = "Flight path at " + real_text(velocity) + " m/s, " + real_text(v[2]) + "°";
    p.x_name = "x (m)";
    p.y_name = "y (m)";
    p.equal_scale = true;
    constexpr int steps = 240;
    plot_line path;
    for (int k = 0; k <= steps; ++k) {
        const double t = flight * k / steps;
        path.points.push_back({across * t, up * t - gravity * t * t / 2});
    }
    p.lines.push_back(path);
    p.marks.push_back({{range, 0.0}, "Range " + real_text(range) + " m"});
    p.marks.push_back({{range / 2, peak}, "Peak " + real_text(peak) + " m"});
}

const plot_entry flight_plot = {describe_flight};

// Prompts on `row`, blanks what the field and its unit showed before, and reads the new value.
int ask_again(int row, const char* prompt, double& value) {
    print_at(row, 10, text_colour, prompt);
    clear_box(row, 41, row, 60);
    return input_real(row, 41, box_colour, value);
}

} // namespace

void drag_force() {
    const help_page_scope help(drag_entry);
    for (;;) {
        start_page(drag_lines);
        double velocity = 0.0;
        if (!ask_field(drag_velocity, velocity)) break;
        const int item = menu_select(4, 50, text_colour, select_colour, box_colour, 7, 1,
                                     density_items, 0, 1, "Select Density", 0, 1);
        if (item == 0) break;
        print_at(13, 10, text_colour, "Enter Density   (kg/m cubed)   :");
        const double density = ask_density(item);
        const double area = ask_area();
        const double coefficient = ask_coefficient();
        status_notice("", box_colour);
        if (velocity == 0.0 || density == 0.0 || area == 0.0) {
            print_at(18, 10, box_colour, "The Drag Force is 0 Newtons.");
            help_record({velocity, density, area, coefficient, 0.0});
        } else {
            const double drag =
                (((coefficient * one_half) * density) * area) * (velocity * velocity);
            show_result(drag_result, drag);
            help_record({velocity, density, area, coefficient, drag});
        }
        if (!ask_another(box_colour)) break;
    }
    clear_work_area(text_colour);
}

// Esc in the velocity or gravity field returns with the page still on the screen; "Exit" or Esc
// in the "Modify Select" menu clears it first.
void trajectory_range() {
    double velocity = 0.0, gravity = 0.0, angle = 0.0;
    int item = modify_velocity;
    bool first = true;
    const help_page_scope help(trajectory_entry);
    clear_work_area(text_colour);
    for (;;) {
        show_lines(trajectory_lines);
        if (!first) {
            item = menu_select(14, 50, text_colour, select_colour, box_colour, 4, 1, modify_items,
                               0, item, "Modify Select", 0, 1);
            if (item == 0 || item == modify_exit) break;
        }
        if (first || item == modify_velocity) {
            // The Classical Physics menu is drawn over the page: its result is no longer F2's.
            if (ask_again(9, "Enter Initial Velocity (m/s) :", velocity) == 1) return plot_forget();
            cprintf(" m/s");
        }
        if (first || item == modify_gravity) {
            const help_keys_scope keys(help_keys::real_field, trajectory_gravity_note);
            if (ask_again(10, "Enter Gravity (ret=9.8 m/s²) :", gravity) == 1) return plot_forget();
            if (gravity == 0.0) {
                gravity = default_gravity;
                print_at(10, 41, box_colour, "9.8 m/s²");
            }
            if (gravity < 0.0) gravity = -gravity;
        }
        if (first || item == modify_angle) {
            const help_keys_scope keys(help_keys::real_field, trajectory_angle_note);
            ask_again(11, "Enter Launch Angle (degrees) :", angle); // Esc counts as Enter here
            cprintf(" degrees");
        }
        // Gravity is never 0 here (0 became the default), so the division is always made. The
        // sine is taken in degrees, so 90 degrees straight up lands at 0 exactly.
        const double range = ((velocity * velocity) * sin_degrees(2 * angle)) / gravity;
        print_at(14, 10, box_colour, "X Displacement     :");
        print_real(range);
        help_record({velocity, gravity, angle, range});
        cprintf(" meters");
        if (cursor_col() < range_end_col) cprintf("%*s", range_end_col - cursor_col(), "");
        plot_record(flight_plot, {velocity, gravity, angle});
        first = false;
    }
    clear_work_area(text_colour);
}
