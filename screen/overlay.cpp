#include "screen/overlay.hpp"

#include "screen/console.hpp"
#include "screen/semantics.hpp"

namespace {

// Each window opens over the screen with no window (`over` 0), or over the window whose key is
// `over`: help over the plot window tells of the plot.
constexpr struct {
    int code;
    int over;
    void (*open)();
} overlays[] = {
    {key_f1, 0, help_open},
    {key_f2, 0, plot_open},
    {key_f1, key_f2, plot_help_open},
};

// The key of the window open now; 0 for none.
int open_code = 0;

// The overlay key a key read stands for: an extended key's second code, F1 for `?`; 0 for none.
int overlay_code(const int codes[2], int count) {
    if (count == 2 && codes[0] == key_extended) return codes[1];
    if (count == 1 && codes[0] == key_help) return key_f1;
    return 0;
}

} // namespace

bool overlay_is_open() { return open_code != 0; }

bool overlay_key(const int codes[2], int count) {
    const int code = overlay_code(codes, count);
    if (code == 0) return false;
    for (const auto& overlay : overlays) {
        if (overlay.code != code || overlay.over != open_code) continue;
        const console_state saved = console();
        const int outer = open_code;
        open_code = code;
        try {
            overlay.open();
        } catch (...) {
            // The program ends (or a test's script runs out) inside the window.
            open_code = outer;
            note_window_closed();
            throw;
        }
        open_code = outer;
        note_window_closed();
        console_restore(saved);
        return true;
    }
    return false;
}
