// quorlix_screens: runs the program on the headless console with a key script and writes the
// screen it then shows, as an SVG picture of the 80x25 cells in their colours (the pictures of the
// README) or as a plain dump of cells and attributes (what the end-to-end terminal tests expect a
// real terminal to show).
//
//   quorlix_screens [--cfg LINE|none] [--wide] [--ascii] [--not-kept] --svg FILE KEY...
//   quorlix_screens [--cfg LINE|none] [--wide] [--ascii] [--not-kept] --cells KEY...
//
// KEY is a tmux key name (Up Down Left Right Home End PPage NPage IC DC F1..F10 Enter Escape
// BSpace Space, M-e for Alt), =TEXT for text, or a single character, so that one key script
// drives both this tool and a tmux pane. A press of the mouse on a cell is ACTION:ROW:COL, ACTION
// one of MouseLeft MouseRight WheelUp WheelDown (what the browser tests click). The program starts
// in a fresh working directory holding a settings file with LINE (the colour preset by default;
// "none" for no file). With --wide the console counts as one that shows glyphs outside code page
// 437 (a UTF-8 terminal), so a plot is drawn in braille; without, as under LANG=C. With --ascii it
// counts as one that shows ASCII alone (LANG=C), so texts are spelled in ASCII. With --not-kept
// the files the program writes are not kept, as in a browser whose storage refuses them.

#include "screen/console.hpp"
#include "screen/cp437.hpp"
#include "headless/headless.hpp"
#include "terminal/terminal.hpp"
#include "shell/shell.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

struct named_key {
    std::string_view name;
    int code;
};

// Keys that are extended keys: 0, then this code.
constexpr named_key extended_keys[] = {
    {"Up", key_up},           {"Down", key_down},
    {"Left", key_left},       {"Right", key_right},
    {"Home", key_home},       {"End", key_end},
    {"PPage", key_page_up},   {"PageUp", key_page_up},
    {"NPage", key_page_down}, {"PageDown", key_page_down},
    {"IC", key_insert},       {"DC", key_delete},
};

constexpr named_key plain_keys[] = {
    {"Enter", key_enter}, {"Escape", key_esc}, {"BSpace", key_backspace},
    {"Space", key_space}, {"Tab", key_tab},
};

void add_text(std::vector<int>& script, std::string_view utf8) {
    bool ok = true;
    const std::string bytes = cp437_from_utf8(utf8, &ok);
    if (!ok)
        throw std::runtime_error("no code page 437 character for the text: " + std::string(utf8));
    for (unsigned char b : bytes) script.push_back(b);
}

constexpr struct {
    std::string_view name;
    mouse_action action;
} mouse_actions[] = {
    {"MouseLeft", mouse_action::left},
    {"MouseRight", mouse_action::right},
    {"WheelUp", mouse_action::wheel_up},
    {"WheelDown", mouse_action::wheel_down},
};

// ACTION:ROW:COL as one script entry, or false when `key` is not of that form.
bool add_mouse(std::vector<int>& script, std::string_view key) {
    const size_t first = key.find(':'), second = key.rfind(':');
    if (first == key.npos || first == second) return false;
    for (const auto& m : mouse_actions) {
        if (key.substr(0, first) != m.name) continue;
        const std::string row(key.substr(first + 1, second - first - 1));
        const std::string col(key.substr(second + 1));
        if (row.empty() || col.empty() || row.find_first_not_of("0123456789") != row.npos ||
            col.find_first_not_of("0123456789") != col.npos)
            return false;
        const int r = std::atoi(row.c_str()), c = std::atoi(col.c_str());
        if (r >= console_rows || c >= console_cols) return false;
        script.push_back(headless_mouse({r, c, m.action}));
        return true;
    }
    return false;
}

void add_key(std::vector<int>& script, std::string_view key) {
    if (add_mouse(script, key)) return;
    for (const named_key& k : extended_keys)
        if (key == k.name) {
            script.insert(script.end(), {key_extended, k.code});
            return;
        }
    for (const named_key& k : plain_keys)
        if (key == k.name) {
            script.push_back(k.code);
            return;
        }
    if (key.size() >= 2 && key[0] == 'F' && key.find_first_not_of("0123456789", 1) == key.npos) {
        const int n = std::atoi(std::string(key.substr(1)).c_str());
        if (n >= 1 && n <= 10) {
            script.insert(script.end(), {key_extended, key_f(n)});
            return;
        }
    }
    if (key.size() == 3 && key.substr(0, 2) == "M-" &&
        key_alt(static_cast<unsigned char>(key[2]))) {
        script.insert(script.end(), {key_extended, key_alt(static_cast<unsigned char>(key[2]))});
        return;
    }
    if (!key.empty() && key[0] == '=') {
        add_text(script, key.substr(1));
        return;
    }
    if (cp437_length(key) == 1) {
        add_text(script, key);
        return;
    }
    throw std::runtime_error("unknown key: " + std::string(key));
}

// Runs the program from start-up in a scratch directory until the key script runs out or the
// program ends; returns the screen as it stood then.
console_state run_program(const std::vector<int>& script, const std::string& cfg) {
    const std::filesystem::path old = std::filesystem::current_path();
    char name[] = "/tmp/quorlix-screens-XXXXXX";
    if (!mkdtemp(name)) throw std::runtime_error("cannot make a scratch directory");
    const std::filesystem::path dir = name;
    std::filesystem::current_path(dir);
    if (cfg != "none") std::ofstream("quorlix.cfg", std::ios::binary) << cfg << '\n';
    reset_program_state();
    headless_start(script);
    try {
        quorlix_main();
    } catch (const keys_exhausted&) {
    } catch (const program_ended&) {
    }
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
    return console();
}

// ---- The picture -----------------------------------------------------------------------------

constexpr const char* palette[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

constexpr int cell_w = 10, cell_h = 20, margin = 12;
constexpr double line_gap = 2.5; // half the distance between the two strokes of a double line

// Box-drawing bytes 179 to 218: the weight of each arm (0 none, 1 single, 2 double), in the
// order up, right, down, left. Drawn as strokes, not font glyphs, so frames join whatever font
// the viewer has.
constexpr unsigned char box_arms[40][4] = {
    {1, 0, 1, 0}, {1, 0, 1, 1}, {1, 0, 1, 2}, {2, 0, 2, 1}, {0, 0, 2, 1}, {0, 0, 1, 2},
    {2, 0, 2, 2}, {2, 0, 2, 0}, {0, 0, 2, 2}, {2, 0, 0, 2}, {2, 0, 0, 1}, {1, 0, 0, 2},
    {0, 0, 1, 1}, {1, 1, 0, 0}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 0}, {0, 1, 0, 1},
    {1, 1, 1, 1}, {1, 2, 1, 0}, {2, 1, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 2, 0, 2},
    {0, 2, 2, 2}, {2, 2, 2, 0}, {0, 2, 0, 2}, {2, 2, 2, 2}, {1, 2, 0, 2}, {2, 1, 0, 1},
    {0, 2, 1, 2}, {0, 1, 2, 1}, {2, 1, 0, 0}, {1, 2, 0, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},
    {2, 1, 2, 1}, {1, 2, 1, 2}, {1, 0, 0, 1}, {0, 1, 1, 0},
};

bool is_box(unsigned char ch) { return ch >= 179 && ch <= 218; }

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The strokes of one box-drawing cell as path data. Each arm runs from near the centre to the
// cell's edge; where it starts decides how single and double lines meet: a double line stops at
// the inner stroke of a double arm beside it, and reaches the outer one at a corner.
std::string box_path(unsigned char ch, int row, int col) {
    const unsigned char* arms = box_arms[ch - 179];
    const double cx = col * cell_w + margin + cell_w / 2.0;
    const double cy = row * cell_h + margin + cell_h / 2.0;
    const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    std::string path;
    for (int dir = 0; dir < 4; ++dir) {
        if (!arms[dir]) continue;
        const int opposite = arms[(dir + 2) % 4];
        // The perpendicular arms on the side of a negative and of a positive offset.
        const int side_arm[2] = {arms[dir % 2 == 0 ? 3 : 0], arms[dir % 2 == 0 ? 1 : 2]};
        const double reach = dir % 2 == 0 ? cell_h / 2.0 : cell_w / 2.0;
        auto stroke = [&](double offset, double start) {
            // Offset across the arm; start and end along it, measured from the centre.
            const double px = dx[dir] == 0 ? offset : 0, py = dy[dir] == 0 ? offset : 0;
            path +=
                "M" + number(cx + px + dx[dir] * start) + " " + number(cy + py + dy[dir] * start);
            path +=
                "L" + number(cx + px + dx[dir] * reach) + " " + number(cy + py + dy[dir] * reach);
        };
        if (arms[dir] == 1) {
            double start = 0;
            if (!opposite && side_arm[0] == 2 && side_arm[1] == 2)
                start = line_gap;
            else if (!opposite && (side_arm[0] == 2 || side_arm[1] == 2))
                start = -line_gap;
            stroke(0, start);
            continue;
        }
        for (int side = 0; side < 2; ++side) {
            const int same = side_arm[side], other = side_arm[1 - side];
            double start = 0;
            if (same == 2)
                start = line_gap;
            else if (!same && !opposite && other == 2)
                start = -line_gap;
            stroke(side == 0 ? -line_gap : line_gap, start);
        }
    }
    return path;
}

// A blank inside a run is a no-break space: browsers collapse runs of plain spaces in SVG text
// whatever xml:space says, and the characters after them then lose their places.
void xml_escape(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case ' ': out += "&#160;"; break;
        default: out += c;
        }
    }
}

// Block elements and shades, drawn as rectangles for the same reason as the box lines.
bool block_rect(unsigned char ch, int row, int col, std::string& out, const char* colour) {
    double x = col * cell_w + margin, y = row * cell_h + margin, w = cell_w, h = cell_h;
    double opacity = 1;
    switch (ch) {
    case 176: opacity = 0.25; break;
    case 177: opacity = 0.5; break;
    case 178: opacity = 0.75; break;
    case 219: break;
    case 220: y += h / 2, h /= 2; break;
    case 221: w /= 2; break;
    case 222: x += w / 2, w /= 2; break;
    case 223: h /= 2; break;
    default: return false;
    }
    out += "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(w) +
           "\" height=\"" + number(h) + "\" fill=\"" + colour + "\"";
    if (opacity < 1) out += " fill-opacity=\"" + number(opacity) + "\"";
    out += "/>\n";
    return true;
}

std::string svg_of(const console_state& s) {
    const int width = console_cols * cell_w + 2 * margin,
              height = console_rows * cell_h + 2 * margin;
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) +
                      "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) + " " +
                      number(height) + "\">\n";
    out += "<rect width=\"100%\" height=\"100%\" rx=\"6\" fill=\"#000000\"/>\n";
    // Backgrounds: one rectangle per run of cells with the same background colour.
    for (int r = 0; r < console_rows; ++r)
        for (int c = 0; c < console_cols;) {
            const int bg = (s.cells[r][c].attr >> 4) & 7;
            int end = c + 1;
            while (end < console_cols && ((s.cells[r][end].attr >> 4) & 7) == bg) ++end;
            if (bg != 0)
                out += "<rect x=\"" + number(c * cell_w + margin) + "\" y=\"" +
                       number(r * cell_h + margin) + "\" width=\"" + number((end - c) * cell_w) +
                       "\" height=\"" + number(cell_h) + "\" fill=\"" + palette[bg] + "\"/>\n";
            c = end;
        }
    // Box lines and blocks, one path per colour.
    std::string paths[16];
    for (int r = 0; r < console_rows; ++r)
        for (int c = 0; c < console_cols; ++c) {
            const console_cell cell = s.cells[r][c];
            if (cell.wide) continue;
            if (is_box(cell.ch))
                paths[cell.attr & 15] += box_path(cell.ch, r, c);
            else
                block_rect(cell.ch, r, c, out, palette[cell.attr & 15]);
        }
    for (int fg = 0; fg < 16; ++fg)
        if (!paths[fg].empty())
            out += "<path fill=\"none\" stroke=\"" + std::string(palette[fg]) +
                   "\" stroke-width=\"1.4\" stroke-linecap=\"square\" d=\"" + paths[fg] + "\"/>\n";
    // Text: one element per run of characters in one colour, each character placed in its cell.
    out += "<g font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" font-size=\"16.6\" "
           "xml:space=\"preserve\">\n";
    for (int r = 0; r < console_rows; ++r)
        for (int c = 0; c < console_cols;) {
            const console_cell cell = s.cells[r][c];
            auto is_text = [](const console_cell& k) {
                const unsigned char ch = k.ch;
                return k.wide || (ch != 0 && ch != ' ' && ch != 255 && !is_box(ch) &&
                                  !(ch >= 176 && ch <= 178) && !(ch >= 219 && ch <= 223));
            };
            if (!is_text(cell)) {
                ++c;
                continue;
            }
            // A run goes on over blanks between words, so that a viewer without the font's
            // exact widths still keeps the words of one run together.
            int end = c + 1, last = c;
            while (end < console_cols &&
                   (is_text(s.cells[r][end]) ||
                    (s.cells[r][end].ch == ' ' && !s.cells[r][end].wide)) &&
                   (s.cells[r][end].attr & 15) == (cell.attr & 15)) {
                if (s.cells[r][end].ch != ' ') last = end;
                ++end;
            }
            end = last + 1;
            std::string xs, text;
            for (int i = c; i < end; ++i) {
                xs += (i > c ? " " : "") + number(i * cell_w + margin + 0.5);
                xml_escape(text, headless_glyph(s.cells[r][i]));
            }
            out += "<text x=\"" + xs + "\" y=\"" + number(r * cell_h + margin + 15) + "\" fill=\"" +
                   palette[cell.attr & 15] + "\">" + text + "</text>\n";
            c = end;
        }
    out += "</g>\n";
    if (s.cursor_visible)
        out += "<rect x=\"" + number(s.col * cell_w + margin) + "\" y=\"" +
               number(s.row * cell_h + margin + cell_h - 3) + "\" width=\"" + number(cell_w) +
               "\" height=\"2\" fill=\"" + palette[s.cells[s.row][s.col].attr & 15] + "\"/>\n";
    return out + "</svg>\n";
}

[[noreturn]] void usage() {
    std::fprintf(
        stderr,
        "usage: quorlix_screens [--cfg LINE|none] [--wide] [--ascii] [--not-kept] (--svg FILE | "
        "--cells) KEY...\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    std::string cfg = "1 14 48 3 4 132 1 ", svg;
    bool cells = false;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--cfg" && i + 1 < argc)
            cfg = argv[++i];
        else if (arg == "--svg" && i + 1 < argc)
            svg = std::filesystem::absolute(argv[++i]);
        else if (arg == "--cells")
            cells = true;
        else if (arg == "--wide")
            headless_set_wide_glyphs(true);
        else if (arg == "--ascii")
            headless_set_ascii_only(true);
        else if (arg == "--not-kept")
            headless_set_files_kept(false);
        else
            break;
    }
    if (svg.empty() == !cells) usage();
    try {
        std::vector<int> script;
        for (; i < argc; ++i) add_key(script, argv[i]);
        const console_state screen = run_program(script, cfg);
        if (cells) {
            std::fputs(headless_cells_text(screen).c_str(), stdout);
        } else {
            std::ofstream out(svg, std::ios::binary);
            out << svg_of(screen);
            if (!out.flush()) throw std::runtime_error("cannot write " + svg);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorlix_screens: %s\n", e.what());
        return 1;
    }
    return 0;
}
