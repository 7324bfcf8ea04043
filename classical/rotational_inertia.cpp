// Moments of inertia of ten bodies from one mass, asked once and reused, with a parallel-axis
// translation that moves the last inertia computed, as often as the user likes.
#include "classical/calculators.hpp"
#include "classical/classical.hpp"
#include "screen/help.hpp"
#include "screen/page.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

namespace {

// Each enumerator indexes both dimension_fields and the dim array, and its position also fixes its
// number in the working patterns: value n is recorded as {n + 3}, so length (3) is {6}. Reordering
// them means changing the patterns and the help_record call too.
enum { outside_radius, inside_radius, width, length, distance, dimension_count };

// Dimensions asked together need different rows: outside radius, width and distance share row 19,
// inside radius and length share row 20, and no entry pairs two from the same row.
constexpr page_field dimension_fields[dimension_count] = {
    {19, 13, &text_colour, "Enter outside radius (m)  :", 41, " meters"},
    {20, 13, &text_colour, "Enter inside radius  (m)  :", 41, " meters"},
    {19, 13, &text_colour, "Enter width  (m) :", 32, " meters"},
    {20, 13, &text_colour, "Enter length (m) :", 32, " meters"},
    {19, 13, &text_colour, "Enter perpendicular distance (m) :", 49, " meters"},
};

// The new inertia from the mass, the inertia before and the dimensions, products taken left to
// right as the textbook formulas write them.
using inertia_formula = double (*)(double m, double I, const double* dim);

// `working`: the help window's pattern over what a result records: {0} the item, {1} the mass,
// {2} the inertia before, {3} to {7} the dimensions in the order of dimension_fields, {8} the
// new inertia.
struct inertia_entry {
    const char* text;
    // Only the first dimensions_asked slots count. An unused slot is zero, which is also the value
    // of outside_radius, so the array alone can't show where the list ends.
    int dimensions[2];
    int dimensions_asked;
    inertia_formula formula; // nullptr: the entry computes nothing
    // Null for the entries that compute nothing; inertia_working then adds no lines.
    const char* working = nullptr;
};

// These three are menu numbers counted from 1, so item 11 is entries[10]. Adding or moving a row
// in the table means changing them to match.
constexpr int change_mass_item = 11;
constexpr int translation_item = 12;
constexpr int quit_item = 13;

const inertia_entry entries[] = {
    {"Hoop - center axis",
     {outside_radius},
     1,
     [](double m, double, const double* d) { return m * d[outside_radius] * d[outside_radius]; },
     "I = M ∙ R² = {1} kg ∙ ({3} m)² = {8:r| kg∙m²}"},
    {"Annular cylinder - cylinder axis",
     {outside_radius, inside_radius},
     2,
     [](double m, double, const double* d) {
         // With m = 2, R = 3 and R1 = 1 this is 1 * (9 + 1) = 10. An inside radius of 0 gives the
         // solid cylinder's value, 9.
         return (m / 2) *
                ((d[outside_radius] * d[outside_radius]) + (d[inside_radius] * d[inside_radius]));
     },
     "I = ½ ∙ M ∙ (R² + R1²)\n  = ½ ∙ {1} kg ∙ (({3} m)² + ({4} m)²) = {8:r| kg∙m²}"},
    {"Solid cylinder or disk - cylinder axis",
     {outside_radius},
     1,
     [](double m, double, const double* d) {
         return (m * d[outside_radius] * d[outside_radius]) / 2;
     },
     "I = ½ ∙ M ∙ R² = ½ ∙ {1} kg ∙ ({3} m)² = {8:r| kg∙m²}"},
    {"Solid cylinder or disk - central diameter",
     {outside_radius, length},
     2,
     [](double m, double, const double* d) {
         // With m = 12, R = 2 and L = 3 the terms are 48 / 4 = 12 and 108 / 12 = 9, together 21.
         return ((m * d[outside_radius] * d[outside_radius]) / 4) +
                ((m * d[length] * d[length]) / 12);
     },
     "I = ¼ ∙ M ∙ R² + 1/12 ∙ M ∙ L²\n  = ¼ ∙ {1} kg ∙ ({3} m)² + 1/12 ∙ {1} kg ∙ ({6} m)²\n  = "
     "{8:r| kg∙m²}"},
    {"Thin rod - axis through center perp. to length",
     {length},
     1,
     [](double m, double, const double* d) { return (m * d[length] * d[length]) / 12; },
     "I = 1/12 ∙ M ∙ L² = 1/12 ∙ {1} kg ∙ ({6} m)² = {8:r| kg∙m²}"},
    {"Thin rod - axis through end perp. to length",
     {length},
     1,
     [](double m, double, const double* d) { return (m * d[length] * d[length]) / 3; },
     "I = 1/3 ∙ M ∙ L² = 1/3 ∙ {1} kg ∙ ({6} m)² = {8:r| kg∙m²}"},
    {"Solid sphere - any axis",
     {outside_radius},
     1,
     [](double m, double, const double* d) {
         // With m = 5 and R = 2 this is 40 / 5 = 8.
         return (2 * m * d[outside_radius] * d[outside_radius]) / 5;
     },
     "I = 2/5 ∙ M ∙ R² = 2/5 ∙ {1} kg ∙ ({3} m)² = {8:r| kg∙m²}"},
    {"Thin Shell - any diameter",
     {outside_radius},
     1,
     [](double m, double, const double* d) {
         return (2 * m * d[outside_radius] * d[outside_radius]) / 3;
     },
     "I = 2/3 ∙ M ∙ R² = 2/3 ∙ {1} kg ∙ ({3} m)² = {8:r| kg∙m²}"},
    {"Hoop - any diameter",
     {outside_radius},
     1,
     [](double m, double, const double* d) {
         return (m * d[outside_radius] * d[outside_radius]) / 2;
     },
     "I = ½ ∙ M ∙ R² = ½ ∙ {1} kg ∙ ({3} m)² = {8:r| kg∙m²}"},
    {"Slab - perpendicular axis through the center",
     {width, length},
     2,
     [](double m, double, const double* d) {
         // With m = 12, length 3 and width 4 this is 12 * (9 + 16) / 12 = 25.
         return (m * ((d[length] * d[length]) + (d[width] * d[width]))) / 12;
     },
     "I = 1/12 ∙ M ∙ (L² + a²)\n  = 1/12 ∙ {1} kg ∙ (({6} m)² + ({5} m)²) = {8:r| kg∙m²}"},
    {"Change mass of object", {}, 0, nullptr},
    {"Parallel axis translation of inertia",
     {distance},
     1,
     [](double m, double I, const double* d) { return I + (m * d[distance] * d[distance]); },
     "I = I0 + M ∙ h²\n  = {2:r} kg∙m² + {1} kg ∙ ({7} m)² = {8:r| kg∙m²}"},
    {"Quit Selection", {}, 0, nullptr},
};
constexpr int item_count = sizeof entries / sizeof entries[0];

constexpr std::string_view inertia_help[] = {
    "I  moment of inertia  kg∙m²    M  mass  kg",
    "R  outside radius   R1  inside radius   L  length",
    "a  width   h  distance to the new axis   (all in m)",
    "Hoop, centre axis           I = M ∙ R²",
    "Annular cylinder            I = ½ ∙ M ∙ (R² + R1²)",
    "Solid cylinder, its axis    I = ½ ∙ M ∙ R²",
    "Solid cylinder, diameter    I = ¼ ∙ M ∙ R² + 1/12 ∙ M ∙ L²",
    "Thin rod, through centre    I = 1/12 ∙ M ∙ L²",
    "Thin rod, through end       I = 1/3 ∙ M ∙ L²",
    "Solid sphere                I = 2/5 ∙ M ∙ R²",
    "Thin shell                  I = 2/3 ∙ M ∙ R²",
    "Hoop, any diameter          I = ½ ∙ M ∙ R²",
    "Slab, centre axis           I = 1/12 ∙ M ∙ (L² + a²)",
    "Parallel axis               I = I0 + M ∙ h²",
    "  (I0: the inertia computed last, moved by h)",
    "The mass is asked once and kept for every body;",
    "\"Change mass of object\" asks it again.",
};

void inertia_working(std::span<const double> values, std::vector<std::string>& lines) {
    // The item travels as a double among the recorded values. It is range-checked before it
    // indexes the table, because it counts from 1.
    const int item = static_cast<int>(values[0]);
    if (item >= 1 && item <= item_count && entries[item - 1].working)
        add_working(lines, entries[item - 1].working, values);
}

constexpr help_entry inertia_help_entry{inertia_help, inertia_working};

// The translation needs an inertia to move; the message waits for a key on the status line.
void no_inertia() {
    print_at(23, 14, box_colour, "No Inertia value available - press any key.");
    move_cursor(24, 0);
    read_any_key();
    // Wipes the row once the key is read, so the message does not linger under the menu.
    clear_box(23, 14, 23, 78);
}

constexpr std::string_view mass_note[] = {
    "Empty, 0 or less computes nothing and forgets the",
    "inertia; the menu asks again.",
};

// The mass, asked on row 18.
constexpr page_field mass_field{18,  13, &text_colour, "Enter mass of object (kg) :", 41, " kg",
                                0.0, {}, mass_note};

// Asks the entry's dimensions; false when the user left with Esc.
bool ask_dimensions(const inertia_entry& e, double* dim) {
    // Entries with dimensions_asked 0 skip the loop and count as answered.
    for (int k = 0; k < e.dimensions_asked; ++k) {
        // The answer goes to the dimension's own slot, not to slot k: for the slab, k = 0 fills
        // dim[width] and k = 1 fills dim[length]. Slots not asked keep what they held from earlier
        // selections.
        const int which = e.dimensions[k];
        if (!ask_field(dimension_fields[which], dim[which])) return false;
    }
    return true;
}

} // namespace

void rotational_inertia() {
    const char* items[item_count];
    for (int k = 0; k < item_count; ++k) items[k] = entries[k].text;

    // Both outlive a single selection, which lets one mass serve several bodies and a translation
    // start from the last result. Zero stands for "none yet" in each.
    double m = 0.0, I = 0.0;
    double dim[dimension_count] = {};
    const help_page_scope help(inertia_help_entry);
    // The first menu_select call is given item 11; later calls get the previous choice back.
    inertia_menu_item = change_mass_item;
    clear_work_area(text_colour);
    for (;;) {
        // The menu box stays on the screen while the selection is worked below it.
        inertia_menu_item =
            menu_select(4, 13, text_colour, select_colour, box_colour, item_count, 1, items, 0,
                        inertia_menu_item, "Rotational Inertia Menu", 0, 0);
        if (inertia_menu_item < 1 || inertia_menu_item >= quit_item) break;
        const inertia_entry& e = entries[inertia_menu_item - 1];
        // Done before any path that can go back to the menu early, so a selection that computes
        // nothing leaves no old working in the help window.
        help_forget();

        clear_box(18, 12, 21, 78);
        // Checked before the mass is asked. An inertia that came out as 0, such as a hoop of
        // radius 0, counts as none as well.
        if (inertia_menu_item == translation_item && I == 0.0) {
            no_inertia();
            continue;
        }
        // Decided before ask_field overwrites m, and needed again below to know whether a prompt
        // must be cleared. With m = 2 already held, choosing the hoop asks no mass.
        const bool mass_asked = m == 0.0 || inertia_menu_item == change_mass_item;
        if (mass_asked && !ask_field(mass_field, m)) break;
        // Written as a negation so that NaN is caught too; m <= 0.0 would let it through.
        if (!(m > 0.0)) {
            I = 0.0;
            continue;
        }
        if (!ask_dimensions(e, dim)) break;
        // "Change mass of object" ends here, with the new mass stored and nothing printed or
        // recorded.
        if (e.formula == nullptr) continue;

        // Saved because the next line overwrites I, while the working shows both. With m = 2, I =
        // 5 and h = 3 the translation gives 5 + 18 = 23, and a second one would start from 23.
        const double before = I;
        I = e.formula(m, I, dim);
        // The order must match the numbers in the patterns, {0} to {8}. All five dimensions are
        // passed whichever were asked; each pattern names only those its own entry uses.
        help_record({static_cast<double>(inertia_menu_item), m, before, dim[outside_radius],
                     dim[inside_radius], dim[width], dim[length], dim[distance], I});
        // The mass line stands where the mass prompt was; clear the prompt first so that no
        // letter of it shows through.
        if (mass_asked) clear_box(18, 12, 18, 78);
        print_at(18, 13, text_colour, "Mass of Object : ");
        print_result({{{}, m, 1}, {" kg"}});
        print_at(21, 13, box_colour, "Rotational Inertia : ");
        print_real(I);
    }
    clear_work_area(text_colour);
}
