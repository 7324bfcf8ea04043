// The output side of the terminal backend: what the terminal shows, kept as a shadow, and the
// bytes that turn it into what the console model holds, in the cheapest form the terminal's
// description offers. The strings come from the terminfo database (setupterm has been called);
// nothing here knows one terminal's sequences.
#pragma once

#include "screen/console.hpp"
#include "screen/semantics.hpp"
#include "screen/view.hpp"

#include <csignal>
#include <string>
#include <vector>

enum class colour_mode { none, eight, sixteen };

// A rendition the terminal draws text in: colours as terminal colour numbers (-1: the
// terminal's own), and bold, blink and reverse video.
struct output_pen {
    signed char fg = -1, bg = -1;
    unsigned char flags = 0;
    bool operator==(const output_pen&) const = default;
};
constexpr unsigned char pen_bold = 1, pen_blink = 2, pen_reverse = 4;

// A parameterised capability (cup, hpa, cuf, ...) worked out once per value, as it is asked for.
struct output_cache {
    const char* capability = nullptr;
    std::vector<std::string> strings;
    std::vector<bool> ready;
};

struct terminal_output {
    // ---- From the terminal description ----
    bool utf8 = true;
    colour_mode colours = colour_mode::none;
    bool back_colour_erase = false; // an erase fills with the current background
    bool wraps_at_margin = false, wrap_glitch = false, moves_in_standout = true;
    bool can_hide_cursor = false;
    bool tabs_of_eight = false;
    std::string enter_screen, leave_screen, keypad_on, keypad_off, eight_bit_on, scroll_whole,
        wrap_on, insert_off, hide_cursor, show_cursor, reset, clear, erase_line, line_start,
        right1, left1, up1, down1, tab_right, line_drawing_on, line_drawing_off,
        line_drawing_enable, default_colours;
    // Each rendition as the parameters of one SGR sequence, when every string the description
    // gives for them is one (then changes are merged into one sequence); else as the strings.
    bool merge_sgr = false;
    bool reset_ends_line_drawing = false; // sgr0 also leaves the line-drawing set
    bool off_parameters = false; // 22, 25 and 27 end bold, blink and reverse video by themselves
    std::string fg_text[16], bg_text[8], bold_text, blink_text, reverse_text;
    // The bytes after a glyph that repeat it, by count (rep), where the description has it.
    bool can_repeat = false;
    output_cache cup, hpa, vpa, cuf, cub, cuu, cud, ech, rep;

    // ---- What each console byte and attribute becomes ----
    std::string glyph[256];
    bool glyph_line_drawing[256] = {};
    output_pen pen_of[256];

    // ---- The terminal now ----
    int height = 25, width = 80;
    // Where the cells drawn stand on the terminal, and how many there are: the page, or on a
    // terminal smaller than it (`windowed`) the view of it (screen/view.hpp), composed into
    // `composed` from the page and what the screen means (`described`, taken before each wait).
    int page_top = 0, page_left = 0, page_rows = console_rows, page_cols = console_cols;
    bool too_small = false, windowed = false;
    page_view view;
    screen_description described;
    console_cell composed[console_rows][console_cols];
    // What the page's cells show (a cell no console cell equals where the terminal shows
    // something else), and the console as last drawn, so that rows that did not change are
    // skipped at once. Not valid: the screen is cleared and drawn whole at the next frame.
    console_cell shown[console_rows][console_cols];
    console_cell presented[console_rows][console_cols];
    bool shown_valid = false;
    int notice_lines = -1, notice_cols = -1; // the size the size notice was drawn for
    output_pen pen;
    bool pen_known = false;
    bool line_drawing = false;
    // The cursor: its place when known, a wrap left pending by a glyph in the last column.
    int row = 0, col = 0;
    bool place_known = false, wrap_pending = false;
    int cursor_shown = -1; // -1: not known

    // The bytes of the frame being built.
    std::string out;
};

// Reads the terminal description set up by setupterm for `output`. `use_colours`: false draws
// as on a terminal without colours (NO_COLOR).
void output_setup(terminal_output& output, bool utf8, bool use_colours);

// The terminal's size (rows, columns) as the kernel knows it, or the description says.
void output_size(terminal_output& output, int height, int width);

// Appends what takes the terminal over (alternate screen, keypad transmit, the modes the
// program draws in) and what gives it back as it was found.
void output_open(terminal_output& output);
void output_close(terminal_output& output);

// What the terminal says it is, by its answer to ESC [ > c (its type: 'U' for rxvt-unicode),
// where that differs from the description it runs under: rxvt-unicode is often run as xterm,
// whose description has a repeat (REP) it does not know, which would leave the rest of a row
// out of place. The page is drawn whole again without it.
void output_terminal_type(terminal_output& output, int type);

// Appends what turns the terminal into what `state` shows, the page placed in it: nothing when it
// shows that already. A terminal smaller than 80x24 shows the part of the page around the work;
// one smaller than the least size for that, a notice naming the size needed.
void output_frame(terminal_output& output, const console_state& state);

// The page placed on the terminal: the page's cell under a terminal cell. False for a terminal
// cell that shows none.
bool output_page_cell(const terminal_output& output, int& row, int& col);

// Writes `bytes` to `fd` whole: one write, retried on EINTR, after a partial write and while a
// non-blocking terminal is full. False when the terminal is gone, or when *stop became non-zero
// while it waited.
bool output_write(int fd, const std::string& bytes, const volatile std::sig_atomic_t* stop);
