// The reciprocal-sum combiners (capacitors in series, inductors and resistors in parallel) and
// the list reader they share.
#include "electro/calculators.hpp"

#include "screen/format.hpp"
#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <string>
#include <vector>

namespace {

constexpr int list_top = 10, list_bottom = 21;
constexpr int result_row = 16;

struct combiner_page {
    page_line lines[3];
    const char* count_prompt;
    int count_digits;
    const char* entry_label;
    const char* entry_unit;
    page_result result;
    const char* zero_message;
    help_entry help;
};

// The combiners' working, from what a pass records: the reciprocal sum, then each value read in
// order. `symbol` names the values (C, L, R), `unit` follows them.
void combiner_working(std::string_view symbol, std::string_view unit,
                      std::span<const double> values, std::vector<std::string>& lines) {
    const double sum = values[0];
    const std::span<const double> entered = values.subspan(1);
    std::string line = format_text("1/%.*seq =", static_cast<int>(symbol.size()), symbol.data());
    const std::string indent(line.size() - 1, ' ');
    for (size_t k = 0; k < entered.size(); ++k) {
        const std::string term = (k == 0 ? " 1/" : " + 1/") + entered_text(entered[k]);
        if (line.size() + term.size() > 58) {
            lines.push_back(line);
            line = indent;
        }
        line += term;
    }
    lines.push_back(line);
    if (!entered.empty() && entered.back() == 0.0) {
        lines.push_back("A value of 0 has no reciprocal: the sum stops there.");
        return;
    }
    lines.push_back(indent + "= " + entered_text(sum));
    const std::string result = sum == 0.0 ? "Undefined" : real_text(1 / sum) + std::string(unit);
    lines.push_back(format_text("%.*seq = 1 / %s = %s", static_cast<int>(symbol.size()),
                                symbol.data(), entered_text(sum).c_str(), result.c_str()));
}

constexpr std::string_view count_note[] = {"Empty or 0 here asks again."};

constexpr std::string_view capacitors_help[] = {
    "1/Ceq = Σ 1/Cn   (capacitors in series)",
    "  Ceq  the equivalent capacitance   µF (microfarads)",
    "  Cn   each capacitance             µF",
    "1 to 99 capacitors. A capacitance of 0 aborts the sum;",
    "Esc in the list still gives the equivalent of the values",
    "entered before it.",
};
constexpr std::string_view inductors_help[] = {
    "1/Leq = Σ 1/Ln   (inductors in parallel)",
    "  Leq  the equivalent inductance   µH (microhenries)",
    "  Ln   each inductance             µH",
    "1 to 9 inductors. An inductance of 0 aborts the sum;",
    "Esc in the list still gives the equivalent of the values",
    "entered before it.",
};
constexpr std::string_view resistors_help[] = {
    "1/Req = Σ 1/Rn   (resistors in parallel)",
    "  Req  the equivalent resistance   Ω (ohms)",
    "  Rn   each resistance             Ω",
    "1 to 9 resistors. A resistance of 0 aborts the sum;",
    "Esc in the list still gives the equivalent of the values",
    "entered before it.",
};

const combiner_page capacitors = {
    {{4, 5, &box_colour, "This function calculates Series Capacitors."},
     {5, 5, &box_colour, "The formula used is: Ceq^-1 = Σ1/Cn."},
     {6, 5, &box_colour, "Enter capacitance value in MicroFarads."}},
    "Enter Number of Capacitors :",
    2,
    "Cap",
    " µF",
    {result_row, 5, &box_colour, "Equivalent Capacitance      :", " MicroFarads"},
    "Division by Zero - Calculation aborted.",
    {capacitors_help,
     [](std::span<const double> v, std::vector<std::string>& lines) {
         combiner_working("C", " µF", v, lines);
     }},
};

const combiner_page inductors = {
    {{4, 5, &box_colour, "This function calculates Parallel Inductance."},
     {5, 5, &box_colour, "The formula used is: Leq^-1 = Σ1/Ln."},
     {6, 5, &box_colour, "Enter amount in MicroHenries."}},
    "Enter Number of Inductors :",
    1,
    "Ind",
    " µH",
    {result_row, 5, &box_colour, "Equivalent Inductance       :", " MicroHeneries"},
    "Divide by Zero error - Calculation aborted.",
    {inductors_help,
     [](std::span<const double> v, std::vector<std::string>& lines) {
         combiner_working("L", " µH", v, lines);
     }},
};

const combiner_page resistors = {
    {{4, 5, &box_colour, "This function calculates Parallel Resistance."},
     {5, 5, &box_colour, "The formula used is: Req^-1 = Σ1/Rn."},
     {6, 5, &box_colour, "Enter amount in Ohms."}},
    "Enter Number of Resistors :",
    1,
    "Res",
    " Ohms",
    {result_row, 5, &box_colour, "Equivalent Resistance      :", " Ohms"},
    "Division by Zero - calculation aborted.",
    {resistors_help,
     [](std::span<const double> v, std::vector<std::string>& lines) {
         combiner_working("R", " Ω", v, lines);
     }},
};

// Moves the list's rows up by one, cells and colours alike, and blanks its bottom row.
void scroll_list() {
    for (int row = list_top; row < list_bottom; ++row)
        for (int col = 1; col <= 78; ++col) {
            unsigned char ch = 0, attr = 0;
            move_cursor(row + 1, col);
            read_char_attr(0, ch, attr);
            move_cursor(row, col);
            put_char_attr(attr, 1, ch);
        }
    clear_box(list_bottom, 1, list_bottom, 78);
}

// Two entries share a row; past the work area's last row each new pair scrolls the list so that
// it never writes below row 21.
int entry_row(int n) {
    const int row = list_top + (n - 1) / 2;
    if (row <= list_bottom) return row;
    if (n % 2 == 1) scroll_list();
    return list_bottom;
}

// Entries 13 and on are drawn on the result's row (before any scrolling), so it is cleared before
// the result is written over them.
constexpr int entries_before_result_row = 2 * (result_row - list_top);

void print_equivalent(const combiner_page& page, short count, double sum) {
    if (count > entries_before_result_row) clear_box(result_row, 1, result_row, 78);
    // No value was added, or the reciprocals cancel: there is nothing to invert.
    show_result(page.result, sum == 0.0 ? std::nullopt : std::optional(1 / sum));
}

void run_combiner(const combiner_page& page) {
    const help_page_scope help(page.help);
    for (;;) {
        double sum = 0.0;
        short count = 0;
        start_page(page.lines);
        {
            const help_keys_scope keys(help_keys::integer_field, count_note);
            do {
                clear_box(8, 34, 8, 35);
                print_at(8, 5, box_colour, page.count_prompt);
                if (input_integer(8, 34, box_colour, page.count_digits, count) == 1) break;
            } while (count < 1);
        }
        // An Esc in the list still shows the equivalent of the values entered before it.
        std::vector<double> recorded;
        if (read_value_list(count, page.entry_label, sum, page.entry_unit, &recorded) == -1)
            show_message(page.zero_message, alert_colour, 1);
        else
            print_equivalent(page, count, sum);
        recorded.insert(recorded.begin(), sum);
        help_record(recorded);
        if (ask_another(box_colour) != 1) break;
    }
    clear_work_area(text_colour);
}

} // namespace

short read_value_list(short count, const char* label, double& sum, const char* unit,
                      std::vector<double>* entered) {
    if (count == 0) return 0;
    for (int n = 1; n <= count; ++n) {
        const bool left = n % 2 == 1;
        const int row = entry_row(n);
        move_cursor(row, left ? 5 : 45);
        cprintf("%s #%d", label, n);
        double v = 0.0;
        if (input_real(row, left ? 12 : 52, box_colour, v) == 1) return 1;
        cprintf(" %s", unit);
        if (entered) entered->push_back(v);
        if (v == 0.0) return -1;
        sum = sum + (1 / v);
    }
    return count;
}

void series_capacitors() { run_combiner(capacitors); }
void parallel_inductors() { run_combiner(inductors); }
void parallel_resistors() { run_combiner(resistors); }
