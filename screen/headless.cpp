#include "screen/headless.hpp"

#include "screen/console.hpp"

namespace {

struct headless_backend final : console_backend {
    std::vector<int> script;
    size_t next = 0;

    int wait_key(const console_state&, int codes[2]) override {
        if (next >= script.size()) throw keys_exhausted{};
        codes[0] = script[next++];
        return 1;
    }
    [[noreturn]] void end(const console_state&, int status, bool) override {
        throw program_ended{status};
    }
    bool strict_text() const override { return true; }
    bool wide_glyphs() const override { return wide; }
    bool wide = false;
};

headless_backend headless;

} // namespace

void headless_start(std::vector<int> script) {
    console_reset();
    headless.script = std::move(script);
    headless.next = 0;
    set_console_backend(&headless);
}

int headless_keys_read() { return static_cast<int>(headless.next); }

void headless_set_wide_glyphs(bool shown) { headless.wide = shown; }
