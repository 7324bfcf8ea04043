// Computed values keep to their place: a value too wide for it takes an e-form or is cut, and
// neither the frame nor the text after the value is written over. Ordinary values print as the
// conversions would.
#include "classical/calculators.hpp"
#include "classical/classical.hpp"
#include "convert/convert.hpp"
#include "electro/electro.hpp"
#include "harness.hpp"
#include "mathfn/calculators.hpp"
#include "mathfn/mathfn.hpp"
#include "optics/optics.hpp"
#include "relativity/relativity.hpp"
#include "screen/screen.hpp"
#include "shell/shell.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// The frame as title_screen draws it: rows 0, 2, 22 and 24 whole, columns 0 and 79 between.
void expect_frame_intact(const console_state& s) {
    const struct {
        int row;
        const char *left, *line, *right;
    } rules[] = {{0, "╔", "═", "╗"}, {2, "╠", "═", "╣"}, {22, "╠", "═", "╣"}, {24, "╚", "═", "╝"}};
    for (const auto& r : rules) {
        std::string want = r.left;
        for (int k = 0; k < 78; ++k) want += r.line;
        EXPECT_EQ(text_at(s, r.row, 0, 80), want + r.right) << "row " << r.row << dump(s);
    }
    for (int row : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23}) {
        EXPECT_EQ(text_at(s, row, 0, 1), "║") << "row " << row << dump(s);
        EXPECT_EQ(text_at(s, row, 79, 1), "║") << "row " << row << dump(s);
    }
}

// The text of `row` from `col` to the frame, without its trailing blanks.
std::string line_at(const console_state& s, int row, int col) {
    return trimmed(s, row, col, 79 - col);
}

// Runs `body` inside the program's frame.
run_result framed(const std::function<void()>& body, const std::vector<int>& script = {}) {
    return run_function(
        [&] {
            title_screen(text_colour, box_colour, banner);
            body();
        },
        script);
}

constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

TEST(ResultLine, FitsItsPlaceOrTakesNarrowerForms) {
    const struct {
        const char* name;
        int col;
        std::function<void()> print;
        const char* shown; // from `col` to the frame
    } cases[] = {
        {"ordinary fixed point", 10,
         [] {
             print_result({{"1)   ", 2.5, 2}, {" seconds"}});
         },
         "1)   2.50 seconds"},
        {"ordinary pair", 10,
         [] {
             print_result({{"Vector 1   :", -3.25, 2}, {"i  ", 4, 2}, {"j"}});
         },
         "Vector 1   :-3.25i  4.00j"},
        {"no decimals and three decimals", 10,
         [] {
             print_result({{{}, 7.0, 0}, {" and ", 1.0 / 3, 3}});
         },
         "7 and 0.333"},
        {"a huge value takes the e-form, the text after it stays", 10,
         [] {
             print_result({{"1)   ", 1e60, 2}, {" seconds"}});
         },
         "1)   1.00e+060 seconds"},
        {"only the value too wide changes", 10,
         [] {
             print_result({{"Vector 1   :", 1e60, 2}, {"i  ", 2, 2}, {"j"}});
         },
         "Vector 1   :1.00e+060i  2.00j"},
        {"the widest goes first, then the next", 10,
         [] {
             print_result({{"1)   ", -1e55, 2}, {" + ", 1e70, 2}, {"i"}});
         },
         "1)   -1.00e+055 + 1.00e+070i"},
        {"a value that just fits stays fixed", 69,
         [] {
             print_result({{{}, 1234567.891, 2}});
         },
         "1234567.89"},
        {"one cell short: the e-form", 70,
         [] {
             print_result({{{}, 1234567.891, 2}});
         },
         "1.23e+006"},
        {"a narrow place: fewer decimals", 71,
         [] {
             print_result({{{}, 1234567.891, 2}});
         },
         "1.2e+006"},
        {"narrower still: no decimals", 72,
         [] {
             print_result({{{}, -1234567.891, 2}});
         },
         "-1e+006"},
        {"too narrow for any form: cut at the frame", 75,
         [] {
             print_result({{{}, 1e100, 2}, {" kg"}});
         },
         "1e+1"},
        {"a printf format as it reads", 5, [] { print_format("Vr1 = %4.2lf volts", 12.5); },
         "Vr1 = 12.50 volts"},
        {"a printf format that fits its place", 5,
         [] { print_format("Vr1 = %4.2lf volts", 400000000000.0, 38); },
         "Vr1 = 400000000000.00 volts"},
        {"a printf format too wide for its place: the e-form, its texts whole", 5,
         [] {
             print_format("Vr1 = %4.2lf volts", 4e299, 38);
             move_cursor(10, 40);
             print_format("P1  = %4.2e watts", 1.0 / 3);
         },
         "Vr1 = 4.00e+299 volts              P1  = 3.33e-001 watts"},
        {"a printf format with a percent sign", 10, [] { print_format("%.1lf %%", 12.3); },
         "12.3 %"},
        {"print_real as ever", 10, [] { print_real(5000); }, "5000.00"},
        {"print_real's e-form", 10, [] { print_real(12345.678); }, "1.23e+004"},
        {"print_real before a column of its own", 32, [] { print_real(12345.678, 39); },
         "1.2e+004"},
        {"print_real near the frame", 70, [] { print_real(-0.25); }, "-2.5e-001"},
        {"print_real nearer still", 72, [] { print_real(-0.25); }, "-2e-001"},
        {"print_value keeps its unit inside", 57,
         [] { print_value(123456789.0, " meters/second"); }, "1.2e+008 meters/second"},
        {"print_value undefined", 10, [] { print_value(std::nullopt, " m"); }, "Undefined"},
        {"an infinity has no narrower form", 10,
         [] {
             print_result({{"1)   ", -infinity, 2}, {" seconds"}});
         },
         "1)   -Infinite seconds"},
        {"an infinity near the frame is cut", 74,
         [] {
             print_result({{{}, infinity, 2}});
         },
         "Infin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = framed([&] {
            move_cursor(10, c.col);
            c.print();
        });
        EXPECT_EQ(line_at(r.screen, 10, c.col), c.shown) << dump(r.screen);
        EXPECT_EQ(line_at(r.screen, 11, 1), "") << "nothing runs on to the next row";
        expect_frame_intact(r.screen);
    }
}

TEST(ResultLine, HugeResultsOnEveryPageStayInsideTheFrame) {
    const std::vector<int> up10 = keys(up, up, up, up, up, up, up, up, up, up);
    const struct {
        const char* name;
        void (*page)();
        std::vector<int> script;
        int row, col;
        const char* shown; // from (row, col) to the frame
    } cases[] = {
        {"inertia: the mass", rotational_inertia,
         keys(enter) + typed({"1e43"}) + up10 + keys(enter) + typed({"2"}), 18, 13,
         "Mass of Object :  1.00e+043 kg"},
        {"inertia: the largest mass in fixed point", rotational_inertia,
         keys(enter) + typed({"1e42"}) + up10 + keys(enter) + typed({"2"}), 18, 13,
         "Mass of Object :  1000000000000000044885712678075916785549312.0 kg"},
        {"kinematics #2: real times", kinematics_eq2,
         keys(down, down, down, enter) + typed({"0", "2", "1e110"}), 15, 10,
         "1)   1.00e+055 seconds"},
        {"kinematics #2: the second real time", kinematics_eq2,
         keys(down, down, down, enter) + typed({"0", "2", "1e110"}), 16, 10,
         "2)   -1.00e+055 seconds"},
        {"kinematics #2: complex times", kinematics_eq2,
         keys(down, down, down, enter) + typed({"1e60", "2", "-1e200"}), 15, 10,
         "1)   -5.00e+059 + 1.00e+100i"},
        {"quadratic: complex roots", quadratic_solver, typed({"1", "2e60", "1e200"}), 15, 10,
         "1)   -1.00e+060 + 1.00e+100i"},
        {"quadratic: the conjugate", quadratic_solver, typed({"1", "2e60", "1e200"}), 16, 10,
         "2)   -1.00e+060 - 1.00e+100i"},
        {"polar to rectangular", polar_to_rect, typed({"1e60", "0"}), 14, 10,
         "Rectangular form  :1.00e+060i  0.00j"},
        {"sum of polar vectors", sum_polar_vectors, typed({"1e60", "0", "1", "90"}), 15, 10,
         "Vector sum :1.00e+060i  1.00j"},
        {"sum of rectangular vectors: the sum", sum_rect_vectors, typed({"1e60", "1", "1", "1"}),
         19, 10, "Vector Sum          :1.00e+060i  2.00j"},
        {"sum of rectangular vectors: a magnitude before its angle", sum_rect_vectors,
         typed({"1e60", "1", "1", "1"}), 12, 10,
         "Magnitude (Vector 1) :1.0e+060Angle     :0.0 degrees"},
        {"sum of rectangular vectors: an ordinary magnitude", sum_rect_vectors,
         typed({"3", "4", "1", "1"}), 12, 10,
         "Magnitude (Vector 1) :5.00    Angle     :53.1 degrees"},
        {"sum of rectangular vectors: five digits", sum_rect_vectors,
         typed({"12345", "0", "1", "1"}), 12, 10,
         "Magnitude (Vector 1) :1.2e+004Angle     :0.0 degrees"},
        {"dot product", dot_product_and_cosine, typed({"1e100", "0", "0", "1e100", "0", "0"}), 17,
         10, "Scalar Result : 1.00e+200"},
        {"cross product", cross_product, typed({"0", "1e100", "0", "0", "0", "1e100"}), 19, 15,
         "The resultant vector  : 1.00e+200i"},
        {"cross product, a term after a zero one", cross_product,
         typed({"1e100", "0", "0", "0", "1e100", "0"}), 19, 15,
         "The resultant vector  :  + 1.00e+200k"},
        {"cross product, every term", cross_product,
         typed({"1e100", "2e100", "3e100", "4e100", "5e100", "6e100"}), 19, 15,
         "The resultant vector  : -3.00e+200i + 6.00e+200j  -3.00e+200k"},
        {"second-order determinant", second_order_determinant, typed({"1e150", "0", "0", "1e150"}),
         19, 15, "Determinant is : 1.00e+300"},
        {"third-order determinant", third_order_determinant,
         typed({"1e100", "0", "0", "0", "1e100", "0", "0", "0", "1e100"}), 19, 15,
         "Determinant is : 1.00e+300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = framed(c.page, c.script);
        EXPECT_EQ(line_at(r.screen, c.row, c.col), c.shown) << dump(r.screen);
        expect_frame_intact(r.screen);
    }
}

namespace {

// ---- Every page with values too large and too small for any place ------------------------------

// One step of a page's script: keys as they stand, or a field typed and closed with Enter (its
// ordinary value, which the sweep replaces with an extreme one field by field).
struct sweep_step {
    std::vector<int> keys;
    const char* ordinary = nullptr;
};
sweep_step press(std::vector<int> k) { return {std::move(k)}; }
sweep_step value(const char* ordinary = "2") { return {{}, ordinary}; }

struct sweep_page {
    const char* name;
    void (*topic)();
    std::vector<sweep_step> steps; // from the topic's menu to the result
    // A text that stands on the screen once the result does (the ask-another prompt, unless
    // the page rests in a menu of its own instead).
    const char* resting = "Press (y) to do another calc";
};

bool resting(const console_state& s, const char* text) {
    for (int r = 3; r <= 23; ++r)
        if (text_at(s, r, 0, 80).find(text) != std::string::npos) return true;
    return false;
}

// The page run with `extreme` typed in its field number `field` (none for -1) and the ordinary
// values in the others, until its result stands. A field that refuses a value asks again; the
// run then goes on with ordinary values, and a key for a wait or a menu (Enter), as a user would.
console_state sweep_run(const sweep_page& p, int field, const char* extreme) {
    std::vector<int> script;
    int n = 0;
    for (const sweep_step& s : p.steps) {
        if (!s.ordinary) {
            script = script + s.keys;
            continue;
        }
        script = script + typed({n++ == field ? extreme : s.ordinary});
    }
    for (int more = 0;; ++more) {
        const run_result r = framed(p.topic, script);
        if (resting(r.screen, p.resting)) return r.screen;
        if (more == 12) {
            ADD_FAILURE() << "the page never showed its result" << dump(r.screen);
            return r.screen;
        }
        script = script + (r.screen.cursor_visible ? typed({"0.5"}) : keys(enter));
    }
}

// The words of a row: its runs of two letters or more, in order. A value written over a label or
// a unit leaves a piece of a word, or none. "Infinite" and "Undefined" are values, not words of
// the page; "Undefined" stands for a value with no unit after it, so it is kept as a marker.
std::vector<std::string> words_of(const console_state& s, int row) {
    std::string text = text_at(s, row, 1, 78);
    for (const char* value : {"Infinite", "Undefined"})
        for (size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + 2))
            text.replace(at, std::strlen(value), std::string(" ") + value[0] + " ");
    std::vector<std::string> out;
    std::string word;
    for (const char ch : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            word += ch;
            continue;
        }
        if (word == "U" || word.size() >= 2) out.push_back(word);
        word.clear();
    }
    return out;
}

// Whether the words of a row with ordinary values all stand in the row with an extreme one, in
// order: a value too wide for its place would have written over one of them. Where the extreme
// row reads "Undefined" the unit after that value is not printed: the words up to the next one
// the row shows may be missing.
bool words_kept(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    size_t at = 0;
    for (size_t k = 0; k < got.size() && at < want.size(); ++k) {
        if (got[k] == want[at]) {
            ++at;
        } else if (got[k] == "U") {
            if (k + 1 == got.size()) return true;
            while (at < want.size() && want[at] != got[k + 1]) ++at;
        }
    }
    return at == want.size();
}

// The longest run of digits on a row: no value takes more than its place allows.
size_t longest_digits(const console_state& s, int row) {
    size_t longest = 0, run = 0;
    for (const char ch : text_at(s, row, 1, 78)) {
        run = std::isdigit(static_cast<unsigned char>(ch)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

// Every calculation of every topic, every unknown of the solve-for pages, each field in turn given
// 1e300, -1e300 and 1e-300 while the others keep ordinary values: the frame stays whole, no value
// spreads into a long run of digits, and every label and unit of a result row with ordinary
// values still stands whole and in order (a row the extreme value turns into a message of its
// own, such as "Error in data", is not a result row of that run).
TEST(ResultLine, EveryPageKeepsExtremeValuesInsideTheirPlaces) {
    // The inertia menu opens on "Change mass of object" (11) and then stays on the item chosen.
    const auto up_to = [](int n) {
        std::vector<int> k;
        for (int i = n; i < 11; ++i) k = k + keys(up);
        return k + keys(enter);
    };
    const auto down_to = [](int n) { return menu_item(n); };
    const std::vector<sweep_page> pages = {
        {"Kinematics Eq #1: Final Velocity",
         classical_menu,
         {press(menu_item(1, 2)), press(menu_item(1)), value(), value(), value()}},
        {"Kinematics Eq #1: Initial Velocity",
         classical_menu,
         {press(menu_item(1, 2)), press(menu_item(2)), value(), value(), value()}},
        {"Kinematics Eq #1: Acceleration",
         classical_menu,
         {press(menu_item(1, 2)), press(menu_item(3)), value(), value(), value()}},
        {"Kinematics Eq #1: Time",
         classical_menu,
         {press(menu_item(1, 2)), press(menu_item(4)), value(), value(), value()}},
        {"Kinematics Eq #2: Displacement",
         classical_menu,
         {press(menu_item(2, 2)), press(menu_item(1)), value(), value(), value()}},
        {"Kinematics Eq #2: Initial Velocity",
         classical_menu,
         {press(menu_item(2, 2)), press(menu_item(2)), value(), value(), value()}},
        {"Kinematics Eq #2: Acceleration",
         classical_menu,
         {press(menu_item(2, 2)), press(menu_item(3)), value(), value(), value()}},
        {"Kinematics Eq #2: Time",
         classical_menu,
         {press(menu_item(2, 2)), press(menu_item(4)), value(), value(), value()}},
        {"Hooke's law: Force",
         classical_menu,
         {press(menu_item(12, 2)), press(menu_item(1)), value(), value()}},
        {"Hooke's law: Spring Constant",
         classical_menu,
         {press(menu_item(12, 2)), press(menu_item(2)), value(), value()}},
        {"Hooke's law: Distance",
         classical_menu,
         {press(menu_item(12, 2)), press(menu_item(3)), value(), value()}},
        {"Angular frequency: Angular Frequency",
         classical_menu,
         {press(menu_item(13, 2)), press(menu_item(1)), value(), value()}},
        {"Angular frequency: Spring Constant",
         classical_menu,
         {press(menu_item(13, 2)), press(menu_item(2)), value(), value()}},
        {"Angular frequency: Mass",
         classical_menu,
         {press(menu_item(13, 2)), press(menu_item(3)), value(), value()}},
        {"Newton's second law: Force",
         classical_menu,
         {press(menu_item(16, 2)), press(menu_item(1)), value(), value()}},
        {"Newton's second law: Mass",
         classical_menu,
         {press(menu_item(16, 2)), press(menu_item(2)), value(), value()}},
        {"Newton's second law: Acceleration",
         classical_menu,
         {press(menu_item(16, 2)), press(menu_item(3)), value(), value()}},
        {"Trajectory",
         classical_menu,
         {press(menu_item(3, 2)), value(), value(), value("30")},
         "Modify Select"},
        {"Drag force, air",
         classical_menu,
         {press(menu_item(4, 2)), value(), press(menu_item(1)), value(), value("0.5")}},
        {"Drag force, own density",
         classical_menu,
         {press(menu_item(4, 2)), value(), press(menu_item(7)), value(), value(), value("0.5")}},
        {"Work", classical_menu, {press(menu_item(5, 2)), value(), value("3"), value()}},
        {"Potential energy", classical_menu, {press(menu_item(6, 2)), value(), value(), value()}},
        {"Potential energy, gravity 9.8",
         classical_menu,
         {press(menu_item(6, 2)), value(), press(keys(enter)), value()}},
        {"Center of mass",
         classical_menu,
         {press(menu_item(7, 2)), press(keys("2", enter)), value(), value(), value(), value(),
          value(), value()}},
        {"Momentum", classical_menu, {press(menu_item(8, 2)), value(), value()}},
        {"Gravitational force",
         classical_menu,
         {press(menu_item(9, 2)), value(), value(), value()}},
        {"Centripetal acceleration", classical_menu, {press(menu_item(10, 2)), value(), value()}},
        {"Inertia body 1",
         classical_menu,
         {press(menu_item(11, 2)), press(up_to(1)), value(), value()},
         "Rotational Inertia Menu"},
        {"Inertia body 2",
         classical_menu,
         {press(menu_item(11, 2)), press(up_to(2)), value(), value(), value()},
         "Rotational Inertia Menu"},
        {"Inertia body 3",
         classical_menu,
         {press(menu_item(11, 2)), press(up_to(3)), value(), value()},
         "Rotational Inertia Menu"},
        {"Inertia body 4",
         classical_menu,
         {press(menu_item(11, 2)), press(up_to(4)), value(), value(), value()},
         "Rotational Inertia Menu"},
        {"Inertia body 5",
         classical_menu,
         {press(menu_item(11, 2)), press(up_to(5)), value(), value()},
         "Rotational Inertia Menu"},
        {"Inertia body 6",
         classical_menu,
         {press(menu_item(11, 2)), press(up_to(6)), value(), value()},
         "Rotational Inertia Menu"},
        {"Inertia body 7",
         classical_menu,
         {press(menu_item(11, 2)), press(up_to(7)), value(), value()},
         "Rotational Inertia Menu"},
        {"Inertia body 8",
         classical_menu,
         {press(menu_item(11, 2)), press(up_to(8)), value(), value()},
         "Rotational Inertia Menu"},
        {"Inertia body 9",
         classical_menu,
         {press(menu_item(11, 2)), press(up_to(9)), value(), value()},
         "Rotational Inertia Menu"},
        {"Inertia body 10",
         classical_menu,
         {press(menu_item(11, 2)), press(up_to(10)), value(), value(), value()},
         "Rotational Inertia Menu"},
        {"Inertia: change of mass",
         classical_menu,
         {press(menu_item(11, 2)), press(up_to(1)), value(), value(), press(down_to(11)), value(),
          press(up_to(1)), value()},
         "Rotational Inertia Menu"},
        {"Inertia: parallel axis",
         classical_menu,
         {press(menu_item(11, 2)), press(up_to(1)), value(), value(), press(down_to(12)), value()},
         "Rotational Inertia Menu"},
        {"Angular frequency from the period", classical_menu, {press(menu_item(14, 2)), value()}},
        {"Wave number", classical_menu, {press(menu_item(15, 2)), value()}},
        {"Relativistic kinetic energy",
         relativity_menu,
         {press(menu_item(1)), value(), value("2e8")}},
        {"Relativistic momentum", relativity_menu, {press(menu_item(2)), value(), value("2e8")}},
        {"Lorentz factor", relativity_menu, {press(menu_item(3)), value("2e8")}},
        {"Length dilation", relativity_menu, {press(menu_item(4)), value(), value("2e8")}},
        {"Coulomb's law", electro_menu, {press(menu_item(1)), value(), value(), value()}},
        {"Field and potential", electro_menu, {press(menu_item(2)), value(), value()}},
        {"Parallel plate capacitor", electro_menu, {press(menu_item(3)), value(), value()}},
        {"Series capacitors",
         electro_menu,
         {press(menu_item(4)), press(keys("2", enter)), value(), value("3")}},
        {"Parallel inductors",
         electro_menu,
         {press(menu_item(5)), press(keys("2", enter)), value(), value("3")}},
        {"Parallel resistors",
         electro_menu,
         {press(menu_item(6)), press(keys("2", enter)), value(), value("3")}},
        {"Inductance", electro_menu, {press(menu_item(7)), value(), value(), value()}},
        {"Voltage divider", electro_menu, {press(menu_item(8)), value(), value("3"), value()}},
        {"Current divider", electro_menu, {press(menu_item(9)), value(), value("3"), value()}},
        {"Critical angle",
         optics_menu,
         {press(menu_item(1)), press(keys(up, enter)), value("2"), press(keys(enter)), value("1")}},
        {"Brewster's angle",
         optics_menu,
         {press(menu_item(2)), press(keys(up, enter)), value("1"), press(keys(enter)), value("2")}},
        {"Interference", optics_menu, {press(menu_item(3)), value("2"), value("2"), value("1")}},
        {"Rayleigh: separation",
         optics_menu,
         {press(menu_item(4)), value("5e-7"), value("0.1"), value("1000")}},
        {"Rayleigh: wavelength",
         optics_menu,
         {press(menu_item(4)), press(keys("0", enter)), value("0.1"), value("1000"),
          value("0.005")}},
        {"Rayleigh: lens",
         optics_menu,
         {press(menu_item(4)), value("5e-7"), press(keys("0", enter)), value("1000"),
          value("0.005")}},
        {"Rayleigh: distance",
         optics_menu,
         {press(menu_item(4)), value("5e-7"), value("0.1"), press(keys("0", enter)),
          value("0.005")}},
        {"Rectangular to polar", math_menu, {press(menu_item(1, 2)), value("3"), value("4")}},
        {"Polar to rectangular", math_menu, {press(menu_item(2, 2)), value("5"), value("30")}},
        {"Sum of polar vectors",
         math_menu,
         {press(menu_item(3, 2)), value("5"), value("30"), value("2"), value("60")}},
        {"Sum of rectangular vectors",
         math_menu,
         {press(menu_item(4, 2)), value("3"), value("4"), value("1"), value("2")}},
        {"Quadratic",
         math_menu,
         {press(menu_item(5, 2)), value("1"), value("-3"), value("2")},
         "Edit A"},
        {"Unit vector", math_menu, {press(menu_item(6, 2)), value("1"), value("2"), value("3")}},
        {"Dot product",
         math_menu,
         {press(menu_item(7, 2)), value("1"), value("2"), value("3"), value("4"), value("5"),
          value("6")}},
        {"Second-order determinant",
         math_menu,
         {press(menu_item(8, 2)), value("1"), value("2"), value("3"), value("4")}},
        {"Third-order determinant",
         math_menu,
         {press(menu_item(9, 2)), value("2"), value("1"), value("3"), value("1"), value("4"),
          value("2"), value("5"), value("1"), value("6")}},
        {"Cross product",
         math_menu,
         {press(menu_item(10, 2)), value("1"), value("2"), value("3"), value("4"), value("5"),
          value("6")}},
        {"Ft/Sec to M/Sec",
         conversion_menu,
         {press(menu_item(1, 2)), value()},
         "Register Number to save"},
        {"M/sec to Ft/Sec",
         conversion_menu,
         {press(menu_item(2, 2)), value()},
         "Register Number to save"},
        {"Meter to Feet",
         conversion_menu,
         {press(menu_item(3, 2)), value()},
         "Register Number to save"},
        {"Feet to Meter",
         conversion_menu,
         {press(menu_item(4, 2)), value()},
         "Register Number to save"},
        {"Lb to Kg", conversion_menu, {press(menu_item(5, 2)), value()}, "Register Number to save"},
        {"kg to Lb", conversion_menu, {press(menu_item(6, 2)), value()}, "Register Number to save"},
        {"Radian to Degree",
         conversion_menu,
         {press(menu_item(7, 2)), value()},
         "Register Number to save"},
        {"Degree to Radian",
         conversion_menu,
         {press(menu_item(8, 2)), value()},
         "Register Number to save"},
        {"Inch to centimeter",
         conversion_menu,
         {press(menu_item(9, 2)), value()},
         "Register Number to save"},
        {"Centimeter to Inch",
         conversion_menu,
         {press(menu_item(10, 2)), value()},
         "Register Number to save"},
        {"Meter to Mile",
         conversion_menu,
         {press(menu_item(11, 2)), value()},
         "Register Number to save"},
        {"Mile to Meter",
         conversion_menu,
         {press(menu_item(12, 2)), value()},
         "Register Number to save"},
        {"Slug to Kilogram",
         conversion_menu,
         {press(menu_item(13, 2)), value()},
         "Register Number to save"},
        {"Kilogram to Slug",
         conversion_menu,
         {press(menu_item(14, 2)), value()},
         "Register Number to save"},
        {"Liter to Gallon",
         conversion_menu,
         {press(menu_item(15, 2)), value()},
         "Register Number to save"},
        {"Gallon to Liter",
         conversion_menu,
         {press(menu_item(16, 2)), value()},
         "Register Number to save"},
        {"Register editor: load",
         conversion_menu,
         {press(menu_item(17, 2)), press(keys("l")), value()},
         "Work Register"},
    };
    for (const sweep_page& p : pages) {
        SCOPED_TRACE(p.name);
        int fields = 0;
        for (const sweep_step& s : p.steps) fields += s.ordinary != nullptr;
        const console_state ordinary = sweep_run(p, -1, nullptr);
        expect_frame_intact(ordinary);
        for (int field = 0; field < fields; ++field)
            for (const char* extreme : {"1e300", "-1e300", "1e-300"}) {
                SCOPED_TRACE(std::string(extreme) + " in field " + std::to_string(field + 1));
                const console_state s = sweep_run(p, field, extreme);
                expect_frame_intact(s);
                for (int row = 3; row <= 21; ++row) {
                    EXPECT_LE(longest_digits(s, row), 20u) << "row " << row << dump(s);
                    const std::vector<std::string> want = words_of(ordinary, row),
                                                   got = words_of(s, row);
                    if (want.empty() || got.empty() || got[0] != want[0]) continue;
                    EXPECT_TRUE(words_kept(want, got))
                        << "row " << row << dump(ordinary) << dump(s);
                }
            }
    }
}
