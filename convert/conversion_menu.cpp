// The conversion calculator's menu loop and the topic's globals.
#include "convert/convert.hpp"

#include "screen/screen.hpp"

double registers[10] = {};
int work_register = 1;
int conversion_menu_item = 1;

namespace {

constexpr int editor_item = 17;
constexpr int return_item = 18;

// Each conversion stands beside its inverse, since the menu fills its two columns row by row.
const char* const conversion_items[return_item] = {
    "Ft/Sec to M/Sec",    "M/sec to Ft/Sec",    "Meter to Feet",
    "Feet to Meter",      "Lb to Kg",           "kg to Lb",
    "Radian to Degree",   "Degree to Radian",   "Inch to centimeter",
    "Centimeter to Inch", "Meter to Mile",      "Mile to Meter",
    "Slug to Kilogram",   "Kilogram to Slug",   "Liter to Gallon",
    "Gallon to Liter",    "Edit work Register", "Return to main menu",
};

} // namespace

void reset_convert_state() {
    for (double& r : registers) r = 0.0;
    work_register = 1;
    conversion_menu_item = 1;
}

void conversion_menu() {
    clear_work_area(text_colour);
    conversion_menu_item = 1;
    work_register = 1;
    do {
        show_registers();
        show_work_register();
        conversion_menu_item =
            menu_select(4, 4, text_colour, select_colour, box_colour, return_item, 2,
                        conversion_items, 0, conversion_menu_item, "Conversion-Calculator", 0, 0);
        if (conversion_menu_item == editor_item)
            edit_work_register();
        else if (conversion_menu_item == return_item)
            conversion_menu_item = 0;
        else if (conversion_menu_item != 0)
            run_conversion(conversion_menu_item);
    } while (conversion_menu_item != 0);
    clear_work_area(text_colour);
}
