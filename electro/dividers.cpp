// Two resistors as a divider: in series across a voltage, or in parallel sharing a current.
#include "electro/calculators.hpp"

#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <algorithm>
#include <span>

namespace {

struct result_format {
    int row, col;
    const char* format;
    double value;
};

constexpr page_line voltage_lines[] = {
    {4, 5, &box_colour, "This function calculates the voltage drop across"},
    {5, 5, &box_colour, "two resistors."},
    {6, 5, &box_colour, "The formula is:   Vin(r1/(r1+r2))"},
};
constexpr page_field voltage_fields[] = {
    {8, 5, &box_colour, "Enter R1 (ohms)   :", 24, " ohms"},
    {9, 5, &box_colour, "Enter R2 (ohms)   :", 24, " ohms"},
    {10, 5, &box_colour, "Enter Vin (volts) :", 24, " volts"},
};

constexpr page_line current_lines[] = {
    {4, 5, &box_colour, "This function calculates the current through"},
    {5, 5, &box_colour, "two resistors by current divider methods."},
    {6, 5, &box_colour, "The formula is:   Ir1 = Iin(r2/(r1+r2))"},
};
constexpr page_field current_fields[] = {
    {8, 5, &box_colour, "Enter R1 (ohms)   :", 24, " ohms"},
    {9, 5, &box_colour, "Enter R2 (ohms)   :", 24, " ohms"},
    {10, 5, &box_colour, "Enter Iin (amps)  :", 24, " amps"},
};

constexpr std::string_view voltage_help[] = {
    "Two resistors in series across Vin:",
    "  I = Vin / (R1 + R2)",
    "  Vr1 = Vin ∙ R1 / (R1 + R2)    Vr2 = Vin ∙ R2 / (R1 + R2)",
    "  P1 = I² ∙ R1    P2 = I² ∙ R2    PT = I² ∙ (R1 + R2)",
    "  R1, R2  the resistances         Ω (ohms)",
    "  Vin     the voltage across both V (volts)",
    "  I  current  A (amps);   P  power  W (watts)",
    "R1 + R2 = 0 shows nothing.",
};
// Recorded: R1, R2, Vin, then the results in the order print_voltage_results prints them.
constexpr std::string_view voltage_working =
    "I = Vin / (R1 + R2) = {2} V / ({0} Ω + {1} Ω)\n"
    "  = {5:%4.2e| A}\n"
    "Vr1 = Vin ∙ R1 / (R1 + R2) = {3:%4.2lf| V}\n"
    "Vr2 = Vin ∙ R2 / (R1 + R2) = {4:%4.2lf| V}\n"
    "P1 = I² ∙ R1 = {6:%4.2e| W}    P2 = I² ∙ R2 = {7:%4.2e| W}\n"
    "PT = I² ∙ (R1 + R2) = {8:%4.2e| W}";
constexpr help_entry voltage_entry{voltage_help, working_from<voltage_working>};

constexpr std::string_view current_help[] = {
    "Two resistors in parallel sharing Iin:",
    "  I1 = Iin ∙ R2 / (R1 + R2)    I2 = Iin - I1",
    "  P1 = I1² ∙ R1    P2 = I2² ∙ R2    V = I1 ∙ R1",
    "  PT = Iin² ∙ Req,   Req = 1 / (1/R1 + 1/R2)",
    "  R1, R2  the resistances          Ω (ohms)",
    "  Iin     the current into both    A (amps)",
    "  V  voltage  V (volts);   P  power  W (watts)",
    "R1 + R2 = 0 shows nothing.",
};
// Recorded: R1, R2, Iin, I1, I2, P1, P2, V, PT and Req.
constexpr std::string_view current_working =
    "I1 = Iin ∙ R2 / (R1 + R2) = {2} A ∙ {1} Ω / ({0} Ω + {1} Ω)\n"
    "   = {3:%4.2e| A}\n"
    "I2 = Iin - I1 = {4:%4.2e| A}\n"
    "P1 = I1² ∙ R1 = {5:%4.2e| W}    P2 = I2² ∙ R2 = {6:%4.2e| W}\n"
    "V = I1 ∙ R1 = {7:%4.2lf| V}\n"
    "Req = 1 / (1/R1 + 1/R2) = {9:r| Ω}\n"
    "PT = Iin² ∙ Req = {8:%4.2e| W}";
constexpr help_entry current_entry{current_help, working_from<current_working>};

// Each result in its place: a line ends one blank before the next result on its row, or at the
// frame, and a value too wide for it takes a narrower form rather than run over what follows.
void print_formats(std::span<const result_format> results) {
    for (const result_format& r : results) {
        int last_col = result_last_col;
        for (const result_format& next : results)
            if (next.row == r.row && next.col > r.col) last_col = std::min(last_col, next.col - 2);
        move_cursor(r.row, r.col);
        print_format(r.format, r.value, last_col);
    }
}

// P = I² ∙ R worked as I ∙ (I ∙ R), the current times the voltage across R: I² alone underflows
// or overflows where the power does not (3e-299 A through 1e300 Ω dissipates 9e-298 W, but
// (3e-299)² is 0).
double power(double current, double resistance) { return current * (current * resistance); }

void print_voltage_results(double r1, double r2, double vin) {
    const double i = vin / (r1 + r2);
    const result_format results[] = {
        {14, 5, "Vr1 = %4.2lf volts", (r1 / (r1 + r2)) * vin},
        {15, 5, "Vr2 = %4.2lf volts", (r2 / (r1 + r2)) * vin},
        {16, 5, "I   = %4.2e  amps", i},
        {14, 40, "P1  = %4.2e watts", power(i, r1)},
        {15, 40, "P2  = %4.2e watts", power(i, r2)},
        {16, 40, "PT  = %4.2e watts", power(i, r1 + r2)},
    };
    print_formats(results);
    help_record({r1, r2, vin, results[0].value, results[1].value, results[2].value,
                 results[3].value, results[4].value, results[5].value});
}

void print_current_results(double r1, double r2, double iin) {
    const double i1 = (r2 / (r1 + r2)) * iin;
    const double i2 = iin - i1;
    // One resistor of 0 makes its reciprocal infinite and so Req 0: a short dissipates nothing.
    const double req = 1 / ((1 / r1) + (1 / r2));
    const result_format results[] = {
        {14, 5, "I1  = %4.2e amps", i1},
        {14, 40, "I2 = %4.2e amps", i2},
        {15, 5, "P1  = %4.2e watts", power(i1, r1)},
        {15, 40, "P2  = %4.2e watts", power(i2, r2)},
        {17, 5, "V   = %4.2lf volts", i1 * r1},
        {18, 5, "Iin = %4.2e  amps", iin},
        {19, 5, "PT  = %4.2e watts", power(iin, req)},
    };
    print_formats(results);
    help_record({r1, r2, iin, i1, i2, results[2].value, results[3].value, results[4].value,
                 results[6].value, req});
}

// Draws the explanation once; each pass clears rows 8 to `last_row` (the prompts and every result
// line the divider writes), asks the three values below the explanation and, unless the
// resistances sum to 0 (no current to share: nothing is printed), prints the results.
void run_divider(std::span<const page_line> lines, std::span<const page_field> fields, int last_row,
                 void (*results)(double r1, double r2, double source)) {
    clear_work_area(text_colour);
    show_lines(lines);
    for (;;) {
        help_forget();
        clear_box(8, 5, last_row, 75);
        double v[3];
        if (!ask_fields(fields, v)) break;
        if (v[0] + v[1] != 0.0) results(v[0], v[1], v[2]);
        if (ask_another(box_colour) != 1) break;
    }
    clear_work_area(text_colour);
}

} // namespace

void voltage_divider() {
    const help_page_scope help(voltage_entry);
    run_divider(voltage_lines, voltage_fields, 17, print_voltage_results);
}

void current_divider() {
    const help_page_scope help(current_entry);
    // Rows 18 and 19 are cleared too: left standing, they would show the last pass's input
    // current and total power under a pass that prints nothing or prints narrower numbers.
    run_divider(current_lines, current_fields, 19, print_current_results);
}
