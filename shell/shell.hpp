// The program shell: start-up from the settings file, the title screen, the main menu, the
// colour save and the farewell.
#pragma once

#include "shell/version.hpp"

#include <string>
#include <string_view>

extern int monitor_type;
extern int main_menu_item;

inline constexpr std::string_view banner = "≡ QUORLIX ≡  Version " QUORLIX_VERSION;

// Shows "Pick Monitor" and stores the chosen preset into the six colours; returns the choice
// (0 Esc, 1 Color, 2 Monochrome, 3 EGA).
int pick_monitor(int& text, int& select, int& box, int& spare, int& alert, int& notice);

// Runs the program from start-up to its end; it ends through the console, never by returning.
// `config` is the settings file named on the command line, empty for the usual places.
[[noreturn]] void quorlix_main(const std::string& config = {});

// Every global the program keeps back to its start-up value: colours, monitor type, menu items,
// registers. Tests start from here.
void reset_program_state();
