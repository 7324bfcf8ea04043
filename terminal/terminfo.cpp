// The start-up check of the terminal type, apart from the rest of the backend: the terminfo
// header defines a macro for every capability name (`lines`, `key_mouse`, ...).
#include "terminal/terminal.hpp"

#include <term.h>
#include <unistd.h>

namespace {
// What setupterm returns when it found the description (curses' OK).
constexpr int setup_ok = 0;
} // namespace

bool terminal_setup() {
    // A description read before (of another TERM) is replaced, not kept beside the new one.
    TERMINAL* const before = cur_term;
    int error = 0;
    const bool found = setupterm(nullptr, STDOUT_FILENO, &error) == setup_ok;
    if (found && before && before != cur_term) del_curterm(before);
    return found;
}

int terminal_number(const char* capability) { return tigetnum(capability); }

std::string terminal_key_sequence(const char* capability) {
    return terminal_has(capability) ? tigetstr(capability) : "";
}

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
    // A description of our own, read from the terminfo database only; the backend reads the real
    // one afterwards.
    TERMINAL* const before = cur_term;
    const bool found = setupterm(term, STDOUT_FILENO, &error) == setup_ok;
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
