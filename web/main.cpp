// QUORLIX in a browser page: the same program on the browser backend. Its end leaves the last
// screen in the page; a key or a click then starts it again in place.
#include "screen/console.hpp"
#include "screen/screen.hpp"
#include "web/web.hpp"
#include "shell/shell.hpp"

#include <exception>

namespace {

void run_once() {
    try {
        quorlix_main();
    } catch (const std::exception& e) {
        // The reason stays on the page, as it stays in the shell after the terminal program.
        clear_screen();
        move_cursor(0, 0);
        cprintf("QUORLIX stopped: %s", e.what());
        console_end(1, true);
    }
}

} // namespace

int main() {
    web_start();
    for (;;) {
        reset_program_state();
        console_reset();
        try {
            run_once();
        } catch (const web_restart&) {
        }
    }
}
