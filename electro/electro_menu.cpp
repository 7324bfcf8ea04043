#include "electro/electro.hpp"

// Until the topic is built its main-menu item returns at once.
void electro_menu() {}

void reset_electro_state() {}
