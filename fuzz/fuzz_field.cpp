// The field editors fed arbitrary key codes: they never write outside their cells, and what they
// store is the conversion of the text they show.
#include "headless/headless.hpp"
#include "screen/console.hpp"
#include "screen/internal.hpp"
#include "screen/overlay.hpp"
#include "screen/screen.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void check(bool ok, int line = __builtin_LINE()) {
    if (!ok) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const bool real = data[0] & 1;
    const int terminator = (data[0] & 2) ? key_esc : key_enter;
    const int digits = (data[0] >> 2) % 9; // 0..8: the editor takes it as 1..6
    const int width = real ? 13 : (digits > 6 ? 6 : (digits < 1 ? 1 : digits));
    const int row = data[1] % 25;
    // Room for the field and the cell after it, where the editor leaves the cursor after a full
    // field (on column 79 the console would clamp it back onto the last cell).
    const int col = data[2] % (80 - width);
    std::vector<int> script(data + 3, data + size);
    script.push_back(terminator);
    script.push_back(terminator);

    headless_start(script);
    console_set_overlays(overlay_key);
    // Everything but the field holds a pattern that the editor must leave alone.
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            move_cursor(r, c);
            const bool field = r == row && c >= col && c < col + width;
            put_char_attr(field ? 7 : (r * 3 + c) & 255, 1, field ? ' ' : 'A' + (r + c) % 26);
        }
    const console_state before = console();

    double value = 0;
    short integer = 0;
    int result = 0;
    try {
        result =
            real ? input_real(row, col, 3, value) : input_integer(row, col, 3, digits, integer);
    } catch (const keys_exhausted&) {
        return 0; // both terminators were taken as the second codes of extended keys
    }
    const console_state& s = console();
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            if (!(r == row && c >= col && c < col + width))
                check(s.cells[r][c] == before.cells[r][c]);

    std::string shown;
    for (int c = col; c < col + width; ++c) {
        check(s.cells[row][c].attr == 3 || s.cells[row][c] == before.cells[row][c]);
        shown += static_cast<char>(s.cells[row][c].ch);
    }
    // The cursor stands just after the text the editor took: on Esc the cells before it, on
    // Enter those and the cell it stood on when that one counted. Right of what was taken (and,
    // on Esc, right of the cell the cursor stands on) the field is blank.
    check(s.row == row && s.col >= col && s.col <= col + width);
    const size_t taken = static_cast<size_t>(s.col - col);
    const bool esc = script[static_cast<size_t>(headless_keys_read()) - 1] == key_esc;
    for (size_t i = taken + (esc ? 1 : 0); i < shown.size(); ++i) check(shown[i] == ' ');
    const std::string text = shown.substr(0, taken);
    if (real) {
        check(result == (esc ? 1 : 0));
        const double want = convert_real(text);
        check(std::memcmp(&want, &value, sizeof value) == 0);
    } else {
        check(integer == convert_integer(text));
        const bool signal = integer < 0 && (text.empty() || text[0] != '-');
        check(result == (signal ? -1 : (esc ? 1 : 0)));
    }
    return 0;
}
