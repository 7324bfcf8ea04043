// The sixteen unit conversions: one page layout and one flow, driven by a table of texts and
// factors.
#include "convert/convert.hpp"

#include "screen/screen.hpp"

#include <string_view>

namespace {

// y = (x * multiplier) / divisor, in that order, so results match the factors bit for bit; a
// plain multiplication or division has 1.0 for the other factor. The prompt stands two rows
// below the title and the result label one row below the prompt, padded so its colon stands
// under the prompt's.
struct conversion {
    int title_row;
    std::string_view title, prompt, input_unit;
    double multiplier, divisor;
    std::string_view label, result_unit;
};

constexpr double pi = 3.14159265359;

// In menu order. "Feet to Meter" stands one row higher than the others.
constexpr conversion conversions[16] = {
    {16, "▀ Feet/sec to Meters/sec ▀", "Enter Velocity (in ft/s)  :", " ft/s", 0.3048, 1.0,
     "Velocity                  :", " m/s"},
    {16, "▀ Meters/sec to Feet/sec ▀", "Enter Velocity (in m/s)  :", " m/s", 3.281, 1.0,
     "Velocity                 :", " ft/s"},
    {16, "▀ Meters to Feet ▀", "Enter Distance (in meters)  :", " meters", 3.281, 1.0,
     "Distance                    :", " Feet"},
    {15, "▀ Feet to Meters ▀", "Enter distance (in feet)  :", " feet", 0.3048, 1.0,
     "Distance                  :", " meters"},
    {16, "▀ Pounds to Kilograms ▀", "Enter mass  (in lbs) :", " lbs", 0.4536, 1.0,
     "Mass                 :", " kg"},
    {16, "▀ Kilograms to Pounds ▀", "Enter mass   (in kgs) :", " kgs", 1.0, 0.4536,
     "Mass                  :", " lbs"},
    {16, "▀ Radians to Degrees ▀", "Enter angle (in radians)  :", " rads", 180.0, pi,
     "Degrees                   :", " degrees"},
    {16, "▀ Degrees to Radians ▀", "Enter angle (in degrees)  :", " degrees", pi, 180.0,
     "Radians                   :", " radians"},
    {16, "▀ Inches to Centimeters ▀", "Enter inches  :", " inches", 2.54, 1.0,
     "Distance      :", " cm"},
    {16, "▀ Centimeters to Inches ▀", "Enter centimeters  :", " cm", 0.3937, 1.0,
     "Distance           :", " inches"},
    {16, "▀ Meters to Miles ▀", "Enter meters       :", " meters", 0.0006214, 1.0,
     "Distance           :", " miles"},
    {16, "▀ Miles to Meters ▀", "Enter miles        :", " miles", 1609.344, 1.0,
     "Distance           :", " meters"},
    {16, "▀ Slugs to Kilograms ▀", "Enter mass in slugs :", " slugs", 14.59, 1.0,
     "Mass                :", " Kg"},
    {16, "▀ Kilograms to Slugs ▀", "Enter mass in kg   :", " Kg", 0.06852, 1.0,
     "Mass               :", " slugs"},
    {16, "▀ Liters to Gallons ▀", "Enter volume in liters :", " liters", 1.0567, 4.0,
     "Gallons                :", " gallons"},
    {16, "▀ Gallons to Liters ▀", "Enter volume in gallons :", " gallons", 3.7854, 1.0,
     "Liters                  :", " liters"},
};

void print_unit(std::string_view unit) {
    cprintf("%.*s", static_cast<int>(unit.size()), unit.data());
}

} // namespace

void run_conversion(int item) {
    if (item < 1 || item > 16) return;
    const conversion& c = conversions[item - 1];
    const int prompt_row = c.title_row + 2, result_row = c.title_row + 3;
    print_at(c.title_row, 5, box_colour, c.title);
    print_at(prompt_row, 5, box_colour, c.prompt);
    // print_at leaves one blank after the prompt, which is where the field starts.
    const int field_col = cursor_col();
    double x = 0.0;
    if (read_value_or_register(prompt_row, field_col, x) == -1) return;
    print_unit(c.input_unit);
    const double y = (x * c.multiplier) / c.divisor;
    print_at(result_row, 5, box_colour, c.label);
    print_real(y);
    print_unit(c.result_unit);
    offer_to_store(y);
}
