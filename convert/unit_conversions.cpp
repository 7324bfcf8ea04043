// The sixteen unit conversions: one page layout and one flow, driven by a table of texts and
// factors.
#include "convert/convert.hpp"

#include "numerics/constants.hpp"

#include "screen/format.hpp"
#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <string>
#include <string_view>

namespace {

// y = (x * multiplier) / divisor, in that order, so results match the factors bit for bit; a
// plain multiplication or division has 1.0 for the other factor. Each factor is its unit's
// definition, and each conversion back divides by the same one, so that a value converted there
// and back is the value typed. The prompt stands two rows
// below the title and the result label one row below the prompt, padded so its colon stands
// under the prompt's.
struct conversion {
    int title_row;
    std::string_view title, prompt, input_unit;
    double multiplier, divisor;
    std::string_view label, result_unit;
};

// In menu order. "Feet to Meter" stands one row higher than the others.
constexpr conversion conversions[16] = {
    {16, "▀ Feet/sec to Meters/sec ▀", "Enter Velocity (in ft/s)  :", " ft/s", foot, 1.0,
     "Velocity                  :", " m/s"},
    {16, "▀ Meters/sec to Feet/sec ▀", "Enter Velocity (in m/s)  :", " m/s", 1.0, foot,
     "Velocity                 :", " ft/s"},
    {16, "▀ Meters to Feet ▀", "Enter Distance (in meters)  :", " meters", 1.0, foot,
     "Distance                    :", " Feet"},
    {15, "▀ Feet to Meters ▀", "Enter distance (in feet)  :", " feet", foot, 1.0,
     "Distance                  :", " meters"},
    {16, "▀ Pounds to Kilograms ▀", "Enter mass  (in lbs) :", " lbs", pound, 1.0,
     "Mass                 :", " kg"},
    {16, "▀ Kilograms to Pounds ▀", "Enter mass   (in kgs) :", " kgs", 1.0, pound,
     "Mass                  :", " lbs"},
    {16, "▀ Radians to Degrees ▀", "Enter angle (in radians)  :", " rads", 180.0, pi,
     "Degrees                   :", " degrees"},
    {16, "▀ Degrees to Radians ▀", "Enter angle (in degrees)  :", " degrees", pi, 180.0,
     "Radians                   :", " radians"},
    {16, "▀ Inches to Centimeters ▀", "Enter inches  :", " inches", inch_cm, 1.0,
     "Distance      :", " cm"},
    {16, "▀ Centimeters to Inches ▀", "Enter centimeters  :", " cm", 1.0, inch_cm,
     "Distance           :", " inches"},
    {16, "▀ Meters to Miles ▀", "Enter meters       :", " meters", 1.0, mile,
     "Distance           :", " miles"},
    {16, "▀ Miles to Meters ▀", "Enter miles        :", " miles", mile, 1.0,
     "Distance           :", " meters"},
    {16, "▀ Slugs to Kilograms ▀", "Enter mass in slugs :", " slugs", slug, 1.0,
     "Mass                :", " Kg"},
    {16, "▀ Kilograms to Slugs ▀", "Enter mass in kg   :", " Kg", 1.0, slug,
     "Mass               :", " slugs"},
    {16, "▀ Liters to Gallons ▀", "Enter volume in liters :", " liters", 1.0, us_gallon_litres,
     "Gallons                :", " gallons"},
    {16, "▀ Gallons to Liters ▀", "Enter volume in gallons :", " gallons", us_gallon_litres, 1.0,
     "Liters                  :", " liters"},
};

constexpr std::string_view conversion_help[] = {
    "y = x ∙ factor, each factor its unit's definition:",
    "ft/s to m/s     ∙ 0.3048      m/s to ft/s     / 0.3048",
    "m to ft         / 0.3048      ft to m         ∙ 0.3048",
    "lb to kg        ∙ 0.45359237  kg to lb        / 0.45359237",
    "rad to degrees  ∙ 180 / π     degrees to rad  ∙ π / 180",
    "in to cm        ∙ 2.54        cm to in        / 2.54",
    "m to miles      / 1609.344    miles to m      ∙ 1609.344",
    "slugs to kg     ∙ 14.5939     kg to slugs     / 14.5939",
    "liters to gal   / 3.785411784 gal to liters   ∙ 3.785411784",
    "(1 slug = 0.45359237 kg ∙ 9.80665 m/s² / 0.3048 m/s²)",
    "An empty or 0 entry takes a register's value (Pick).",
    "Afterwards a register number 1 to 9 keeps the result.",
};

// A text without the blanks and the colon that pad it on the page.
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(" :");
    return first == std::string_view::npos ? std::string_view{}
                                           : text.substr(first, last - first + 1);
}

// Recorded: the item, the value converted, the result.
void conversion_working(std::span<const double> values, std::vector<std::string>& lines) {
    const int item = static_cast<int>(values[0]);
    if (item < 1 || item > 16) return;
    const conversion& c = conversions[item - 1];
    const std::string_view label = trimmed(c.label);
    std::string line =
        std::string(label) + " = " + entered_text(values[1]) + std::string(c.input_unit);
    if (c.multiplier != 1.0) line += " ∙ " + entered_text(c.multiplier);
    if (c.divisor != 1.0) line += " / " + entered_text(c.divisor);
    lines.push_back(line);
    lines.push_back(std::string(label.size(), ' ') + " = " + real_text(values[2]) +
                    std::string(c.result_unit));
}

constexpr help_entry conversion_entry{conversion_help, conversion_working};

void print_unit(std::string_view unit) {
    cprintf("%.*s", static_cast<int>(unit.size()), unit.data());
}

} // namespace

void run_conversion(int item) {
    if (item < 1 || item > 16) return;
    const conversion& c = conversions[item - 1];
    const help_page_scope help(conversion_entry);
    const int prompt_row = c.title_row + 2, result_row = c.title_row + 3;
    const page_line lines[] = {
        {c.title_row, 5, &box_colour, c.title},
        {prompt_row, 5, &box_colour, c.prompt},
    };
    show_lines(lines);
    // print_at leaves one blank after the prompt, which is where the field starts.
    const int field_col = cursor_col();
    double x = 0.0;
    if (read_value_or_register(prompt_row, field_col, x) == -1) return;
    print_unit(c.input_unit);
    const double y = (x * c.multiplier) / c.divisor;
    show_result({result_row, 5, &box_colour, c.label, c.result_unit}, y);
    help_record({static_cast<double>(item), x, y});
    offer_to_store(y);
}
