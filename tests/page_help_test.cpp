// The help each page gives: its formula before a result, and after one the working with the
// numbers typed and the result as the page prints it.
#include "classical/calculators.hpp"
#include "harness.hpp"
#include "screen/console.hpp"
#include "screen/headless.hpp"
#include "screen/help.hpp"
#include "screen/internal.hpp"
#include "screen/screen.hpp"
#include "screen/working.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A key script that, when it runs out, first takes what the help window would show there: the
// page's scopes are still open at that read, unlike after the run.
struct help_capture_backend final : console_backend {
    std::vector<int> script;
    size_t next = 0;
    std::vector<std::string> help;

    int wait_key(const console_state&, int codes[2]) override {
        if (next >= script.size()) {
            help = help_lines();
            throw keys_exhausted{};
        }
        codes[0] = script[next++];
        return 1;
    }
    [[noreturn]] void end(const console_state&, int status, bool) override {
        throw program_ended{status};
    }
    bool strict_text() const override { return true; }
};

struct help_run {
    std::vector<std::string> help;
    console_state screen;
};

// Runs `page` with `script` and returns the help as it stood at the read after the script.
help_run help_at_end(const std::function<void()>& page, const std::vector<int>& script) {
    help_capture_backend backend;
    backend.script = script;
    run_result r = run_function([&] {
        set_console_backend(&backend);
        page();
    });
    return {backend.help, r.screen};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// One case: a page, keys that reach a point of it, and lines the help holds there.
struct help_case {
    const char* name;
    std::function<void()> page;
    std::vector<int> script;
    std::vector<std::string> expected;
};

// Every line fits the window and is made of code page 437 glyphs.
void check_glyphs_and_width(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::string cells;
        EXPECT_NO_THROW(cells = to_cells(line)) << line;
        EXPECT_LE(cells.size(), 60u) << line;
    }
}

void check_cases(const std::vector<help_case>& cases) {
    for (const help_case& c : cases) {
        SCOPED_TRACE(c.name);
        const help_run r = help_at_end(c.page, c.script);
        check_glyphs_and_width(r.help);
        for (const std::string& line : c.expected)
            EXPECT_TRUE(holds(r.help, line)) << "missing: " << line << "\nhelp:\n"
                                             << joined(r.help) << dump(r.screen);
    }
}

} // namespace

TEST(page_help, working_patterns_fill_in_the_recorded_values) {
    const double values[] = {70.0, 9.8, 686.0, undefined_value, 12345.678, 1e-20};
    const struct {
        const char* pattern;
        std::vector<std::string> expected;
    } cases[] = {
        {"m = F / a = {2} N / {1} m/s² = {0:r| kg}", {"m = F / a = 686 N / 9.8 m/s² = 70.00 kg"}},
        {"{3:r| kg}", {"Undefined"}},
        {"{4:r} {4:%.1lf} {4:%4.2e}", {"1.23e+004 12345.7 1.23e+004"}},
        {"{5}\n{5:r}", {"1e-020", "1.00e-020"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::vector<std::string> lines;
        add_working(lines, c.pattern, values);
        EXPECT_EQ(lines, c.expected);
    }
    std::vector<std::string> lines;
    EXPECT_THROW(add_working(lines, "{6}", values), std::logic_error);
    EXPECT_THROW(add_working(lines, "{0:x}", values), std::logic_error);
    EXPECT_THROW(add_working(lines, "{0", values), std::logic_error);
}

TEST(page_help, real_text_is_print_reals_rule) {
    for (double x : {0.0, -0.0, 0.999, 1.0, -1.0, 9998.994, 9999.0, -9999.0, 123456789.0, -0.25,
                     undefined_value}) {
        SCOPED_TRACE(x);
        const run_result r = run_function([x] {
            move_cursor(10, 0);
            print_real(x);
        });
        EXPECT_EQ(text_at(r.screen, 10, 0, static_cast<int>(real_text(x).size()) + 1),
                  real_text(x) + " ");
    }
}

TEST(page_help, solve_for_pages) {
    check_cases({
        {"Newton before a result",
         newton_fma,
         keys(down, enter),
         {"F = m ∙ a   (force = mass times acceleration)", "  a  acceleration   m/s²"}},
        {"Newton's mass",
         newton_fma,
         keys(down, enter, "9.8", enter, "686", enter),
         {"m = F / a = 686 N / 9.8 m/s² = 70.00 kg"}},
        {"Newton's force with the default acceleration",
         newton_fma,
         keys(enter, "70", enter, enter),
         {"F = m ∙ a = 70 kg ∙ -9.8 m/s² = -686.00 N"}},
        {"the acceleration field's note",
         newton_fma,
         keys(enter, "70", enter),
         {"Empty or 0 here means -9.8 m/s² (gravity, downwards);"}},
        {"angular frequency and its period",
         angular_frequency,
         keys(enter, "100", enter, "4", enter),
         {"w = √(k / m) = √(100 N/m / 4 kg) = 5.00 rad/s",
          "T = 2π ∙ √(m / k) = 2π ∙ √(4 kg / 100 N/m) = 1.26 s"}},
        {"angular frequency of a negative quotient",
         angular_frequency,
         keys(enter, "-100", enter, "4", enter),
         {"w = √(k / m) = √(-100 N/m / 4 kg) = Undefined"}},
        {"Hooke's distance",
         hookes_law,
         keys(down, down, enter, "10", enter, "200", enter),
         {"x = -F / k = -(10 N) / 200 N/m = -5.00e-002 m"}},
        {"final velocity",
         kinematics_eq1,
         keys(enter, "2", enter, "3", enter, "9.8", enter),
         {"Vf = Vo + a ∙ t", "   = 3 m/s + 9.8 m/s² ∙ 2 s = 22.60 m/s"}},
        {"a zero time on the second equation",
         kinematics_eq2,
         keys(down, enter, "0", enter, "4", enter, "10", enter),
         {"   = 10 m / 0 s - ½ ∙ 4 m/s² ∙ 0 s = Undefined"}},
        {"times from the quadratic",
         kinematics_eq2,
         keys(up, up, enter, "0", enter, "4", enter, "6", enter),
         {"  ½ ∙ 4 ∙ t² + 0 ∙ t - 6 = 0", "  = 1.73 s  or  -1.73 s"}},
    });
}
