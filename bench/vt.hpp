// A model of the terminal the benchmark runs programs in (80x25; what xterm-256color, xterm and
// the Linux console have in common): enough of its control sequences to know what the screen
// shows and which cells each stretch of output wrote, so that a key's output can be split into
// cells that changed and cells painted again unchanged, and the minimum's output checked.
#pragma once

#include <string>
#include <string_view>

constexpr int vt_rows = 25;
constexpr int vt_cols = 80;

// Rendition flags of a cell.
constexpr unsigned char vt_bold = 1, vt_dim = 2, vt_underline = 4, vt_blink = 8, vt_reverse = 16,
                        vt_invisible = 32, vt_italic = 64;

struct vt_cell {
    char32_t ch = U' ';
    short fg = -1; // -1: the terminal's default; else a palette index 0..255
    short bg = -1;
    unsigned char flags = 0;
    bool operator==(const vt_cell&) const = default;
};

enum class vt_parse { ground, escape, escape_charset, csi, osc, osc_escape };

struct vt_screen {
    vt_cell cells[vt_rows][vt_cols];
    // Cells written since the last vt_mark, and what they held then.
    bool written[vt_rows][vt_cols] = {};
    vt_cell before[vt_rows][vt_cols];
    // Last written by an erase that changed other cells too.
    bool in_useful_erase[vt_rows][vt_cols] = {};

    // The size the terminal has: at most vt_rows x vt_cols, the cells past it unused.
    int rows = vt_rows, cols = vt_cols;
    int row = 0, col = 0;
    bool wrap_pending = false;
    // Whether an erase fills with the current background (bce, as xterm and the Linux console
    // do) or with the terminal's own (tmux, GNU screen, vt100).
    bool bce = true;
    // With `tmux_margin`, after a glyph in the last column the cursor stands past it
    // (`past_margin`), as tmux keeps it: a move along the row (left, right, a tab, a backspace)
    // then starts one column further right than in xterm, until the column is set (a glyph, a
    // carriage return, an absolute move). Output for any terminal must not rely on either.
    bool tmux_margin = false;
    bool past_margin = false;
    bool cursor_visible = true;
    int saved_row = 0, saved_col = 0;
    int top = 0, bottom = vt_rows - 1; // scrolling region
    vt_cell pen;                       // the rendition new text takes (ch unused)
    bool line_drawing = false;         // G0 is the DEC special graphics set
    char32_t last_printed = U' ';

    vt_parse state = vt_parse::ground;
    char csi_text[64] = {};
    int csi_length = 0;
    char32_t utf8_code = 0;
    int utf8_left = 0;
};

void vt_reset(vt_screen& vt);
void vt_feed(vt_screen& vt, std::string_view bytes);

// Starts a new stretch of output: forgets which cells were written.
void vt_mark(vt_screen& vt);

// A cell counts as unchanged when its glyph, colours and rendition are all as they were: a blank
// that only took another foreground colour has changed for the terminal (some draw the cursor
// in it).
struct vt_writes {
    int changed = 0;   // cells written that now differ from what they held at the mark
    int unchanged = 0; // cells written that hold exactly what they held at the mark
    // Of those, the cells written again at no cost or to save bytes: cells inside an erase that
    // also clears changed cells, and gaps between changed cells of a row no longer than a cursor
    // address ("\033[25;80H"), which curses writes again rather than move over.
    int incidental = 0;
};
constexpr int vt_gap_cells = 8;
vt_writes vt_count(const vt_screen& vt);

// Whether a person sees the same at a cell: the same glyph, and for a glyph that is not blank
// the same colours and rendition; for a blank, the same background.
bool vt_same_look(const vt_cell& a, const vt_cell& b);

// The cells whose look differs between two screens.
int vt_differences(const vt_screen& a, const vt_screen& b);

// One row of the screen as UTF-8, for messages.
std::string vt_row_text(const vt_screen& vt, int row);
