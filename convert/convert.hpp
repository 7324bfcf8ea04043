// The conversion calculator: sixteen fixed-factor unit conversions joined to nine memory
// registers that live for the whole run, and a key-driven editor for those registers.
#pragma once

// The registers, indexed by their number 1 to 9; element 0 names no register and is never used.
extern double registers[10];
// The register the editor works on, always 1 to 9.
extern int work_register;
// The conversion menu's current item.
extern int conversion_menu_item;

// The topic's menu, from the main menu; returns when the user leaves it.
void conversion_menu();
// Puts the topic's globals back as they are when the program starts: every register 0.0, the
// work register and the menu item 1.
void reset_convert_state();

// The "> REGISTERS <" box with all nine values, and the "> Work Register <" box.
void show_registers();
void show_work_register();
// Rewrites only the line of the work register box.
void refresh_work_line();
// The "Pick" menu of the nine registers: 1 to 9, or 0 for Esc.
int pick_register();
// The register editor behind "Edit work Register"; returns on Esc.
void edit_work_register();
// Reads a conversion's input in the field at (row, col); a zero entry takes a register's value
// instead. Returns -1 when the user gave up (Esc in the field or in the Pick menu), else 0.
int read_value_or_register(int row, int col, double& value);
// Asks on the status line for a register to keep `value` in, then clears the work area.
void offer_to_store(double value);

// Runs conversion `item` (1 to 16, in menu order) below the conversion menu.
void run_conversion(int item);
