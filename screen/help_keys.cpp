// What the help window says of each kind of screen: the keys that act there and what they do.
#include "screen/help.hpp"
#include "screen/internal.hpp"

namespace {

constexpr std::string_view menu_keys[] = {
    "↑ ↓        move the highlight (it wraps around at the ends)",
    "← →        move between the columns of a wide menu",
    "Enter      choose the highlighted item",
    "Esc        back one level; the Main Menu ends the program",
    "H P K M    (capitals) move like ↑ ↓ ← →",
};

constexpr std::string_view menu_mouse[] = {
    "Mouse      a click on an item chooses it; the wheel moves",
    "           the highlight; a right click goes back, as Esc",
};

constexpr std::string_view real_field_keys[] = {
    "0 to 9     the digits",
    ".          the decimal point, once",
    "E or e     the exponent, once: 6.67E-11 is 6.67 x 10^-11",
    "-          a minus sign: first, or right after the E",
    "Backspace  step back onto the last character typed, which",
    "or ←       still counts; press again to erase it",
    "→          step on, leaving a blank (which ends the number)",
    "Enter      take the number",
    "Esc        end the field; the page goes back to its menu",
};

constexpr std::string_view field_mouse[] = {
    "Mouse      nothing here: type the number",
};

constexpr std::string_view integer_field_keys[] = {
    "0 to 9     the digits of a whole number, -32768 to 32767",
    "-          a minus sign, first (not in a one-cell field)",
    "Backspace  step back onto the last digit typed, which",
    "or ←       still counts; press again to erase it",
    "→          step on, leaving a blank (which ends the number)",
    "Enter      take the number",
    "Esc        end the field",
};

constexpr std::string_view another_keys[] = {
    "y          another calculation on this page",
    "other keys back to the menu: n, Enter, Esc, any key but y",
    "F3         copy the result and its working to the clipboard",
};

constexpr std::string_view another_mouse[] = {
    "Mouse      a click on the (y) is y; a click anywhere else",
    "           goes back to the menu",
};

constexpr std::string_view any_key_keys[] = {
    "any key    go on",
};

constexpr std::string_view any_key_mouse[] = {
    "Mouse      a click goes on too",
};

constexpr std::string_view register_editor_keys[] = {
    "E or e     multiply the work register by 1000",
    "Alt+E      multiply the work register by 0.001",
    "p          pick which register is the work register",
    "m          copy the work register into a register you pick",
    "r          rotate: each register takes the next one's value",
    "           and register 9 takes register 1's",
    "/          divide by a register you pick (not one holding 0)",
    "*          multiply by a register you pick",
    "l          type a new value for the work register; Enter",
    "           or Esc loads it (an empty field loads 0)",
    "Esc        leave the editor",
    "p, m, r and l act in lower case only, E in either case.",
    "After E, Alt+E, / or * only the work line shows the new",
    "value; the register box follows at the next m, r or l.",
    "Esc in the Pick menu cancels the key.",
};

constexpr std::string_view colour_setup_keys[] = {
    "Menu Colors: choose what to colour (the menu text, the",
    "selected item or the menu boxes), then a colour in Select",
    "Color; the screen is drawn again in it at once. Esc in",
    "Select Color keeps the colour as it was.",
    "Return to main menu or Esc goes back; after a change the",
    "colours are saved in the settings file for the next start.",
};

constexpr std::string_view sheet_keys[] = {
    "Formulas and constants to read; nothing is typed here.",
};

constexpr std::string_view plot_keys[] = {
    "F2 or Esc  close the plot: the page is back as it was",
    "F1 or ?    this help; again, or Esc, back to the plot",
};

constexpr std::string_view plot_mouse[] = {
    "Mouse      a right click closes the plot, as Esc",
};

constexpr std::string_view empty_field = "An empty field counts as 0.";

constexpr help_keys_text texts[] = {
    {help_keys::menu, "Keys in this menu", menu_keys, {}, menu_mouse},
    {help_keys::real_field, "Keys in this number field", real_field_keys, empty_field, field_mouse},
    {help_keys::integer_field, "Keys in this whole-number field", integer_field_keys, empty_field,
     field_mouse},
    {help_keys::another_prompt, "Keys at this prompt", another_keys, {}, another_mouse},
    {help_keys::any_key, "Keys at this prompt", any_key_keys, {}, any_key_mouse},
    {help_keys::plot_window, "Keys in the plot window", plot_keys, {}, plot_mouse},
    {help_keys::register_editor, "The register editor's keys", register_editor_keys, {}},
    {help_keys::colour_setup, "Colour set-up", colour_setup_keys, {}},
    {help_keys::sheet, "A reference sheet", sheet_keys, {}},
};

} // namespace

const help_keys_text* help_keys_table(help_keys kind) {
    for (const help_keys_text& t : texts)
        if (t.kind == kind) return &t;
    return nullptr;
}
