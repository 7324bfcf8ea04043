#include "reference/reference.hpp"

// Until the topic is built its main-menu item returns at once.
void display_menu() {}

void reset_reference_state() {}
