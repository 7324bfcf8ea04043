// The help window (F1 or ?): what it lists for each kind of screen, scrolling, and the screen given
// back cell for cell when it closes, with the key that opened it reaching no page.
#include "convert/convert.hpp"
#include "harness.hpp"
#include "screen/console.hpp"
#include "headless/headless.hpp"
#include "screen/help.hpp"
#include "screen/internal.hpp"
#include "screen/screen.hpp"
#include "shell/colour.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const char* const five[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"};

// The help key every terminal lets through.
const key_item question(key_help);

// The window as it stands on the screen: its top border row (-1 when there is none) and the text
// of each row inside it, cut to the text area and stripped of trailing blanks.
struct window_view {
    int top = -1, bottom = -1;
    std::vector<std::string> rows;
    std::string bottom_label;
};

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

window_view window_of(const console_state& s) {
    window_view w;
    for (int r = 0; r < console_rows && w.top < 0; ++r)
        if (text_at(s, r, 8, 64).find("►Help◄") != std::string::npos) w.top = r;
    if (w.top < 0) return w;
    for (int r = w.top + 1; r < console_rows; ++r) {
        if (text_at(s, r, 8, 1) == "╚") {
            w.bottom = r;
            break;
        }
        w.rows.push_back(trimmed(text_at(s, r, 10, help_text_width)));
    }
    if (w.bottom > 0) w.bottom_label = text_at(s, w.bottom, 9, 62);
    return w;
}

// A body that runs a screen of each kind, and the keys that reach the point where help opens.
struct kind_case {
    const char* name;
    help_keys kind;
    std::function<void()> body;
    std::vector<int> before;
};

std::vector<kind_case> kind_cases() {
    static double real_value;
    static short integer_value;
    return {
        {"menu", help_keys::menu,
         [] { menu_select(4, 10, 14, 48, 3, 5, 1, five, 0, 1, "Pick", 0, 1); }, keys(down, down)},
        {"real field", help_keys::real_field,
         [] {
             print_at(10, 5, 3, "Mass :");
             input_real(10, 12, 3, real_value);
         },
         keys("9.", backspace, "8E-")},
        {"integer field", help_keys::integer_field,
         [] { input_integer(23, 61, 14, 2, integer_value); }, keys("4")},
        {"another calc", help_keys::another_prompt, [] { ask_another(3); }, {}},
        {"any key", help_keys::any_key, [] { press_any_key(3); }, {}},
        {"register editor", help_keys::register_editor,
         [] {
             const help_keys_scope screen(help_keys::register_editor);
             edit_work_register();
         },
         keys("e")},
        {"colour set-up", help_keys::colour_setup,
         [] {
             const help_keys_scope screen(help_keys::colour_setup);
             colour_menu("≡ QUORLIX ≡  Version 3.1a");
         },
         keys(down, enter, right)},
        {"sheet",
         help_keys::sheet,
         [] {
             const help_keys_scope screen(help_keys::sheet);
             print_at(4, 18, 3, "<<<< A SHEET >>>>");
             press_any_key(3);
         },
         {}},
    };
}

std::vector<std::string> kind_lines(help_keys kind) {
    const help_keys_text* text = help_keys_table(kind);
    std::vector<std::string> lines{std::string(text->heading)};
    for (std::string_view line : text->lines) lines.emplace_back(line);
    for (std::string_view line : text->mouse) lines.emplace_back(line);
    return lines;
}

// The headless console as one that mouse presses do not reach, while it lives.
struct no_mouse_reports {
    no_mouse_reports() { headless_set_mouse_reports(false); }
    ~no_mouse_reports() { headless_set_mouse_reports(true); }
    no_mouse_reports(const no_mouse_reports&) = delete;
    no_mouse_reports& operator=(const no_mouse_reports&) = delete;
};

bool contains_in_order(const std::vector<std::string>& rows, const std::vector<std::string>& want) {
    auto at = rows.begin();
    for (const std::string& line : want) {
        at = std::find(at, rows.end(), trimmed(line));
        if (at == rows.end()) return false;
        ++at;
    }
    return true;
}

} // namespace

TEST(HelpWindow, ListsTheKeysOfEachKindOfScreen) {
    for (const kind_case& c : kind_cases()) {
        SCOPED_TRACE(c.name);
        std::vector<int> script = c.before;
        const std::vector<int> open = keys(f1);
        script.insert(script.end(), open.begin(), open.end());
        const run_result r = run_function(c.body, script);
        const window_view w = window_of(r.screen);
        ASSERT_GE(w.top, 0) << dump(r.screen);
        ASSERT_GT(w.bottom, w.top) << dump(r.screen);
        EXPECT_TRUE(contains_in_order(w.rows, kind_lines(c.kind))) << dump(r.screen);
        EXPECT_EQ(text_at(r.screen, w.top, 8, 1), "╔");
        EXPECT_FALSE(r.screen.cursor_visible);
        // The heading in the box colour, the keys in the text colour, the border in the box's.
        const auto heading = std::find(w.rows.begin(), w.rows.end(), kind_lines(c.kind)[0]);
        const int heading_row = w.top + 1 + static_cast<int>(heading - w.rows.begin());
        EXPECT_EQ(r.screen.cells[heading_row][10].attr, 3);
        EXPECT_EQ(r.screen.cells[heading_row + 1][10].attr, 14);
        EXPECT_EQ(r.screen.cells[w.top][8].attr, 3);
    }
}

// Where no mouse press reaches the program (--no-mouse, a terminal without a mouse), the window
// says nothing of the mouse; the keys stay, in the same order.
TEST(HelpWindow, SaysWhatTheMouseDoesOnlyWhereItReachesTheProgram) {
    for (const kind_case& c : kind_cases()) {
        SCOPED_TRACE(c.name);
        const help_keys_text* text = help_keys_table(c.kind);
        std::vector<int> script = c.before;
        const std::vector<int> open = keys(f1);
        script.insert(script.end(), open.begin(), open.end());
        const auto mouse_rows = [](const window_view& w) {
            return std::count_if(w.rows.begin(), w.rows.end(),
                                 [](const std::string& row) { return row.starts_with("Mouse"); });
        };
        const window_view with_mouse = window_of(run_function(c.body, script).screen);
        if (!text->mouse.empty()) {
            EXPECT_EQ(mouse_rows(with_mouse), 1);
        }
        const no_mouse_reports off;
        const run_result r = run_function(c.body, script);
        const window_view w = window_of(r.screen);
        ASSERT_GE(w.top, 0) << dump(r.screen);
        EXPECT_EQ(mouse_rows(w), 0) << dump(r.screen);
        std::vector<std::string> keys_only{std::string(text->heading)};
        for (std::string_view line : text->lines) keys_only.emplace_back(line);
        EXPECT_TRUE(contains_in_order(w.rows, keys_only)) << dump(r.screen);
    }
}

// The register editor's load field: Esc there loads the number as Enter does, and the window
// says so in place of what an empty field means elsewhere.
TEST(HelpWindow, TheRegisterEditorsLoadFieldSaysEscLoadsToo) {
    const run_result r = run_function(
        [] {
            const help_keys_scope screen(help_keys::register_editor);
            edit_work_register();
        },
        keys("l5", f1));
    const window_view w = window_of(r.screen);
    ASSERT_GE(w.top, 0) << dump(r.screen);
    EXPECT_TRUE(contains_in_order(w.rows, {"Keys in this number field",
                                           "Here Esc loads the number too, as Enter does, and the",
                                           "editor goes on; an empty field loads 0.",
                                           "The register editor's keys"}))
        << dump(r.screen);
    EXPECT_EQ(std::find(w.rows.begin(), w.rows.end(), "An empty field counts as 0."), w.rows.end());
}

TEST(HelpWindow, ClosingGivesBackTheScreenCellForCell) {
    for (const kind_case& c : kind_cases()) {
        for (const key_item& close : {f1, question, key_item(esc), right_click(0, 0)}) {
            SCOPED_TRACE(testing::Message() << c.name << ", closed by " << close.codes[0]);
            const run_result without = run_function(c.body, c.before);
            std::vector<int> script = c.before;
            const std::vector<int> extra = keys(f1, close);
            script.insert(script.end(), extra.begin(), extra.end());
            const run_result with = run_function(c.body, script);
            EXPECT_TRUE(with.screen == without.screen) << "with help:" << dump_attrs(with.screen)
                                                       << "without:" << dump_attrs(without.screen);
        }
    }
}

// ? is the help key wherever F1 is (some terminals keep F1 for their own manual): the same window,
// cell for cell, over every kind of screen, and over the whole program's main menu and a field
// with a number half typed.
TEST(HelpWindow, TheQuestionMarkOpensTheSameWindowAsF1) {
    for (const kind_case& c : kind_cases()) {
        SCOPED_TRACE(c.name);
        const run_result by_f1 = run_function(c.body, keys(c.before, f1));
        const run_result by_question = run_function(c.body, keys(c.before, question));
        ASSERT_GE(window_of(by_question.screen).top, 0) << dump(by_question.screen);
        EXPECT_TRUE(by_question.screen == by_f1.screen)
            << "F1:" << dump_attrs(by_f1.screen) << "?:" << dump_attrs(by_question.screen);
    }
    const struct {
        const char* name;
        std::vector<int> reach;
    } places[] = {
        {"the main menu", keys(down)},
        {"a field of Newton's law", keys(enter, down, enter, down, enter, "9.")},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        const run_result by_f1 = run_program(keys(p.reach, f1));
        const run_result by_question = run_program(keys(p.reach, question));
        ASSERT_GE(window_of(by_question.screen).top, 0) << dump(by_question.screen);
        EXPECT_TRUE(by_question.screen == by_f1.screen)
            << "F1:" << dump_attrs(by_f1.screen) << "?:" << dump_attrs(by_question.screen);
        EXPECT_EQ(by_question.keys_read, by_f1.keys_read - 1);
    }
}

TEST(HelpWindow, TheKeyThatOpensOrClosesItReachesNoPage) {
    // A number typed around the window is the number without it.
    for (const auto& around :
         {keys("9", f1, f1, ".8", enter), keys("9.", f1, esc, "8", enter),
          keys(f1, f1, f1, f1, "9.8", enter), keys("9", question, question, ".8", enter),
          keys("9.", question, f1, "8", enter), keys(question, esc, "9.8", enter)}) {
        double value = 0.0;
        int result = -1;
        const run_result r = run_function([&] { result = input_real(10, 12, 3, value); }, around);
        EXPECT_EQ(result, 0);
        EXPECT_DOUBLE_EQ(value, 9.8);
        EXPECT_EQ(text_at(r.screen, 10, 12, 13), "9.8          ");
    }
    // A menu keeps its highlight and answers the Enter after the window.
    int chosen = -1;
    run_function([&] { chosen = menu_select(4, 10, 14, 48, 3, 5, 1, five, 0, 1, "", 0, 0); },
                 keys(down, f1, esc, enter));
    EXPECT_EQ(chosen, 2);
    // The window's own keys (Esc, y, arrows) do not answer the prompt under it.
    int answer = -1;
    run_function([&] { answer = ask_another(3); }, keys(f1, down, "n", esc, "y"));
    EXPECT_EQ(answer, 1);
    // The register editor sees neither F1 nor the keys typed in the window.
    run_function(
        [] {
            registers[1] = 2.0;
            edit_work_register();
        },
        keys(f1, "e", f1, esc));
    EXPECT_DOUBLE_EQ(registers[1], 2.0);
}

TEST(HelpWindow, InTheMiddleOfANumberTheFieldIsAsItWas) {
    // The page of Newton's law, solving for the mass, with 9. typed: the field's text, the
    // cursor, the highlight of the menu left on the screen, all as before; then the number goes on.
    const auto reach = keys(enter, down, enter, down, enter, "9.");
    const run_result before = run_program(reach);
    std::vector<int> script = reach;
    const std::vector<int> help = keys(f1, page_down, f1);
    script.insert(script.end(), help.begin(), help.end());
    const run_result after = run_program(script);
    EXPECT_TRUE(before.screen == after.screen)
        << "before:" << dump_attrs(before.screen) << "after:" << dump_attrs(after.screen);
    EXPECT_TRUE(after.screen.cursor_visible);
}

TEST(HelpWindow, NotesAndTheScreenAroundAreShownBesideTheKeys) {
    static constexpr std::string_view note[] = {"An empty field takes -9.8 m/s² (gravity)."};
    run_function([] {
        std::vector<std::string> lines;
        {
            const help_keys_scope page_note(help_keys::real_field, note);
            // The field's own scope, of the same kind with no note, keeps the page's.
            const help_keys_scope field(help_keys::real_field);
            lines = help_lines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), note[0]), lines.end());
            EXPECT_EQ(std::find(lines.begin(), lines.end(), "An empty field counts as 0."),
                      lines.end());
            {
                const help_keys_scope menu(help_keys::menu);
                lines = help_lines();
                EXPECT_EQ(std::find(lines.begin(), lines.end(), note[0]), lines.end());
            }
            lines = help_lines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), note[0]), lines.end());
        }
        {
            const help_keys_scope field(help_keys::real_field);
            lines = help_lines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), "An empty field counts as 0."),
                      lines.end());
        }
        // The register editor's keys stay listed under its Pick menu's.
        const help_keys_scope editor(help_keys::register_editor);
        const help_keys_scope menu(help_keys::menu);
        lines = help_lines();
        std::vector<std::string> want = kind_lines(help_keys::menu);
        const std::vector<std::string> editor_lines = kind_lines(help_keys::register_editor);
        want.insert(want.end(), editor_lines.begin(), editor_lines.end());
        EXPECT_TRUE(contains_in_order(lines, want));
    });
    run_function([] { EXPECT_TRUE(help_lines().empty()); });
}

TEST(HelpWindow, PageTextAndWorkingFollowTheKeys) {
    static constexpr std::string_view text[] = {"F = m ∙ a", "  m  mass  kg"};
    static const help_entry entry{text, [](std::span<const double> v, std::vector<std::string>& l) {
                                      l.push_back("m = " + std::to_string(static_cast<int>(v[0])));
                                  }};
    run_function([] {
        const help_page_scope page(entry);
        const help_keys_scope field(help_keys::real_field);
        std::vector<std::string> lines = help_lines();
        EXPECT_TRUE(contains_in_order(
            lines, {"Keys in this number field", "This page", "F = m ∙ a", "  m  mass  kg"}));
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "With your numbers"), lines.end());
        help_record({70.0});
        lines = help_lines();
        EXPECT_TRUE(
            contains_in_order(lines, {"This page", "F = m ∙ a", "With your numbers", "m = 70"}));
        help_forget();
        EXPECT_EQ(help_lines().back(), "  m  mass  kg");
    });
}

TEST(HelpWindow, LongTextScrollsAndSaysSo) {
    static std::vector<std::string> owned;
    static std::vector<std::string_view> text;
    owned.clear();
    for (int i = 1; i <= 40; ++i) owned.push_back("line " + std::to_string(i));
    text.assign(owned.begin(), owned.end());
    static const help_entry entry{text};
    const auto body = [] {
        const help_page_scope page(entry);
        press_any_key(3);
    };
    // The window's lines: the any-key wait's three, a blank, "This page", then lines 1 to 40
    // (line n is the window's line 4 + n); 45 lines, so the last first row is 26.
    const struct {
        const char* name;
        std::vector<int> script;
        int first; // the entry line on the window's first row (0 for the start)
        bool up, down;
    } cases[] = {
        {"opened", keys(f1), 0, false, true},
        {"down one", keys(f1, down), 1, true, true},
        {"page down", keys(f1, page_down), 19, true, true},
        {"page down, page up", keys(f1, page_down, page_up), 0, false, true},
        {"end", keys(f1, end_key), 26, true, false},
        {"past the end", keys(f1, end_key, down, page_down), 26, true, false},
        {"end, home", keys(f1, end_key, home), 0, false, true},
        {"wheel", keys(f1, wheel_down(10, 30), wheel_down(10, 30), wheel_up(10, 30)), 3, true,
         true},
        {"up at the top", keys(f1, up, page_up), 0, false, true},
        {"other keys", keys(f1, "x", enter, left), 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const run_result r = run_function(body, c.script);
        const window_view w = window_of(r.screen);
        ASSERT_EQ(w.top, 2) << dump(r.screen);
        ASSERT_EQ(w.bottom, 22);
        ASSERT_EQ(w.rows.size(), 19u);
        for (int i = 0; i < 19; ++i) {
            const int n = c.first + i - 4;
            if (n < 1) continue;
            EXPECT_EQ(w.rows[static_cast<size_t>(i)], "line " + std::to_string(n));
        }
        EXPECT_EQ(text_at(r.screen, 3, 70, 1), c.up ? "▲" : " ");
        EXPECT_EQ(text_at(r.screen, 21, 70, 1), c.down ? "▼" : " ");
        EXPECT_NE(w.bottom_label.find("►↑ ↓ PgUp PgDn: more   F1, ? or Esc: close◄"),
                  std::string::npos)
            << w.bottom_label;
    }
}

TEST(HelpWindow, ShortTextGetsAWindowItsSizeThatSaysHowToClose) {
    const run_result r = run_function([] { press_any_key(3); }, keys(f1));
    const window_view w = window_of(r.screen);
    ASSERT_EQ(w.rows.size(), 3u) << dump(r.screen);
    EXPECT_EQ(w.top, (25 - 5) / 2);
    EXPECT_EQ(w.rows, (std::vector<std::string>{"Keys at this prompt", "any key    go on",
                                                "Mouse      a click goes on too"}));
    EXPECT_NE(w.bottom_label.find("►F1, ? or Esc: close◄"), std::string::npos) << w.bottom_label;
    EXPECT_EQ(w.bottom_label.find("PgDn"), std::string::npos);
}

TEST(HelpWindow, AScreenWithNoHelpSaysSo) {
    const run_result r = run_function([] { read_key(); }, keys(f1));
    const window_view w = window_of(r.screen);
    EXPECT_EQ(w.rows, std::vector<std::string>{"No help for this screen."}) << dump(r.screen);
}

TEST(HelpWindow, LongLinesWrapAtABlankUnderTheirIndentation) {
    static constexpr std::string_view text[] = {
        "  A line of words that is a good deal longer than the window is wide, so it wraps",
        "Averyveryveryveryveryveryveryveryveryveryveryveryveryverylongwordthatcannotbreak!"};
    static const help_entry entry{text};
    const run_result r = run_function(
        [] {
            const help_page_scope page(entry);
            read_key();
        },
        keys(f1));
    const window_view w = window_of(r.screen);
    ASSERT_EQ(w.rows.size(), 5u) << dump(r.screen);
    EXPECT_EQ(w.rows[0], "This page");
    EXPECT_EQ(w.rows[1], "  A line of words that is a good deal longer than the window");
    EXPECT_EQ(w.rows[2], "  is wide, so it wraps");
    EXPECT_EQ(w.rows[3], std::string(text[1].substr(0, 60)));
    EXPECT_EQ(w.rows[4], std::string(text[1].substr(60)));
}

TEST(HelpWindow, EveryKeyTextFitsTheWindowInCodePage437) {
    run_function([] {
        for (help_keys kind :
             {help_keys::menu, help_keys::real_field, help_keys::integer_field,
              help_keys::another_prompt, help_keys::any_key, help_keys::plot_window,
              help_keys::register_editor, help_keys::colour_setup, help_keys::sheet}) {
            const help_keys_text* text = help_keys_table(kind);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->kind, kind);
            std::vector<std::string_view> all(text->lines.begin(), text->lines.end());
            all.insert(all.end(), text->mouse.begin(), text->mouse.end());
            all.push_back(text->heading);
            all.push_back(text->empty_field);
            for (std::string_view line : all) {
                SCOPED_TRACE(std::string(line));
                std::string cells;
                ASSERT_NO_THROW(cells = to_cells(line));
                EXPECT_LE(cells.size(), static_cast<size_t>(help_text_width));
            }
        }
        EXPECT_EQ(help_keys_table(help_keys::none), nullptr);
    });
}

TEST(HelpWindow, TheFirstRunQuestionSaysHelpAndTheMouseAreThere) {
    // No settings file: the Pick Monitor menu; F1 shows its keys, the question, and that help
    // and the mouse exist; closing it gives back the menu on the blank screen.
    const run_result menu = run_program({}, std::nullopt);
    const run_result open = run_program(keys(f1, end_key), std::nullopt);
    const window_view w = window_of(open.screen);
    ASSERT_GE(w.top, 0) << dump(open.screen);
    EXPECT_TRUE(
        contains_in_order(w.rows, {"F1 or ? opens a help window like this one on every screen:",
                                   "The mouse works in every menu: a click on an item chooses",
                                   "it, the wheel moves the highlight, a right click goes back."}))
        << dump(open.screen);
    const run_result closed = run_program(keys(f1, esc), std::nullopt);
    EXPECT_TRUE(menu.screen == closed.screen) << dump(closed.screen);
    // Where clicks do not reach the program, the question's help tells only of F1 and ?.
    const no_mouse_reports off;
    const window_view quiet = window_of(run_program(keys(f1, end_key), std::nullopt).screen);
    EXPECT_TRUE(contains_in_order(
        quiet.rows, {"F1 or ? opens a help window like this one on every screen:",
                     "formula and the working with your numbers. F1, ? or Esc", "closes it."}));
    EXPECT_EQ(std::find_if(quiet.rows.begin(), quiet.rows.end(),
                           [](const std::string& row) { return row.find("mouse") != row.npos; }),
              quiet.rows.end());
}
