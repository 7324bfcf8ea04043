// The Electrostatics/Dynamics menu, its field calculators, the combiners with their shared list
// reader, and the two dividers, on the headless console.
#include "electro/calculators.hpp"
#include "electro/electro.hpp"
#include "harness.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

bool rows_blank(const console_state& s, int top, int bottom) {
    for (int r = top; r <= bottom; ++r)
        if (!line(s, r, 0).empty()) return false;
    return true;
}

struct page_case {
    const char* name;
    std::vector<int> script;
    std::vector<expected_line> lines;
};

void run_cases(void (*calculator)(), const std::vector<page_case>& cases) {
    for (const page_case& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function(calculator, c.script);
        expect_lines(r.screen, c.lines);
    }
}

} // namespace

// ---- Menu -------------------------------------------------------------------------------------

TEST(ElectroMenu, ShowsItsTitleAndItemsWithTheFirstHighlighted) {
    const run_result r = run_function(electro_menu);
    const console_state& s = r.screen;
    // The title, the ten items and the highlight on the first, cell for cell with attributes.
    expect_golden(s, "electro_menu");
    EXPECT_EQ(electro_menu_item, 1);
}

TEST(ElectroMenu, EachItemOpensItsCalculator) {
    const struct {
        int item;
        int row, col;
        std::string first_line;
    } cases[] = {
        {1, 5, 10, "This selection calculates electric force between two"},
        {2, 4, 5, "This function calculates the electric field and voltage"},
        {3, 4, 5, "This function calculates a Parallel Plate Capacitor"},
        {4, 4, 5, "This function calculates Series Capacitors."},
        {5, 4, 5, "This function calculates Parallel Inductance."},
        {6, 4, 5, "This function calculates Parallel Resistance."},
        {7, 4, 5, "This function calculates inductance by definition."},
        {8, 4, 5, "This function calculates the voltage drop across"},
        {9, 4, 5, "This function calculates the current through"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_line);
        std::vector<int> script;
        for (int k = 1; k < c.item; ++k) script = script + keys(down);
        const run_result r = run_function(electro_menu, script + keys(enter));
        EXPECT_EQ(line(r.screen, c.row, c.col), c.first_line) << dump(r.screen);
        EXPECT_EQ(electro_menu_item, c.item);
    }
}

TEST(ElectroMenu, ReturnsToTheSameItemAfterACalculation) {
    // Plate capacitor, one pass, then "n": the menu comes back on item 3.
    const run_result r =
        run_function(electro_menu, keys(down, down, enter, "1", enter, "1", enter, "n"));
    const console_state& s = r.screen;
    EXPECT_EQ(text_at(s, 6, 22, 24), "Parallel Plate Capacitor") << dump(s);
    EXPECT_EQ(s.cells[6][22].attr, select_attr);
    EXPECT_EQ(s.cells[4][22].attr, text_attr);
    EXPECT_TRUE(line(s, 8, 5).find("Enter area") == std::string::npos) << dump(s);
}

TEST(ElectroMenu, EscAndTheLastItemLeaveWithAClearedWorkArea) {
    const struct {
        const char* name;
        std::vector<int> script;
    } cases[] = {{"esc", keys(esc)}, {"return item", keys(up, enter)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function(electro_menu, c.script);
        EXPECT_TRUE(work_area_blank(r.screen, 0, 79)) << dump(r.screen);
        EXPECT_EQ(r.keys_read, static_cast<int>(c.script.size()));
        EXPECT_EQ(electro_menu_item, 0);
    }
}

TEST(ElectroMenu, IsEnteredOnItemOneFromTheMainMenuEachTime) {
    // Leave with the highlight on item 4, come back: it is on item 1 again.
    const run_result r = run_program(keys(down, down, enter, down, down, down, esc, enter));
    const console_state& s = r.screen;
    EXPECT_EQ(text_at(s, 3, 20, 39), "╔═════►Electrostatics/Dyanamics◄══════╗") << dump(s);
    EXPECT_EQ(s.cells[4][22].attr, select_attr) << dump_attrs(s);
    EXPECT_EQ(s.cells[7][22].attr, text_attr);
}

TEST(ElectroMenu, ResetPutsTheItemBack) {
    electro_menu_item = 7;
    reset_electro_state();
    EXPECT_EQ(electro_menu_item, 1);
}

// ---- Field calculators ------------------------------------------------------------------------

TEST(CoulombForce, DrawsItsExplanationAndPromptsInTheirColours) {
    const run_result r = run_function(coulomb_force, keys("5"));
    const console_state& s = r.screen;
    expect_lines(s, {
                        {5, 10, "This selection calculates electric force between two"},
                        {6, 10, "point charges using the formula  Fe = k * q1*q2/r²."},
                        {7, 10, "k = 8.988e9 N ∙ m²/coulombs²  which is 1/4πEo."},
                        {8, 10, "Note: It assumes a vacumn between charges."},
                        {10, 10, "Enter charge of point one (in coulombs)  :5"},
                    });
    EXPECT_EQ(s.cells[5][10].attr, box_attr);
    EXPECT_EQ(s.cells[8][10].attr, text_attr);
    EXPECT_EQ(s.cells[10][10].attr, text_attr);
    EXPECT_EQ(s.cells[10][52].attr, box_attr) << "the field";
    EXPECT_EQ(s.row, 10);
    EXPECT_EQ(s.col, 53);
}

TEST(CoulombForce, ComputesWithTheCoulombConstantAndKeepsTheSign) {
    run_cases(
        coulomb_force,
        {
            {"like charges",
             typed({"1", "1", "1"}),
             {{10, 10, "Enter charge of point one (in coulombs)  :1 coulombs"},
              {11, 10, "Enter charge of point two (in coulombs)  :1 coulombs"},
              {12, 10, "Enter distance between them (in meters)  :1 meters"},
              {14, 10, "Electric Force  : 8.99e+009 N"},
              {23, 14, another_calc}}},
            {"opposite charges",
             typed({"1", "-1", "1"}),
             {{14, 10, "Electric Force  : -8.99e+009 N"}}},
            {"microcoulombs",
             typed({"2e-6", "3e-6", "0.5"}),
             {{14, 10, "Electric Force  : 2.16e-001 N"}}},
            // By hand with k = 8.9875517923e9: 1e-10 ∙ k / 0.01 = 89.875517923.
            {"8.9875517923e9, not 8.99e9",
             typed({"1e-5", "1e-5", "0.1"}),
             {{14, 10, "Electric Force  : 89.88 N"}}},
            {"two decimals", typed({"1e-4", "1e-4", "3"}), {{14, 10, "Electric Force  : 9.99 N"}}},
            {"zero distance",
             typed({"1", "1", "0"}),
             {{14, 10, "Electric Force  : Infinite"}, {23, 14, another_calc}}},
            {"empty distance", typed({"1", "1", ""}), {{14, 10, "Electric Force  : Infinite"}}},
            {"no charge", typed({"0", "5", "2"}), {{14, 10, "Electric Force  : 0.0 N"}}},
        });
}

TEST(FieldAndPotential, ComputesFieldAndPotential) {
    run_cases(field_and_potential,
              {
                  {"one nanocoulomb at a metre",
                   typed({"1e-9", "1"}),
                   {{4, 5, "This function calculates the electric field and voltage"},
                    {5, 5, "potential due to a point charge, it assumes free space."},
                    {6, 5, "The formula used is E = q/4πεor² ,  V = q/4πεor"},
                    {8, 5, "Enter charge        : 1e-9 c"},
                    {9, 5, "Distance   (meters) : 1 meters"},
                    {11, 5, "Electric Field     : 8.99 N/C"},
                    {12, 5, "Voltage            : 8.99 Joule/Coulombs"},
                    {23, 14, another_calc}}},
                  {"at two metres",
                   typed({"1e-9", "2"}),
                   {{11, 5, "Electric Field     : 2.25 N/C"},
                    {12, 5, "Voltage            : 4.49 Joule/Coulombs"}}},
                  {"negative charge",
                   typed({"-1e-6", "3"}),
                   // By hand: -1e-6 ∙ 8.9875517923e9 / 9 = -998.617; ∙ 3 = -2995.85.
                   {{11, 5, "Electric Field     : -998.62 N/C"},
                    {12, 5, "Voltage            : -2995.85 Joule/Coulombs"}}},
                  {"zero distance",
                   typed({"1e-9", "0"}),
                   {{11, 5, "Electric Field     : Undefined"},
                    {12, 5, "Voltage            : Undefined"},
                    {23, 14, another_calc}}},
                  {"empty fields",
                   typed({"", ""}),
                   {{11, 5, "Electric Field     : Undefined"},
                    {12, 5, "Voltage            : Undefined"}}},
              });
}

TEST(PlateCapacitor, ComputesCapacitance) {
    run_cases(plate_capacitor,
              {
                  {"unit plate",
                   typed({"1", "1"}),
                   {{4, 5, "This function calculates a Parallel Plate Capacitor"},
                    {5, 5, "A is in meters² and d is the distance between plates"},
                    {6, 5, "The formula used is:  C = εoA/d"},
                    {8, 5, "Enter area  (m²)    : 1 m²"},
                    {9, 5, "Distance   (meters) : 1 meters"},
                    {11, 5, "Capacitance        : 8.85e-012 Farads"},
                    {23, 14, another_calc}}},
                  {"close plates",
                   typed({"2", "1e-3"}),
                   {{11, 5, "Capacitance        : 1.77e-008 Farads"}}},
                  {"zero gap",
                   typed({"1", "0"}),
                   {{11, 5, "Capacitance        : Undefined"}, {23, 14, another_calc}}},
                  {"no area", typed({"", "1"}), {{11, 5, "Capacitance        : 0.0 Farads"}}},
              });
}

TEST(InductanceDefined, ComputesInductance) {
    run_cases(inductance_defined,
              {
                  {"hundred turns",
                   typed({"100", "0.01", "2"}),
                   {{4, 5, "This function calculates inductance by definition."},
                    {5, 5, "The formula used is: L=NΦ/i where N=turns,i=current"},
                    {6, 5, "Φ = Magnetic Flux, L=inductance."},
                    {8, 5, "Enter Number of Turns   : 100 turns"},
                    {9, 5, "Magnetic Flux           : 0.01 T∙m²"},
                    {10, 5, "Current (in amps)       : 2 Amps"},
                    {12, 5, "Inductance              : 5.00e-001 Heneries"},
                    {23, 14, another_calc}}},
                  {"fractional turns are reals",
                   typed({"2.5", "4", "1"}),
                   {{12, 5, "Inductance              : 10.00 Heneries"}}},
                  {"zero current",
                   typed({"100", "0.01", "0"}),
                   {{12, 5, "Inductance              : Undefined"}, {23, 14, another_calc}}},
              });
}

TEST(FieldCalculators, EscInAnyFieldLeavesWithACleanWorkArea) {
    const struct {
        const char* name;
        void (*calculator)();
        int fields;
    } pages[] = {{"coulomb_force", coulomb_force, 3},
                 {"field_and_potential", field_and_potential, 2},
                 {"plate_capacitor", plate_capacitor, 2},
                 {"inductance_defined", inductance_defined, 3}};
    for (const auto& p : pages)
        for (int at = 0; at < p.fields; ++at) {
            SCOPED_TRACE(testing::Message() << p.name << ", Esc in field " << at + 1);
            std::vector<int> script;
            for (int k = 0; k < at; ++k) script = script + keys("2", enter);
            script = script + keys("5", esc);
            const run_result r = run_function(p.calculator, script);
            EXPECT_TRUE(work_area_blank(r.screen, 0, 79)) << dump(r.screen);
            EXPECT_TRUE(line(r.screen, 23, 0).empty()) << "no ask-another prompt";
            EXPECT_EQ(r.keys_read, static_cast<int>(script.size()));
        }
}

TEST(FieldCalculators, AnotherPassStartsAFreshPageAndNoLeavesClean) {
    // y: the page is drawn again with empty fields.
    const run_result again = run_function(plate_capacitor, keys("1", enter, "1", enter, "y"));
    expect_lines(again.screen, {{8, 5, "Enter area  (m²)    :"}, {9, 5, ""}, {11, 5, ""}});
    EXPECT_TRUE(line(again.screen, 23, 0).empty()) << dump(again.screen);
    // Any other key: the work area is cleared and the function returns.
    const run_result done =
        run_function(coulomb_force, keys("1", enter, "1", enter, "1", enter, "x"));
    EXPECT_TRUE(work_area_blank(done.screen, 0, 79)) << dump(done.screen);
    EXPECT_EQ(done.keys_read, 7);
}

// ---- The list reader ----------------------------------------------------------------------------

namespace {

struct list_run {
    run_result run;
    short result = 99;
    double sum = 0.0;
};

list_run read_list(short count, const char* label, const char* unit, const std::vector<int>& script,
                   double start = 0.0) {
    list_run out;
    out.sum = start;
    out.run =
        run_function([&] { out.result = read_value_list(count, label, out.sum, unit); }, script);
    return out;
}

} // namespace

TEST(ReadValueList, ReturnsCountZeroEscOrRefusal) {
    const struct {
        const char* name;
        short count;
        std::vector<int> script;
        short result;
        double sum;
    } cases[] = {
        {"nothing to read", 0, {}, 0, 0.0},
        {"two of two", 2, typed({"2", "2"}), 2, 1.0},
        {"three of three", 3, typed({"3", "3", "3"}), 3, 1.0},
        {"negative value", 2, typed({"4", "-2"}), 2, -0.25},
        {"esc at the second", 3, keys("4", enter, "8", esc), 1, 0.25},
        {"esc at the first", 3, keys(esc), 1, 0.0},
        {"zero as the third of five", 5, typed({"1", "2", "0"}), -1, 1.5},
        {"empty entry is zero", 2, typed({"5", ""}), -1, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const list_run r = read_list(c.count, "Res", " Ohms", c.script);
        EXPECT_EQ(r.result, c.result) << dump(r.run.screen);
        EXPECT_DOUBLE_EQ(r.sum, c.sum);
        EXPECT_EQ(r.run.keys_read, static_cast<int>(c.script.size()));
    }
}

TEST(ReadValueList, AddsToTheSumItIsGiven) {
    const list_run r = read_list(1, "Ind", " µH", typed({"4"}), 0.5);
    EXPECT_DOUBLE_EQ(r.sum, 0.75);
}

TEST(ReadValueList, LaysEntriesOutInTwoColumns) {
    const list_run r = read_list(5, "Res", " Ohms", typed({"2", "4", "8", "16.5", "1e3"}));
    const console_state& s = r.run.screen;
    EXPECT_EQ(line(s, 10, 0), "     Res #1 2  Ohms                          Res #2 4  Ohms")
        << dump(s);
    EXPECT_EQ(line(s, 11, 0), "     Res #3 8  Ohms                          Res #4 16.5  Ohms");
    EXPECT_EQ(line(s, 12, 0), "     Res #5 1e3  Ohms");
    EXPECT_EQ(s.cells[10][12].attr, box_attr) << "the field";
    EXPECT_EQ(r.result, 5);
}

TEST(ReadValueList, AZeroStopsTheListAfterItsUnit) {
    const list_run r = read_list(5, "Res", " Ohms", typed({"1", "2", "0", "7", "7"}));
    const console_state& s = r.run.screen;
    EXPECT_EQ(line(s, 11, 0), "     Res #3 0  Ohms") << dump(s);
    EXPECT_TRUE(line(s, 12, 0).empty()) << "entry 5 is not asked for";
    EXPECT_EQ(r.run.keys_read, 6) << "the keys of entries 4 and 5 stay unread";
}

TEST(ReadValueList, TenCapacitorsPutTheTenthInTheRightColumnOfRow14) {
    std::vector<std::string> values;
    for (int n = 1; n <= 10; ++n) values.push_back("1");
    const list_run r = read_list(10, "Cap", " µF", typed(values));
    const console_state& s = r.run.screen;
    EXPECT_EQ(text_at(s, 14, 45, 7), "Cap #10") << dump(s);
    EXPECT_EQ(line(s, 14, 52), "1  µF");
    EXPECT_EQ(line(s, 14, 5),
              "Cap #9 1  µF                            Cap #10" + std::string("1  µF"));
    EXPECT_DOUBLE_EQ(r.sum, 10.0);
}

TEST(ReadValueList, ALongListScrollsAndNeverLeavesTheWorkArea) {
    std::vector<std::string> values;
    for (int n = 1; n <= 99; ++n) values.push_back(std::to_string(n));
    const list_run r = read_list(99, "Cap", " µF", typed(values));
    const console_state& s = r.run.screen;
    EXPECT_EQ(r.result, 99);
    // The last 23 entries remain: 77 and 78 on the top row, 99 alone on row 21.
    EXPECT_EQ(line(s, 10, 0), "     Cap #7777  µF                           Cap #7878  µF")
        << dump(s);
    EXPECT_EQ(line(s, 20, 0), "     Cap #9797  µF                           Cap #9898  µF");
    EXPECT_EQ(line(s, 21, 0), "     Cap #9999  µF");
    EXPECT_TRUE(rows_blank(s, 22, 24)) << dump(s);
    EXPECT_TRUE(rows_blank(s, 0, 9)) << dump(s);
    double harmonic = 0.0;
    for (int n = 1; n <= 99; ++n) harmonic += 1.0 / n;
    EXPECT_DOUBLE_EQ(r.sum, harmonic);
}

TEST(ReadValueList, ScrollingKeepsTheColoursOfTheEntries) {
    std::vector<std::string> values;
    for (int n = 1; n <= 26; ++n) values.push_back("5");
    const list_run r = read_list(26, "Cap", " µF", typed(values));
    const console_state& s = r.run.screen;
    EXPECT_EQ(line(s, 10, 0), "     Cap #3 5  µF                            Cap #4 5  µF")
        << dump(s);
    EXPECT_EQ(line(s, 21, 0), "     Cap #255  µF                            Cap #265  µF");
    EXPECT_EQ(s.cells[10][12].attr, box_attr) << "a field scrolled up keeps its colour";
    EXPECT_EQ(s.cells[21][12].attr, box_attr);
}

// ---- The combiners ------------------------------------------------------------------------------

TEST(Combiners, DrawTheirPageAndAskForTheCount) {
    const struct {
        const char* name;
        void (*combiner)();
        std::vector<expected_line> lines;
    } cases[] = {
        {"series_capacitors",
         series_capacitors,
         {{4, 5, "This function calculates Series Capacitors."},
          {5, 5, "The formula used is: Ceq^-1 = Σ1/Cn."},
          {6, 5, "Enter capacitance value in MicroFarads."},
          {8, 5, "Enter Number of Capacitors :"}}},
        {"parallel_inductors",
         parallel_inductors,
         {{4, 5, "This function calculates Parallel Inductance."},
          {5, 5, "The formula used is: Leq^-1 = Σ1/Ln."},
          {6, 5, "Enter amount in MicroHenries."},
          {8, 5, "Enter Number of Inductors :"}}},
        {"parallel_resistors",
         parallel_resistors,
         {{4, 5, "This function calculates Parallel Resistance."},
          {5, 5, "The formula used is: Req^-1 = Σ1/Rn."},
          {6, 5, "Enter amount in Ohms."},
          {8, 5, "Enter Number of Resistors :"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function(c.combiner);
        expect_lines(r.screen, c.lines);
        EXPECT_EQ(r.screen.cells[4][5].attr, box_attr);
        EXPECT_EQ(r.screen.cells[8][34].attr, box_attr) << "the count field";
        EXPECT_EQ(r.screen.row, 8);
        EXPECT_EQ(r.screen.col, 34);
    }
}

TEST(Combiners, PrintTheEquivalentOfTheReciprocalSum) {
    const struct {
        const char* name;
        void (*combiner)();
        std::vector<int> script;
        std::vector<expected_line> lines;
    } cases[] = {
        {"two resistors of 2",
         parallel_resistors,
         keys("2", enter, "2", enter, "2", enter),
         {{8, 5, "Enter Number of Resistors :  2"},
          {10, 5, "Res #1 2  Ohms                          Res #2 2  Ohms"},
          {16, 5, "Equivalent Resistance      : 1.00 Ohms"},
          {23, 14, another_calc}}},
        {"three resistors of 3",
         parallel_resistors,
         keys("3", enter, "3", enter, "3", enter, "3", enter),
         {{16, 5, "Equivalent Resistance      : 1.00 Ohms"}}},
        {"inductors",
         parallel_inductors,
         keys("2", enter, "10", enter, "40", enter),
         {{10, 5, "Ind #1 10  µH                           Ind #2 40  µH"},
          {16, 5, "Equivalent Inductance       : 8.00 MicroHeneries"}}},
        {"capacitors in series",
         series_capacitors,
         keys("3", enter, "0.1", enter, "0.1", enter, "0.2", enter),
         {{8, 5, "Enter Number of Capacitors : 3"},
          {16, 5, "Equivalent Capacitance      : 4.00e-002 MicroFarads"}}},
        {"twelve capacitors, a two-digit count",
         series_capacitors,
         keys("12", enter) + typed(std::vector<std::string>(12, "24")),
         {{15, 5, "Cap #1124  µF                           Cap #1224  µF"},
          {16, 5, "Equivalent Capacitance      : 2.00 MicroFarads"}}},
        {"esc at the second entry keeps the first",
         parallel_resistors,
         keys("3", enter, "6", enter, "9", esc),
         {{16, 5, "Equivalent Resistance      : 6.00 Ohms"}, {23, 14, another_calc}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function(c.combiner, c.script);
        expect_lines(r.screen, c.lines);
    }
}

TEST(Combiners, AZeroEntryRefusesTheCalculation) {
    const struct {
        const char* name;
        void (*combiner)();
        std::string third_entry;
    } cases[] = {{"series_capacitors", series_capacitors, "Cap #3 0  µF"},
                 {"parallel_inductors", parallel_inductors, "Ind #3 0  µH"},
                 {"parallel_resistors", parallel_resistors, "Res #3 0  Ohms"}};
    const std::vector<int> script = keys("5", enter, "1", enter, "2", enter, "0", enter);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function(c.combiner, script);
        const console_state& s = r.screen;
        EXPECT_EQ(line(s, 11, 5), c.third_entry) << dump(s);
        EXPECT_TRUE(line(s, 11, 45).empty()) << "entry 4 is not asked for";
        EXPECT_TRUE(line(s, 16, 0).empty()) << "no result";
        EXPECT_EQ(line(s, 23, 14), another_calc) << "the prompt replaces the message";
        // The next key answers the prompt, not a fourth entry.
        const run_result left = run_function(c.combiner, script + keys("7", enter));
        EXPECT_TRUE(work_area_blank(left.screen, 0, 79)) << dump(left.screen);
        EXPECT_EQ(left.keys_read, static_cast<int>(script.size()) + 1);
    }
}

TEST(Combiners, NothingToInvertIsUndefined) {
    const struct {
        const char* name;
        void (*combiner)();
        std::vector<int> script;
        std::string result;
    } cases[] = {
        {"esc on an empty count", parallel_resistors, keys(esc),
         "Equivalent Resistance      : Undefined"},
        {"esc at the first entry", parallel_inductors, keys("4", enter, esc),
         "Equivalent Inductance       : Undefined"},
        {"reciprocals that cancel", parallel_resistors, keys("2", enter, "2", enter, "-2", enter),
         "Equivalent Resistance      : Undefined"},
        {"a negative count ended with esc", series_capacitors, keys("-5", esc),
         "Equivalent Capacitance      : Undefined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function(c.combiner, c.script);
        EXPECT_EQ(line(r.screen, 16, 5), c.result) << dump(r.screen);
        EXPECT_EQ(line(r.screen, 23, 14), another_calc);
    }
}

TEST(Combiners, TheCountIsAskedUntilItIsAtLeastOne) {
    const run_result r = run_function(series_capacitors, keys("0", enter, "-3", enter, "1"));
    const console_state& s = r.screen;
    EXPECT_EQ(line(s, 8, 5), "Enter Number of Capacitors : 1") << dump(s);
    EXPECT_TRUE(line(s, 10, 0).empty()) << "no entry before a count of at least 1";
    const run_result next =
        run_function(parallel_resistors, keys("0", enter, "2", enter, "4", enter, "4", enter));
    EXPECT_EQ(line(next.screen, 16, 5), "Equivalent Resistance      : 2.00 Ohms")
        << dump(next.screen);
}

TEST(Combiners, ALongListKeepsTheResultReadable) {
    const struct {
        int count;
        std::string result;
    } cases[] = {
        {14, "Equivalent Capacitance      : 5.00e-001 MicroFarads"},
        {30, "Equivalent Capacitance      : 2.50e-001 MicroFarads"},
        {99, "Equivalent Capacitance      : 1.93e-001 MicroFarads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<std::string> values;
        for (int n = 1; n <= c.count; ++n)
            values.push_back(c.count == 14 ? "7" : std::to_string(n));
        const run_result r =
            run_function(series_capacitors, typed({std::to_string(c.count)}) + typed(values));
        const console_state& s = r.screen;
        EXPECT_EQ(line(s, 16, 0), "     " + c.result) << dump(s);
        EXPECT_TRUE(rows_blank(s, 22, 22) && rows_blank(s, 24, 24)) << dump(s);
        EXPECT_EQ(line(s, 23, 14), another_calc);
    }
}

TEST(Combiners, AnotherPassStartsOverAndNoLeavesClean) {
    const std::vector<int> pass = keys("2", enter, "2", enter, "2", enter);
    const run_result again = run_function(parallel_resistors, (pass + keys("Y", "1", enter)));
    const console_state& s = again.screen;
    EXPECT_EQ(line(s, 8, 5), "Enter Number of Resistors :  1") << dump(s);
    EXPECT_EQ(line(s, 10, 5), "Res #1") << "the sum starts again from nothing";
    EXPECT_TRUE(line(s, 16, 0).empty());
    const run_result done = run_function(parallel_resistors, (pass + keys("n")));
    EXPECT_TRUE(work_area_blank(done.screen, 0, 79)) << dump(done.screen);
    EXPECT_EQ(done.keys_read, static_cast<int>(pass.size()) + 1);
}

// ---- The dividers -------------------------------------------------------------------------------

TEST(VoltageDivider, PrintsItsSixResultLines) {
    run_cases(voltage_divider,
              {
                  {"1, 3 across 8 volts",
                   typed({"1", "3", "8"}),
                   {{4, 5, "This function calculates the voltage drop across"},
                    {5, 5, "two resistors."},
                    {6, 5, "The formula is:   Vin(r1/(r1+r2))"},
                    {8, 5, "Enter R1 (ohms)   :1 ohms"},
                    {9, 5, "Enter R2 (ohms)   :3 ohms"},
                    {10, 5, "Enter Vin (volts) :8 volts"},
                    {14, 5, "Vr1 = 2.00 volts                   P1  = 4.00e+000 watts"},
                    {15, 5, "Vr2 = 6.00 volts                   P2  = 1.20e+001 watts"},
                    {16, 5, "I   = 2.00e+000  amps              PT  = 1.60e+001 watts"},
                    {23, 14, another_calc}}},
                  {"kilohms",
                   typed({"1000", "4700", "12"}),
                   {{14, 5, "Vr1 = 2.11 volts                   P1  = 4.43e-003 watts"},
                    {15, 5, "Vr2 = 9.89 volts                   P2  = 2.08e-002 watts"},
                    {16, 5, "I   = 2.11e-003  amps              PT  = 2.53e-002 watts"}}},
                  // 30 V across 1e300 Ω and 10 Ω: I = 3e-299 A, P1 = Vr1 ∙ I = 9e-298 W, though
                  // I² alone is below the smallest double.
                  {"a huge resistance still dissipates",
                   typed({"1e300", "10", "30"}),
                   {{14, 5, "Vr1 = 30.00 volts                  P1  = 9.00e-298 watts"},
                    {16, 5, "I   = 3.00e-299  amps              PT  = 9.00e-298 watts"}}},
                  {"a sum of zero prints nothing",
                   typed({"5", "-5", "8"}),
                   {{14, 0, ""}, {15, 0, ""}, {16, 0, ""}, {23, 14, another_calc}}},
              });
}

TEST(CurrentDivider, PrintsItsSevenResultLines) {
    run_cases(current_divider,
              {
                  {"1, 3 sharing 4 amps",
                   typed({"1", "3", "4"}),
                   {{4, 5, "This function calculates the current through"},
                    {5, 5, "two resistors by current divider methods."},
                    {6, 5, "The formula is:   Ir1 = Iin(r2/(r1+r2))"},
                    {8, 5, "Enter R1 (ohms)   :1 ohms"},
                    {9, 5, "Enter R2 (ohms)   :3 ohms"},
                    {10, 5, "Enter Iin (amps)  :4 amps"},
                    {14, 5, "I1  = 3.00e+000 amps               I2 = 1.00e+000 amps"},
                    {15, 5, "P1  = 9.00e+000 watts              P2  = 3.00e+000 watts"},
                    {16, 0, ""},
                    {17, 5, "V   = 3.00 volts"},
                    // Row 18 is the input current, named so (not the branch current of row 14).
                    {18, 5, "Iin = 4.00e+000  amps"},
                    {19, 5, "PT  = 1.20e+001 watts"},
                    {23, 14, another_calc}}},
                  // 10 Ω and 20 Ω in parallel on 50 V draw IT = 7.5 A, which splits into
                  // I1 = 50 / 10 = 5 A and I2 = 50 / 20 = 2.5 A (yourelectrichome.com, "Current
                  // division in parallel circuit"). V = I1 ∙ R1 = 50 V, PT = IT ∙ V = 375 W.
                  {"10 and 20 ohms sharing 7.5 amps",
                   typed({"10", "20", "7.5"}),
                   {{14, 5, "I1  = 5.00e+000 amps               I2 = 2.50e+000 amps"},
                    {17, 5, "V   = 50.00 volts"},
                    {18, 5, "Iin = 7.50e+000  amps"},
                    {19, 5, "PT  = 3.75e+002 watts"}}},
                  {"a short in one branch dissipates nothing",
                   typed({"0", "3", "2"}),
                   {{14, 5, "I1  = 2.00e+000 amps               I2 = 0.00e+000 amps"},
                    {15, 5, "P1  = 0.00e+000 watts              P2  = 0.00e+000 watts"},
                    {17, 5, "V   = 0.00 volts"},
                    {18, 5, "Iin = 2.00e+000  amps"},
                    {19, 5, "PT  = 0.00e+000 watts"}}},
                  // 1e300 A into two 1e-300 Ω resistors: 5e299 A each, P1 = 5e299 A ∙ 0.5 V, though
                  // I² alone is beyond the largest double.
                  {"a huge current in tiny resistors",
                   typed({"1e-300", "1e-300", "1e300"}),
                   {{15, 5, "P1  = 2.50e+299 watts              P2  = 2.50e+299 watts"},
                    {19, 5, "PT  = 5.00e+299 watts"}}},
                  {"a sum of zero prints nothing",
                   typed({"5", "-5", "4"}),
                   {{14, 0, ""},
                    {15, 0, ""},
                    {17, 0, ""},
                    {18, 0, ""},
                    {19, 0, ""},
                    {23, 14, another_calc}}},
              });
}

TEST(Dividers, AnotherPassKeepsTheExplanationAndClearsTheLastResults) {
    const struct {
        const char* name;
        void (*divider)();
        std::string first_line;
    } cases[] = {
        {"voltage_divider", voltage_divider, "This function calculates the voltage drop across"},
        {"current_divider", current_divider, "This function calculates the current through"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A second pass with R1 + R2 = 0 must not leave the first pass's results standing.
        const run_result r =
            run_function(c.divider, typed({"1", "3", "4"}) + keys("y") + typed({"5", "-5", "1"}));
        const console_state& s = r.screen;
        EXPECT_EQ(line(s, 4, 5), c.first_line) << dump(s);
        EXPECT_EQ(line(s, 8, 5), "Enter R1 (ohms)   :5 ohms");
        EXPECT_TRUE(rows_blank(s, 11, 21)) << dump(s);
        EXPECT_EQ(line(s, 23, 14), another_calc);
    }
}

TEST(Dividers, ANarrowerResultLeavesNoTrailOfTheLastPass) {
    // A negative input current first, then a positive one: the rows below 17 are rewritten whole.
    const run_result r =
        run_function(current_divider, typed({"1", "3", "-4"}) + keys("y") + typed({"1", "3", "4"}));
    EXPECT_EQ(line(r.screen, 18, 5), "Iin = 4.00e+000  amps") << dump(r.screen);
}

TEST(Dividers, EscInAnyFieldLeavesWithACleanWorkArea) {
    for (void (*divider)() : {voltage_divider, current_divider})
        for (int at = 0; at < 3; ++at) {
            SCOPED_TRACE(at);
            std::vector<int> script;
            for (int k = 0; k < at; ++k) script = script + keys("2", enter);
            script = script + keys(esc);
            const run_result r = run_function(divider, script);
            EXPECT_TRUE(work_area_blank(r.screen, 0, 79)) << dump(r.screen);
            EXPECT_EQ(r.keys_read, static_cast<int>(script.size()));
        }
    const run_result done = run_function(voltage_divider, typed({"1", "1", "1"}) + keys("n"));
    EXPECT_TRUE(work_area_blank(done.screen, 0, 79)) << dump(done.screen);
}
