// The text-screen library: what every page of the program is built from. Coordinates are 0-based
// (row 0..24, column 0..79); colours are attribute bytes (bits 0-3 foreground, 4-6 background,
// 7 blink) passed as ints, of which the low byte counts. Texts are UTF-8 literals shown as their
// code page 437 glyphs; every length counts cells.
#pragma once

#include "screen/keys.hpp"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The six screen colours, in settings-file order.
extern int text_colour;
extern int select_colour;
extern int box_colour;
extern int spare_colour;
extern int alert_colour;
extern int notice_colour;

// ---- The console, as pages use it -------------------------------------------------------------

void move_cursor(int row, int col);
int cursor_row();
int cursor_col();
void hide_cursor();
void show_cursor();
// Blanks the whole screen in the current text colour; the cursor goes to (0, 0).
void clear_screen();
// Formatted output at the cursor: advances the cursor, keeps the cells' attributes. Every
// e-notation has a three-digit exponent; non-finite values read "Infinite" or "Undefined".
void cprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// One key code without echo, blocking; an extended key is 0, then its second code on the next
// read.
int read_key();
// A wait for any key: one key code (an extended key gives 0 and leaves its second code waiting),
// or key_mouse for a click, taken whole; the wheel does not end the wait.
int read_any_key();

// ---- Cells, boxes, frame, status line ---------------------------------------------------------

void put_char_attr(int attribute, int count, int character);
void put_char_attr_page(int attribute, int count, int character, int page);
void read_char_attr(int page, unsigned char& character, unsigned char& attribute);
// Writes `text` from (row, col) in `colour`, one cell per character (past column 79 each
// character lands on column 79); the cursor ends one blank column after the text. On a console
// that shows ASCII alone the text is spelled (screen/ascii.hpp) and may take the blank cells
// after its own, up to one blank before what stands there.
void print_at(int row, int col, int colour, std::string_view text);
// The same for a text that other text will follow on its row: a longer spelling stays within
// `last_col` (a sheet's left column, which its right column follows).
void print_at_within(int row, int col, int last_col, int colour, std::string_view text);
void clear_box(int top, int left, int bottom, int right, int colour = 0);
// Also forgets the result F2 would draw (see plot.hpp): it is no longer on the screen.
void clear_work_area(int colour);
void draw_box(int row, int col, int colour, int height, int width, int style, int page);
void draw_frame(int row, int col, int colour, int height, int width, int style, int divider_row,
                int divider_col);
void show_message(std::string_view text, int colour, int park);
void press_any_key(int colour);
void label_box(int row, int col, int frame_colour, int text_colour, std::string_view text);
void title_screen(int frame_colour, int title_colour, std::string_view banner);
[[noreturn]] void library_fatal(int number);

// The text after the banner on the title row.
inline constexpr std::string_view maker_notice = " - a physics calculator and reference";

// ---- Pop-up menu ------------------------------------------------------------------------------

// Returns the item chosen with Enter (1..count), 0 for Esc, or in letter mode the letter's code.
int menu_select(int row, int col, int text_colour, int select_colour, int box_colour, int count,
                int columns, const char* const* items, int letter_mode, int current,
                std::string_view title, int page, int save);
// One key folded into one code: extended keys give their second code, Esc 0, Enter -1.
int menu_key();

// ---- Fields -----------------------------------------------------------------------------------

// A 13-cell real field at (row, col). Returns 1 for Esc, 0 for Enter; stores the value either way.
int input_real(int row, int col, int colour, double& value);
// A field of `digits` cells (at most 6) for a 16-bit integer. Returns 1 for Esc, 0 for Enter, -1
// when the value stored is negative but the text does not begin with '-'.
int input_integer(int row, int col, int colour, int digits, short& value);

// ---- Results and shared prompts ---------------------------------------------------------------

// The last column a result may use: the one before the right frame.
inline constexpr int result_last_col = 78;

// A piece of a result line: its text, then, unless `decimals` is no_value, a value printed with
// that many decimals in fixed point ("%.Nlf"), by print_real's rule where it is real_form, or by
// the printf conversion `conversion` ("%4.2lf", "%4.2e") where it is conversion_form.
inline constexpr int real_form = -1;
inline constexpr int no_value = -2;
inline constexpr int conversion_form = -3;
struct result_piece {
    std::string_view text;
    double value = 0.0;
    int decimals = no_value;
    std::string_view conversion = {};
};

// The one rule for every computed value on a page: the pieces are written at the cursor as one
// line that never passes `last_col`, so neither the frame nor text after a value is written
// over. A line that fits prints as the conversions would; while it is too wide, its widest value
// takes the e-form "%4.2e", then fewer decimals ("%.1e", "%.0e"); a line too wide even so is cut
// at `last_col`.
void print_result(std::initializer_list<result_piece> pieces, int last_col = result_last_col);
void print_result(std::span<const result_piece> pieces, int last_col = result_last_col);
// A printf-style format with one conversion of a double ("Vr1 = %4.2lf volts") at the cursor, by
// the rule of print_result within `last_col`: the text before and after the value stays whole.
void print_format(std::string_view format, double value, int last_col = result_last_col);
// A real at the cursor: "0.0", two decimals for 1 <= |x| < 9999, else "%4.2e"; by the rule of
// print_result within `last_col`.
void print_real(double x, int last_col = result_last_col);
// The text print_real writes when it has room (labels elsewhere read as the result does).
std::string real_text(double x);
// A computed result at the cursor: the value by print_real followed by its unit text, or
// "Undefined" alone (no unit) where the value must not be computed; the unit is kept within the
// frame with the value.
void print_value(std::optional<double> value, std::string_view unit = {});
// (row, col) now holds a result that the page wrote by formatted output (a table of formats)
// rather than by print_result: it is said as a result line is, with the text around it up to
// the box lines either side.
void result_written(int row, int col);
// "Press (y) to do another calc ..."; 1 for y or Y, 0 for any other key.
int ask_another(int colour);
void status_notice(std::string_view text, int colour);
void status_wait(std::string_view text);
void warn_one_unknown();
void warn_faster_than_light();
