// The critical angle of total internal reflection and Brewster's polarization angle between two
// materials, each picked from the material list or typed as an index.
#include "optics/calculators.hpp"
#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/working.hpp"

#include <cmath>
#include <string_view>

const char* const material_index_table[14] = {
    "Vacumn",           "Air (STP)",         "Water 20°C",  "Acetone",
    "Ethyl Alcohol",    "Fused Quarz",       "Crown Glass", "Sodium Chloride",
    "Carbon Disulfide", "Heavy Flint Glass", "Sapphire",    "Heaviest Flint Glass",
    "Diamond",          "Enter your own",
};

// Refractive indexes for yellow (sodium D) light.
const double material_indexes[13] = {1.0,  1.00029, 1.33, 1.36, 1.36, 1.46, 1.52,
                                     1.54, 1.63,    1.65, 1.77, 1.89, 2.42};

namespace {

constexpr int own_index = 14;

constexpr std::string_view critical_help[] = {
    "Θc = asin(n2 / n1)   (critical angle: total reflection)",
    "  Θc  critical angle                 radians, degrees",
    "  n1  index of the material the ray leaves  (no unit)",
    "  n2  index of the material beyond it       (no unit)",
    "Needs n1 > n2. Degrees = 180 ∙ radians / π.",
    "Indexes: vacuum 1.000, air (STP) 1.00029, water (20°C)",
    "1.33, acetone 1.36, ethyl alcohol 1.36, fused quartz",
    "1.46, crown glass 1.52, sodium chloride 1.54, carbon",
    "disulfide 1.63, heavy flint glass 1.65, sapphire 1.77,",
    "heaviest flint glass 1.89, diamond 2.42, or your own.",
};
// Recorded: n1, n2, the angle in radians and in degrees (NaN where there is none).
void critical_working(std::span<const double> v, std::vector<std::string>& lines) {
    add_working(lines,
                std::isnan(v[2]) ? "Θc = asin(n2 / n1) = asin({1} / {0})\n"
                                   "   = Undefined: no total reflection here"
                                 : "Θc = asin(n2 / n1) = asin({1} / {0})\n"
                                   "   = {2:r| radians} = {3:r| degrees}",
                v);
}
constexpr help_entry critical_entry{critical_help, critical_working};

constexpr std::string_view brewster_help[] = {
    "ΘB = atan(n2 / n1)   (Brewster's polarization angle)",
    "  ΘB  polarization angle             radians, degrees",
    "  n1  index of the first material    (no unit)",
    "  n2  index of the second material   (no unit)",
    "Degrees = 180 ∙ radians / π.",
    "Indexes: vacuum 1.000, air (STP) 1.00029, water (20°C)",
    "1.33, acetone 1.36, ethyl alcohol 1.36, fused quartz",
    "1.46, crown glass 1.52, sodium chloride 1.54, carbon",
    "disulfide 1.63, heavy flint glass 1.65, sapphire 1.77,",
    "heaviest flint glass 1.89, diamond 2.42, or your own.",
};
void brewster_working(std::span<const double> v, std::vector<std::string>& lines) {
    add_working(lines,
                std::isnan(v[2]) ? "ΘB = atan(n2 / n1) = atan({1} / {0}) = Undefined"
                                 : "ΘB = atan(n2 / n1) = atan({1} / {0})\n"
                                   "   = {2:r| radians} = {3:r| degrees}",
                v);
}
constexpr help_entry brewster_entry{brewster_help, brewster_working};

constexpr std::string_view own_index_note[] = {
    "A refractive index is greater than 0: 0 (an empty",
    "field too) or less is refused and asked again.",
};

// A typed index, asked until it is greater than 0 (no material has an index of 0 or less).
// False on Esc.
bool ask_index(int row, double& n) {
    const help_keys_scope keys(help_keys::real_field, own_index_note);
    bool refused = false;
    for (;;) {
        if (input_real(row, 23, box_colour, n) == 1) return false;
        if (n > 0.0) break;
        status_notice("Index must be greater than 0 - reenter data.", box_colour);
        refused = true;
        // The refused value would otherwise show through the next one typed over it; the
        // material list beside the field stays.
        clear_box(row, 23, row, 43);
    }
    if (refused) status_notice("", box_colour);
    return true;
}

// Picks one material into n, its index shown at (row, 23). `material` is the list's highlighted
// entry, shared by both lists so each opens on the entry chosen last. False on Esc.
bool pick_material(int row, std::string_view title, std::string_view label, int& material,
                   double& n) {
    material = menu_select(4, 45, text_colour, select_colour, box_colour, 14, 1,
                           material_index_table, 0, material, title, 0, 0);
    print_at(row, 10, text_colour, label);
    if (material == 0) return false;
    if (material == own_index) return ask_index(row, n);
    n = material_indexes[material - 1];
    move_cursor(row, 23);
    print_result({{{}, n, 3}});
    return true;
}

constexpr page_result radians_result{16, 10, &text_colour, "Radians :", " radians"};
constexpr page_result degrees_result{17, 10, &text_colour, "Degrees :", " degrees"};

// The angle in radians and degrees. Typed indexes can make n2 / n1 a division by zero or put
// the arcsine outside -1..1; then both values read "Undefined".
void print_angle(bool critical, double n1, double n2) {
    print_at(14, 10, text_colour, critical ? "Critical angle " : "Brewsters angle ");
    bool defined = n1 != 0.0;
    double radians = 0.0;
    if (defined) {
        const double ratio = n2 / n1;
        if (!critical)
            radians = std::atan(ratio);
        else if (ratio >= -1.0 && ratio <= 1.0)
            radians = std::asin(ratio);
        else
            defined = false;
    }
    show_result(radians_result, defined ? std::optional(radians) : std::nullopt);
    show_result(degrees_result, defined ? std::optional(to_degrees(radians)) : std::nullopt);
    help_record({n1, n2, defined ? radians : undefined_value,
                 defined ? to_degrees(radians) : undefined_value});
}

constexpr page_line critical_lines[] = {
    {4, 10, &box_colour, "Calculate critical angle"},
    {5, 10, &box_colour, "between two materials."},
    {7, 10, &box_colour, "- REFLECTIVE INDEXES -"},
};
constexpr page_line brewster_lines[] = {
    {4, 10, &box_colour, "Calculate polarization angle"},
    {5, 10, &box_colour, "According to Brewsters Law."},
    {7, 10, &box_colour, "- REFLECTIVE INDEXES -"},
};

// One page: true when the user asks for another calculation.
bool boundary_page(bool critical, int& material) {
    start_page(critical ? critical_lines : brewster_lines);
    double n1 = 0.0, n2 = 0.0;
    if (!pick_material(10, "Material n1", "Material n1 :", material, n1)) return false;
    if (!pick_material(12, "Material n2", "Material n2 :", material, n2)) return false;
    if (critical && n2 >= n1) {
        print_at(19, 10, text_colour, "Reflection not possible with index of material");
        print_at(20, 10, text_colour, "less than or equal to the index of material the");
        print_at(21, 10, text_colour, "the ray is leaving.");
        help_record({n1, n2, undefined_value, undefined_value});
    } else {
        print_angle(critical, n1, n2);
    }
    return ask_another(box_colour) == 1;
}

} // namespace

void boundary_angle(short kind) {
    const help_page_scope help(kind == 1 ? critical_entry : brewster_entry);
    int material = 1;
    while (boundary_page(kind == 1, material)) {
    }
    clear_work_area(text_colour);
}
