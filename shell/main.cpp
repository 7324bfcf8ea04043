// QUORLIX: a keyboard-driven calculator and reference for introductory physics. Command-line
// arguments are accepted and ignored.
#include "screen/terminal/terminal.hpp"
#include "shell/shell.hpp"

int main(int, char**) {
    terminal_start();
    quorlix_main();
}
