// menu_select with arbitrary geometry, items and keys: it either ends with the library error the
// geometry calls for, or returns an item (0..count, or a letter in letter mode) having written
// no cell outside its box, and with the save flag leaves the screen exactly as it found it.
#include "headless/headless.hpp"
#include "screen/console.hpp"
#include "screen/overlay.hpp"
#include "screen/screen.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    if (size < 8) return 0;
    const int row = data[0] % 30 - 2;
    const int col = data[1] % 90 - 5;
    const int count = 1 + data[2] % 24;
    const int columns = 1 + data[3] % 4;
    const int letter_mode = data[4] % 3;
    const int current = data[5] % (count + 1);
    const int save = data[6] & 1;
    const int title_length = data[7] % 40;
    size_t at = 8;
    std::vector<std::string> texts;
    int longest = 0;
    for (int k = 0; k < count; ++k) {
        const int length = at < size ? data[at++] % 30 : 3;
        texts.emplace_back(static_cast<size_t>(length), static_cast<char>('a' + k % 26));
        longest = std::max(longest, length);
    }
    std::vector<const char*> items;
    for (const std::string& t : texts) items.push_back(t.c_str());
    const std::string title(static_cast<size_t>(title_length), 'T');
    std::vector<int> script(data + at, data + size);
    script.push_back(key_enter);
    script.push_back(key_enter);

    const int width = columns * (longest + 1) + 2;
    const int height = (count + columns - 1) / columns;
    int error = -1;
    if ((longest + 2) * columns + col > 80)
        error = 1;
    else if (title_length + 4 > width)
        error = 0;
    else if (row + 2 + height > 24)
        error = 2;

    headless_start(script);
    console_set_overlays(overlay_key);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            move_cursor(r, c);
            put_char_attr((r * 7 + c) & 255, 1, (r * 80 + c) & 255);
        }
    const console_state before = console();
    int result = -1000;
    try {
        result = menu_select(row, col, 14, 48, 3, count, columns, items.data(), letter_mode,
                             current, title, 0, save);
    } catch (const program_ended& e) {
        check(e.status == 1 && error >= 0);
        const std::string want = "QUELTA04.LIB - Error # 00" + std::to_string(error);
        for (size_t i = 0; i < want.size(); ++i)
            check(console().cells[0][i].ch == static_cast<unsigned char>(want[i]));
        return 0;
    } catch (const keys_exhausted&) {
        return 0; // the closing Enters were taken as the second codes of extended keys
    }
    check(error < 0);
    if (letter_mode == 1 && result > count)
        check((result >= 66 && result <= 90) || (result >= 97 && result <= 122));
    else
        check(result >= 0 && result <= count);

    const console_state& s = console();
    // The console clamps every position, so a box partly off the screen lands on its edge.
    const auto clamp = [](int v, int hi) { return std::clamp(v, 0, hi); };
    const int top = clamp(row - 1, 24), bottom = clamp(row + height, 24);
    const int left = clamp(col - 1, 79), right = clamp(col + width, 79);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            const bool inside = r >= top && r <= bottom && c >= left && c <= right;
            if (save == 1 || !inside) check(s.cells[r][c] == before.cells[r][c]);
        }
    return 0;
}
