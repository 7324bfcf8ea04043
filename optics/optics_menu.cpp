#include "optics/optics.hpp"

// Until the topic is built its main-menu item returns at once.
void optics_menu() {}

void reset_optics_state() {}
