// The single-formula mechanics pages, the drag-force page and the trajectory page, run directly
// on the headless console: keys in, texts and colours at their cells out.
#include "classical/calculators.hpp"
#include "harness.hpp"
#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct page_case {
    const char* name;
    void (*page)();
    std::vector<int> script;
    std::vector<expected_text> want;
};

void run_cases(const std::vector<page_case>& cases) {
    for (const page_case& c : cases) {
        SCOPED_TRACE(c.name);
        const page_run p = run_page(c.page, c.script);
        EXPECT_FALSE(p.returned) << dump(p.run.screen);
        expect_texts(p.run.screen, c.want);
    }
}

} // namespace

// ---- Single-formula pages ---------------------------------------------------------------------

TEST(ClassicalPagesFormula, WaveNumberAndPeriodResults) {
    run_cases({
        {"wave number of 2 m",
         wave_number,
         keys("2", enter),
         {{4, 5, "This function calculates angular wave number"},
          {5, 5, "and wave number using : k=2π/lamda and K=k/2π"},
          {7, 5, "Enter wavelength (meters) : 2 meters"},
          {10, 5, "Wave Number         : 5.00e-001 m^-1"},
          {11, 5, "Angular Wave Number : 3.14 "},
          {12, 5, "Frequency           : 1.50e+008 cycles/sec)"},
          {23, 14, another_calc}}},
        {"negative wavelength",
         wave_number,
         keys("-0.5", enter),
         {{10, 5, "Wave Number         : -2.00 m^-1"},
          {11, 5, "Angular Wave Number : -12.57"},
          {12, 5, "Frequency           : -6.00e+008 cycles/sec)"}}},
        {"empty wavelength is undefined",
         wave_number,
         keys(enter),
         {{10, 5, "Wave Number         : Undefined     "},
          {11, 5, "Angular Wave Number : Undefined     "},
          {12, 5, "Frequency           : Undefined     "},
          {23, 14, another_calc}}},
        {"zero wavelength typed is undefined",
         wave_number,
         keys("0", enter),
         {{7, 5, "Enter wavelength (meters) : 0 meters"},
          {10, 5, "Wave Number         : Undefined "},
          {12, 5, "Frequency           : Undefined "}}},
        {"period of 2 s",
         angular_from_period,
         keys("2", enter),
         {{4, 5, "This function calculates angular velocity"},
          {5, 5, "and frequency using : w=2π/T and 1/T = f"},
          {7, 5, "Enter time (in secs): 2 seconds"},
          {10, 5, "Angular Frequency   : 3.14 "},
          {11, 5, "Frequency           : 5.00e-001 Hertz"}}},
        {"zero period",
         angular_from_period,
         keys("0", enter),
         {{10, 5, "Angular Frequency   : Undefined "},
          {11, 5, "Frequency           : Undefined      "}}},
        {"zero period in the second pass too",
         angular_from_period,
         keys("0", enter, "y", enter),
         {{7, 5, "Enter time (in secs):  seconds"},
          {10, 5, "Angular Frequency   : Undefined "},
          {11, 5, "Frequency           : Undefined      "}}},
    });
}

TEST(ClassicalPagesFormula, MomentumGravityEnergyWorkResults) {
    run_cases({
        {"momentum",
         simple_momentum,
         keys("3", enter, "4", enter),
         {{4, 5, "This function calculates simple momentum."},
          {5, 5, "Using the formula: P = mv."},
          {7, 5, "Enter mass (in kg)  : 3 kg"},
          {8, 5, "Velocity   (m/s)    : 4 m/s"},
          {10, 5, "Momentum            : 12.00 kg ∙ m/s"}}},
        {"gravity between two tonnes",
         gravitational_force,
         keys("1000", enter, "1000", enter, "1", enter),
         {{5, 10, "This selection calculates gravitational force between"},
          {6, 10, "two particles of mass m1 and m2."},
          {7, 10, "The formula used is :Fg = Gm1m2/r²"},
          {9, 10, "Enter mass of object one       (kg)     :1000 kg"},
          {10, 10, "Enter mass of object two      (kg)      :1000 kg"},
          {11, 10, "Enter distance between them (in meters) :1 meters"},
          {13, 10, "Gravitational Force  : 6.67e-005 N"}}},
        {"earth and moon",
         gravitational_force,
         keys("6e24", enter, "7.35e22", enter, "3.84e8", enter),
         // By hand with G = 6.6743e-11: 6.6743e-11 ∙ 4.41e47 / 1.47456e17 = 1.996e20.
         {{13, 10, "Gravitational Force  : 2.00e+020 N"}}},
        {"zero distance",
         gravitational_force,
         keys("5", enter, "5", enter, enter),
         {{13, 10, "Gravitational Force  : Infinite  "}}},
        {"negative mass gives a negative force, not Infinite",
         gravitational_force,
         keys("-2", enter, "3", enter, "1", enter),
         {{13, 10, "Gravitational Force  : -4.00e-010 N"}}},
        {"negative mass at zero distance",
         gravitational_force,
         keys("-2", enter, "3", enter, "0", enter),
         {{13, 10, "Gravitational Force  : Infinite  "}}},
        {"potential energy with the default gravity",
         potential_energy,
         keys("2", enter, enter, "3", enter),
         {{5, 10, "This function calculates Potential Energy"},
          {7, 10, "The equation used: U = mgh"},
          {10, 10, "Enter Mass      (kg)         : 2 kg"},
          {11, 10, "Enter Gravity (Enter = 9.8)  : 9.8 m/s²"},
          {12, 10, "Enter height    (meters)     : 3 meters"},
          {15, 10, "Potential Energy : 58.80 Joules"}}},
        {"potential energy with 9.8 typed",
         potential_energy,
         keys("2", enter, "9.8", enter, "3", enter),
         {{11, 10, "Enter Gravity (Enter = 9.8)  : 9.8 m/s²"},
          {15, 10, "Potential Energy : 58.80 Joules"}}},
        {"potential energy with another gravity has no unit",
         potential_energy,
         keys("2", enter, "10", enter, "3", enter),
         {{11, 10, "Enter Gravity (Enter = 9.8)  : 10 m/s² "},
          {15, 10, "Potential Energy : 60.00        "}}},
        // Work is the change of kinetic energy, final less initial (the work-energy theorem).
        {"work speeding up",
         work_done,
         keys("0", enter, "2", enter, "1", enter),
         {{5, 10, "This function calculates work using initial"},
          {6, 10, "velocity, final velocity and mass."},
          {8, 10, "The equation :W = ½mVf² - ½mVi²"},
          {10, 10, "Enter Initial Velocity (m/s) : 0 m/s"},
          {11, 10, "Enter Final Velocity   (m/s) : 2 m/s"},
          {12, 10, "Enter Mass             (kg)  : 1 kg"},
          {15, 10, "Work done : 2.00 Joules "}}},
        {"work slowing down is negative",
         work_done,
         keys("3", enter, "1", enter, "2", enter),
         {{15, 10, "Work done : -8.00 Joules"}}},
        // "How much work must be done to accelerate a 1200 kg car from rest to a speed of
        // 2.0 m/s?" ½ ∙ 1200 kg ∙ (2.0 m/s)² = 2400 J (Hampton City Schools physics slides,
        // chapter 5, hgs.k12.va.us).
        {"work: a 1200 kg car from rest to 2 m/s",
         work_done,
         keys("0", enter, "2", enter, "1200", enter),
         {{15, 10, "Work done : 2400.00 Joules"}}},
        // A 1200 kg car from 20 m/s to 28 m/s: ½ ∙ 1200 ∙ (28² - 20²) = 230400 J (qammunity.org
        // 1348679).
        {"work: a 1200 kg car from 20 to 28 m/s",
         work_done,
         keys("20", enter, "28", enter, "1200", enter),
         {{15, 10, "Work done : 2.30e+005 Joules"}}},
    });
}

TEST(ClassicalPagesFormula, CentripetalAcceleration) {
    const std::string blank(60, ' ');
    run_cases({
        {"fast",
         centripetal_accel,
         keys("10", enter, "0.5", enter),
         {{4, 10, "This selection calculates Centripetal Acceleration."},
          {5, 10, "Formula used :a = V²/r"},
          {8, 10, "Enter velocity  (m/s)       : 10 m/s"},
          {9, 10, "Enter radius of arc (meters): 0.5 meters"},
          {14, 10, "Acceleration   :200.00 m/s²"}}},
        {"small",
         centripetal_accel,
         keys("0.5", enter, "2", enter),
         {{14, 10, "Acceleration   :1.25e-001 m/s²"}}},
        // No acceleration: the reason stands where the result would, under the prompt's eyes.
        {"zero radius: the reason instead of the acceleration",
         centripetal_accel,
         keys("5", enter, enter),
         {{14, 10, "Radius is <= zero - Acceleration is zero." + blank.substr(41)},
          {23, 14, another_calc}}},
        {"negative radius: the reason instead of the acceleration",
         centripetal_accel,
         keys("5", enter, "-1", enter),
         {{14, 10, "Radius is <= zero - Acceleration is zero." + blank.substr(41)},
          {23, 14, another_calc}}},
    });
}

TEST(ClassicalPagesFormula, ColoursOfPromptsFieldsAndLabels) {
    // Prompts of the gravity page are in the text colour, its field and explanation in the box
    // colour; the wave number page prompts and labels in the box colour.
    const page_run g = run_page(gravitational_force, keys("5", enter, "5", enter, "1", enter));
    const console_state& s = g.run.screen;
    EXPECT_EQ(s.cells[9][10].attr, text_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[9][51].attr, box_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[5][10].attr, box_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[13][10].attr, text_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[23][14].attr, box_attr) << dump_attrs(s);

    const page_run w = run_page(wave_number, keys("2", enter));
    EXPECT_EQ(w.run.screen.cells[7][5].attr, box_attr) << dump_attrs(w.run.screen);
    EXPECT_EQ(w.run.screen.cells[10][5].attr, box_attr) << dump_attrs(w.run.screen);
    EXPECT_EQ(w.run.screen.cells[7][33].attr, box_attr) << dump_attrs(w.run.screen);

    const page_run p = run_page(potential_energy, keys("2", enter, enter));
    for (int c = 41; c < 49; ++c)
        EXPECT_EQ(p.run.screen.cells[11][c].attr, box_attr) << c << dump_attrs(p.run.screen);
    EXPECT_EQ(p.run.screen.cells[10][10].attr, text_attr) << dump_attrs(p.run.screen);
}

// Esc in any field leaves the page with the work area cleared (the gravity field of the potential
// energy page included).
TEST(ClassicalPagesFormula, EscInAFieldLeaves) {
    const struct {
        const char* name;
        void (*page)();
        std::vector<int> script;
    } cases[] = {
        {"wave number", wave_number, keys("2", esc)},
        {"period", angular_from_period, keys(esc)},
        {"momentum, velocity", simple_momentum, keys("3", enter, "4", esc)},
        {"gravity, distance", gravitational_force, keys("1", enter, "1", enter, esc)},
        {"potential, gravity", potential_energy, keys("2", enter, esc)},
        {"potential, height", potential_energy, keys("2", enter, enter, esc)},
        {"work, mass", work_done, keys("1", enter, "1", enter, esc)},
        {"centripetal, radius", centripetal_accel, keys("1", enter, esc)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const page_run p = run_page(c.page, c.script);
        EXPECT_TRUE(p.returned) << dump(p.run.screen);
        EXPECT_TRUE(work_area_blank(p.run.screen)) << dump(p.run.screen);
    }
}

// "y" starts a pass that looks exactly like the first; any other answer leaves with the work
// area cleared.
TEST(ClassicalPagesFormula, AnotherCalcStartsAFreshPassOtherKeysLeave) {
    const struct {
        const char* name;
        void (*page)();
        std::vector<int> pass;
    } cases[] = {
        {"wave number", wave_number, keys("2", enter)},
        {"period", angular_from_period, keys("2", enter)},
        {"momentum", simple_momentum, keys("3", enter, "4", enter)},
        {"centre of mass", center_of_mass, keys("1", enter, "2", enter, "1", enter, "1", enter)},
        {"gravity", gravitational_force, keys("1", enter, "1", enter, "1", enter)},
        {"potential", potential_energy, keys("2", enter, enter, "3", enter)},
        {"work", work_done, keys("1", enter, "1", enter, "1", enter)},
        {"centripetal", centripetal_accel, keys("1", enter, "0", enter)},
        {"drag", drag_force, keys("1", enter, enter, "1", enter, "1", enter)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const page_run fresh = run_page(c.page, {});
        std::vector<int> again = c.pass;
        again.push_back('y');
        const page_run next = run_page(c.page, again);
        EXPECT_FALSE(next.returned);
        EXPECT_EQ(dump(next.run.screen), dump(fresh.run.screen));

        for (const std::vector<int>& answer : {keys("n"), keys(enter), keys(esc), keys(down)}) {
            std::vector<int> leave = c.pass;
            leave.insert(leave.end(), answer.begin(), answer.end());
            const page_run left = run_page(c.page, leave);
            EXPECT_TRUE(left.returned) << dump(left.run.screen);
            EXPECT_TRUE(work_area_blank(left.run.screen)) << dump(left.run.screen);
        }
    }
}

// ---- Centre of mass ---------------------------------------------------------------------------

TEST(ClassicalPagesCentre, Results) {
    std::vector<int> nine = keys("9", enter);
    for (int i = 1; i <= 9; ++i) {
        const std::string mass = std::to_string(i);
        const std::vector<int> particle =
            keys(mass.c_str(), enter, "1", enter, mass.c_str(), enter);
        nine.insert(nine.end(), particle.begin(), particle.end());
    }
    run_cases({
        {"two particles",
         center_of_mass,
         keys("2", enter, "2", enter, "1", enter, "0", enter, "2", enter, "3", enter, "4", enter),
         {{4, 5, "This function calculates Center of Mass (two axis) of 9 or"},
          {5, 5, "fewer particles.  Enter mass in (kg) and distance in (meters)."},
          {7, 5, "Number of particles : 2"},
          {9, 5, "Enter Mass  1 > 2       X Distance > 1        Y Distance > 0"},
          {10, 5, "Enter Mass  2 > 2       X Distance > 3        Y Distance > 4"},
          {19, 6, "Center of mass : 2.00,2.00 "},
          {20, 6, "Mass total     : 4.00 kg"},
          {19, 51, "Sum of X  : 8.00 meters"},
          {20, 51, "Sum of Y  : 8.00 meters"},
          {23, 14, another_calc}}},
        {"one particle",
         center_of_mass,
         keys("1", enter, "5", enter, "2", enter, "-3", enter),
         {{19, 6, "Center of mass : 2.00,-3.00 "},
          {20, 6, "Mass total     : 5.00 kg"},
          {19, 51, "Sum of X  : 10.00 meters"},
          {20, 51, "Sum of Y  : -15.00 meters"}}},
        {"nine particles",
         center_of_mass,
         nine,
         {{9, 5, "Enter Mass  1 > 1       X Distance > 1        Y Distance > 1"},
          {17, 5, "Enter Mass  9 > 9       X Distance > 1        Y Distance > 9"},
          {18, 1, std::string(78, ' ')},
          {19, 6, "Center of mass : 1.00,6.33 "},
          {20, 6, "Mass total     : 45.00 kg"},
          {19, 51, "Sum of X  : 45.00 meters"},
          {20, 51, "Sum of Y  : 285.00 meters"}}},
        {"all masses zero",
         center_of_mass,
         keys("2", enter, enter, "3", enter, "4", enter, "0", enter, "1", enter, "1", enter),
         {{19, 6, "Center of mass : Error - Zero for mass total "},
          {20, 6, "Mass total     : 0.0 kg"},
          {19, 51, "Sum of X  : 0.0 meters"},
          {20, 51, "Sum of Y  : 0.0 meters"}}},
        {"negative total mass",
         center_of_mass,
         keys("1", enter, "-2", enter, "1", enter, "1", enter),
         {{19, 6, "Center of mass : Error - Zero for mass total"},
          {20, 6, "Mass total     : -2.00 kg"}}},
        {"Esc in X and Y is taken like Enter",
         center_of_mass,
         keys("1", enter, "5", enter, "3", esc, "4", esc),
         {{9, 5, "Enter Mass  1 > 5       X Distance > 3        Y Distance > 4"},
          {19, 6, "Center of mass : 3.00,4.00 "},
          {19, 51, "Sum of X  : 15.00 meters"}}},
        {"the count takes one digit, a second replaces it",
         center_of_mass,
         keys("1", "2", enter, "1", enter, "1", enter, "1", enter),
         {{7, 5, "Number of particles : 2 "},
          {10, 5, "Enter Mass  2 > "},
          {11, 1, std::string(78, ' ')}}},
        {"the count refuses a minus sign",
         center_of_mass,
         keys("-", "1", enter, "1", enter, "1", enter, "1", enter),
         {{7, 5, "Number of particles : 1 "}, {19, 6, "Center of mass : 1.00,1.00"}}},
    });
}

TEST(ClassicalPagesCentre, WaitsInTheNextMassFieldAfterEachParticle) {
    const page_run p =
        run_page(center_of_mass, keys("3", enter, "1", enter, "1", enter, "1", enter));
    EXPECT_FALSE(p.returned);
    expect_texts(p.run.screen, {{10, 5, "Enter Mass  2 >      "}, {19, 6, std::string(60, ' ')}});
    EXPECT_EQ(p.run.screen.row, 10);
    EXPECT_EQ(p.run.screen.col, 21);
}

TEST(ClassicalPagesCentre, LeavesOnEscEmptyOrZeroCountAndEscInAMass) {
    const struct {
        const char* name;
        std::vector<int> script;
    } cases[] = {
        {"Esc in the count", keys("3", esc)},
        {"empty count", keys(enter)},
        {"zero count", keys("0", enter)},
        {"Esc in the first mass", keys("2", enter, esc)},
        {"Esc in the second mass", keys("2", enter, "1", enter, "1", enter, "1", enter, "4", esc)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const page_run p = run_page(center_of_mass, c.script);
        EXPECT_TRUE(p.returned) << dump(p.run.screen);
        EXPECT_TRUE(work_area_blank(p.run.screen)) << dump(p.run.screen);
    }
}

// ---- Drag force -------------------------------------------------------------------------------

TEST(ClassicalPagesDrag, Results) {
    run_cases({
        {"air",
         drag_force,
         keys("10", enter, enter, "2", enter, "0.5", enter),
         {{4, 10, "Velocity is assumed to be constant.            "},
          {5, 10, "This function uses the formula :"},
          {6, 10, "   D=½*C*p*A*V²"},
          {12, 10, "Enter Velocity     (m/s)       : 10 m/s"},
          {13, 10, "Enter Density   (kg/m cubed)   : 1.20 kg/m cubed"},
          {14, 10, "Enter Cross-sectional Area (m) : 2 m²"},
          {15, 10, "Enter Drag Coefficent          : 0.5 "},
          {18, 10, "The Drag Force is  60.00 N"},
          {23, 14, another_calc}}},
        // The media's densities: dry air at 20 °C and 1 atm 1.2041 kg/m³ (Density of air,
        // temperature table, liquisearch.com); carbon dioxide 1.98 kg/m³ at 0 °C and 1 atm
        // (biologyinsights.com, "Is CO2 more dense than air?"), as helium's 0.179 is at 0 °C.
        // D = ½ ∙ 0.5 ∙ 1.98 ∙ 2 ∙ 10² = 99 N; D = ½ ∙ 0.5 ∙ 0.179 ∙ 2 ∙ 10² = 8.95 N.
        {"carbon dioxide",
         drag_force,
         keys("10", enter, up, up, enter, "2", enter, "0.5", enter),
         {{13, 10, "Enter Density   (kg/m cubed)   : 1.98 kg/m cubed"},
          {18, 10, "The Drag Force is  99.00 N"}}},
        {"helium",
         drag_force,
         keys("10", enter, up, up, up, enter, "2", enter, "0.5", enter),
         {{13, 10, "Enter Density   (kg/m cubed)   : 1.79e-001 kg/m cubed"},
          {18, 10, "The Drag Force is  8.95 N"}}},
        {"interstellar space",
         drag_force,
         keys("10", enter, down, down, enter, "2", enter, "0.5", enter),
         {{13, 10, "Enter Density   (kg/m cubed)   : 1.00e-020 kg/m cubed"},
          {18, 10, "The Drag Force is  5.00e-019 N"}}},
        {"water, coefficient 1 accepted",
         drag_force,
         keys("2", enter, down, enter, "0.1", enter, "1", enter),
         {{13, 10, "Enter Density   (kg/m cubed)   : 1000.00 kg/m cubed"},
          {18, 10, "The Drag Force is  200.00 N"}}},
        {"zero velocity",
         drag_force,
         keys(enter, enter, "2", enter, "0.5", enter),
         {{12, 10, "Enter Velocity     (m/s)       :  m/s"},
          {15, 10, "Enter Drag Coefficent          : 0.5"},
          {18, 10, "The Drag Force is 0 Newtons.  "}}},
        {"zero area accepted",
         drag_force,
         keys("10", enter, enter, "0", enter, "0.5", enter),
         {{14, 10, "Enter Cross-sectional Area (m) : 0 m²"},
          {18, 10, "The Drag Force is 0 Newtons."}}},
        {"own density",
         drag_force,
         keys("10", enter, up, enter, "500", enter, "1", enter, "0.5", enter),
         {{13, 10, "Enter Density   (kg/m cubed)   : 500 kg/m cubed"},
          {18, 10, "The Drag Force is  1.25e+004 N"}}},
        {"own density takes Esc like Enter",
         drag_force,
         keys("10", enter, up, enter, "5", esc, "1", enter, "1", enter),
         {{13, 10, "Enter Density   (kg/m cubed)   : 5 kg/m cubed"},
          {18, 10, "The Drag Force is  250.00 N"}}},
        {"own density left empty",
         drag_force,
         keys("10", enter, up, enter, enter, "1", enter, "1", enter),
         {{18, 10, "The Drag Force is 0 Newtons."}}},
        {"Esc in the area keeps it as typed",
         drag_force,
         keys("10", enter, enter, "-3", esc, "1", enter),
         {{14, 10, "Enter Cross-sectional Area (m) : -3 m²"},
          {18, 10, "The Drag Force is  -180.00 N"}}},
        {"Esc in the coefficient is taken like Enter",
         drag_force,
         keys("10", enter, enter, "2", enter, "0.5", esc),
         {{18, 10, "The Drag Force is  60.00 N"}}},
    });
}

TEST(ClassicalPagesDrag, NoticesAndReasking) {
    const std::string area_notice = "Number must be positive.";
    const std::string cd_notice = "0 < p < 1.0 must be true - reenter data.";
    const std::string blank_field(36, ' ');
    const std::vector<int> to_area = keys("10", enter, enter);
    const struct {
        const char* name;
        std::vector<int> more;
        std::vector<expected_text> want;
        int cursor_row, cursor_col; // where the page waits for a key; -1 when it waits elsewhere
    } cases[] = {
        {"negative area",
         keys("-3", enter),
         {{23, 14, area_notice}, {14, 43, blank_field}},
         14,
         43},
        {"the notice stays while the coefficient is asked",
         keys("-3", enter, "2", enter),
         {{23, 14, area_notice + "    "}, {14, 43, "2 m²"}, {15, 43, blank_field}},
         15,
         43},
        {"coefficient above 1",
         keys("2", enter, "1.5", enter),
         {{23, 14, cd_notice}, {15, 43, blank_field}},
         15,
         43},
        {"coefficient 0",
         keys("2", enter, "0", enter),
         {{23, 14, cd_notice}, {15, 43, blank_field}},
         15,
         43},
        {"negative coefficient, then empty",
         keys("2", enter, "-0.5", enter, enter),
         {{23, 14, cd_notice}, {15, 43, blank_field}},
         15,
         43},
        {"Esc in the coefficient with nothing typed asks again",
         keys("2", enter, esc),
         {{23, 14, cd_notice}},
         15,
         43},
        {"a good coefficient clears the notice for the result",
         keys("-3", enter, "2", enter, "1.5", enter, "1", enter),
         {{23, 14, another_calc}, {18, 10, "The Drag Force is  120.00 N"}},
         -1,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> script = to_area;
        script.insert(script.end(), c.more.begin(), c.more.end());
        const page_run p = run_page(drag_force, script);
        EXPECT_FALSE(p.returned);
        expect_texts(p.run.screen, c.want);
        if (c.cursor_row >= 0) {
            EXPECT_EQ(p.run.screen.row, c.cursor_row) << dump(p.run.screen);
            EXPECT_EQ(p.run.screen.col, c.cursor_col) << dump(p.run.screen);
        }
        EXPECT_EQ(p.run.screen.cells[23][14].attr, box_attr) << dump_attrs(p.run.screen);
    }
}

TEST(ClassicalPagesDrag, DensityMenuOpensOnAirInEveryPass) {
    // First pass on water; the second pass's menu is highlighted on air again.
    const page_run p = run_page(
        drag_force, keys("1", enter, down, enter, "1", enter, "1", enter, "y", "1", enter));
    const console_state& s = p.run.screen;
    expect_texts(s, {{3, 49, "╔════►Select Density◄═════╗"},
                     {4, 49, "║ Density of Air (20°C)   ║"},
                     {10, 49, "║ Enter your own          ║"},
                     {11, 49, "╚═════════════════════════╝"}});
    EXPECT_EQ(s.cells[4][51].attr, select_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[5][51].attr, text_attr) << dump_attrs(s);
}

TEST(ClassicalPagesDrag, MenuRestoresTheScreenAndEscLeaves) {
    const page_run chosen = run_page(drag_force, keys("10", enter, enter));
    EXPECT_FALSE(chosen.returned);
    for (int r = 3; r <= 11; ++r)
        EXPECT_EQ(text_at(chosen.run.screen, r, 48, 30), std::string(30, ' '))
            << r << dump(chosen.run.screen);

    for (const std::vector<int>& script : {keys(esc), keys("10", enter, esc)}) {
        const page_run p = run_page(drag_force, script);
        EXPECT_TRUE(p.returned) << dump(p.run.screen);
        EXPECT_TRUE(work_area_blank(p.run.screen)) << dump(p.run.screen);
    }
}

// ---- Trajectory -------------------------------------------------------------------------------

namespace {
// The trajectory's first pass: V0 10, the default gravity, 45 degrees.
std::vector<int> first_pass() { return keys("10", enter, enter, "45", enter); }
std::vector<int> after_first(const std::vector<int>& more) {
    std::vector<int> s = first_pass();
    s.insert(s.end(), more.begin(), more.end());
    return s;
}
} // namespace

TEST(ClassicalPagesTrajectory, FirstPassAndModifyMenu) {
    const page_run p = run_page(trajectory_range, first_pass());
    EXPECT_FALSE(p.returned);
    const console_state& s = p.run.screen;
    expect_texts(s, {{4, 10, "This function calculates the horizontal distance an object"},
                     {5, 10, "will travel when it returns to the same height that it"},
                     {6, 10, "it was launched from - Formula used : R = Vo²*sin(2Θ)/g"},
                     {9, 10, "Enter Initial Velocity (m/s) : 10 m/s"},
                     {10, 10, "Enter Gravity (ret=9.8 m/s²) : 9.8 m/s²"},
                     {11, 10, "Enter Launch Angle (degrees) : 45 degrees"},
                     {14, 10, "X Displacement     : 10.20 meters"},
                     {13, 49, "╔══►Modify Select◄══╗"},
                     {14, 49, "║ Initial Velocity  ║"},
                     {17, 49, "║ Exit              ║"},
                     {18, 49, "╚═══════════════════╝"}});
    EXPECT_EQ(s.cells[14][51].attr, select_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[10][41].attr, box_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[14][10].attr, box_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[9][10].attr, text_attr) << dump_attrs(s);
}

TEST(ClassicalPagesTrajectory, ModifyingOneInputKeepsTheOthers) {
    const struct {
        const char* name;
        std::vector<int> script;
        std::vector<expected_text> want;
        int highlighted_row; // the menu item highlighted when it reopens
    } cases[] = {
        {"launch angle 30",
         after_first(keys(down, down, enter, "30", enter)),
         {{9, 10, "Enter Initial Velocity (m/s) : 10 m/s"},
          {10, 10, "Enter Gravity (ret=9.8 m/s²) : 9.8 m/s²"},
          {11, 10, "Enter Launch Angle (degrees) : 30 degrees   "},
          {14, 10, "X Displacement     : 8.84 meters     "}},
         16},
        {"velocity 20",
         after_first(keys(enter, "20", enter)),
         {{9, 10, "Enter Initial Velocity (m/s) : 20 m/s"},
          {11, 10, "Enter Launch Angle (degrees) : 45 degrees"},
          {14, 10, "X Displacement     : 40.82 meters"}},
         14},
        {"gravity 1.62 typed gets no unit",
         after_first(keys(down, enter, "1.62", enter)),
         {{10, 10, "Enter Gravity (ret=9.8 m/s²) : 1.62     "},
          {14, 10, "X Displacement     : 61.73 meters"}},
         15},
        {"gravity -9.8 is taken as 9.8",
         after_first(keys(down, enter, "-9.8", enter)),
         {{10, 10, "Enter Gravity (ret=9.8 m/s²) : -9.8     "},
          {14, 10, "X Displacement     : 10.20 meters"}},
         15},
        {"gravity emptied again gives the default",
         after_first(keys(down, enter, "5", enter, enter, enter)),
         {{10, 10, "Enter Gravity (ret=9.8 m/s²) : 9.8 m/s²"},
          {14, 10, "X Displacement     : 10.20 meters"}},
         15},
        {"angle 0",
         after_first(keys(down, down, enter, "0", enter)),
         {{14, 10, "X Displacement     : 0.0 meters      "}},
         16},
        // Straight up (or a whole turn later) the projectile comes down where it started:
        // sin 180° and sin 360° are exactly 0, not the -2.11e-012 of rounded radians.
        {"angle 90 lands at 0",
         after_first(keys(down, down, enter, "90", enter)),
         {{14, 10, "X Displacement     : 0.0 meters      "}},
         16},
        {"angle 180 lands at 0",
         after_first(keys(down, down, enter, "180", enter)),
         {{14, 10, "X Displacement     : 0.0 meters      "}},
         16},
        {"angle 450 is 90 a turn later",
         after_first(keys(down, down, enter, "450", enter)),
         {{14, 10, "X Displacement     : 0.0 meters      "}},
         16},
        // u = 19.6 m/s at 45° with g = 9.8 m/s²: R = u² sin 2θ / g = 39.2 m (TG EAMCET
        // 3 May 2025 shift 1, question 84, examsiri.com).
        {"a worked range",
         after_first(keys(enter, "19.6", enter)),
         {{14, 10, "X Displacement     : 39.20 meters"}},
         14},
        {"angle takes Esc like Enter",
         after_first(keys(down, down, enter, "60", esc)),
         {{11, 10, "Enter Launch Angle (degrees) : 60 degrees"},
          {14, 10, "X Displacement     : 8.84 meters"}},
         16},
        {"a shorter result leaves nothing of a longer one",
         keys("1000", enter, enter, "45", enter, enter, "10", enter),
         {{14, 10, "X Displacement     : 10.20 meters      "}},
         14},
        {"a shorter angle leaves nothing of a longer one",
         after_first(keys(down, down, enter, "45.123456", enter, enter, "30", enter)),
         {{11, 10, "Enter Launch Angle (degrees) : 30 degrees            "}},
         16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const page_run p = run_page(trajectory_range, c.script);
        EXPECT_FALSE(p.returned) << dump(p.run.screen);
        expect_texts(p.run.screen, c.want);
        EXPECT_EQ(p.run.screen.cells[c.highlighted_row][51].attr, select_attr)
            << dump_attrs(p.run.screen);
    }
}

TEST(ClassicalPagesTrajectory, WaysOut) {
    const struct {
        const char* name;
        std::vector<int> script;
        bool page_stays;
    } cases[] = {
        {"Esc in the first velocity", keys("10", esc), true},
        {"Esc in the first gravity", keys("10", enter, esc), true},
        {"Esc in a later velocity", after_first(keys(enter, "5", esc)), true},
        {"Esc in a later gravity", after_first(keys(down, enter, esc)), true},
        {"Exit", after_first(keys(up, enter)), false},
        {"Esc in the menu", after_first(keys(esc)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const page_run p = run_page(trajectory_range, c.script);
        EXPECT_TRUE(p.returned) << dump(p.run.screen);
        if (c.page_stays)
            expect_texts(p.run.screen,
                         {{4, 10, "This function calculates the horizontal distance an object"}});
        else
            EXPECT_TRUE(work_area_blank(p.run.screen)) << dump(p.run.screen);
    }
}

// ---- Through the Classical Physics menu -------------------------------------------------------

TEST(ClassicalPagesMenu, PagesRunFromTheMenuAndReturnToTheirEntry) {
    // Wave Number is item 15, at the start of the menu's eighth row.
    const run_result r =
        run_program(keys(enter, down, down, down, down, down, down, down, enter, "2", enter, "n"));
    ASSERT_FALSE(r.status);
    expect_texts(r.screen, {{11, 11, "Wave Number"}});
    EXPECT_EQ(r.screen.cells[11][11].attr, select_attr) << dump_attrs(r.screen);
    // The page cleared the work area when it left: nothing of it beside or below the menu.
    for (int row = 3; row <= 21; ++row)
        EXPECT_EQ(text_at(r.screen, row, 1, 8), std::string(8, ' ')) << row << dump(r.screen);
    for (int row = 14; row <= 21; ++row)
        EXPECT_EQ(text_at(r.screen, row, 1, 78), std::string(78, ' ')) << row << dump(r.screen);
}

TEST(ClassicalPagesMenu, TrajectoryEscInVelocityLeavesThePageUnderTheMenu) {
    const run_result r = run_program(keys(enter, down, enter, "10", esc));
    ASSERT_FALSE(r.status);
    // The page stays: the end of its first line shows right of the menu drawn over it.
    expect_texts(r.screen, {{4, 66, "║t "}});
    EXPECT_EQ(r.screen.cells[5][11].attr, select_attr) << dump_attrs(r.screen);
}
