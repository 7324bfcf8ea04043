#include "screen/terminal/terminal.hpp"

#include "screen/console.hpp"
#include "screen/cp437.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <langinfo.h>
#include <string>
#include <unistd.h>

namespace {

// ---- Keys --------------------------------------------------------------------------------------

struct function_key {
    int curses_key;
    int code;
};

// Function keys that are extended keys (0, then the code), keypad keys included.
constexpr function_key function_keys[] = {
    {KEY_UP, 72},  {KEY_DOWN, 80},  {KEY_LEFT, 75},  {KEY_RIGHT, 77}, {KEY_HOME, 71},
    {KEY_END, 79}, {KEY_PPAGE, 73}, {KEY_NPAGE, 81}, {KEY_IC, 82},    {KEY_DC, 83},
    {KEY_A1, 71},  {KEY_A3, 73},    {KEY_C1, 79},    {KEY_C3, 81},
};

// Cursor keys as terminals send them in normal and in application mode, known whatever the
// terminal description says: an arrow typed before keypad mode is on, or on a terminal that never
// switches, then reads as the arrow and not as an Esc that leaves the menu.
constexpr struct {
    const char* sequence;
    int curses_key;
} cursor_key_forms[] = {
    {"\033[A", KEY_UP},    {"\033[B", KEY_DOWN}, {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
    {"\033[H", KEY_HOME},  {"\033[F", KEY_END},  {"\033OA", KEY_UP},    {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT}, {"\033OH", KEY_HOME},  {"\033OF", KEY_END},
};

// PC scan codes of the letters a to z.
constexpr unsigned char scan_codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// ---- Screen ------------------------------------------------------------------------------------

constexpr short pc_to_curses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class colour_mode { none, eight, sixteen };

// A colour combination: foreground (bright ones included) and background, 16 x 8.
constexpr int colour_combinations = 128;

// What a present costs the terminal is what ncurses sends for the cells handed to it, and it sends
// what differs from what it last sent: so the backend hands it only cells whose look changed,
// keeps every colour in a pair of its own with pair 0 the terminal's own colours (the reset that
// ends each refresh is then the shortest ncurses has), and fills cells in exactly as ncurses
// fills the blanks it clears with, so that those compare equal. make bench sets each key's bytes
// beside the fewest any program could send; what is left over is ncurses' own.
struct terminal_backend final : console_backend {
    bool active = false;
    bool utf8 = true;
    colour_mode colours = colour_mode::none;
    // The console as the last present saw it, so that a present looks only at cells that
    // changed, and what the curses screen holds now, which differs from it in blanks that were
    // not handed to curses because they look the same. Not valid: the screen holds something
    // else (a size notice) and is erased first.
    console_cell presented[console_rows][console_cols];
    console_cell shown[console_rows][console_cols];
    bool shown_valid = false;
    int shown_cursor = -1;
    bool too_small = false;
    // Colour pairs. Pair 0 is the terminal's own colours: ncurses goes back to them at the end
    // of every refresh, and with them that reset is a bare one. Every colour combination the
    // program draws, light grey on black (the blank screen) included, takes a pair of its own,
    // set up on first use; where the terminal has fewer pairs than combinations (8 colours, 64
    // pairs) a pair is taken back from a combination no cell on the screen holds.
    short pair_of[colour_combinations] = {};
    short combination_of[colour_combinations + 1] = {};
    int pairs_used = 0;
    int pairs_available = 0;
    attr_t attr_of[256] = {};
    bool attr_ready[256] = {};
    wchar_t glyph_of[256] = {};
    attr_t glyph_attr[256] = {};

    int wait_key(const console_state& state, int codes[2]) override;
    [[noreturn]] void end(const console_state& state, int status, bool last_words) override;
    bool wide_glyphs() const override { return utf8; }

    void restore();
    void present(const console_state& state);
    void present_row(int row, const console_cell* now);
    void draw_run(int row, int col, const console_cell* cells, int n);
    attr_t curses_attr(unsigned char attr);
    void set_up_glyphs();
    short colour_pair(int fg, int bg);
    short free_pair();
    void show_size_notice();
};

terminal_backend terminal;
volatile sig_atomic_t caught_signal = 0;

void on_signal(int number) { caught_signal = number; }

// The colours a cell's attribute stands for on this terminal: bright foregrounds on a terminal
// of 8 colours are the base colour in bold.
int combination(unsigned char attr, colour_mode colours) {
    const int fg = colours == colour_mode::sixteen ? attr & 15 : attr & 7;
    return ((attr >> 4) & 7) * 16 + fg;
}

// A pair that no cell of the curses screen holds, the run being handed over included, and not
// the background's.
short terminal_backend::free_pair() {
    bool held[colour_combinations + 1] = {};
    held[pair_of[combination(console_cell{}.attr, colours)]] = true;
    for (const auto& row : shown)
        for (const console_cell& cell : row) held[pair_of[combination(cell.attr, colours)]] = true;
    for (short pair = 1; pair <= pairs_used; ++pair)
        if (!held[pair]) {
            pair_of[combination_of[pair]] = 0;
            std::memset(attr_ready, 0, sizeof attr_ready);
            return pair;
        }
    return 0;
}

short terminal_backend::colour_pair(int fg, int bg) {
    const int c = bg * 16 + fg;
    if (pair_of[c] != 0) return pair_of[c];
    const short pair =
        pairs_used < pairs_available ? static_cast<short>(++pairs_used) : free_pair();
    if (pair == 0) return 0;
    init_pair(pair, static_cast<short>(pc_to_curses[fg & 7] + (fg & 8)), pc_to_curses[bg]);
    pair_of[c] = pair;
    combination_of[pair] = static_cast<short>(c);
    return pair;
}

// Cells compared whole, as one word: the console compares them member by member, which on every
// key and every cell of a changed row adds up.
static_assert(sizeof(console_cell) == 4);
inline bool same_cell(const console_cell& a, const console_cell& b) {
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

inline bool same_pair_of_cells(const console_cell* a, const console_cell* b) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}

// The bytes that show as a blank.
constexpr auto blank_bytes = [] {
    std::array<bool, 256> blank{};
    blank[' '] = blank[0] = blank[255] = true;
    return blank;
}();

// Whether two cells look the same on this terminal: the same glyph, and for a blank only what
// shows of it, its background (reverse video where there are no colours).
inline bool same_look(console_cell a, console_cell b, colour_mode colours) {
    if (same_cell(a, b)) return true;
    if ((a.wide | b.wide) != 0 || !blank_bytes[a.ch] || !blank_bytes[b.ch]) return false;
    const int ground_a = (a.attr >> 4) & 7, ground_b = (b.attr >> 4) & 7;
    return colours == colour_mode::none ? (ground_a != 0) == (ground_b != 0) : ground_a == ground_b;
}

// The line-drawing character for a box glyph (double lines become single ones), or 0. Other
// glyphs use ASCII stand-ins: where a terminal's line-drawing set lacks a symbol, curses would
// put a misleading character in its place (',' for a left arrow).
chtype acs_for(unsigned char ch) {
    // clang-format off
    switch (ch) {
    case 179: case 186: return ACS_VLINE;
    case 196: case 205: return ACS_HLINE;
    case 218: case 201: case 213: case 214: return ACS_ULCORNER;
    case 191: case 187: case 184: case 183: return ACS_URCORNER;
    case 192: case 200: case 212: case 211: return ACS_LLCORNER;
    case 217: case 188: case 190: case 189: return ACS_LRCORNER;
    case 195: case 204: case 198: case 199: return ACS_LTEE;
    case 180: case 185: case 181: case 182: return ACS_RTEE;
    case 194: case 203: case 209: case 210: return ACS_TTEE;
    case 193: case 202: case 207: case 208: return ACS_BTEE;
    case 197: case 206: case 215: case 216: return ACS_PLUS;
    }
    // clang-format on
    return 0;
}

// The rendition and colour pair curses is given for an attribute byte, worked out on its first
// use and kept until a colour pair is taken back.
attr_t terminal_backend::curses_attr(unsigned char attr) {
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    attr_t attrs = (attr & 128) ? A_BLINK : A_NORMAL;
    short pair = 0;
    switch (colours) {
    case colour_mode::sixteen: pair = colour_pair(fg, bg); break;
    case colour_mode::eight:
        pair = colour_pair(fg & 7, bg);
        if (fg & 8) attrs |= A_BOLD;
        break;
    case colour_mode::none:
        if (bg != 0) attrs |= A_REVERSE;
        if (fg & 8) attrs |= A_BOLD;
        break;
    }
    attr_of[attr] = attrs | static_cast<attr_t>(COLOR_PAIR(pair));
    attr_ready[attr] = true;
    return attr_of[attr];
}

// What curses is given for each character byte: its glyph in a UTF-8 locale; in another, a
// letter of the line-drawing set (a rendition of ASCII letters, as curses keeps a chtype) or
// an ASCII stand-in. After newterm, which fills in the line-drawing set.
void terminal_backend::set_up_glyphs() {
    for (int ch = 0; ch < 256; ++ch) {
        const auto byte = static_cast<unsigned char>(ch);
        if (utf8) {
            glyph_of[ch] = (ch == 0 || ch == 255) ? L' ' : static_cast<wchar_t>(cp437_glyph(byte));
            glyph_attr[ch] = A_NORMAL;
        } else {
            const chtype acs = acs_for(byte);
            const chtype glyph = acs ? acs : static_cast<unsigned char>(cp437_ascii(byte));
            glyph_of[ch] = static_cast<wchar_t>(glyph & A_CHARTEXT);
            glyph_attr[ch] = glyph & A_ATTRIBUTES & ~A_COLOR;
        }
    }
}

// One run of cells of a row, handed to curses in one call: curses keeps them without the
// cursor and wrapping work a write per cell costs. The cells are filled in directly (setcchar
// checks the width of every glyph, on every key) and carry their colour pair in the attribute
// alone: ncurses compares cells whole, and the blanks it clears the screen and lines with carry
// it only there (setcchar puts it in the extended field too), so a cell made by setcchar would
// never equal them and every cleared blank would be sent again. The pairs used here fit.
void terminal_backend::draw_run(int row, int col, const console_cell* cells, int n) {
    cchar_t wide[console_cols];
    for (int i = 0; i < n; ++i) {
        const console_cell cell = cells[i];
        wide[i] = cchar_t{};
        const attr_t attrs = attr_ready[cell.attr] ? attr_of[cell.attr] : curses_attr(cell.attr);
        wide[i].attr = attrs | glyph_attr[cell.ch];
        // A glyph of its own (a plot's) stands in for the byte's where the locale can show it.
        wide[i].chars[0] =
            (utf8 && cell.wide) ? static_cast<wchar_t>(cell.wide) : glyph_of[cell.ch];
    }
    mvadd_wchnstr(row, col, wide, n);
}

void terminal_backend::show_size_notice() {
    erase();
    const std::string need = "QUORLIX needs a terminal of 80x25.";
    const std::string have =
        "This one is " + std::to_string(COLS) + "x" + std::to_string(LINES) + ".";
    const int top = LINES / 2 - 1;
    const auto centre = [](const std::string& text) {
        return std::max(0, (COLS - static_cast<int>(text.size())) / 2);
    };
    mvaddnstr(std::max(0, top), centre(need), need.c_str(), COLS);
    mvaddnstr(top + 1 < LINES ? top + 1 : 0, centre(have), have.c_str(), COLS);
    curs_set(0);
    refresh();
    shown_valid = false;
    shown_cursor = -1;
}

// Hands curses the cells of a row that look different from what it holds. A blank that only
// took another text colour looks the same and is left as curses holds it; in a short gap
// between cells that are sent, which curses writes rather than move the cursor over, it takes
// the colour of the cell before it instead, so that curses need not switch colours for it.
void terminal_backend::present_row(int row, const console_cell* now) {
    constexpr int short_gap = 8;
    // Only the stretch from the first to the last cell that changed since the last present:
    // the cells around it were settled then.
    const console_cell* was = presented[row];
    int first = 0, last = console_cols;
    while (same_pair_of_cells(now + first, was + first)) first += 2;
    while (same_cell(now[first], was[first])) ++first;
    while (same_pair_of_cells(now + last - 2, was + last - 2)) last -= 2;
    while (same_cell(now[last - 1], was[last - 1])) --last;
    console_cell* held = shown[row];
    bool changed[console_cols];
    for (int c = first; c < last; ++c) {
        changed[c] = !same_look(now[c], held[c], colours);
        if (changed[c]) held[c] = now[c];
    }
    for (int c = first; c < last;) {
        if (changed[c]) {
            ++c;
            continue;
        }
        int end = c + 1;
        while (end < last && !changed[end]) ++end;
        if (c > first && end < last && end - c <= short_gap)
            for (int k = c; k < end; ++k) {
                console_cell blank = now[k];
                blank.attr = held[c - 1].attr;
                if (!same_cell(blank, held[k]) && same_look(blank, held[k], colours)) {
                    held[k] = blank;
                    changed[k] = true;
                }
            }
        c = end;
    }
    for (int c = first; c < last;) {
        if (!changed[c]) {
            ++c;
            continue;
        }
        int end = c + 1;
        while (end < last && changed[end]) ++end;
        draw_run(row, c, held + c, end - c);
        c = end;
    }
    std::memcpy(presented[row] + first, now + first,
                sizeof now[0] * static_cast<size_t>(last - first));
}

void terminal_backend::present(const console_state& state) {
    too_small = LINES < console_rows || COLS < console_cols;
    if (too_small) {
        show_size_notice();
        return;
    }
    if (!shown_valid) {
        // An erased curses screen holds blanks in the background pair, light grey on black,
        // which is what a blank console cell is: from there only other cells need drawing.
        erase();
        for (int r = 0; r < console_rows; ++r)
            for (int c = 0; c < console_cols; ++c) presented[r][c] = shown[r][c] = console_cell{};
        shown_valid = true;
    }
    for (int r = 0; r < console_rows; ++r)
        if (std::memcmp(state.cells[r], presented[r], sizeof presented[r]) != 0)
            present_row(r, state.cells[r]);
    move(state.row, state.col);
    if (shown_cursor != static_cast<int>(state.cursor_visible)) {
        curs_set(state.cursor_visible ? 1 : 0);
        shown_cursor = state.cursor_visible;
    }
    refresh();
}

void terminal_backend::restore() {
    if (!active) return;
    active = false;
    // A terminal without an alternate screen (the Linux console, vt100) would keep the page in
    // the shell: it is cleared, and the last words follow at the bottom like any output.
    const char* alternate = tigetstr("smcup");
    if (alternate == nullptr || alternate == reinterpret_cast<char*>(-1) || *alternate == 0) {
        erase();
        refresh();
    }
    curs_set(1);
    endwin();
}

// What the screen says at the end, on the normal screen, so it stays in the shell.
void print_last_words(const console_state& state, bool utf8) {
    const std::string text = last_words_text(state, utf8);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void end_on_signal() {
    const int number = caught_signal;
    terminal.restore();
    std::exit(128 + number);
}

// The terminal is gone (hang-up, end of input, a read error): nothing more can be shown.
[[noreturn]] void end_terminal_gone() {
    terminal.restore();
    std::exit(1);
}

int terminal_backend::wait_key(const console_state& state, int codes[2]) {
    for (;;) {
        if (caught_signal) end_on_signal();
        present(state);
        wint_t ch = 0;
        errno = 0;
        const int kind = get_wch(&ch);
        if (kind == ERR) {
            if (errno == EINTR) continue;
            end_terminal_gone();
        }
        if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
            if (!too_small) clearok(curscr, TRUE);
            shown_valid = false;
            continue;
        }
        if (too_small) continue; // keys wait until the page can be shown again
        if (kind == KEY_CODE_YES) {
            const int n = decode_function_key(static_cast<int>(ch), codes);
            if (n > 0) return n;
            continue;
        }
        if (ch == 27) {
            // Esc alone, or Alt with a letter: whatever came with the Esc is already waiting.
            wint_t next = 0;
            timeout(0);
            const int next_kind = get_wch(&next);
            timeout(-1);
            if (next_kind == OK) {
                const int alt = alt_letter_code(next);
                if (alt) {
                    codes[0] = 0;
                    codes[1] = alt;
                    return 2;
                }
                unget_wch(static_cast<wchar_t>(next));
            } else if (next_kind == KEY_CODE_YES) {
                ungetch(static_cast<int>(next));
            }
            codes[0] = 27;
            return 1;
        }
        const int n = decode_character(ch, utf8, codes);
        if (n > 0) return n;
    }
}

void terminal_backend::end(const console_state& state, int status, bool last_words) {
    restore();
    if (last_words) print_last_words(state, utf8);
    std::exit(status);
}

} // namespace

int decode_function_key(int curses_key, int codes[2]) {
    if (curses_key == KEY_BACKSPACE) {
        codes[0] = 8;
        return 1;
    }
    if (curses_key == KEY_ENTER) {
        codes[0] = 13;
        return 1;
    }
    if (curses_key >= KEY_F(1) && curses_key <= KEY_F(10)) {
        codes[0] = 0;
        codes[1] = 59 + (curses_key - KEY_F(1));
        return 2;
    }
    for (const function_key& k : function_keys)
        if (k.curses_key == curses_key) {
            codes[0] = 0;
            codes[1] = k.code;
            return 2;
        }
    return 0;
}

int decode_character(unsigned ch, bool utf8, int codes[2]) {
    if (ch == '\r' || ch == '\n') {
        codes[0] = 13;
        return 1;
    }
    if (ch == 127 || ch == 8) {
        codes[0] = 8;
        return 1;
    }
    if (ch > 0 && ch < 127) {
        codes[0] = static_cast<int>(ch);
        return 1;
    }
    if (!utf8) {
        // A terminal that sends Alt as the meta bit.
        const int alt = ch >= 0x80 && ch < 0x100 ? alt_letter_code(ch & 0x7F) : 0;
        if (!alt) return 0;
        codes[0] = 0;
        codes[1] = alt;
        return 2;
    }
    const int byte = cp437_from_unicode(static_cast<char32_t>(ch));
    if (byte <= 0) return 0;
    codes[0] = byte;
    return 1;
}

int alt_letter_code(unsigned ch) {
    if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
    return (ch >= 'a' && ch <= 'z') ? scan_codes[ch - 'a'] : 0;
}

void terminal_start() { terminal_start(terminal_options{}); }

void terminal_start(const terminal_options&) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "quorlix: standard input and output must be a terminal\n");
        std::exit(1);
    }
    std::setlocale(LC_ALL, "");
    // Numbers are always read and written with a decimal point, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    terminal.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    if (!newterm(nullptr, stdout, stdin)) {
        std::fprintf(stderr, "quorlix: cannot use this terminal (TERM=%s)\n",
                     std::getenv("TERM") ? std::getenv("TERM") : "");
        std::exit(1);
    }
    terminal.active = true;
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    for (const auto& form : cursor_key_forms) define_key(form.sequence, form.curses_key);
    meta(stdscr, TRUE);
    // ncurses has taken a number of milliseconds in ESCDELAY; without one, a short wait so that a
    // lone Esc answers at once.
    const char* delay = std::getenv("ESCDELAY");
    char* delay_end = nullptr;
    if (!delay || !*delay || std::strtol(delay, &delay_end, 10) < 0 || *delay_end) set_escdelay(25);
    terminal.set_up_glyphs();

    // NO_COLOR set and not empty: drawn as on a terminal without colours.
    const char* no_color = std::getenv("NO_COLOR");
    if ((!no_color || !*no_color) && has_colors() && start_color() == OK) {
        use_default_colors();
        terminal.colours = (COLORS >= 16 && COLOR_PAIRS >= 128) ? colour_mode::sixteen
                           : COLOR_PAIRS >= 64                  ? colour_mode::eight
                                                                : colour_mode::none;
        terminal.pairs_available = std::min(COLOR_PAIRS - 1, colour_combinations);
        // Cleared cells are light grey on black, as a blank console cell is, so that the
        // erased screen and the program's blanks compare equal.
        if (terminal.colours != colour_mode::none) {
            cchar_t blank{};
            blank.attr = terminal.curses_attr(console_cell{}.attr);
            blank.chars[0] = L' ';
            bkgrndset(&blank);
        }
    }

    // After initscr, so that ours replace the handlers ncurses installs. No SA_RESTART: the
    // blocking key read returns, and the one exit path runs.
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(number, &action, nullptr);

    set_console_backend(&terminal);
}

std::string last_words_text(const console_state& state, bool utf8) {
    int last = -1;
    std::string rows[console_rows];
    for (int r = 0; r < console_rows; ++r) {
        std::string cells;
        for (int c = 0; c < console_cols; ++c) cells += static_cast<char>(state.cells[r][c].ch);
        const size_t end = cells.find_last_not_of(std::string(" \0\xff", 3));
        cells = end == std::string::npos ? "" : cells.substr(0, end + 1);
        if (utf8) {
            rows[r] = cp437_to_utf8(cells);
        } else {
            for (unsigned char ch : cells) rows[r] += cp437_ascii(ch);
        }
        if (!cells.empty()) last = r;
    }
    // Each row ends with a newline, so the shell goes on at the row after the last one printed:
    // a cursor left below the text (the farewell's, two rows down) is honoured with empty rows.
    const int through = std::max(last, state.row - 1);
    std::string text;
    for (int r = 0; r <= through; ++r) text += rows[r] + "\n";
    return text;
}
