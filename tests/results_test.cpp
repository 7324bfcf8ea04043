// Computed values keep to their place: a value too wide for it takes an e-form or is cut, and
// neither the frame nor the text after the value is written over. Ordinary values print as the
// conversions would.
#include "classical/calculators.hpp"
#include "harness.hpp"
#include "mathfn/calculators.hpp"
#include "screen/screen.hpp"
#include "shell/shell.hpp"

#include <gtest/gtest.h>

#include <cmath>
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
    std::string t = text_at(s, row, col, 79 - col);
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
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

// A script of numbers each typed into a field and closed with Enter.
std::vector<int> typed(std::initializer_list<const char*> numbers) {
    std::vector<int> script;
    for (const char* n : numbers) {
        for (const char* p = n; *p; ++p) script.push_back(static_cast<unsigned char>(*p));
        script.push_back(13);
    }
    return script;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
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
