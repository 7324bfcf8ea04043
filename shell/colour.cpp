#include "shell/colour.hpp"

// Until the colour set-up is built it changes nothing.
int colour_menu(std::string_view) { return 0; }
