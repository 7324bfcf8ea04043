// The rule for printing a result and the prompts shared by every calculator on the status line.
#include "screen/internal.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

int ask_another(int colour) {
    clear_status_line(13, 78);
    print_at(23, 14, colour, "Press (y) to do another calc (n) to return to previous menu.");
    const int key = wait_one_key();
    clear_status_line(13, 78);
    return key == 'y' || key == 'Y';
}

void status_notice(std::string_view text, int colour) {
    clear_status_line(13, 78);
    print_at(23, 14, colour, text);
}

void status_wait(std::string_view text) {
    clear_status_line(13, 78);
    print_at(23, 14, box_colour, text);
    wait_one_key();
    clear_status_line(13, 78);
}

void warn_one_unknown() {
    clear_status_line(13, 27);
    print_at(23, 14, text_colour, "You can only solve for one variable - press enter key.");
    wait_one_key();
    clear_status_line(13, 78);
}

void warn_faster_than_light() {
    print_at(14, 10, box_colour, "Your faster than the speed of light !");
    print_at(15, 10, box_colour, "Mathematically I'm in the imaginary region.");
}

void print_real(double x) {
    const std::string text = real_text(x);
    cprintf("%s", text.c_str());
}

void print_value(std::optional<double> value, std::string_view unit) {
    if (!value) {
        cprintf("Undefined");
        return;
    }
    print_real(*value);
    cprintf("%.*s", static_cast<int>(unit.size()), unit.data());
}
