// QUORLIX: a keyboard-driven calculator and reference for introductory physics. Command-line
// arguments are accepted and ignored.
#include "screen/console.hpp"
#include "screen/screen.hpp"
#include "screen/terminal/terminal.hpp"
#include "shell/shell.hpp"

#include <exception>

int main(int, char**) {
    terminal_start();
    try {
        quorlix_main();
    } catch (const std::exception& e) {
        // Whatever went wrong, the terminal is given back and the reason stays in the shell.
        clear_screen();
        move_cursor(0, 0);
        cprintf("QUORLIX stopped: %s", e.what());
        console_end(1, true);
    }
}
