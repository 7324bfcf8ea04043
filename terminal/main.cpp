// QUORLIX: a keyboard-driven calculator and reference for introductory physics. The options are
// read before the terminal is touched, so --help and --version work in a pipe too; arguments
// that are not options are accepted and ignored.
#include "screen/console.hpp"
#include "screen/result_log.hpp"
#include "screen/screen.hpp"
#include "terminal/terminal.hpp"
#include "shell/options.hpp"
#include "shell/settings.hpp"
#include "shell/shell.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

int main(int argc, char** argv) {
    const program_options options = parse_options(argc, argv, std::getenv("QUORLIX_MOUSE"));
    if (!options.run) {
        std::fputs(options.out.c_str(), stdout);
        std::fputs(options.err.c_str(), stderr);
        // A help text that could not be written (a closed or full output) is a failure.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "quorlix: write error: %s\n", std::strerror(errno));
            return 1;
        }
        return options.status;
    }
    // A settings file that must not be used (a file of the user's named by --config that holds
    // no settings, a directory, a device) is refused before the terminal is touched, so that the
    // reason stays on the screen in one line and the file is left as it is.
    const settings_place place =
        settings_location(options.config, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!place.refusal.empty()) {
        std::fprintf(stderr, "%s\n", place.refusal.c_str());
        return 1;
    }
    // So is a log that cannot be appended to: every calculation would be lost without a word.
    if (!options.log.empty()) {
        const std::string why = result_log_open(options.log);
        if (!why.empty()) {
            std::fprintf(stderr, "%s\n",
                         file_refusal(options.log, "cannot append to it: " + why).c_str());
            return 1;
        }
    }
    terminal_start(options.terminal);
    try {
        quorlix_main(options.config);
    } catch (const std::exception& e) {
        // Whatever went wrong, the terminal is given back and the reason stays in the shell.
        clear_screen();
        move_cursor(0, 0);
        cprintf("QUORLIX stopped: %s", e.what());
        console_end(1, true);
    }
}
