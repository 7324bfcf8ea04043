// make bench: what QUORLIX costs a terminal, beside the floor, a bare ncurses program that draws
// the same start screen and moves the same highlight. Both run in an 80x25 pseudo-terminal; the
// figures are the bytes they write for the first frame, per highlight move and per key that
// changes nothing, the time from exec to the last byte of the first frame, the peak resident
// memory and, under callgrind, the instructions per highlight move. It prints a table with the
// ratios, which are what matter: absolute times vary from machine to machine.
//
// Then, under each terminal of `terminals`, the bytes of each class of key beside the fewest any
// program could send for the same change of screen (bench/minimum.hpp), the encoder's output
// checked by drawing it on the terminal model; --verbose prints every key's output and the
// minimum, decoded, so that where the difference goes can be read. Beside both, the figures the
// program had when ncurses drew its screen (bench/before.hpp), which no class of key may exceed.
//
// Between the two, a key held on a slow line: the lag after it is let go. --slow-line measures
// that alone, and fails when it is 0.3 s or more or the last screen is not the keys' (a test
// runs it so).
//
// Usage: quorlix_bench [--verbose | --slow-line] BUILD_DIR   (finds BUILD_DIR/quorlix and
// BUILD_DIR/bench/quorlix_floor)
#include "bench/before.hpp"
#include "bench/minimum.hpp"
#include "bench/pty.hpp"
#include "bench/vt.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The bytes a terminal sends for each key in keypad mode (both programs turn it on).
const std::string send_up = "\033OA", send_down = "\033OB", send_right = "\033OC",
                  send_left = "\033OD", send_enter = "\r", send_esc = "\033";

constexpr int timed_runs = 20;
constexpr int first_frame_quiet_ms = 150;
constexpr int key_quiet_ms = 40;
// A key that changes nothing is given this long to write something.
constexpr int no_output_wait_ms = 300;

// Down through the main menu and round to its first item, then Up the same way.
constexpr int menu_items = 9;

// The way to a number field: the first item of Math Functions.
const std::vector<std::string> to_field = {send_down, send_down,  send_down,
                                           send_down, send_enter, send_enter};
const std::string digits = "12345";

struct subject {
    std::string path;
};

struct timed_run {
    bool ok = false;
    size_t bytes = 0;
    double ms = 0;
    long peak_kib = 0;
};

struct session_result {
    bool ok = false;
    size_t first_bytes = 0;
    std::unique_ptr<vt_screen> first_screen = std::make_unique<vt_screen>();
    int moves = 0;
    size_t move_bytes = 0;
    bool back_at_start = false;
    int no_op_keys = 0;
    size_t no_op_bytes = 0;
    int keys = 0;           // keys whose cells were counted
    vt_writes writes;       // of all those keys
    int typed = 0;          // digits typed in a field
    size_t digit_bytes = 0; // 0 typed: no field was reached
    int status = -1;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string make_work_dir() {
    char name[] = "/tmp/quorlix-bench-XXXXXX";
    if (!mkdtemp(name)) return "";
    std::ofstream cfg(std::string(name) + "/quorlix.cfg");
    cfg << "1 14 48 3 4 132 1 \n"; // the colour preset
    return name;
}

timed_run time_first_frame(const subject& s, const std::string& dir) {
    timed_run t;
    pty_run run;
    if (!pty_start(run, {s.path}, dir)) return t;
    pty_read(run, 10000, first_frame_quiet_ms);
    t.bytes = run.output.size();
    t.ms = (run.last_byte_time - run.exec_time) * 1000;
    pty_send(run, send_esc);
    pty_finish(run, 5000);
    t.peak_kib = run.peak_kib;
    t.ok = t.bytes > 0;
    return t;
}

// Sends one key and feeds what it writes to the terminal model; returns the bytes.
size_t measured_key(pty_run& run, vt_screen& vt, session_result& r, const std::string& key,
                    int first_ms) {
    vt_mark(vt);
    pty_send(run, key);
    const std::string out = pty_read(run, first_ms, key_quiet_ms);
    vt_feed(vt, out);
    const vt_writes w = vt_count(vt);
    r.writes.changed += w.changed;
    r.writes.unchanged += w.unchanged;
    r.writes.incidental += w.incidental;
    ++r.keys;
    return out.size();
}

void add_writes(session_result& to, const session_result& from) {
    to.keys += from.keys;
    to.writes.changed += from.writes.changed;
    to.writes.unchanged += from.writes.unchanged;
    to.writes.incidental += from.writes.incidental;
}

// ---- A held key on a slow line ----------------------------------------------------------------

// Down held for 5 s, repeating 30 times a second, on a line of 9600 baud (the terminal taking the
// bytes only as fast as the line carries them). The lag is from the last key to the last byte:
// what the line still had to carry once the key was let go. The screen must then be the one the
// same keys give at full speed.
constexpr int slow_baud = 9600, held_keys = 150, repeats_per_second = 30;

struct slow_result {
    bool ok = false;
    double lag_s = 0;
    size_t bytes = 0;    // sent for the held keys
    bool right = false;  // the last screen is the one the keys ask for
};

slow_result slow_line(const subject& s, const std::string& dir) {
    slow_result r;
    pty_run run;
    if (!pty_start(run, {s.path}, dir, "xterm-256color", slow_baud)) return r;
    pty_drain(run, slow_baud, 30000, 500);
    const size_t first = run.output.size();
    const double start = monotonic_seconds();
    for (int sent = 0; sent < held_keys;) {
        const double due = start + sent / static_cast<double>(repeats_per_second);
        const double now = monotonic_seconds();
        if (now >= due) {
            pty_send(run, send_down);
            ++sent;
            continue;
        }
        pty_drain(run, slow_baud, static_cast<int>((due - now) * 1000) + 1);
    }
    const double released = monotonic_seconds();
    pty_drain(run, slow_baud, 120000, 1000);
    r.lag_s = std::max(0.0, run.last_byte_time - released);
    r.bytes = run.output.size() - first;
    auto shown = std::make_unique<vt_screen>();
    vt_feed(*shown, run.output);
    pty_send(run, send_esc);
    pty_finish(run, 20000);

    // The same keys at full speed.
    pty_run fast;
    if (!pty_start(fast, {s.path}, dir)) return r;
    pty_read(fast, 10000, first_frame_quiet_ms);
    for (int k = 0; k < held_keys; ++k) pty_send(fast, send_down);
    pty_read(fast, 5000, 300);
    auto want = std::make_unique<vt_screen>();
    vt_feed(*want, fast.output);
    pty_send(fast, send_esc);
    pty_finish(fast, 5000);
    r.right = vt_differences(*shown, *want) == 0;
    r.ok = r.bytes > 0;
    return r;
}

bool screen_shows(const vt_screen& vt, const std::string& text) {
    for (int row = 0; row < vt_rows; ++row)
        if (vt_row_text(vt, row).find(text) != std::string::npos) return true;
    return false;
}

session_result run_session(const subject& s, const std::string& dir, bool whole_program) {
    session_result r;
    pty_run run;
    if (!pty_start(run, {s.path}, dir)) return r;
    auto vt = std::make_unique<vt_screen>();
    const std::string first = pty_read(run, 10000, first_frame_quiet_ms);
    vt_feed(*vt, first);
    r.first_bytes = first.size();
    *r.first_screen = *vt;

    for (int k = 0; k < 2 * menu_items; ++k) {
        r.move_bytes += measured_key(run, *vt, r, k < menu_items ? send_down : send_up, 1000);
        ++r.moves;
    }
    r.back_at_start = vt_differences(*vt, *r.first_screen) == 0;

    for (const std::string& key : {send_right, send_left, std::string("x")}) {
        r.no_op_bytes += measured_key(run, *vt, r, key, no_output_wait_ms);
        ++r.no_op_keys;
    }

    if (whole_program) {
        // Every topic menu and the colour set-up opened and left again, for cells painted again
        // when pages change; then Down from Quit wraps to the first item.
        for (int item = 1; item < menu_items; ++item)
            for (const std::string& key : {send_enter, send_esc, send_down})
                measured_key(run, *vt, r, key, 1000);
        measured_key(run, *vt, r, send_down, 1000);
        // The pages on the way count for cells painted again; only the digits count as typing.
        for (const std::string& key : to_field) measured_key(run, *vt, r, key, 1000);
        session_result field;
        for (char d : digits)
            field.digit_bytes += measured_key(run, *vt, field, std::string(1, d), 1000);
        if (screen_shows(*vt, digits)) {
            r.typed = static_cast<int>(digits.size());
            r.digit_bytes = field.digit_bytes;
        }
        add_writes(r, field);
    }

    // Esc back out of whatever is open, to the end of the program. The key that ends it is not
    // counted: leaving the full screen is not a repaint.
    for (int k = 0; k < 8 && !run.closed; ++k) {
        session_result step;
        measured_key(run, *vt, step, send_esc, 500);
        if (!run.closed) add_writes(r, step);
    }
    pty_finish(run, 5000);
    r.status = run.status;
    r.ok = r.first_bytes > 0;
    return r;
}

// The instructions a run takes under callgrind: start, `moves` highlight moves, Esc.
long long instructions(const subject& s, const std::string& valgrind, const std::string& dir,
                       int moves) {
    const std::string out = dir + "/callgrind.out";
    unlink(out.c_str());
    pty_run run;
    if (!pty_start(run, {valgrind, "--tool=callgrind", "-q", "--callgrind-out-file=" + out, s.path},
                   dir))
        return -1;
    pty_read(run, 60000, 500);
    for (int k = 0; k < moves; ++k) {
        pty_send(run, k < moves / 2 ? send_down : send_up);
        pty_read(run, 20000, 150);
    }
    pty_send(run, send_esc);
    pty_finish(run, 60000);
    std::ifstream in(out);
    std::string line;
    long long total = -1;
    while (std::getline(in, line))
        if (line.rfind("summary:", 0) == 0 || (total < 0 && line.rfind("totals:", 0) == 0))
            total = std::atoll(line.c_str() + line.find(':') + 1);
    unlink(out.c_str());
    return total;
}

// ---- The table ---------------------------------------------------------------------------------

std::string number(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

struct table_row {
    std::string measure, program, floor, ratio, target, met;
};

std::string ratio_text(double program, double floor) {
    return floor > 0 ? number(program / floor, 2) : "-";
}

table_row ratio_row(const std::string& measure, double program, double floor, int decimals,
                    double limit) {
    // A figure that could not be measured meets nothing.
    const std::string met =
        program > 0 && floor > 0 ? (program / floor <= limit ? "yes" : "NO") : "not measured";
    return {measure,
            number(program, decimals),
            number(floor, decimals),
            ratio_text(program, floor),
            "<= " + number(limit, 1) + "x floor",
            met};
}

void print_table(const std::vector<table_row>& rows) {
    const table_row head{"Measure", "QUORLIX", "Floor", "Ratio", "Target", "Met"};
    std::vector<table_row> all = {head};
    all.insert(all.end(), rows.begin(), rows.end());
    size_t w[6] = {};
    for (const table_row& r : all) {
        const std::string* f[6] = {&r.measure, &r.program, &r.floor, &r.ratio, &r.target, &r.met};
        for (int i = 0; i < 6; ++i) w[i] = std::max(w[i], f[i]->size());
    }
    const auto line = [&](const table_row& r) {
        const std::string* f[6] = {&r.measure, &r.program, &r.floor, &r.ratio, &r.target, &r.met};
        std::string text = "|";
        for (int i = 0; i < 6; ++i) {
            const std::string pad(w[i] - f[i]->size(), ' ');
            const bool right = i >= 1 && i <= 3;
            text += " " + (right ? pad + *f[i] : *f[i] + pad) + " |";
        }
        std::printf("%s\n", text.c_str());
    };
    line(head);
    std::string rule = "|";
    for (int i = 0; i < 6; ++i)
        rule += (i >= 1 && i <= 3) ? std::string(w[i] + 1, '-') + ":|"
                                   : std::string(w[i] + 2, '-') + "|";
    std::printf("%s\n", rule.c_str());
    for (const table_row& r : rows) line(r);
}

// ---- Bytes per class of key, beside the minimum ------------------------------------------------

const vt_terminal terminals[] = {
    {"xterm-256color", 256, true, true, true},
    {"xterm", 8, true, true, true},
    {"linux", 8, false, false},
    {"screen", 8, true, true, false, false},
    {"tmux-256color", 256, true, true, false, false},
    {"vt100", 8, false, true, false, false, false},
};

enum key_class {
    first_frame,
    menu_move,
    digit,
    backspace,
    opens_menu,
    esc_back,
    opens_field_page,
    computes,
    no_change,
    next_field,
    leaves_page,
    class_count
};

// Every class within 1.10 of the minimum, but a digit and a Backspace (a byte or two, where one
// cursor move more doubles the figure) within 2, and each page change within 1.25 as long as the
// page changes together are within 1.10.
constexpr struct {
    const char* name;
    bool page_change; // counted in "page changes together"
    double limit;     // ratio to the minimum under xterm-256color; 0: none
} classes[class_count] = {
    {"First frame", false, 1.10},
    {"Menu move", false, 1.10},
    {"Digit in a field", false, 2},
    {"Backspace in a field", false, 2},
    {"Enter that opens a menu", true, 1.25},
    {"Esc back a level", true, 1.25},
    {"Enter that opens a field page", true, 1.25},
    {"Enter that computes a result", true, 1.25},
    {"Key that changes nothing", false, 0},
    {"Enter to the next field", false, 1.10},
    {"n back to the menu after a result", false, 1.10},
};
constexpr double page_changes_limit = 1.10;

// The recorded figure of a class of key before the program wrote its own output, or -1.
double before_bytes(const char* terminal, const char* key) {
    for (const before_figure& b : before_keys)
        if (std::strcmp(b.terminal, terminal) == 0 && std::strcmp(b.key, key) == 0) return b.bytes;
    return -1;
}

struct scripted_key {
    std::string key;
    key_class kind;
};

// The floor's keys: round the main menu, and keys that change nothing.
std::vector<scripted_key> floor_script() {
    std::vector<scripted_key> keys;
    for (int k = 0; k < 2 * menu_items; ++k)
        keys.push_back({k < menu_items ? send_down : send_up, menu_move});
    for (const std::string& key : {send_right, send_left, std::string("x")})
        keys.push_back({key, no_change});
    return keys;
}

// The program's keys: the floor's, then every topic menu and the colour set-up opened and left,
// then into the first field of Math Functions, typing, a result and back.
std::vector<scripted_key> program_script() {
    std::vector<scripted_key> keys = floor_script();
    for (int item = 1; item < menu_items; ++item) {
        keys.push_back({send_enter, opens_menu});
        keys.push_back({send_esc, esc_back});
        keys.push_back({send_down, menu_move});
    }
    keys.push_back({send_down, menu_move});
    for (int k = 0; k < 4; ++k) keys.push_back({send_down, menu_move});
    keys.push_back({send_enter, opens_menu});
    keys.push_back({send_enter, opens_field_page});
    for (char d : digits) keys.push_back({std::string(1, d), digit});
    keys.push_back({"\x7f", backspace});
    keys.push_back({"\x7f", backspace});
    keys.push_back({send_enter, next_field});
    keys.push_back({"3", digit});
    keys.push_back({send_enter, computes});
    keys.push_back({"n", leaves_page});
    keys.push_back({send_esc, esc_back});
    return keys;
}

struct class_total {
    int keys = 0;
    size_t bytes = 0;
    size_t minimum = 0;
};

struct class_session {
    bool ok = false;
    class_total totals[class_count];
    int encoder_failures = 0;
};

// Control bytes spelled out, so that a terminal's output can be read.
std::string readable(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        if (b == 0x1B)
            out += "\\e";
        else if (b == '\r')
            out += "\\r";
        else if (b == '\n')
            out += "\\n";
        else if (b == '\b')
            out += "\\b";
        else if (b == '\t')
            out += "\\t";
        else if (b < 0x20 || b == 0x7F)
            out += "^" + std::string(1, static_cast<char>(b ^ 0x40));
        else
            out += static_cast<char>(b);
    }
    return out;
}

// One change of screen: what the program sent for it beside the minimum from the terminal as the
// program's previous frame left it (its cells, cursor, colours and character set: what a frame
// leaves ready for the next, such as the colours of a field under its cursor, counts for that
// frame and is credited to the next).
void count_change(vt_screen& minimum_vt, const vt_screen& program_vt, const std::string& sent,
                  const std::string& prefix, const vt_terminal& term, key_class kind,
                  const std::string& key, class_session& r, bool verbose) {
    const std::string least = prefix + minimum_update(minimum_vt, program_vt, term);
    auto check = std::make_unique<vt_screen>(minimum_vt);
    vt_feed(*check, least.substr(prefix.size()));
    if (vt_shows_same(*check, program_vt)) {
        minimum_vt = *check;
    } else {
        ++r.encoder_failures;
        minimum_vt = program_vt;
    }
    class_total& t = r.totals[kind];
    ++t.keys;
    t.bytes += sent.size();
    t.minimum += least.size();
    if (verbose)
        std::printf("  %s, key \"%s\": %zu bytes\n    sent:    %s\n    minimum: %zu: %s\n",
                    classes[kind].name, readable(key).c_str(), sent.size(), readable(sent).c_str(),
                    least.size(), readable(least).c_str());
}

// A key as the terminal sends it: the cursor keys in the form its description names.
std::string as_typed(const std::string& key, const vt_terminal& term) {
    if (term.application_keys || key.rfind("\033O", 0) != 0) return key;
    return "\033[" + key.substr(2);
}

class_session run_classes(const subject& s, const std::string& dir, const vt_terminal& term,
                          const std::vector<scripted_key>& script, bool verbose) {
    class_session r;
    pty_run run;
    if (!pty_start(run, {s.path}, dir, term.name)) return r;
    auto program_vt = std::make_unique<vt_screen>();
    auto minimum_vt = std::make_unique<vt_screen>();
    program_vt->bce = minimum_vt->bce = term.bce;
    const std::string first = pty_read(run, 10000, first_frame_quiet_ms);
    vt_feed(*program_vt, first);
    // The minimum's first frame opens the alternate screen too, where the terminal has one.
    const std::string open = term.alternate_screen ? "\033[?1049h" : "";
    vt_feed(*minimum_vt, open); // counted with the first frame
    count_change(*minimum_vt, *program_vt, first, open, term, first_frame, "", r, verbose);
    for (const scripted_key& k : script) {
        pty_send(run, as_typed(k.key, term));
        const std::string out =
            pty_read(run, k.kind == no_change ? no_output_wait_ms : 1000, key_quiet_ms);
        *minimum_vt = *program_vt;
        vt_feed(*program_vt, out);
        count_change(*minimum_vt, *program_vt, out, "", term, k.kind, k.key, r, verbose);
    }
    for (int k = 0; k < 8 && !run.closed; ++k) {
        pty_send(run, send_esc);
        pty_read(run, 500, key_quiet_ms);
    }
    pty_finish(run, 5000);
    r.ok = r.totals[first_frame].bytes > 0;
    return r;
}

// A table in Markdown, its columns padded; `right` marks the columns of figures.
void print_grid(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right) {
    std::vector<size_t> w(right.size(), 0);
    for (const auto& r : rows)
        for (size_t i = 0; i < r.size(); ++i) w[i] = std::max(w[i], r[i].size());
    const auto line = [&](const std::vector<std::string>& r) {
        std::string text = "|";
        for (size_t i = 0; i < r.size(); ++i) {
            const std::string pad(w[i] - r[i].size(), ' ');
            text += " " + (right[i] ? pad + r[i] : r[i] + pad) + " |";
        }
        std::printf("%s\n", text.c_str());
    };
    line(rows[0]);
    std::string rule = "|";
    for (size_t i = 0; i < w.size(); ++i)
        rule += right[i] ? std::string(w[i] + 1, '-') + ":|" : std::string(w[i] + 2, '-') + "|";
    std::printf("%s\n", rule.c_str());
    for (size_t k = 1; k < rows.size(); ++k) line(rows[k]);
}

std::string per_key(size_t bytes, int keys) {
    return keys ? number(static_cast<double>(bytes) / keys, 1) : "-";
}

std::string ratio_of(size_t bytes, size_t minimum) {
    return minimum ? number(static_cast<double>(bytes) / static_cast<double>(minimum), 2) : "-";
}

// One terminal's rows: each class of key, then the page changes together.
bool all_not_worse = true;

void class_rows(std::vector<std::vector<std::string>>& rows, const vt_terminal& term,
                const class_session& p, const class_session& f, bool targets) {
    class_total pages;
    bool pages_met = true;
    for (int k = 0; k < class_count; ++k) {
        const class_total& t = p.totals[k];
        const class_total& ft = f.totals[k];
        std::string target = "-", met = "-";
        if (targets && k == no_change) {
            target = "0 B";
            met = t.bytes == 0 ? "yes" : "NO";
        } else if (targets && classes[k].limit > 0) {
            target = "<= " + number(classes[k].limit, 2) + "x";
            const bool ok = t.minimum > 0 && static_cast<double>(t.bytes) <=
                                                 classes[k].limit * static_cast<double>(t.minimum);
            met = t.keys == 0 ? "not measured" : (ok ? "yes" : "NO");
        }
        if (classes[k].page_change) {
            pages.keys += t.keys;
            pages.bytes += t.bytes;
            pages.minimum += t.minimum;
            pages_met = pages_met && met == "yes";
        }
        const bool totals = k == no_change;
        const double before = before_bytes(term.name, classes[k].name);
        const double now = totals ? static_cast<double>(t.bytes)
                                  : (t.keys ? static_cast<double>(t.bytes) / t.keys : 0);
        // Within the rounding of the recorded figure.
        const bool not_worse = before >= 0 && now <= before + 0.05;
        all_not_worse = all_not_worse && (before < 0 || not_worse);
        rows.push_back(
            {term.name, classes[k].name, std::to_string(t.keys),
             totals ? std::to_string(t.bytes) : per_key(t.bytes, t.keys),
             totals ? std::to_string(t.minimum) : per_key(t.minimum, t.keys),
             totals ? "-" : ratio_of(t.bytes, t.minimum),
             ft.keys ? (totals ? std::to_string(ft.bytes) : per_key(ft.bytes, ft.keys)) : "-",
             ft.keys && !totals ? ratio_of(ft.bytes, ft.minimum) : "-",
             before < 0 ? "-" : number(before, totals ? 0 : 1),
             before < 0 ? "-" : (not_worse ? "yes" : "NO"), target, met});
    }
    std::string target = "-", met = "-";
    if (targets) {
        target = "<= " + number(page_changes_limit, 2) + "x";
        met = pages.minimum > 0 && static_cast<double>(pages.bytes) <=
                                       page_changes_limit * static_cast<double>(pages.minimum)
                  ? "yes"
                  : "NO";
    }
    rows.push_back({term.name, "Page changes together", std::to_string(pages.keys),
                    per_key(pages.bytes, pages.keys), per_key(pages.minimum, pages.keys),
                    ratio_of(pages.bytes, pages.minimum), "-", "-", "-", "-", target, met});
}


void print_slow_line(const slow_result& slow) {
    std::printf("\nA held key on a slow line (Down held for %.0f s at %d a second, %d baud, "
                "xterm-256color):\n\n",
                static_cast<double>(held_keys) / repeats_per_second, repeats_per_second, slow_baud);
    print_grid({{"Measure", "QUORLIX", "Target", "Met"},
                {"Lag after release, s", slow.ok ? number(slow.lag_s, 2) : "did not run", "< 0.30",
                 slow.ok && slow.lag_s < 0.3 ? "yes" : "NO"},
                {"Bytes for the held keys", std::to_string(slow.bytes), "-", "-"},
                {"Last screen as at full speed", slow.right ? "yes" : "NO", "yes",
                 slow.right ? "yes" : "NO"}},
               {false, true, false, false});
}

} // namespace

int main(int argc, char** argv) {
    const bool verbose = argc == 3 && std::strcmp(argv[1], "--verbose") == 0;
    const bool slow_only = argc == 3 && std::strcmp(argv[1], "--slow-line") == 0;
    if (argc != 2 && !verbose && !slow_only) {
        std::fprintf(stderr, "usage: %s [--verbose | --slow-line] BUILD_DIR\n", argv[0]);
        return 2;
    }
    const char* build_arg = argv[argc - 1];
    char* resolved = realpath(build_arg, nullptr);
    if (!resolved) {
        std::fprintf(stderr, "quorlix_bench: no build directory %s\n", build_arg);
        return 2;
    }
    // Absolute, since each program is started in a working directory of its own.
    const std::string build = resolved;
    std::free(resolved);
    const subject program{build + "/quorlix"};
    const subject floor{build + "/bench/quorlix_floor"};
    for (const subject* s : {&program, &floor})
        if (access(s->path.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "quorlix_bench: no program at %s (build first)\n",
                         s->path.c_str());
            return 2;
        }
    const std::string dir = make_work_dir();
    if (dir.empty()) {
        std::fprintf(stderr, "quorlix_bench: cannot make a working directory\n");
        return 2;
    }

    if (slow_only) {
        // Also a test: its status says whether the targets were met. The lag is a time taken on
        // a machine that may be busy with other work (a parallel test run, the sanitized build),
        // so a run over the target is tried again, up to three runs; a wrong screen fails at once.
        bool met = false;
        for (int attempt = 0; attempt < 3 && !met; ++attempt) {
            const slow_result slow = slow_line(program, dir);
            print_slow_line(slow);
            met = slow.ok && slow.lag_s < 0.3 && slow.right;
            if (slow.ok && !slow.right) break;
        }
        unlink((dir + "/quorlix.cfg").c_str());
        rmdir(dir.c_str());
        return met ? 0 : 1;
    }

    std::printf("QUORLIX beside a bare ncurses floor: 80x25 pseudo-terminal, TERM=xterm-256color, "
                "LANG=C.UTF-8, colour preset.\n");
    std::fflush(stdout);

    // Timed runs alternate the two programs, and which of them goes first, so that neither is
    // favoured by a warm cache or a busy moment.
    std::vector<double> ms[2], bytes[2], peak[2];
    int failed = 0;
    for (int k = 0; k < timed_runs; ++k)
        for (int j = 0; j < 2; ++j) {
            const int which = (k % 2 == 0) ? j : 1 - j;
            const timed_run t = time_first_frame(which == 0 ? program : floor, dir);
            if (!t.ok) {
                ++failed;
                continue;
            }
            ms[which].push_back(t.ms);
            bytes[which].push_back(static_cast<double>(t.bytes));
            peak[which].push_back(static_cast<double>(t.peak_kib));
        }

    const session_result p = run_session(program, dir, true);
    const session_result f = run_session(floor, dir, false);

    long long instr[2] = {-1, -1};
    constexpr int callgrind_moves = 2 * menu_items;
    const std::string valgrind = find_on_path("valgrind");
    if (!valgrind.empty())
        for (int which = 0; which < 2; ++which) {
            const subject& s = which == 0 ? program : floor;
            const long long with = instructions(s, valgrind, dir, callgrind_moves);
            const long long without = instructions(s, valgrind, dir, 0);
            if (with >= 0 && without >= 0) instr[which] = (with - without) / callgrind_moves;
        }

    std::vector<table_row> rows;
    rows.push_back(ratio_row("First frame, bytes", median(bytes[0]), median(bytes[1]), 0, 1.2));
    rows.push_back(ratio_row("Exec to last byte of first frame, ms (median of " +
                                 std::to_string(timed_runs) + ")",
                             median(ms[0]), median(ms[1]), 2, 1.3));
    rows.push_back(ratio_row("Bytes per highlight move (" + std::to_string(p.moves) + " moves)",
                             p.moves ? static_cast<double>(p.move_bytes) / p.moves : 0,
                             f.moves ? static_cast<double>(f.move_bytes) / f.moves : 0, 1, 1.1));
    rows.push_back(
        {"Bytes per digit typed in a field",
         p.typed ? number(static_cast<double>(p.digit_bytes) / p.typed, 1) : "no field reached",
         "-", "-", "-", "-"});
    rows.push_back(
        {"Bytes for a key that changes nothing (" + std::to_string(p.no_op_keys) + " keys)",
         number(static_cast<double>(p.no_op_bytes), 0),
         number(static_cast<double>(f.no_op_bytes), 0), "-", "0",
         p.no_op_bytes == 0 ? "yes" : "NO"});
    const int p_repainted = p.writes.unchanged - p.writes.incidental;
    const int f_repainted = f.writes.unchanged - f.writes.incidental;
    rows.push_back({"Unchanged cells painted again (" + std::to_string(p.keys) + " keys)",
                    std::to_string(p_repainted), std::to_string(f_repainted), "-", "0",
                    p_repainted == 0 ? "yes" : "NO"});
    rows.push_back(
        ratio_row("Peak resident memory, KiB", median(peak[0]), median(peak[1]), 0, 1.3));
    if (instr[0] >= 0 && instr[1] >= 0)
        rows.push_back(ratio_row("Instructions per highlight move (callgrind)",
                                 static_cast<double>(instr[0]), static_cast<double>(instr[1]), 0,
                                 1.1));
    else
        rows.push_back(
            {"Instructions per highlight move (callgrind)", "no valgrind", "-", "-", "-", "-"});
    std::printf("\n");
    print_table(rows);

    // Beside the program as it was when ncurses drew its screen (recorded, bench/before.hpp).
    const auto before_row = [](const std::string& measure, double now, double before, int decimals,
                               double limit) -> std::vector<std::string> {
        const bool met = now > 0 && now <= limit * before;
        return {measure,
                number(now, decimals),
                number(before, decimals),
                number(now / before, 2),
                "<= " + number(limit, 2) + "x before",
                met ? "yes" : "NO"};
    };
    std::vector<std::vector<std::string>> before_rows = {
        {"Measure", "QUORLIX", "Before", "Ratio", "Target", "Met"}};
    before_rows.push_back(
        before_row("First frame, bytes", median(bytes[0]), before_first_frame_bytes, 0, 1.0));
    before_rows.push_back(before_row("Exec to last byte of first frame, ms", median(ms[0]),
                                     before_first_frame_ms, 2, 1.1));
    before_rows.push_back(before_row("Bytes per highlight move",
                                     p.moves ? static_cast<double>(p.move_bytes) / p.moves : 0,
                                     before_move_bytes, 1, 1.0));
    before_rows.push_back(before_row("Bytes per digit typed in a field",
                                     p.typed ? static_cast<double>(p.digit_bytes) / p.typed : 0,
                                     before_digit_bytes, 1, 1.0));
    before_rows.push_back(
        before_row("Peak resident memory, KiB", median(peak[0]), before_peak_kib, 0, 1.1));
    if (instr[0] >= 0)
        before_rows.push_back(before_row("Instructions per highlight move (callgrind)",
                                         static_cast<double>(instr[0]), before_move_instructions, 0,
                                         1.0));
    std::printf("\nBeside the program before it wrote its own output (ncurses drew its screen; "
                "recorded on the machine the change was made on, so times and memory are a guide "
                "elsewhere):\n\n");
    print_grid(before_rows, {false, true, true, true, false, false});

    std::printf("\nChecks:\n");
    std::printf("- start screens look the same: %s (%d cells differ)\n",
                p.ok && f.ok && vt_differences(*p.first_screen, *f.first_screen) == 0 ? "yes"
                                                                                      : "NO",
                p.ok && f.ok ? vt_differences(*p.first_screen, *f.first_screen) : -1);
    std::printf("- Down and Up round the menu give the start screen back: QUORLIX %s, floor %s\n",
                p.back_at_start ? "yes" : "NO", f.back_at_start ? "yes" : "NO");
    std::printf("- cells changed by those keys: QUORLIX %d, floor %d\n"
                "- unchanged cells written again at no cost or to save bytes, not counted above "
                "(inside an erase that clears changed cells too, or in a gap of up to %d cells "
                "between changed ones, which curses writes rather than address the cursor): "
                "QUORLIX %d, floor %d\n",
                p.writes.changed, f.writes.changed, vt_gap_cells, p.writes.incidental,
                f.writes.incidental);
    std::printf("- exit status: QUORLIX %d, floor %d; failed timed runs: %d\n", p.status, f.status,
                failed);

    print_slow_line(slow_line(program, dir));

    std::printf("\nBytes per key beside the fewest any program could send for the same change of "
                "screen (80x25, LANG=C.UTF-8, colour preset; targets under xterm-256color):\n\n");
    std::fflush(stdout);
    std::vector<std::vector<std::string>> key_rows = {{"Terminal", "Key", "Keys", "QUORLIX",
                                                       "Minimum", "Ratio", "Floor", "Floor ratio",
                                                       "Before", "Not worse", "Target", "Met"}};
    std::vector<std::string> failures;
    for (const vt_terminal& term : terminals) {
        if (verbose) std::printf("%s, QUORLIX:\n", term.name);
        const class_session cp = run_classes(program, dir, term, program_script(), verbose);
        if (verbose) std::printf("%s, floor:\n", term.name);
        const class_session cf = run_classes(floor, dir, term, floor_script(), verbose);
        class_rows(key_rows, term, cp, cf, &term == &terminals[0]);
        if (!cp.ok || !cf.ok)
            failures.push_back(std::string(term.name) + ": a program did not start");
        if (cp.encoder_failures + cf.encoder_failures > 0)
            failures.push_back(std::string(term.name) + ": the minimum drew another screen for " +
                               std::to_string(cp.encoder_failures + cf.encoder_failures) + " keys");
    }
    if (verbose) std::printf("\n");
    print_grid(key_rows,
               {false, false, true, true, true, true, true, true, true, false, false, false});
    std::printf(
        "\nBytes are per key (for keys that change nothing, all of them); the floor runs the "
        "menu moves and keys that change nothing only; Before is the program when ncurses drew "
        "its screen (bench/before.hpp).\n");
    std::printf("- no class of key costs more than before, under any terminal: %s\n",
                all_not_worse ? "yes" : "NO");
    std::printf(
        "- the minimum's output, drawn on the terminal model, shows each key's screen: %s\n",
        failures.empty() ? "yes" : "NO");
    for (const std::string& f : failures) std::printf("  FAILED: %s\n", f.c_str());

    unlink((dir + "/quorlix.cfg").c_str());
    rmdir(dir.c_str());
    return 0;
}
