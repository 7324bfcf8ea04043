// The command line and the environment variables the program reads before it touches the
// terminal: --help, --version, --config FILE, --log FILE, --no-mouse, --ascii-plots and
// QUORLIX_MOUSE.
#pragma once

#include "terminal/terminal.hpp"

#include <string>

struct program_options {
    // False: the program prints `out` and `err` and ends at once with `status` (help, version,
    // a mistake on the command line).
    bool run = true;
    int status = 0;
    std::string out, err;
    // --config FILE; empty for the usual places of the settings file.
    std::string config;
    // --log FILE; empty for no log.
    std::string log;
    terminal_options terminal;
};

// Reads the options of argv[1..argc-1] in GNU style: long options exactly as written, with their
// value as the next argument or after '='; short options alone or together ("-hV"); "--" ends
// the options; other arguments are accepted and ignored. `mouse_variable` is QUORLIX_MOUSE's
// value, or null when it is not set ("0" turns the mouse off).
program_options parse_options(int argc, const char* const argv[], const char* mouse_variable);
