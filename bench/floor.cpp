// The floor of the benchmark: a bare ncurses program that draws QUORLIX's start screen (the page
// frame, the banner, "MESSAGES >>" and the main menu with its highlight) in the colour preset and
// moves the highlight with Up and Down, wrapping, the plainest way ncurses allows. Esc ends it.
// It does what any program drawing that screen must do and nothing more, so the program's cost
// can be read against it.
#include "screen/keys.hpp"
#include "shell/version.hpp"

#include <clocale>
#include <curses.h>

namespace {

// The colour preset: yellow text and frame, black on cyan for the highlight, cyan boxes.
enum pair_number : short { frame_pair = 1, box_pair, select_pair };

const wchar_t* const items[] = {
    L"Classical Physics",
    L"Relativity Physics",
    L"Electrostatics/Dynamics",
    L"Optics",
    L"Math Functions",
    L"Conversion-Calculator",
    L"Display Info",
    L"Color Modification",
    L"Quit",
};
constexpr int item_count = sizeof items / sizeof items[0];
constexpr int first_item_row = 4, item_col = 28;

void use(short pair) { attr_set(A_NORMAL, pair, nullptr); }

void horizontal(int row, int col, int n, wchar_t glyph) {
    const wchar_t text[2] = {glyph, 0};
    cchar_t cell;
    setcchar(&cell, text, A_NORMAL, 0, nullptr);
    mvhline_set(row, col, &cell, n);
}

void vertical(int row, int col, int n, wchar_t glyph) {
    const wchar_t text[2] = {glyph, 0};
    cchar_t cell;
    setcchar(&cell, text, A_NORMAL, 0, nullptr);
    mvvline_set(row, col, &cell, n);
}

// A double-lined box from (top, left) to (bottom, right).
void double_box(int top, int left, int bottom, int right) {
    mvaddwstr(top, left, L"╔");
    horizontal(top, left + 1, right - left - 1, L'═');
    mvaddwstr(top, right, L"╗");
    vertical(top + 1, left, bottom - top - 1, L'║');
    vertical(top + 1, right, bottom - top - 1, L'║');
    mvaddwstr(bottom, left, L"╚");
    horizontal(bottom, left + 1, right - left - 1, L'═');
    mvaddwstr(bottom, right, L"╝");
}

void divider(int row) {
    mvaddwstr(row, 0, L"╠");
    horizontal(row, 1, 78, L'═');
    mvaddwstr(row, 79, L"╣");
}

void draw_item(int k, short pair) {
    use(pair);
    mvaddwstr(first_item_row + k, item_col, items[k]);
}

void draw_start_screen() {
    use(frame_pair);
    double_box(0, 0, 24, 79);
    divider(2);
    divider(22);
    mvaddwstr(23, 2, L"MESSAGES >>");
    use(box_pair);
    mvaddwstr(1, 8,
              L"≡ QUORLIX ≡  Version " QUORLIX_VERSION L" - a physics calculator and reference");
    double_box(3, 26, 13, 53);
    mvaddwstr(3, 34, L"►Main Menu◄");
    // The inside of the menu takes the item colour, as the program's cleared menu box does.
    use(frame_pair);
    for (int row = first_item_row; row < first_item_row + item_count; ++row)
        horizontal(row, 27, 26, L' ');
    for (int k = 0; k < item_count; ++k) draw_item(k, frame_pair);
}

} // namespace

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    init_pair(frame_pair, COLOR_YELLOW + 8, COLOR_BLACK);
    init_pair(box_pair, COLOR_CYAN, COLOR_BLACK);
    init_pair(select_pair, COLOR_BLACK, COLOR_CYAN);

    draw_start_screen();
    int current = 0;
    draw_item(current, select_pair);
    for (;;) {
        wint_t key = 0;
        const int kind = get_wch(&key);
        if (kind == ERR || (kind == OK && key == key_esc)) break;
        if (kind == KEY_CODE_YES && (key == KEY_DOWN || key == KEY_UP)) {
            draw_item(current, frame_pair);
            current = (current + (key == KEY_DOWN ? 1 : item_count - 1)) % item_count;
            draw_item(current, select_pair);
        }
    }
    endwin();
    return 0;
}
