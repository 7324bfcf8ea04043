// The start-up check of the terminal type, apart from the rest of the backend: the terminfo
// header defines a macro for every capability name (`lines`, `key_mouse`, ...).
#include "terminal/terminal.hpp"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
#include <unistd.h>

bool terminal_setup() {
    // A description read before (of another TERM) is replaced, not kept beside the new one.
    TERMINAL* const before = cur_term;
    int error = 0;
    const bool found = setupterm(nullptr, STDOUT_FILENO, &error) == OK;
    if (found && before && before != cur_term) del_curterm(before);
    return found;
}

int terminal_number(const char* capability) { return tigetnum(capability); }

std::string terminal_key_sequence(int curses_key) {
    // The capability of each key the program takes.
    static const struct {
        int key;
        const char* capability;
    } keys[] = {
        {KEY_UP, "kcuu1"},  {KEY_DOWN, "kcud1"},  {KEY_LEFT, "kcub1"}, {KEY_RIGHT, "kcuf1"},
        {KEY_HOME, "khome"}, {KEY_END, "kend"},   {KEY_PPAGE, "kpp"},  {KEY_NPAGE, "knp"},
        {KEY_IC, "kich1"},  {KEY_DC, "kdch1"},    {KEY_A1, "ka1"},     {KEY_A3, "ka3"},
        {KEY_C1, "kc1"},    {KEY_C3, "kc3"},      {KEY_ENTER, "kent"}, {KEY_F(1), "kf1"},
        {KEY_F(2), "kf2"},  {KEY_F(3), "kf3"},    {KEY_F(4), "kf4"},   {KEY_F(5), "kf5"},
        {KEY_F(6), "kf6"},  {KEY_F(7), "kf7"},    {KEY_F(8), "kf8"},   {KEY_F(9), "kf9"},
        {KEY_F(10), "kf10"},
    };
    for (const auto& k : keys)
        if (k.key == curses_key && terminal_has(k.capability)) return tigetstr(k.capability);
    return "";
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
