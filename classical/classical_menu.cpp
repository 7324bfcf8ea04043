#include "classical/classical.hpp"

// Until the topic is built its main-menu item returns at once.
void classical_menu() {}

void reset_classical_state() {}
