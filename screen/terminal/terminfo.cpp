// The start-up check of the terminal type, apart from the rest of the backend: the terminfo
// header defines a macro for every capability name (`lines`, `key_mouse`, ...).
#include "screen/terminal/terminal.hpp"

#include <curses.h>
#include <term.h>
#include <unistd.h>

bool terminal_has(const char* capability) {
    const char* value = tigetstr(capability);
    return value != nullptr && value != reinterpret_cast<char*>(-1) && *value != 0;
}

std::string terminal_unusable(const char* term) {
    if (term == nullptr || *term == 0)
        return "quorlix: TERM is not set: set it to the terminal's type (such as "
               "TERM=xterm-256color)";
    const std::string name = term;
    int error = 0;
    // A description of our own, read from the terminfo database only; curses sets up the real
    // one afterwards.
    TERMINAL* const before = cur_term;
    const bool found = setupterm(term, STDOUT_FILENO, &error) == OK;
    bool moves = false;
    if (found) {
        moves = terminal_has("cup");
        del_curterm(cur_term);
        set_curterm(before);
    }
    if (!found && error != 1)
        return "quorlix: TERM=" + name +
               " is a terminal type this system does not know: set TERM to one in the terminfo "
               "database (such as TERM=xterm-256color)";
    if (!moves)
        return "quorlix: TERM=" + name +
               " cannot move the cursor, which a full-screen program needs: set TERM to the "
               "terminal's real type (such as TERM=xterm-256color)";
    return "";
}
