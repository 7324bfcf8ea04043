#include "mathfn/mathfn.hpp"

// Until the topic is built its main-menu item returns at once.
void math_menu() {}

void reset_mathfn_state() {}
