#include "convert/convert.hpp"

// Until the topic is built its main-menu item returns at once.
void conversion_menu() {}

void reset_convert_state() {}
