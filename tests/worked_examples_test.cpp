// Worked examples from textbooks and reference sites, one or more for every calculation page: the
// example's inputs typed into the page through its topic menu, and the result the page prints
// checked against the example's answer. Each row names its source (title and address). The
// constants are CODATA 2018's and the conversion factors the units' legal definitions (π to
// double precision; g is 9.8 unless typed, the program's default); with the print rule (two
// decimals, or "%4.2e" outside 1 to 9999) each row's answer agrees with its source to the digits
// printed, and a comment says so where the source rounds further or uses another constant. The
// last rows check the digits themselves against CODATA, the legal definitions and arithmetic done
// by hand.
#include "classical/classical.hpp"
#include "convert/convert.hpp"
#include "electro/electro.hpp"
#include "harness.hpp"
#include "mathfn/mathfn.hpp"
#include "optics/optics.hpp"
#include "relativity/relativity.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Item `n` (from 1) of a menu opened on item 1, with `columns` columns filled row by row.
std::vector<int> item(int n, int columns = 1) { return menu_item(n, columns); }

// The Rotational Inertia Menu opens on "Change mass of object" (11): Up to an earlier body.
std::vector<int> body(int n) {
    std::vector<int> k;
    for (int i = n; i < 11; ++i) k = k + keys(up);
    return k + keys(enter);
}

struct shown {
    int row;
    const char* text; // a part of the row, as the page prints it
};

struct worked_example {
    const char* name;
    void (*topic)();
    std::vector<int> script; // from the topic's menu to the result
    std::vector<shown> results;
};

} // namespace

TEST(WorkedExamples, EveryPagePrintsTheTextbookAnswer) {
    const std::vector<worked_example> examples = {
        // ---- Classical physics ----------------------------------------------------------------

        // "Newton Second Law of Motion", meracalculator.com,
        // https://www.meracalculator.com/physics/classical/newton-second-law-of-motion.php:
        // m = 30 kg, a = 25 m/s², F = 750 N.
        {"Newton's second law, the force",
         classical_menu,
         item(16, 2) + item(1) + typed({"30", "25"}),
         {{14, "Force            : 750.00 Newtons"}}},
        // "Spring Force Physics Example 1", senseofstudy.com,
        // https://senseofstudy.com/physics/concept/spring-force/examples/Q-spring-force-E01:
        // k = 150 N/m stretched 0.2 m, a restoring force of 30 N against the stretch (the page
        // prints the sign of F = -kx).
        {"Hooke's law, the force",
         classical_menu,
         item(12, 2) + item(1) + typed({"150", "0.2"}),
         {{14, "Force            : -30.00 Newtons"}}},
        // "Harmonic Oscillator", The Engineering ToolBox,
        // https://engineeringtoolbox.com/simple-harmonic-oscillator-d_1852.html: 500 kg on a
        // spring of 16000 N/m, T = 1.1 s (the page prints 1.11; w = √32 = 5.66 rad/s).
        {"angular frequency of a spring",
         classical_menu,
         item(13, 2) + item(1) + typed({"16000", "500"}),
         {{14, "Angular Frequency  : 5.66"}, {16, "Period  T: 1.11"}}},
        // "Falling Objects | College Physics | Openstax | Problem 2.41", engineering-math.org,
        // https://engineering-math.org/2017/05/26/college-physics-openstax-problem-2-41/: thrown
        // up at 15.0 m/s, after 2.00 s v = -4.60 m/s and y = 10.4 m.
        {"kinematics Vf = Vo + at, the final velocity",
         classical_menu,
         item(1, 2) + item(1) + typed({"2", "15", "-9.8"}),
         {{14, "Final Velocity   : -4.60 meters/second"}}},
        {"kinematics (X-X0) = Vot + 1/2at², the displacement",
         classical_menu,
         item(2, 2) + item(1) + typed({"2", "15", "-9.8"}),
         {{14, "Displacement     : 10.40 meters"}}},
        // "Mathematical Example of Equation of Motion", QS Study,
        // https://www.qsstudy.com/physics/mathematical-example-equation-of-motion: from rest at
        // 2 m/s² to 20 m/s takes 10 s.
        {"kinematics Vf = Vo + at, the time",
         classical_menu,
         item(1, 2) + item(4) + typed({"0", "2", "20"}),
         {{14, "Time             : 10.00 seconds"}}},
        // "Projectile Motion Range Formula", Example 1, superglobalcalculator.com,
        // https://superglobalcalculator.com/formulas/physics/ideal-projectile: 25 m/s at 40°
        // with g = 9.81 m/s², R ≈ 62.7 m.
        {"trajectory",
         classical_menu,
         item(3, 2) + typed({"25", "9.81", "40"}),
         {{14, "X Displacement     : 62.74 meters"}}},
        // "Drag Formula", question 1, softschools.com,
        // https://softschools.com/formulas/physics/drag_formula/470/: a car at 25 m/s, C = 0.32,
        // A = 5 m², air of 1.2 kg/m³, D = 600 N (the density typed as "Enter your own").
        {"drag force",
         classical_menu,
         item(4, 2) + typed({"25"}) + item(7) + typed({"1.2", "5", "0.32"}),
         {{18, "The Drag Force is  600.00 N"}}},
        // The same car with the density from the menu: "Density of Air (20°C)", 1.20 kg/m³.
        {"drag force in air",
         classical_menu,
         item(4, 2) + typed({"25"}) + item(1) + typed({"5", "0.32"}),
         {{18, "The Drag Force is  600.00 N"}}},
        // "Work-Energy Theorem", examples 1 and 2, superglobalcalculator.com,
        // https://superglobalcalculator.com/formulas/physics/work-energy-theorem: 100 J of work
        // brings a 2 kg block from rest to 10 m/s; a 1500 kg car braking from 20 m/s to a stop
        // takes -300,000 J.
        {"work, speeding up",
         classical_menu,
         item(5, 2) + typed({"0", "10", "2"}),
         {{15, "Work done : 100.00 Joules"}}},
        {"work, braking",
         classical_menu,
         item(5, 2) + typed({"20", "0", "1500"}),
         {{15, "Work done : -3.00e+005 Joules"}}},
        // Sample problem, "Gravitational Potential Energy", CK-12 BrainGenie,
        // https://braingenie.ck12.org/skills/105572/learn: 1.3 kg lifted 2.2 m with g = 9.8 m/s²,
        // U = 28.028 J (the empty gravity field is 9.8).
        {"potential energy",
         classical_menu,
         item(6, 2) + typed({"1.3"}) + keys(enter) + typed({"2.2"}),
         {{15, "Potential Energy : 28.03 Joules"}}},
        // Halliday, Resnick, Walker, Fundamentals of Physics, chapter 9 problem 2 (solution at
        // https://www.coursehero.com/file/6254815/ch09-p002/): 3.0 kg at (0, 0), 4.0 kg at
        // (2.0, 1.0) m and 8.0 kg at (1.0, 2.0) m, centre of mass at (1.1, 1.3) m to two figures
        // (16/15 and 20/15: the page prints 1.07 and 1.33).
        {"center of mass",
         classical_menu,
         item(7, 2) + keys("3", enter) + typed({"3", "0", "0", "4", "2", "1", "8", "1", "2"}),
         {{19, "Center of mass : 1.07,1.33"}, {20, "Mass total     : 15.00 kg"}}},
        // "Momentum Equation", problem 2, learnool.com, https://learnool.com/momentum-equation/:
        // 800 kg at 10 m/s, p = 8000 kg m/s.
        {"momentum",
         classical_menu,
         item(8, 2) + typed({"800", "10"}),
         {{10, "Momentum            : 8000.00 kg ∙ m/s"}}},
        // "Newton's Law of Universal Gravitation", scienceaq.com,
        // https://www.scienceaq.com/Article/Physics/363301.html: 5 kg and 2 kg 1 m apart,
        // F ≈ 6.674e-10 N with G = 6.674e-11 (6.6743e-10 with CODATA's G, printed 6.67e-010).
        {"gravitational force",
         classical_menu,
         item(9, 2) + typed({"5", "2", "1"}),
         {{13, "Gravitational Force  : 6.67e-010 N"}}},
        // Cutnell & Johnson, Physics (10th edition), chapter 5 problem 2 (solution at
        // https://www.gradesaver.com/textbooks/science/physics/physics-10th-edition/chapter-5-dynamics-of-uniform-circular-motion-problems-page-137/2):
        // 12 m/s on a radius of 0.5 m, a = 288 m/s².
        {"centripetal acceleration",
         classical_menu,
         item(10, 2) + typed({"12", "0.5"}),
         {{14, "Acceleration   :288.00 m/s²"}}},
        // "Answer to Question 4", Antonine Education (applied physics),
        // http://www.antonine-education.co.uk/Pages/Physics_5_Options/Applied_Physics/APP_01/answer_to_question_04.htm:
        // 2.5 kg of radius 0.2 m: a hollow cylinder (the hoop) 0.1 kg m², a disc 0.05 kg m², a
        // solid sphere 0.04 kg m².
        {"inertia: hoop, centre axis",
         classical_menu,
         item(11, 2) + body(1) + typed({"2.5", "0.2"}),
         {{21, "Rotational Inertia :  1.00e-001"}}},
        // The same hollow cylinder on the annular cylinder's page: a thin wall has its inner
        // radius at its outer one, ½ ∙ 2.5 kg ∙ (0.2² + 0.2²) m² = 0.1 kg m².
        {"inertia: annular cylinder",
         classical_menu,
         item(11, 2) + body(2) + typed({"2.5", "0.2", "0.2"}),
         {{21, "Rotational Inertia :  1.00e-001"}}},
        {"inertia: solid cylinder or disk, its axis",
         classical_menu,
         item(11, 2) + body(3) + typed({"2.5", "0.2"}),
         {{21, "Rotational Inertia :  5.00e-002"}}},
        {"inertia: solid sphere",
         classical_menu,
         item(11, 2) + body(7) + typed({"2.5", "0.2"}),
         {{21, "Rotational Inertia :  4.00e-002"}}},
        // TS EAMCET 14 Sep 2020 shift 2, question 92 (solution at
        // https://www.examsnet.com/test/ts-eamcet-14-sep-2020-shift-2-solved-paper/92): a solid
        // cylinder of 10 kg, R = 0.4 m, L = 9R = 3.6 m about a central diameter, 11.2 kg m².
        {"inertia: solid cylinder, central diameter",
         classical_menu,
         item(11, 2) + body(4) + typed({"10", "0.4", "3.6"}),
         {{21, "Rotational Inertia :  11.20"}}},
        // "What is the moment of inertia of a rod with a mass of 3 kg and length of 4 m that is
        // spinning around its center?", Socratic,
        // https://socratic.org/questions/what-is-the-moment-of-inertia-of-a-rod-with-a-mass-of-3-kg-and-length-of-4-m-tha:
        // 4 kg m².
        {"inertia: thin rod, centre",
         classical_menu,
         item(11, 2) + body(5) + typed({"3", "4"}),
         {{21, "Rotational Inertia :  4.00"}}},
        // Knight, Jones, Field, College Physics: A Strategic Approach (4th edition), chapter 7
        // problem 39 (solution at
        // https://www.vaia.com/en-us/textbooks/physics/college-physics-a-strategic-approach-4-edition/chapter-7/problem-39-a-regulation-table-tennis-ball-is-a-thin-spherica):
        // a table tennis ball, a thin shell of 2.7 g and 40 mm across, 7.2e-7 kg m².
        {"inertia: thin shell",
         classical_menu,
         item(11, 2) + body(8) + typed({"0.0027", "0.02"}),
         {{21, "Rotational Inertia :  7.20e-007"}}},
        // "Find the moment of inertia of a plane rectangular lamina of length 20 cm breadth 10 cm
        // and mass 500 g ...", BYJU'S,
        // https://byjus.com/question-answer/find-the-moment-of-inertia-of-a-plane-rectangular-lamina-of-length-20-cm-breadth-5:
        // 0.002083 kg m² (width typed first, then length).
        {"inertia: slab",
         classical_menu,
         item(11, 2) + body(10) + typed({"0.5", "0.1", "0.2"}),
         {{21, "Rotational Inertia :  2.08e-003"}}},
        // "A rod of length 4m is rotated about an axis perpendicular to the rod and passing
        // through a point 1 m from one of its end ...", BYJU'S,
        // https://byjus.com/question-answer/a-rod-of-length-4m-is-rotated-about-an-axis-perpendicular-to-the-rod-and-1/:
        // 10 kg, 70/3 kg m²: the rod about its centre (13.33) moved 1 m by the parallel axis.
        {"inertia: parallel axis",
         classical_menu,
         item(11, 2) + body(5) + typed({"10", "4"}) +
             keys(down, down, down, down, down, down, down, enter) + typed({"1"}),
         {{21, "Rotational Inertia :  23.33"}}},
        // "How to Calculate Angular Frequency", example 2, calculator.city,
        // https://cal56.calculator.city/how-to-calculate-angular-frequency/: a period of 2 s,
        // ω ≈ 3.1416 rad/s.
        {"angular frequency from the period",
         classical_menu,
         item(14, 2) + typed({"2"}),
         {{10, "Angular Frequency   : 3.14"}}},
        // "Wavenumber Calculator", bit1024.com, https://bit1024.com/tool/Wavenumber-Calculator:
        // a wavelength of 0.5 m, 2 m^-1.
        {"wave number",
         classical_menu,
         item(15, 2) + typed({"0.5"}),
         {{10, "Wave Number         : 2.00 m^-1"}}},

        // ---- Relativity -----------------------------------------------------------------------

        // "Relativistic Kinetic Energy Calculator", worked example, theprimecalculator.com,
        // https://theprimecalculator.com/pt/science/relativistic-kinetic-energy/formula: 1 kg at
        // 0.9c, KE = 1.163e17 J (printed 1.16e+017).
        {"relativistic kinetic energy",
         relativity_menu,
         item(1) + typed({"1", "269813212.2"}),
         {{14, "Kinetic energy is  1.16e+017 Joules"}}},
        // "Relativistic Momentum Calculator", worked example, theprimecalculator.com,
        // https://theprimecalculator.com/es/science/relativistic-momentum-calculator/formula: an
        // electron (9.109e-31 kg) at 0.9c, gamma = 2.294, p = 5.639e-22 kg m/s.
        {"relativistic momentum",
         relativity_menu,
         item(2) + typed({"9.109e-31", "269813212.2"}),
         {{14, "Momentum is  5.64e-022 kg ∙ m/s"}}},
        {"Lorentz factor",
         relativity_menu,
         item(3) + typed({"269813212.2"}),
         {{14, "Lorentz Factor  : 2.29"}, {15, "Speed Parameter : 0.90000"}}},
        // "Calculate the length of a 120m ... spaceship travelling at 0.85c ...", MyTutor,
        // https://www.mytutor.co.uk/answers/8138/A-Level/Physics/Calculate-the-length-of-a-120m-as-measured-by-the-astronaut-spaceship-travelling-at-0-85c-as-measured-by-a-stationary-observer:
        // 63.2 m to three figures (120 / 1.8983).
        {"length dilation",
         relativity_menu,
         item(4) + typed({"120", "254823589.3"}),
         {{14, "Lorentz Factor  : 1.90"}, {16, "Relative Length : 63.21 meters"}}},

        // ---- Electrostatics and circuits ------------------------------------------------------

        // "Two point charges, each with 0.1 C ... are 0.1 m apart ... show that the force between
        // the charges is 9.0×10^9 N", Clutch Prep,
        // https://www.clutchprep.com/physics/practice-problems/151562/two-point-charges-each-with-0-1-c-0-1-coulombs-of-charge-are-0-1-m-0-1-meters-ap:
        // with k = 9.0e9 (CODATA's k of 8.9875517923e9 gives 8.99e9 N, 9.0e9 to two figures).
        {"Coulomb's law",
         electro_menu,
         item(1) + typed({"0.1", "0.1", "0.1"}),
         {{14, "Electric Force  : 8.99e+009 N"}}},
        // "What is Electric Field of a Point Charge?", worked example, physicstheories.com,
        // https://www.physicstheories.com/faq-electric-field-of-a-point-charge.html: 0.3 m from
        // +5 µC, E = 5e5 V/m with k = 9e9 (CODATA's k of 8.9875517923e9 gives 4.993e5, printed
        // 4.99e+005).
        {"field of a point charge",
         electro_menu,
         item(2) + typed({"5e-6", "0.3"}),
         {{11, "Electric Field     : 4.99e+005 N/C"}}},
        // "Parallel Plate Capacitor Calculator", example, thinkcalculator.com,
        // https://thinkcalculator.com/electronic/parallel-plate-capacitor.php: 1 m² plates
        // 0.001 m apart, 8.854e-9 F (printed 8.85e-009).
        {"parallel plate capacitor",
         electro_menu,
         item(3) + typed({"1", "0.001"}),
         {{11, "Capacitance        : 8.85e-009 Farads"}}},
        // "5.3 Series and Parallel Capacitors", Linear Circuits 1: DC Analysis, Georgia Tech on
        // Coursera,
        // https://www.coursera.org/lecture/linear-circuits-dcanalysis/5-3-series-and-parallel-capacitors-CanP5:
        // 2 µF in series with 8 µF, 1.6 µF.
        {"series capacitors",
         electro_menu,
         item(4) + keys("2", enter) + typed({"2", "8"}),
         {{16, "Equivalent Capacitance      : 1.60"}}},
        // Gibilisco, Electricity Demystified, problem 10-3 (at
        // http://www.krabitvrepair.com/asp/ebasic_42.asp): three 40 µH inductors in parallel,
        // 13.333 µH.
        {"parallel inductors",
         electro_menu,
         item(5) + keys("3", enter) + typed({"40", "40", "40"}),
         {{16, "13.33"}}},
        // "Current division in parallel circuit", yourelectrichome.com,
        // http://www.yourelectrichome.com/2011/05/current-diovisuion-in-parallel-circuit.html:
        // 10 Ω and 20 Ω in parallel, Req = 6.67 Ω; at 50 V the total current is 7.5 A.
        {"parallel resistors",
         electro_menu,
         item(6) + keys("2", enter) + typed({"10", "20"}),
         {{16, "6.67"}}},
        {"current divider",
         electro_menu,
         item(9) + typed({"10", "20", "7.5"}),
         {{14, "I1  = 5.00e+000 amps"},
          {14, "I2 = 2.50e+000 amps"},
          {17, "V   = 50.00 volts"},
          {18, "Iin = 7.50e+000  amps"}}},
        // "Self Inductance 963476", mathix.co,
        // https://mathix.co/problems/physics/self-inductance-963476: 500 turns, 0.10 Wb each,
        // 2.0 A, L = 25 H.
        {"inductance",
         electro_menu,
         item(7) + typed({"500", "0.10", "2.0"}),
         {{12, "Inductance              : 25.00 Heneries"}}},
        // "A coil with 231 turns has a magnetic flux of 62.7 nT m² through each turn when the
        // current is 2.47 mA ...", homeworksource.com,
        // https://homeworksource.com/p/1072835/a-coil-with-231-turns-has-a-magnetic-flux-of-62-7-ntn2-throu:
        // 0.00586 H.
        {"inductance, a small coil",
         electro_menu,
         item(7) + typed({"231", "62.7e-9", "2.47e-3"}),
         {{12, "Inductance              : 5.86e-003 Heneries"}}},
        // "Example 5.2", Antonine Education (electronics),
        // http://www.antonine-education.co.uk/Electronics_AS/Electronics_Module_1/topic_5/Example_5_2.htm:
        // 6.0 V across 4700 Ω and 2200 Ω, 1.91 V across the 2200 Ω.
        {"voltage divider",
         electro_menu,
         item(8) + typed({"4700", "2200", "6.0"}),
         {{15, "Vr2 = 1.91 volts"}}},

        // ---- Optics ---------------------------------------------------------------------------

        // "Example: Calculate the critical angle for radiation in BK-7 glass (n1 = 1.47) that is
        // in contact with a buffered solution (n2 = 1.33)", NC State University CH795Z,
        // http://chemdept.chem.ncsu.edu/~franzen/CH795Z/ps/2002/lecture/lecture8/critical_example.html:
        // 64.8° to three figures (both indexes typed as "Enter your own").
        {"critical angle",
         optics_menu,
         item(1) + keys(up, enter) + typed({"1.47"}) + keys(enter) + typed({"1.33"}),
         {{17, "Degrees : 64.79 degrees"}}},
        // NCERT Physics Part II, exercise 10.8 (solution at https://esaral.com/q/n-a-40175):
        // air (the vacuum's 1.0) to glass of 1.5, 56.31°.
        {"Brewster's angle",
         optics_menu,
         item(2) + keys(enter, up, enter) + typed({"1.5"}),
         {{17, "Degrees : 56.31 degrees"}}},
        // "... coherent light of 500 nm ... slits separation 1.30e-5 m ... angle made by the first
        // bright fringe", answered at https://ja3.jsfiddle.net/parte/12948359: 2.20°.
        {"interference",
         optics_menu,
         item(3) + typed({"1.3e-5", "1", "5e-7"}),
         {{15, "2.20 degrees"}}},
        // "The Angular Resolution of Human Eye", WikiLectures, quoted at
        // https://forum.dji.com/forum.php?mod=viewthread&tid=196782: a 3 mm pupil at 0.55 µm,
        // 0.0128°.
        {"Rayleigh's criterion",
         optics_menu,
         item(4) + typed({"0.55e-6", "0.003", "1"}),
         {{13, "2.24e-004 radians"}, {14, "1.28e-002 degrees"}}},

        // ---- Mathematics ----------------------------------------------------------------------

        // "convert rectangular coordinate (3, 4) to polar coordinate", answered at
        // https://petfoodhonesty.com/responto/3405830: (5, 53.13°).
        {"rectangular to polar",
         math_menu,
         item(1, 2) + typed({"3", "4"}),
         {{14, "Magnitude   :5.00"}, {15, "Angle       :53.1 degrees"}}},
        // Trigonometry (7th edition), chapter 6 problem 21 (solution at
        // https://vaia.com/en-us/textbooks/math/trigonometry-7-edition/chapter-6/problem-21-a-point-in-rectangular-coordinates-is-given-conve):
        // (-3, 4) is (5, 126.87°), in the second quadrant.
        {"rectangular to polar, pointing left",
         math_menu,
         item(1, 2) + typed({"-3", "4"}),
         {{14, "Magnitude   :5.00"}, {15, "Angle       :126.9 degrees"}}},
        // "Polar to Rectangular Converter", example, calculator.7search.cc,
        // https://calculator.7search.cc/calc/polar-to-rectangular-converter.php: 5 at 30°,
        // (4.33, 2.50).
        {"polar to rectangular",
         math_menu,
         item(2, 2) + typed({"5", "30"}),
         {{14, "Rectangular form  :4.33i  2.50j"}}},
        // "Find the magnitude and direction for 101 m at 60.0° plus 85.0 m at 0°", answered at
        // https://answer.ya.guru/questions/5847482-find-the-magnitude-and-direction-for-101m600850m.html:
        // the sum (135.5, 87.5), 161.3 m at 32.9° (from the rounded 87.5; the page keeps
        // 87.4686 and prints 32.85).
        {"sum of polar vectors",
         math_menu,
         item(3, 2) + typed({"85", "0", "101", "60"}),
         {{15, "Vector sum :135.50i  87.47j"}, {17, "Magnitude  :161.28"}}},
        // Virginia Highlands Community College, physics problem set 5 problem 5,
        // https://vhcc2.vhcc.edu/ph1fall9/problem_sets/set_5_problem_number_5.htm: (-6, 3) plus
        // (17, -8) is (11, -5), 12.08 at -24.43°.
        {"sum of rectangular vectors",
         math_menu,
         item(4, 2) + typed({"-6", "3", "17", "-8"}),
         {{16, "Magnitude (Vector 3) :12.08"},
          {16, "Angle     :-24.4 degrees"},
          {19, "Vector Sum          :11.00i  -5.00j"}}},
        // "Quadratic equation", calcstack.co, https://math.calcstack.co/algebra/quadratic-equation:
        // x² - 5x + 6 = 0, roots 3 and 2.
        {"quadratic",
         math_menu,
         item(5, 2) + typed({"1", "-5", "6"}),
         {{15, "Solution 1     : 3.00"}, {16, "Solution 2     : 2.00"}, {17, "Min at 2.50"}}},
        // "How do you find unit vector of a=(1, 2, -2) in direction of a?", Socratic,
        // https://socratic.org/questions/how-do-you-find-unit-vector-of-a-1-2-2-in-direction-of-a:
        // (1/3, 2/3, -2/3).
        {"unit vector",
         math_menu,
         item(6, 2) + typed({"1", "2", "-2"}),
         {{12, "0.333i + 0.667j + -0.667k"}}},
        // "What is the angle between <1,5,3> and <4,9,4>?", Socratic,
        // https://socratic.org/questions/what-is-the-angle-between-1-5-3-and-4-9-4: A∙B = 61,
        // cos = 0.9699661782 (its angle, written 14,07°, is cut rather than rounded: the page
        // prints 14.078, so only the dot product and the cosine are compared).
        {"dot product",
         math_menu,
         item(7, 2) + typed({"1", "5", "3", "4", "9", "4"}),
         {{17, "Scalar Result : 61.000"}, {18, "Cosine between the vectors  : 0.970"}}},
        // "Finding the Determinant of the Resulting Matrix", Mathway examples,
        // https://mathway.com/examples/vector-spaces/matrices/finding-the-determinant-of-the-resulting-matrix?id=569:
        // det [1 2; 3 4] = -2.
        {"second-order determinant",
         math_menu,
         item(8, 2) + typed({"1", "2", "3", "4"}),
         {{19, "Determinant is : -2.000"}}},
        // "The Cofactor Expansion", notes.justin.abrah.ms,
        // https://notes.justin.abrah.ms/math/The-Cofactor-Expansion: det [2 3 7; -4 0 6; 1 5 0]
        // = -182.
        {"third-order determinant",
         math_menu,
         item(9, 2) + typed({"2", "3", "7", "-4", "0", "6", "1", "5", "0"}),
         {{19, "Determinant is : -182.000"}}},
        // "Cross Product Calculator", example, calculator.7search.cc,
        // https://calculator.7search.cc/calc/cross-product-calculator.php: (1, 2, 3) × (4, 5, 6)
        // = (-3, 6, -3).
        {"cross product",
         math_menu,
         item(10, 2) + typed({"1", "2", "3", "4", "5", "6"}),
         {{19, "The resultant vector  : -3.00i + 6.00j  -3.00k"}}},

        // ---- Conversions ----------------------------------------------------------------------

        // "Conversion Factors", Thousand Islands Secondary School,
        // http://www2.ucdsb.on.ca/tiss/stretton/Database/Conversion_Factors.html: 1 foot =
        // 0.3048 m, 1 mile = 1.609 344 km, 1 US gallon = 3.7854 L.
        {"ft/s to m/s",
         conversion_menu,
         item(1, 2) + typed({"10"}),
         {{19, "Velocity                  : 3.05 m/s"}}},
        {"feet to meters",
         conversion_menu,
         item(4, 2) + typed({"10"}),
         {{18, "Distance                  : 3.05 meters"}}},
        {"miles to meters",
         conversion_menu,
         item(12, 2) + typed({"1"}),
         {{19, "Distance           : 1609.34 meters"}}},
        {"gallons to liters",
         conversion_menu,
         item(16, 2) + typed({"1"}),
         {{19, "Liters                  : 3.79 liters"}}},
        // "Metric Conversions", Belt Service Corporation catalogue,
        // https://www.beltservice.com/flipbook/catalog-brochure/inc/html/56.html: 1 meter =
        // 3.2808 feet, 1 pound = .4536 kilograms, 1 kilogram = 2.2046 pounds, 1 liter = .2642
        // gallons.
        {"m/s to ft/s",
         conversion_menu,
         item(2, 2) + typed({"1"}),
         {{19, "Velocity                 : 3.28 ft/s"}}},
        {"meters to feet",
         conversion_menu,
         item(3, 2) + typed({"1"}),
         {{19, "Distance                    : 3.28 Feet"}}},
        {"pounds to kilograms",
         conversion_menu,
         item(5, 2) + typed({"10"}),
         {{19, "Mass                 : 4.54 kg"}}},
        {"kilograms to pounds",
         conversion_menu,
         item(6, 2) + typed({"1"}),
         {{19, "Mass                  : 2.20 lbs"}}},
        {"liters to gallons",
         conversion_menu,
         item(15, 2) + typed({"1"}),
         {{19, "Gallons                : 2.64e-001 gallons"}}},
        // "Radians - degrees calculator", sengpielaudio.com,
        // http://sengpielaudio.com/calculator-radians.htm: 1 radian = 57.2957795 degrees,
        // 1 degree = 0.0174532925 radians.
        {"radians to degrees",
         conversion_menu,
         item(7, 2) + typed({"1"}),
         {{19, "Degrees                   : 57.30 degrees"}}},
        {"degrees to radians",
         conversion_menu,
         item(8, 2) + typed({"1"}),
         {{19, "Radians                   : 1.75e-002 radians"}}},
        // "Conversion Factors", math10.com,
        // https://www.math10.com/en/algebra/convenrsion-factors-length-area-volume-mass-speed-energy-power-force.html:
        // 1 inch = 2.54 cm, 1 centimeter = 0.3937 in., 1 kilometer = 0.6214 mile, 1 slug =
        // 14.59 kg, 1 kilogram = 0.06852 slug.
        {"inches to centimeters",
         conversion_menu,
         item(9, 2) + typed({"1"}),
         {{19, "Distance      : 2.54 cm"}}},
        {"centimeters to inches",
         conversion_menu,
         item(10, 2) + typed({"10"}),
         {{19, "Distance           : 3.94 inches"}}},
        {"meters to miles",
         conversion_menu,
         item(11, 2) + typed({"1000"}),
         {{19, "Distance           : 6.21e-001 miles"}}},
        {"slugs to kilograms",
         conversion_menu,
         item(13, 2) + typed({"1"}),
         {{19, "Mass                : 14.59 Kg"}}},
        {"kilograms to slugs",
         conversion_menu,
         item(14, 2) + typed({"1"}),
         {{19, "Mass               : 6.85e-002 slugs"}}},

        // ---- The digits themselves --------------------------------------------------------------

        // One table of constants. ½mv² by hand: 1 kg at 10 m/s 50 J, at 100 m/s 5000 J (the
        // relativistic part, 3/8 m v⁴ / c², is below 1e-9 J).
        {"kinetic energy, c² as c's square",
         relativity_menu,
         item(1) + typed({"1", "10"}),
         {{14, "Kinetic energy is  50.00 Joules"}}},
        {"kinetic energy at 100 m/s",
         relativity_menu,
         item(1) + typed({"1", "100"}),
         {{14, "Kinetic energy is  5000.00 Joules"}}},
        // k = 1 / (4π εo) with CODATA 2018's εo = 8.8541878128e-12: 8.9875517923e9. 1 mC and
        // 1 mC at 1 m: 8.9875517923e9 ∙ 1e-6 = 8987.55 N; 1 µC at 1 m: 8987.55 N/C and V.
        {"Coulomb's constant, CODATA",
         electro_menu,
         item(1) + typed({"0.001", "0.001", "1"}),
         {{14, "Electric Force  : 8987.55 N"}}},
        {"the field page's constant, the same one",
         electro_menu,
         item(2) + typed({"1e-6", "1"}),
         {{11, "Electric Field     : 8987.55 N/C"},
          {12, "Voltage            : 8987.55 Joule/Coulombs"}}},
        // G = 6.67430e-11 (CODATA 2018): 1e6 kg and 1e6 kg at 1 m, 6.6743e-11 ∙ 1e12 = 66.74 N.
        {"gravitational constant, CODATA",
         classical_menu,
         item(9, 2) + typed({"1000000", "1000000", "1"}),
         {{7, "The formula used is :Fg = Gm1m2/r²"}, {13, "Gravitational Force  : 66.74 N"}}},
        // The legal definitions (NIST Handbook 44, Appendix C): 1 ft = 0.3048 m, 1 lb =
        // 0.45359237 kg, 1 mi = 1609.344 m, 1 US gal = 231 in³ = 3.785411784 L. By hand:
        // 1000 / 0.3048 = 3280.84, 1000 ∙ 0.45359237 = 453.59, 1000 / 0.45359237 = 2204.62,
        // 1e6 / 1609.344 = 621.37, 1000 / 3.785411784 = 264.17, 1000 ∙ 3.785411784 = 3785.41;
        // the slug 0.45359237 ∙ 9.80665 / 0.3048 = 14.5939 kg (SP 811: 1.459 390 E+01 kg).
        {"m/s to ft/s by the foot's definition",
         conversion_menu,
         item(2, 2) + typed({"1000"}),
         {{19, "Velocity                 : 3280.84 ft/s"}}},
        {"pounds to kilograms by the pound's definition",
         conversion_menu,
         item(5, 2) + typed({"1000"}),
         {{19, "Mass                 : 453.59 kg"}}},
        {"kilograms to pounds by the pound's definition",
         conversion_menu,
         item(6, 2) + typed({"1000"}),
         {{19, "Mass                  : 2204.62 lbs"}}},
        {"meters to miles by the mile's definition",
         conversion_menu,
         item(11, 2) + typed({"1000000"}),
         {{19, "Distance           : 621.37 miles"}}},
        {"liters to gallons by the gallon's definition",
         conversion_menu,
         item(15, 2) + typed({"1000"}),
         {{19, "Gallons                : 264.17 gallons"}}},
        {"gallons to liters by the gallon's definition",
         conversion_menu,
         item(16, 2) + typed({"1000"}),
         {{19, "Liters                  : 3785.41 liters"}}},
        {"slugs to kilograms from the pound and g",
         conversion_menu,
         item(13, 2) + typed({"100"}),
         {{19, "Mass                : 1459.39 Kg"}}},
        // Determinants by hand. A1 = a, A2 = b, B1 = a - 1, B2 = b - 1 with a = 123456789,
        // b = 987654321: a(b - 1) - b(a - 1) = b - a = 864197532. The Vandermonde determinant of
        // 10⁶, 10⁶ + 1, 10⁶ + 2 is (y - x)(z - x)(z - y) = 1 ∙ 2 ∙ 1 = 2.
        {"2nd order determinant, exact",
         math_menu,
         item(8, 2) + typed({"123456789", "987654321", "123456788", "987654320"}),
         {{19, "Determinant is : 864197532.000"}}},
        {"3rd order determinant, exact",
         math_menu,
         item(9, 2) + typed({"1", "1", "1", "1000000", "1000001", "1000002", "1000000000000",
                             "1000002000001", "1000004000004"}),
         {{19, "Determinant is : 2.000"}}},
        // Magnitudes by hand: (1e200, 1e200, 0) / (√2 ∙ 1e200) = (0.707, 0.707, 0); (1e-200, 0, 0)
        // is its own length; 1e200 at 45° twice is 2e200 at 45°, and a vector crossed with
        // itself is 0.
        {"unit vector of a huge vector",
         math_menu,
         item(6, 2) + typed({"1e200", "1e200", "0"}),
         {{12, "Resultant Unit Vector : 0.707i + 0.707j + 0.000k"}}},
        {"unit vector of a tiny vector",
         math_menu,
         item(6, 2) + typed({"1e-200", "0", "0"}),
         {{12, "Resultant Unit Vector : 1.000i + 0.000j + 0.000k"}}},
        {"sum of two huge polar vectors",
         math_menu,
         item(3, 2) + typed({"1e200", "45", "1e200", "45"}),
         {{17, "Magnitude  :2.00e+200"}, {17, "Angle      :45.00 degrees"},
          {20, "Determinent :0.0"}}},
        // A division by zero has no value: "Undefined", as the other pages print it.
        {"Vf = Vo + at: the acceleration at t = 0",
         classical_menu,
         item(1, 2) + item(3) + typed({"0", "5", "10"}),
         {{14, "Acceleration     : Undefined"}}},
        {"Hooke's law: k with x = 0",
         classical_menu,
         item(12, 2) + item(2) + typed({"5", "0"}),
         {{14, "Spring Constant  : Undefined"}}},
        {"angular frequency with m = 0",
         classical_menu,
         item(13, 2) + item(1) + typed({"12", "0"}),
         {{14, "Angular Frequency  : Undefined"}}},
        {"frequency from a period of 0",
         classical_menu,
         item(14, 2) + typed({"0"}),
         {{10, "Angular Frequency   : Undefined"}, {11, "Frequency           : Undefined"}}},
        {"Newton's a with m = 0",
         classical_menu,
         item(16, 2) + item(3) + typed({"0", "5"}),
         {{14, "Acceleration     : Undefined"}}},
        // The electron's mass (CODATA 2018: 9.1093837015e-31 kg) typed in full is 16 characters;
        // the field holds 13, and says so.
        {"a full field says so",
         relativity_menu,
         item(2) + keys("9.1093837015e-31"),
         {{9, "Enter Mass       (kg)        : 9.10938370151"},
          {23, "Field full (13 characters) - use E: 9.109E-31"}}},
        // Sodium chloride's index at 589 nm is 1.5443 (refractiveindex.info, Li 1976): 1.54 to
        // two decimals; its critical angle into vacuum is asin(1 / 1.54) = 40.49°.
        {"sodium chloride's index",
         optics_menu,
         item(1) + keys(down, down, down, down, down, down, down, enter) +
             keys(up, up, up, up, up, up, up, enter),
         {{10, "Material n1 :1.540"}, {17, "Degrees : 40.49 degrees"}}},
        // The dividers' formulas as they read: Vin ∙ r1 / (r1 + r2), Iin ∙ r2 / (r1 + r2).
        {"voltage divider's formula",
         electro_menu,
         item(8) + typed({"1", "3", "8"}),
         {{6, "The formula is:   Vin(r1/(r1+r2))"}}},
        {"current divider's formula",
         electro_menu,
         item(9) + typed({"1", "3", "4"}),
         {{6, "The formula is:   Ir1 = Iin(r2/(r1+r2))"}}},
    };
    for (const worked_example& e : examples) {
        SCOPED_TRACE(e.name);
        const run_result r = run_function(e.topic, e.script);
        for (const shown& s : e.results)
            EXPECT_NE(text_at(r.screen, s.row, 0, 80).find(s.text), std::string::npos)
                << "row " << s.row << " should show \"" << s.text << "\"" << dump(r.screen);
    }
}
