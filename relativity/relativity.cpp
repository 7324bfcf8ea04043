#include "relativity/relativity.hpp"

// Until the topic is built its main-menu item returns at once.
void relativity_menu() {}

void reset_relativity_state() {}
