// The Math Functions topic: its menu, the plane and 3-D vector calculators, the determinants and
// the quadratic solver, run on the headless console.
#include "harness.hpp"
#include "mathfn/calculators.hpp"
#include "mathfn/mathfn.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

// The keys that move the Math Functions highlight from item 1 to item k and choose it.
std::vector<int> choose_item(int k) { return menu_item(k, 2); }

} // namespace

// ---- Menu -------------------------------------------------------------------------------------

TEST(MathMenu, ElevenItemsInTwoColumnsUnderTheTitle) {
    const run_result r = run_function(math_menu);
    const console_state& s = r.screen;
    // The title, the eleven items in their two columns and the highlight on the first, cell for
    // cell with attributes.
    expect_golden(s, "math_menu");
    EXPECT_EQ(math_menu_item, 1);
}

TEST(MathMenu, EveryItemStartsItsPage) {
    const struct {
        int item;
        int col;
        std::string explanation;
    } cases[] = {
        {1, 10, "This selection converts rectangular to polar."},
        {2, 10, "This selection converts polar to rectangular."},
        {3, 10, "This selection sums two polar equations, displays the results"},
        {4, 10, "This selection sums two rectangular equations, gives the"},
        {5, 16, "This function solves a quadratic of the form AX²+BX+C."},
        {6, 10, "This selection calculates a the unit vector for a"},
        {7, 10, "This selection calculates the Dot product of two"},
        {8, 10, "This selection calculates 2nd Order determinants."},
        {9, 10, "This selection calculates (3D) determinants."},
        {10, 10, "Calculates the Cross product (perpendicular)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const run_result r = run_function(math_menu, choose_item(c.item));
        EXPECT_EQ(line(r.screen, 4, c.col), c.explanation) << dump(r.screen);
        EXPECT_EQ(r.screen.cells[4][c.col].attr, box_attr);
        EXPECT_EQ(math_menu_item, c.item);
    }
}

TEST(MathMenu, ReopensOnTheItemJustUsed) {
    // Cross product, left with Esc in its first field.
    const run_result r = run_function(math_menu, choose_item(10) + std::vector<int>{key_esc});
    const console_state& s = r.screen;
    EXPECT_EQ(s.cells[8][37].attr, select_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[4][7].attr, text_attr);
    for (int row = 11; row <= 21; ++row) EXPECT_EQ(line(s, row, 1), "") << dump(s);
}

TEST(MathMenu, ReturnAndEscLeaveWithAClearedWorkArea) {
    for (const std::vector<int>& script : {choose_item(11), std::vector<int>{key_esc}}) {
        bool returned = false;
        const run_result r = run_function(
            [&] {
                math_menu();
                returned = true;
            },
            script);
        EXPECT_TRUE(returned);
        EXPECT_TRUE(work_area_blank(r.screen)) << dump(r.screen);
        EXPECT_EQ(math_menu_item, 0);
    }
}

TEST(MathMenu, ComingBackFromTheMainMenuHighlightsItemOne) {
    const run_result r =
        run_program(keys(down, down, down, down, enter, down, enter, esc, esc, enter));
    EXPECT_EQ(text_at(r.screen, 3, 29, 16), "►Math Functions◄") << dump(r.screen);
    EXPECT_EQ(r.screen.cells[4][7].attr, select_attr) << dump_attrs(r.screen);
    EXPECT_EQ(r.screen.cells[5][7].attr, text_attr);
}

TEST(MathMenu, ResetPutsTheGlobalsBack) {
    math_menu_item = 7;
    quadratic_menu_item = 3;
    reset_mathfn_state();
    EXPECT_EQ(math_menu_item, 1);
    EXPECT_EQ(quadratic_menu_item, -1);
}

// ---- Pages in common --------------------------------------------------------------------------

TEST(MathPages, EscInTheSecondFieldLeavesWithoutResults) {
    const struct {
        const char* name;
        void (*calculator)();
    } cases[] = {
        {"rect_to_polar", rect_to_polar},
        {"polar_to_rect", polar_to_rect},
        {"sum_polar_vectors", sum_polar_vectors},
        {"sum_rect_vectors", sum_rect_vectors},
        {"unit_vector", unit_vector},
        {"dot_product_and_cosine", dot_product_and_cosine},
        {"second_order_determinant", second_order_determinant},
        {"third_order_determinant", third_order_determinant},
        {"cross_product", cross_product},
        {"quadratic_solver", quadratic_solver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool returned = false;
        const run_result r = run_function(
            [&] {
                c.calculator();
                returned = true;
            },
            keys("5", enter, esc));
        EXPECT_TRUE(returned);
        EXPECT_EQ(r.keys_read, 3) << "no key is read after the Esc";
        EXPECT_TRUE(work_area_blank(r.screen)) << dump(r.screen);
    }
}

TEST(MathPages, YesStartsAFreshPageAndAnyOtherKeyLeaves) {
    run_result r = run_function(rect_to_polar, typed({"3", "4"}) + keys("y"));
    expect_lines(r.screen, {{8, 10, "Enter horizontal component (i) :"},
                            {9, 10, ""},
                            {14, 10, ""},
                            {15, 10, ""},
                            {23, 13, ""}});
    EXPECT_EQ(r.screen.row, 8);
    EXPECT_EQ(r.screen.col, 43) << "the cursor waits in the first field";

    r = run_function(rect_to_polar, typed({"3", "4"}) + keys("Y") + typed({"0", "-5"}));
    expect_lines(
        r.screen,
        {{9, 43, "-5"}, {14, 10, "Magnitude   :5.00"}, {15, 10, "Angle       :-90.0 degrees"}});

    bool returned = false;
    r = run_function(
        [&] {
            rect_to_polar();
            returned = true;
        },
        typed({"3", "4"}) + keys("n"));
    EXPECT_TRUE(returned);
    EXPECT_TRUE(work_area_blank(r.screen)) << dump(r.screen);
}

TEST(MathPages, PromptsLabelsAndFieldsTakeTheirColours) {
    const run_result r = run_function(rect_to_polar, typed({"3", "4"}));
    const console_state& s = r.screen;
    EXPECT_EQ(s.cells[4][10].attr, box_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[8][10].attr, text_attr);
    EXPECT_EQ(s.cells[8][43].attr, box_attr) << "typed digits";
    EXPECT_EQ(line(s, 23, 14), "Press (y) to do another calc (n) to return to previous menu.");
    EXPECT_EQ(s.cells[23][14].attr, box_attr);

    const run_result d =
        run_function(dot_product_and_cosine, typed({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(d.screen.cells[17][10].attr, text_attr) << dump_attrs(d.screen);
    EXPECT_EQ(d.screen.cells[7][20].attr, text_attr);
    EXPECT_EQ(d.screen.cells[13][25].attr, box_attr);
}

// ---- Plane vectors ----------------------------------------------------------------------------

// The angle is the vector's own, from the +i axis, in (-180, 180] degrees: (3, 4) is at 53.13°
// and (-3, -4), pointing the other way, at 180° + 53.13° = 233.13° counted from 0 to 360 (Kjell,
// "Vectors", chapter 5, dickbaldwin.com), that is -126.87°; a vector pointing left gets 180° on
// its arctangent, -54° becoming 126° (geogebra.org/m/BhBNjmaG, "Direction").
TEST(MathRectToPolar, MagnitudeAndAngleInItsQuadrant) {
    const struct {
        const char *x, *y;
        std::string magnitude, degrees, radians;
    } cases[] = {
        {"3", "4", "5.00", "53.1", "0.9"},
        {"-1", "1", "1.41", "135.0", "2.4"},
        {"0", "5", "5.00", "90.0", "1.6"},
        {"0", "-5", "5.00", "-90.0", "-1.6"},
        {"0", "0", "0.0", "0.0", "0.0"},
        {"-3", "-4", "5.00", "-126.9", "-2.2"},
        {"-3", "4", "5.00", "126.9", "2.2"},
        {"3", "-4", "5.00", "-53.1", "-0.9"},
        {"-1", "0", "1.00", "180.0", "3.1"},
        {"-1", "-0", "1.00", "180.0", "3.1"},
        {"0.3", "0.4", "5.00e-001", "53.1", "0.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + ", " + c.y);
        const run_result r = run_function(rect_to_polar, typed({c.x, c.y}));
        expect_lines(r.screen, {{4, 10, "This selection converts rectangular to polar."},
                                {8, 10, std::string("Enter horizontal component (i) : ") + c.x},
                                {9, 10, std::string("Enter vertical component   (j) : ") + c.y},
                                {14, 10, "Magnitude   :" + c.magnitude},
                                {15, 10, "Angle       :" + c.degrees + " degrees"},
                                {16, 10, "Angle       :" + c.radians + " radians"}});
    }
}

TEST(MathPolarToRect, RectangularForm) {
    const struct {
        const char *m, *a;
        std::string form;
    } cases[] = {
        // Right angles are exact, and no zero is printed with a minus sign.
        {"2", "90", "0.00i  2.00j"},
        {"5", "90", "0.00i  5.00j"},
        {"5", "270", "0.00i  -5.00j"},
        {"5", "-90", "0.00i  -5.00j"},
        {"5", "360", "5.00i  0.00j"},
        {"2", "180", "-2.00i  0.00j"},
        {"-1", "0", "-1.00i  0.00j"},
        {"-5", "90", "0.00i  -5.00j"},
        {"0", "30", "0.00i  0.00j"},
        {"1", "45", "0.71i  0.71j"},
        {"5", "-30", "4.33i  -2.50j"},
        // A whole turn later the same components.
        {"5", "330", "4.33i  -2.50j"},
        // cos 30° = 0.866, sin 30° = 0.5 (the unit circle).
        {"1", "30", "0.87i  0.50j"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.m) + " at " + c.a);
        const run_result r = run_function(polar_to_rect, typed({c.m, c.a}));
        expect_lines(r.screen, {{4, 10, "This selection converts polar to rectangular."},
                                {8, 10, std::string("Enter Magnitude             : ") + c.m},
                                {9, 10, std::string("Enter angle (in degrees)    : ") + c.a},
                                {14, 10, "Rectangular form  :" + c.form}});
    }
}

TEST(MathSumPolarVectors, SumMagnitudeAngleAndCrossTerm) {
    const run_result r = run_function(sum_polar_vectors, typed({"3", "0", "4", "90"}));
    expect_lines(r.screen,
                 {{4, 10, "This selection sums two polar equations, displays the results"},
                  {5, 10, "in rectangular form as well as crosses the vectors."},
                  {8, 10, "Enter Magnitude (vector 1)  : 3"},
                  {9, 10, "Enter angle (in degrees)    : 0"},
                  {10, 10, "Enter Magnitude (vector 2)  : 4"},
                  {11, 10, "Enter angle (in degrees)    : 90"},
                  {13, 10, "Vector 1   :3.00i  0.00j"},
                  {14, 10, "Vector 2   :0.00i  4.00j"},
                  {15, 10, "Vector sum :3.00i  4.00j"},
                  {16, 10, ""},
                  {17, 10, "Magnitude  :5.00              Angle      :53.13 degrees"},
                  {18, 40, "Angle      :0.93 radians"},
                  {19, 10, ""},
                  {20, 10, "Determinent :12.00"}});
}

TEST(MathSumPolarVectors, OppositeMagnitudesPrintNothing) {
    for (const char* angle : {"0", "45", "200"}) {
        SCOPED_TRACE(angle);
        const run_result r = run_function(sum_polar_vectors, typed({"3", angle, "-3", "10"}));
        for (int row = 12; row <= 21; ++row)
            EXPECT_EQ(line(r.screen, row, 1), "") << dump(r.screen);
        EXPECT_EQ(line(r.screen, 23, 14),
                  "Press (y) to do another calc (n) to return to previous menu.");
    }
}

TEST(MathSumPolarVectors, AngleOfTheSumFollowsTheVectorRule) {
    const struct {
        const char *m1, *a1, *m2, *a2;
        std::string sum, degrees, radians;
    } cases[] = {
        {"1", "135", "0", "0", "-0.71i  0.71j", "135.00", "2.36"},
        {"10", "135", "0", "0", "-7.07i  7.07j", "135.00", "2.36"},
        {"1", "-135", "0", "0", "-0.71i  -0.71j", "-135.00", "-2.36"},
        {"2", "90", "3", "90", "0.00i  5.00j", "90.00", "1.57"},
        {"2", "0", "3", "0", "5.00i  0.00j", "0.00", "0.00"},
        {"1", "180", "1", "180", "-2.00i  0.00j", "180.00", "3.14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sum);
        const run_result r = run_function(sum_polar_vectors, typed({c.m1, c.a1, c.m2, c.a2}));
        expect_lines(r.screen, {{15, 10, "Vector sum :" + c.sum},
                                {17, 40, "Angle      :" + c.degrees + " degrees"},
                                {18, 40, "Angle      :" + c.radians + " radians"}});
    }
}

TEST(MathSumRectVectors, MagnitudesAnglesSumAndCrossTerm) {
    const struct {
        const char *x1, *y1, *x2, *y2;
        std::vector<expected_line> lines;
    } cases[] = {
        {"0",
         "5",
         "2",
         "-5",
         {{12, 10, "Magnitude (Vector 1) :5.00    Angle     :90.0 degrees"},
          {13, 40, "Angle     :1.6 radians"},
          {14, 10, "Magnitude (Vector 2) :5.39    Angle     :-68.2 degrees"},
          {15, 40, "Angle     :-1.2 radians"},
          {16, 10, "Magnitude (Vector 3) :2.00    Angle     :0.0 degrees"},
          {17, 40, "Angle     :0.0 radians"},
          {18, 10, ""},
          {19, 10, "Vector Sum          :2.00i  0.00j"},
          {20, 10, "Determinent :-10.00"}}},
        {"3",
         "1",
         "-3",
         "2",
         {{12, 10, "Magnitude (Vector 1) :3.16    Angle     :18.4 degrees"},
          {13, 40, "Angle     :0.3 radians"},
          {14, 10, "Magnitude (Vector 2) :3.61    Angle     :146.3 degrees"},
          {15, 40, "Angle     :2.6 radians"},
          {16, 10, "Magnitude (Vector 3) :3.00    Angle     :90.0 degrees"},
          {17, 40, "Angle     :1.6 radians"},
          {19, 10, "Vector Sum          :0.00i  3.00j"},
          {20, 10, "Determinent :9.00"}}},
        // A horizontal sum pointing left is at 180 degrees.
        {"-1",
         "1",
         "-1",
         "-1",
         {{12, 40, "Angle     :135.0 degrees"},
          {14, 40, "Angle     :-135.0 degrees"},
          {16, 10, "Magnitude (Vector 3) :2.00    Angle     :180.0 degrees"},
          {17, 40, "Angle     :3.1 radians"},
          {19, 10, "Vector Sum          :-2.00i  0.00j"},
          {20, 10, "Determinent :2.00"}}},
        {"-1",
         "0",
         "-1",
         "1",
         {{12, 10, "Magnitude (Vector 1) :1.00    Angle     :180.0 degrees"},
          {13, 40, "Angle     :3.1 radians"},
          {14, 10, "Magnitude (Vector 2) :1.41    Angle     :135.0 degrees"},
          {16, 10, "Magnitude (Vector 3) :2.24    Angle     :153.4 degrees"},
          {17, 40, "Angle     :2.7 radians"},
          {19, 10, "Vector Sum          :-2.00i  1.00j"}}},
        {"-1",
         "0",
         "0",
         "0",
         {{12, 10, "Magnitude (Vector 1) :1.00    Angle     :180.0 degrees"},
          {16, 10, "Magnitude (Vector 3) :1.00    Angle     :180.0 degrees"}}},
        {"0",
         "-2",
         "0",
         "-3",
         {{16, 10, "Magnitude (Vector 3) :5.00    Angle     :-90.0 degrees"},
          {17, 40, "Angle     :-1.6 radians"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x1) + " " + c.y1 + " " + c.x2 + " " + c.y2);
        const run_result r = run_function(sum_rect_vectors, typed({c.x1, c.y1, c.x2, c.y2}));
        expect_lines(r.screen, c.lines);
    }
}

TEST(MathSumRectVectors, PromptsAndTwoZeroVectors) {
    const run_result r = run_function(sum_rect_vectors, typed({"0", "0", "0", "0"}));
    expect_lines(r.screen, {{4, 10, "This selection sums two rectangular equations, gives the"},
                            {5, 10, "results in polar form as well as crosses the vectors."},
                            {7, 10, "Horizontal component (vector 1)  : 0"},
                            {8, 10, "Vertical component   (vector 1)  : 0"},
                            {9, 10, "Horizontal component (vector 2)  : 0"},
                            {10, 10, "Vertical component   (vector 2)  : 0"}});
    for (int row = 11; row <= 21; ++row) EXPECT_EQ(line(r.screen, row, 1), "") << dump(r.screen);
}

// ---- 3-D vectors and determinants -------------------------------------------------------------

TEST(MathUnitVector, ComponentsOfTheUnitVector) {
    const struct {
        const char *x, *y, *z;
        std::string unit;
    } cases[] = {
        {"3", "4", "12", "0.231i + 0.308j + 0.923k"},
        {"3", "4", "0", "0.600i + 0.800j + 0.000k"},
        {"0", "0", "0", "0.000i + 0.000j + 0.000k"},
        {"-2", "0", "0", "-1.000i + 0.000j + 0.000k"},
        {"1e-5", "0", "0", "1.000i + 0.000j + 0.000k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const run_result r = run_function(unit_vector, typed({c.x, c.y, c.z}));
        expect_lines(r.screen, {{4, 10, "This selection calculates a the unit vector for a"},
                                {5, 10, "3 dimensional vector."},
                                {7, 10, std::string("X component  : ") + c.x},
                                {8, 10, std::string("Y component  : ") + c.y},
                                {9, 10, std::string("Z component  : ") + c.z},
                                {12, 10, "Resultant Unit Vector : " + c.unit}});
    }
}

TEST(MathDotProduct, ScalarCosineAndAngle) {
    const struct {
        std::vector<const char*> components;
        std::vector<expected_line> lines;
    } cases[] = {
        {{"1", "2", "3", "4", "5", "6"},
         {{17, 10, "Scalar Result : 32.000"},
          {18, 10, "Cosine between the vectors  : 0.975"},
          {19, 10, "Angle between vectors  : 12.933 degrees"}}},
        // Rounding carries these cosines just past 1 and -1.
        {{"1", "1", "1", "1", "1", "1"},
         {{17, 10, "Scalar Result : 3.000"},
          {18, 10, "Cosine between the vectors  : 1.000"},
          {19, 10, "Angle between vectors  : 0.000 degrees"}}},
        {{"1", "1", "1", "-1", "-1", "-1"},
         {{17, 10, "Scalar Result : -3.000"},
          {18, 10, "Cosine between the vectors  : -1.000"},
          {19, 10, "Angle between vectors  : 180.000 degrees"}}},
        {{"1", "0", "0", "0", "1", "0"}, {{17, 10, "Scalar result is zero."}, {18, 10, ""}}},
        {{"0", "0", "0", "4", "5", "6"}, {{17, 10, "Scalar result is zero."}, {18, 10, ""}}},
        {{"1", "2", "3", "0", "0", "0"}, {{17, 10, "Scalar result is zero."}, {19, 10, ""}}},
        // Magnitudes whose squares are beyond a double either way: A∙B = 1e-200 ∙ 1e200 = 1, the
        // vectors parallel.
        {{"1e-200", "0", "0", "1e200", "0", "0"},
         {{17, 10, "Scalar Result : 1.000"},
          {18, 10, "Cosine between the vectors  : 1.000"},
          {19, 10, "Angle between vectors  : 0.000 degrees"}}},
    };
    for (const auto& c : cases) {
        const auto& v = c.components;
        SCOPED_TRACE(c.lines[0].text);
        const run_result r =
            run_function(dot_product_and_cosine, typed({v[0], v[1], v[2], v[3], v[4], v[5]}));
        expect_lines(r.screen, c.lines);
    }
}

TEST(MathDotProduct, Layout) {
    const run_result r =
        run_function(dot_product_and_cosine, typed({"1", "2", "3", "4", "5", "6"}));
    expect_lines(r.screen, {{4, 10, "This selection calculates the Dot product of two"},
                            {5, 10, "3 dimensional vectors."},
                            {7, 20, "-------- Vector A ----------"},
                            {8, 10, "X component  : 1"},
                            {9, 10, "Y component  : 2"},
                            {10, 10, "Z component  : 3"},
                            {12, 20, "------- Vector B ----------"},
                            {13, 10, "X component  : 4"},
                            {14, 10, "Y component  : 5"},
                            {15, 10, "Z component  : 6"}});
}

TEST(MathDeterminants, SecondOrder) {
    const struct {
        const char *a1, *a2, *b1, *b2;
        std::string det;
    } cases[] = {
        {"1", "2", "3", "4", "-2.000"},
        {"2", "0", "0", "3", "6.000"},
        {"0", "0", "0", "0", "0.000"},
        {"1.5", "2", "3", "4.25", "0.375"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.det);
        const run_result r =
            run_function(second_order_determinant, typed({c.a1, c.a2, c.b1, c.b2}));
        expect_lines(r.screen, {{4, 10, "This selection calculates 2nd Order determinants."},
                                {7, 10, std::string(" Vector A ->        X component  : ") + c.a1},
                                {8, 10, std::string(20, ' ') + "Y component  : " + c.a2},
                                {9, 10, ""},
                                {11, 10, std::string(" Vector B ->        X component  : ") + c.b1},
                                {12, 30, std::string("Y component  : ") + c.b2},
                                {13, 10, ""},
                                {15, 10, ""},
                                {19, 15, "Determinant is : " + c.det}});
    }
}

TEST(MathDeterminants, ThirdOrder) {
    const struct {
        std::vector<const char*> rows;
        std::string det;
    } cases[] = {
        {{"1", "2", "3", "4", "5", "6", "7", "8", "10"}, "-3.000"},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "0.000"},
        {{"2", "0", "0", "0", "3", "0", "0", "0", "4"}, "24.000"},
        {{"0", "1", "0", "1", "0", "0", "0", "0", "1"}, "-1.000"},
        {{"0", "0", "1", "0", "1", "0", "1", "0", "0"}, "-1.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.det);
        const auto& v = c.rows;
        const run_result r = run_function(
            third_order_determinant, typed({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]}));
        expect_lines(r.screen, {{4, 10, "This selection calculates (3D) determinants."},
                                {7, 10, std::string(" Vector A ->        X component  : ") + v[0]},
                                {9, 30, std::string("Z component  : ") + v[2]},
                                {11, 10, std::string(" Vector B ->        X component  : ") + v[3]},
                                {15, 10, std::string(" Vector C ->        X component  : ") + v[6]},
                                {16, 30, std::string("Y component  : ") + v[7]},
                                {17, 30, std::string("Z component  : ") + v[8]},
                                {19, 15, "Determinant is : " + c.det}});
    }
}

TEST(MathCrossProduct, TermsBySign) {
    const struct {
        std::vector<const char*> components;
        std::string after_label;
    } cases[] = {
        {{"1", "2", "3", "4", "5", "6"}, " -3.00i + 6.00j  -3.00k"},
        {{"1", "0", "0", "0", "1", "0"}, "  + 1.00k"},
        {{"0", "1", "0", "1", "0", "0"}, "   -1.00k"},
        {{"1", "0", "0", "0", "0", "1"}, "   -1.00j"},
        {{"0", "1", "0", "0", "0", "1"}, " 1.00i"},
        {{"1", "2", "3", "2", "4", "6"}, ""},
        {{"0", "0", "0", "0", "0", "0"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after_label);
        const auto& v = c.components;
        const run_result r =
            run_function(cross_product, typed({v[0], v[1], v[2], v[3], v[4], v[5]}));
        expect_lines(r.screen, {{4, 10, "Calculates the Cross product (perpendicular)"},
                                {5, 10, "of two 3 dimensional vectors."},
                                {7, 10, std::string(" Vector A ->        X component  : ") + v[0]},
                                {13, 30, std::string("Z component  : ") + v[5]},
                                {19, 15, "The resultant vector  :" + c.after_label}});
    }
}

TEST(MathQuadraticSolver, FirstPassShowsRootsVertexAndThePickMenu) {
    const struct {
        const char *a, *b, *c;
        std::vector<expected_line> lines;
    } cases[] = {
        {"1",
         "-3",
         "2",
         {{13, 10, "Real Solutions."},
          {14, 10, ""},
          {15, 10, "Solution 1     : 2.00"},
          {16, 10, "Solution 2     : 1.00"},
          {17, 10, "Min at 1.50"}}},
        {"1",
         "2",
         "1",
         {{13, 10, "Real Solutions."},
          {15, 10, "DOUBLE ROOT Solution  : -1.00"},
          {16, 10, ""},
          {17, 10, "Min at -1.00"}}},
        {"1",
         "2",
         "5",
         {{13, 10, "Imaginary Solutions."},
          {15, 10, "1)   -1.00 + 2.00i"},
          {16, 10, "2)   -1.00 - 2.00i"},
          {17, 10, "Min at -1.00"}}},
        {"-1",
         "0",
         "4",
         {{15, 10, "Solution 1     : -2.00"},
          {16, 10, "Solution 2     : 2.00"},
          {17, 10, "Max at 0.0"}}},
        {"-1",
         "0",
         "-4",
         {{13, 10, "Imaginary Solutions."},
          {15, 10, "1)   0.00 + -2.00i"},
          {16, 10, "2)   0.00 - -2.00i"},
          {17, 10, "Max at 0.0"}}},
        {"0",
         "1",
         "1",
         {{13, 10, ""},
          {14, 10, "A value is zero - divide by zero error."},
          {15, 10, "Recheck values."},
          {16, 10, ""},
          {17, 10, ""}}},
        // The vertex is a minimum whenever A is positive, even where a step of 0.01 beside it
        // is lost to rounding.
        {"0.000001", "0", "1e9", {{13, 10, "Imaginary Solutions."}, {17, 10, "Min at 0.0"}}},
        {"1", "-2e17", "0", {{15, 10, "Solution 1     : 2.00e+017"}, {17, 10, "Min at 1.00e+017"}}},
        {"-0.000001", "0", "-1e9", {{17, 10, "Max at 0.0"}}},
        // The small root keeps its digits (not -7.45e-009), and a large B does not overflow
        // the discriminant into "Infinite" roots.
        {"1",
         "1e8",
         "1",
         {{15, 10, "Solution 1     : -1.00e-008"},
          {16, 10, "Solution 2     : -1.00e+008"},
          {17, 10, "Min at -5.00e+007"}}},
        {"1",
         "1e200",
         "1",
         {{15, 10, "Solution 1     : -1.00e-200"},
          {16, 10, "Solution 2     : -1.00e+200"},
          {17, 10, "Min at -5.00e+199"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.c);
        const run_result r = run_function(quadratic_solver, typed({c.a, c.b, c.c}));
        const console_state& s = r.screen;
        expect_lines(s, {{4, 16, "This function solves a quadratic of the form AX²+BX+C."},
                         {6, 20, std::string("Enter A                : ") + c.a},
                         {7, 20, std::string("Enter B                : ") + c.b},
                         {8, 20, std::string("Enter C                : ") + c.c}});
        const std::string menu[] = {"╔═►Pick◄══╗", "║ Edit A  ║", "║ Edit B  ║",
                                    "║ Edit C  ║", "║ Exit    ║", "╚═════════╝"};
        for (int row = 3; row <= 8; ++row)
            EXPECT_EQ(text_at(s, row, 3, 11), menu[row - 3]) << dump(s);
        expect_lines(s, c.lines);
        EXPECT_EQ(s.cells[4][5].attr, select_attr) << "Edit A highlighted" << dump_attrs(s);
        EXPECT_EQ(quadratic_menu_item, 1);
    }
}

TEST(MathQuadraticSolver, MessagesTakeTheBoxColour) {
    const run_result r = run_function(quadratic_solver, typed({"1", "-3", "2"}));
    EXPECT_EQ(r.screen.cells[4][16].attr, box_attr) << dump_attrs(r.screen);
    for (int row : {13, 15, 16, 17}) EXPECT_EQ(r.screen.cells[row][10].attr, box_attr) << row;
    EXPECT_EQ(r.screen.cells[6][20].attr, text_attr);
    EXPECT_EQ(r.screen.cells[6][45].attr, box_attr);
}

TEST(MathQuadraticSolver, EditBKeepsAAndC) {
    const run_result r =
        run_function(quadratic_solver, typed({"1", "-3", "2"}) + keys(down, enter, "3", enter));
    const console_state& s = r.screen;
    expect_lines(s, {{6, 45, "1"},
                     {7, 45, "3"},
                     {8, 45, "2"},
                     {13, 10, "Real Solutions."},
                     {15, 10, "Solution 1     : -1.00"},
                     {16, 10, "Solution 2     : -2.00"},
                     {17, 10, "Min at -1.50"}});
    EXPECT_EQ(s.cells[5][5].attr, select_attr) << "the menu reopens on Edit B" << dump_attrs(s);
    EXPECT_EQ(quadratic_menu_item, 2);
}

TEST(MathQuadraticSolver, EditEachCoefficientInTurn) {
    // A, then C, then A again to 0, then back: each edit asks only its own field.
    const std::vector<int> start = typed({"1", "-3", "2"});
    const std::vector<int> edit_c = keys(down, down, enter, "5", enter);
    const std::vector<int> edit_a_zero = keys(up, up, enter, "0", enter);
    const std::vector<int> edit_a_two = keys(enter, "2", enter);

    run_result r = run_function(quadratic_solver, start + edit_c);
    expect_lines(r.screen, {{8, 45, "5"},
                            {13, 10, "Imaginary Solutions."},
                            {15, 10, "1)   1.50 + 1.66i"},
                            {16, 10, "2)   1.50 - 1.66i"},
                            {17, 10, "Min at 1.50"}});

    r = run_function(quadratic_solver, start + edit_c + edit_a_zero);
    expect_lines(r.screen, {{6, 45, "0"},
                            {13, 10, ""},
                            {14, 10, "A value is zero - divide by zero error."},
                            {15, 10, "Recheck values."},
                            {16, 10, ""},
                            {17, 10, ""}});
    EXPECT_EQ(r.screen.cells[4][5].attr, select_attr) << dump_attrs(r.screen);

    r = run_function(quadratic_solver, start + edit_c + edit_a_zero + edit_a_two);
    expect_lines(r.screen, {{6, 45, "2"},
                            {7, 45, "-3"},
                            {8, 45, "5"},
                            {13, 10, "Imaginary Solutions."},
                            {14, 10, ""},
                            {15, 10, "1)   0.75 + 1.39i"},
                            {16, 10, "2)   0.75 - 1.39i"},
                            {17, 10, "Min at 7.50e-001"}});
}

TEST(MathQuadraticSolver, ZeroAOnTheFirstPassThenEdited) {
    const run_result r =
        run_function(quadratic_solver, typed({"0", "2", "1"}) + keys(enter, "1", enter));
    expect_lines(r.screen, {{6, 45, "1"},
                            {13, 10, "Real Solutions."},
                            {14, 10, ""},
                            {15, 10, "DOUBLE ROOT Solution  : -1.00"},
                            {17, 10, "Min at -1.00"}});
}

TEST(MathQuadraticSolver, ExitEscInTheMenuAndEscInAFieldLeave) {
    const std::vector<int> start = typed({"1", "-3", "2"});
    const struct {
        const char* name;
        std::vector<int> script;
        int item_after;
    } cases[] = {
        {"Exit", start + keys(up, enter), 0},
        {"Esc in the menu", start + keys(esc), 0},
        {"Esc in an edited field", start + keys(down, enter, "7", esc), 2},
        {"Esc in the first field", keys(esc), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool returned = false;
        const run_result r = run_function(
            [&] {
                quadratic_solver();
                returned = true;
            },
            c.script);
        EXPECT_TRUE(returned);
        EXPECT_EQ(r.keys_read, static_cast<int>(c.script.size()));
        EXPECT_TRUE(work_area_blank(r.screen)) << dump(r.screen);
        EXPECT_EQ(quadratic_menu_item, c.item_after);
    }
}

TEST(MathQuadraticSolver, FromTheMenuAndBack) {
    const run_result r =
        run_function(math_menu, choose_item(5) + typed({"1", "-3", "2"}) + keys(up, enter));
    EXPECT_EQ(text_at(r.screen, 3, 29, 16), "►Math Functions◄") << dump(r.screen);
    EXPECT_EQ(r.screen.cells[6][7].attr, select_attr) << "Solve Quadratic highlighted";
    for (int row = 11; row <= 21; ++row) EXPECT_EQ(line(r.screen, row, 1), "") << dump(r.screen);
}
