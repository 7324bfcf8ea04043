#include "terminal/terminal.hpp"

#include "terminal/output.hpp"

#include "screen/console.hpp"
#include "screen/cp437.hpp"
#include "screen/semantics.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// ---- Screen ------------------------------------------------------------------------------------

// The backend writes the terminal's bytes itself, from the console model: terminal/output
// keeps the shadow of what the terminal shows and works out the cheapest bytes for each change;
// here are the terminal's modes, the signals, the keys and the ways the program ends.
struct terminal_backend final : console_backend {
    bool active = false;
    bool utf8 = true;
    terminal_output screen;
    // The terminal's modes as the program found them, given back on every way out.
    termios found {};
    bool have_found = false;
    // Milliseconds the rest of an escape sequence is waited for (ESCDELAY).
    int escape_delay = 25;

    // Mouse reports asked of the terminal (the option, on a terminal that has them).
    bool mouse = false;
    // Braille patterns for plots (the option; they need a UTF-8 locale too).
    bool braille = true;
    // Bytes read from the terminal and not yet taken as keys, and where the decoder stands.
    std::string input;
    input_decoder decoder;
    // Whether the terminal was asked which one it is (see take_terminal_type).
    bool asked_type = false;
    // A slow line (the speed the terminal says it has, below 38400 baud: a serial line, ssh from
    // one), in bytes a second, else 0; and when it will have carried what was written.
    double line_rate = 0;
    double line_busy_until = 0;

    int wait_key(const console_state& state, int codes[2]) override;
    [[noreturn]] void end(const console_state& state, int status, bool last_words) override;
    bool wide_glyphs() const override { return utf8 && braille; }
    bool ascii_only() const override { return !utf8; }
    bool mouse_reports() const override { return mouse; }
    // On a terminal smaller than the page, what the screen means chooses the part shown.
    void describe() override {
        if (screen.windowed)
            screen.described = describe_screen();
        else
            forget_said();
    }
    copy_outcome copy_text(std::string_view utf8) override;
    // The terminal's answer to ESC [ > c, once it came (-1 before).
    int type = -1, version = 0;

    void restore();
    bool read_input(int timeout);
    void take_signals();
    void program_modes();
    void open();
    void close(bool whole = false);
    void flush(bool whole = false);
    void suspend();
    void resume();
    void resize();
    void mouse_reporting(bool on);
    void present(const console_state& state);
    int behind_ms();
    void take_terminal_type(int type, int version);
};

terminal_backend terminal;

double now_seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Bytes a second a line of this speed carries (ten bits a byte), for a speed below 38400 baud;
// 0 for the rest, 38400 being what terminal emulators and ssh name by default.
double slow_line_rate(speed_t speed) {
    static const struct {
        speed_t speed;
        int baud;
    } speeds[] = {{B50, 50},     {B75, 75},     {B110, 110},   {B134, 134},   {B150, 150},
                  {B200, 200},   {B300, 300},   {B600, 600},   {B1200, 1200}, {B1800, 1800},
                  {B2400, 2400}, {B4800, 4800}, {B9600, 9600}, {B19200, 19200}};
    for (const auto& s : speeds)
        if (s.speed == speed) return s.baud / 10.0;
    return 0;
}

// The longest a frame waits for a slow line to take the one before it.
constexpr int most_held_ms = 150;

// ---- Signals -----------------------------------------------------------------------------------

// The handlers only note what came and wake the key reader through a pipe (a signal between its
// look at the notes and its wait would otherwise wait for the next key); the reader does the
// rest, outside the handler.
volatile sig_atomic_t caught_signal = 0;
volatile sig_atomic_t stop_requested = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t resized = 0;
int wake_pipe[2] = {-1, -1};

void wake() {
    const int saved = errno;
    const char byte = 0;
    if (write(wake_pipe[1], &byte, 1) < 0) {
        // Full: a wake-up is already waiting.
    }
    errno = saved;
}

void on_ending_signal(int number) {
    if (!caught_signal) caught_signal = number;
    wake();
}
void on_stop(int) {
    stop_requested = 1;
    wake();
}
void on_continue(int) {
    continued = 1;
    wake();
}
void on_resize(int) {
    resized = 1;
    wake();
}

// The signals whose default action ends a process without a fault of its own. Each gives the
// terminal back and then ends the program by the same signal, so that its parent sees what ended
// it (a shell reports 128 + n).
constexpr int ending_signals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
};

void set_handler(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: the wait for a key returns, and the reader looks at the notes.
    action.sa_flags = 0;
    sigaction(number, &action, nullptr);
}

bool ignored(int number) {
    struct sigaction old {};
    return sigaction(number, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

// The ending signals as a set: blocked while the terminal is given back, so that one more (Ctrl-C
// pressed again while the output drains slowly, as over ssh) cannot cut the way out short.
sigset_t ending_signal_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int number : ending_signals) sigaddset(&set, number);
#ifdef SIGRTMIN
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) sigaddset(&set, number);
#endif
    return set;
}

// From here on the program is on its way out: ending signals wait (and end nothing) until it has
// given the terminal back.
void hold_ending_signals() {
    const sigset_t set = ending_signal_set();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

// The ending signal that came first: noted by the handler, or held back since.
int ending_signal_waiting() {
    if (caught_signal) return caught_signal;
    sigset_t pending;
    if (sigpending(&pending) != 0) return 0;
    for (int number : ending_signals)
        if (sigismember(&pending, number) == 1 && !ignored(number)) return number;
#ifdef SIGRTMIN
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number)
        if (sigismember(&pending, number) == 1 && !ignored(number)) return number;
#endif
    return 0;
}

// A signal the program was started with ignored (nohup, a job without job control) stays ignored.
void take_over_signals() {
    for (int number : ending_signals)
        if (!ignored(number)) set_handler(number, on_ending_signal);
#ifdef SIGRTMIN
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number)
        if (!ignored(number)) set_handler(number, on_ending_signal);
#endif
    // A write that fails says so: a full file system or a file-size limit takes the failed-save
    // path, a closed pipe an error return.
    set_handler(SIGPIPE, SIG_IGN);
    set_handler(SIGXFSZ, SIG_IGN);
    if (!ignored(SIGTSTP)) set_handler(SIGTSTP, on_stop);
    set_handler(SIGCONT, on_continue);
    set_handler(SIGWINCH, on_resize);
}

// Sends what the frame being built holds, in one write (retried until it is all gone). A terminal
// that is gone takes nothing more; the key reader finds it gone and ends the program. A frame is
// given up when an ending signal comes while the terminal is slow to take it, so that the way out
// starts at once; `whole` (the way out itself) sends every byte however long it takes. A frame
// cut short leaves the terminal in a rendition, character set and cursor nobody knows, which the
// way out then sets whatever the shadow says.
void terminal_backend::flush(bool whole) {
    if (screen.out.empty()) return;
    if (!output_write(STDOUT_FILENO, screen.out, whole ? nullptr : &caught_signal)) {
        screen.pen_known = false;
        screen.line_drawing = true;
        screen.cursor_shown = -1;
        screen.place_known = false;
        screen.shown_valid = false;
    }
    if (line_rate > 0)
        line_busy_until = std::max(line_busy_until, now_seconds()) +
                          static_cast<double>(screen.out.size()) / line_rate;
    screen.out.clear();
}

// How many milliseconds the terminal still needs to take what was written: what its output
// queue holds (TIOCOUTQ, where the kernel counts it, as for a serial line), or what a slow line
// still carries by its speed. 0: it has it all, or there is no telling.
int terminal_backend::behind_ms() {
    double seconds = 0;
    int queued = 0;
    if (ioctl(STDOUT_FILENO, TIOCOUTQ, &queued) == 0 && queued > 0)
        seconds = line_rate > 0 ? queued / line_rate : 0.01;
    if (line_rate > 0) seconds = std::max(seconds, line_busy_until - now_seconds());
    return seconds > 0 ? static_cast<int>(seconds * 1000) + 1 : 0;
}

// The terminal's modes while the program runs: keys one at a time without echo, Enter as CR,
// eight-bit input, no flow control, output sent as it is (a newline moves down one row and no
// more); the keys that send signals keep them. Every return from the shell (fg) sets them again.
void terminal_backend::program_modes() {
    if (!have_found) return;
    termios modes = found;
    modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL));
    modes.c_lflag |= ISIG | NOFLSH;
    modes.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | ISTRIP));
    // Flow control off, so that Ctrl-S does not freeze the screen until Ctrl-Q.
    modes.c_iflag &= static_cast<tcflag_t>(~IXON);
    modes.c_cflag = (modes.c_cflag & static_cast<tcflag_t>(~CSIZE)) | CS8;
    modes.c_oflag &= static_cast<tcflag_t>(~ONLCR);
#ifdef TABDLY
    modes.c_oflag &= static_cast<tcflag_t>(~TABDLY);
#endif
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
}

// Takes the terminal over: its modes, the full screen, the mouse; the page is drawn whole at the
// next present.
void terminal_backend::open() {
    program_modes();
    output_open(screen);
    mouse_reporting(true);
}

// Gives the terminal back as it was found.
void terminal_backend::close(bool whole) {
    output_close(screen);
    mouse_reporting(false);
    flush(whole);
    // TCSADRAIN waits for the output to drain, which a signal (a resize) may interrupt.
    if (have_found)
        while (tcsetattr(STDIN_FILENO, TCSADRAIN, &found) != 0 && errno == EINTR) {
        }
}

void terminal_backend::present(const console_state& state) {
    output_frame(screen, state);
    flush();
}

// The way out: the terminal given back whole, with the ending signals held (the caller holds
// them from here until the end).
void terminal_backend::restore() {
    if (!active) return;
    active = false;
    hold_ending_signals();
    close(true);
}

// What the screen says at the end, on the normal screen, so it stays in the shell.
void print_last_words(const console_state& state, bool utf8) {
    const std::string text = last_words_text(state, utf8);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void terminal_backend::mouse_reporting(bool on) {
    // Button presses, releases and the wheel (1000), reported in the SGR form (1006) that has no
    // limit on the column; a terminal without the SGR form sends the plain one.
    if (mouse) screen.out += on ? "\033[?1000h\033[?1006h" : "\033[?1006l\033[?1000l";
}

// Ends the program by the signal that came, once the terminal is given back. Further ending
// signals stay held: the first one is what ended the program.
[[noreturn]] void end_on_signal(int number) {
    terminal.restore();
    std::fflush(stdout);
    signal(number, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, number);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(number);
    _exit(128 + number);
}

// The terminal is gone (end of input, a read error): nothing more can be shown, and the settings
// file is already whole on disk. A hang-up signal comes with a terminal that closes, from the
// kernel (to the session's leader, just before the reads fail) or from the shell that passes it
// on to its jobs (a moment after): one that comes by then ends the program as it would have
// alone, so a closed terminal gives 128 + 1 as a hang-up does. Without one (the signal ignored,
// as under nohup) the status is 1. Nothing is left to do at exit either: work done there (a leak
// check that stops the threads) could be held up for good by the signals a dying terminal sends.
constexpr int hang_up_wait_ms = 250;

[[noreturn]] void end_terminal_gone() {
    terminal.restore();
    int number = ending_signal_waiting();
    if (!number) {
        const sigset_t set = ending_signal_set();
        timespec left{0, hang_up_wait_ms * 1000000L};
        timespec start{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        for (;;) {
            number = sigtimedwait(&set, nullptr, &left);
            if (number > 0 || errno != EINTR) break;
            // Another signal (a resize) cut the wait short: wait what is left of it.
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long spent = (now.tv_sec - start.tv_sec) * 1000000000L + now.tv_nsec - start.tv_nsec;
            const long rest = hang_up_wait_ms * 1000000L - spent;
            if (rest <= 0) break;
            left = {rest / 1000000000L, rest % 1000000000L};
        }
    }
    if (number > 0) end_on_signal(number);
    _exit(1);
}

// The terminal's size as the kernel has it; else LINES and COLUMNS, else the description's.
void terminal_backend::resize() {
    struct winsize size {};
    int height = 0, width = 0;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
        height = size.ws_row;
        width = size.ws_col;
    }
    const auto from_environment = [](const char* name) {
        const char* text = std::getenv(name);
        return text ? std::atoi(text) : 0;
    };
    if (height <= 0) height = from_environment("LINES");
    if (width <= 0) width = from_environment("COLUMNS");
    if (height <= 0) height = terminal_number("lines");
    if (width <= 0) width = terminal_number("cols");
    const bool was_windowed = screen.windowed;
    output_size(screen, height > 0 ? height : 24, width > 0 ? width : 80);
    // Made smaller during a wait: what reads the keys now is still noted (what was said before
    // the wait has been let go already).
    if (screen.windowed && !was_windowed) screen.described = describe_screen();
}

// After a stop: the program's terminal modes, the alternate screen and the keypad mode again, and
// the whole page repainted over whatever the shell wrote meanwhile.
void terminal_backend::resume() {
    open();
    resize();
}

// Ctrl-Z: the terminal is given back to the shell as it was found, and the program stops until
// `fg`.
void terminal_backend::suspend() {
    close();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    set_handler(SIGTSTP, on_stop);
    continued = 0;
    resume();
}

void terminal_backend::take_signals() {
    if (caught_signal) end_on_signal(caught_signal);
    if (stop_requested) {
        stop_requested = 0;
        suspend();
    }
    if (continued) {
        // Stopped from outside (kill -STOP) and continued: the shell has had the terminal in its
        // own modes and written on the page, so everything is set up again as after Ctrl-Z.
        continued = 0;
        close();
        resume();
    }
    if (resized) {
        resized = 0;
        resize();
    }
}

// Waits up to `timeout` milliseconds (-1: without limit) for bytes from the terminal or a
// signal; false when the time ran out and nothing came. Only a real end of input (end of file, a
// read error, a hang-up) ends the program.
bool terminal_backend::read_input(int timeout) {
    pollfd ready[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
    const int n = poll(ready, 2, timeout);
    if (n == 0) return false;
    if (n < 0) return true;
    if (ready[1].revents) {
        char drain[64];
        while (read(wake_pipe[0], drain, sizeof drain) > 0) {
        }
    }
    if (ready[0].revents) {
        char bytes[4096];
        const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
        if (got > 0) {
            input.append(bytes, static_cast<size_t>(got));
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN) ||
                   (ready[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
            end_terminal_gone();
        }
    }
    return true;
}

// GNU screen before 5.0, while the program asks for mouse reports, holds a lone Esc back until
// the next byte comes (it waits for the rest of a mouse report with no time limit), so one Esc
// would do nothing and a second act for both. Once it names itself (type 83, 'S') the mouse is
// left to it. rxvt-unicode (type 85, 'U') under xterm's description is drawn without repeats.
void terminal_backend::take_terminal_type(int type, int version) {
    this->type = type;
    this->version = version;
    output_terminal_type(screen, type);
    if (type == 'S' && version < 50000 && mouse) {
        mouse_reporting(false);
        mouse = false;
    }
}

// The copy goes out with the next frame, which is sent before the program waits again.
copy_outcome terminal_backend::copy_text(std::string_view utf8) {
    const terminal_kind kind{terminal_has("Ms"), std::getenv("TERM"), std::getenv("TMUX"),
                             std::getenv("STY"), type, version};
    if (!clipboard_accepted(kind)) return copy_outcome::refused;
    screen.out += clipboard_sequence(utf8);
    return copy_outcome::copied;
}

// The keys that end the program while the terminal is too small for the page, as Esc at the
// main menu does.
bool leaves_small_terminal(const terminal_input& key) {
    return key.count == 1 && (key.codes[0] == key_esc || key.codes[0] == 'q' || key.codes[0] == 'Q');
}

int terminal_backend::wait_key(const console_state& state, int codes[2]) {
    // Asked when the program first waits for a key, so that the answer comes while it runs.
    if (mouse && !asked_type) screen.out += "\033[>c";
    asked_type = true;
    bool complete = false;
    double held_since = -1;
    for (;;) {
        take_signals();
        if (!input.empty() || complete) {
            const terminal_input key = decode_input(decoder, input, complete, utf8, mouse);
            if (key.terminal_type >= 0) take_terminal_type(key.terminal_type, key.terminal_version);
            if (key.length > 0) {
                input.erase(0, static_cast<size_t>(key.length));
                complete = false;
                if (key.count == 0) continue;
                if (screen.too_small) {
                    // Other keys wait until the page is shown.
                    if (leaves_small_terminal(key)) console_leave();
                    continue;
                }
                if (key.is_mouse) {
                    // A click on the terminal is one on the page's cell there, or nothing.
                    console_mouse event = key.mouse;
                    if (!output_page_cell(screen, event.row, event.col)) continue;
                    console_set_mouse(event);
                }
                std::copy(key.codes, key.codes + key.count, codes);
                return key.count;
            }
        }
        // Keys faster than the line (a key held on a slow one): while the terminal has not taken
        // the last frame, this one waits for it, and a key that comes meanwhile leaves it unsent,
        // stale, as curses' typeahead check leaves a refresh. It would show no sooner if sent now;
        // it waits at most most_held_ms, in case the line is faster than it says.
        if (input.empty() && !input_waits(decoder)) {
            const double now = now_seconds();
            if (held_since < 0) held_since = now;
            const int behind = std::min(behind_ms(), most_held_ms - static_cast<int>((now - held_since) * 1000));
            if (behind > 0) {
                complete = false;
                read_input(behind);
                continue;
            }
        }
        held_since = -1;
        present(state);
        // The start of a key that is waiting, or a control sequence begun, gets the escape delay
        // for its rest to come.
        const bool waiting = !input.empty() || input_waits(decoder);
        complete = !read_input(waiting ? escape_delay : -1);
    }
}

void terminal_backend::end(const console_state& state, int status, bool last_words) {
    // An ending signal from here on waits until the farewell is out, and then ends nothing: the
    // program is already ending with its own status.
    hold_ending_signals();
    restore();
    if (last_words) print_last_words(state, utf8);
    std::exit(status);
}

} // namespace

std::string base64_text(std::string_view bytes) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? digits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::string clipboard_sequence(std::string_view utf8) {
    return "\033]52;c;" + base64_text(utf8) + "\033\\";
}

bool clipboard_accepted(const terminal_kind& kind) {
    // GNU screen before 5.0 passes no OSC 52 on; tmux takes it (with set-clipboard on).
    if (kind.type == 'S' && kind.version < 50000) return false;
    if (kind.type == 'T') return true;
    const bool in_tmux = kind.tmux && *kind.tmux;
    if (kind.type < 0 && kind.screen_session && *kind.screen_session && !in_tmux) return false;
    if (kind.described || in_tmux) return true;
    // Terminals that take it whose descriptions do not say so.
    const std::string_view term = kind.term ? kind.term : "";
    for (std::string_view known : {"xterm-kitty", "foot", "alacritty", "wezterm", "contour"})
        if (term.starts_with(known)) return true;
    return false;
}

void terminal_start() { terminal_start(terminal_options{}); }

void terminal_start(const terminal_options& options) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "quorlix: standard input and output must be a terminal\n");
        std::exit(1);
    }
    std::setlocale(LC_ALL, "");
    // Numbers are always read and written with a decimal point, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    terminal.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    // Checked before curses sends the terminal anything.
    const std::string refusal = terminal_unusable(std::getenv("TERM"));
    if (!refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        std::exit(1);
    }
    if (!terminal_setup()) {
        std::fprintf(stderr, "quorlix: cannot use this terminal (TERM=%s)\n",
                     std::getenv("TERM") ? std::getenv("TERM") : "");
        std::exit(1);
    }
    take_described_keys();
    // ESCDELAY: milliseconds; without one, a short wait so that a lone Esc answers at once.
    const char* delay = std::getenv("ESCDELAY");
    char* delay_end = nullptr;
    const long asked = delay && *delay ? std::strtol(delay, &delay_end, 10) : -1;
    if (asked >= 0 && *delay_end == 0) terminal.escape_delay = static_cast<int>(std::min(asked, 60000L));

    // NO_COLOR set and not empty: drawn as on a terminal without colours.
    const char* no_color = std::getenv("NO_COLOR");
    output_setup(terminal.screen, terminal.utf8, !no_color || !*no_color);
    // Clicks and the wheel, where the terminal description says the terminal reports them.
    terminal.mouse = options.mouse && terminal_has("kmous");
    terminal.braille = options.braille;

    terminal.have_found = tcgetattr(STDIN_FILENO, &terminal.found) == 0;
    termios line{};
    if (tcgetattr(STDOUT_FILENO, &line) == 0) terminal.line_rate = slow_line_rate(cfgetospeed(&line));
    terminal.active = true;
    terminal.open();
    terminal.resize();

    if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        terminal.restore();
        std::fprintf(stderr, "quorlix: cannot wait for keys: %s\n", std::strerror(errno));
        std::exit(1);
    }
    take_over_signals();
    // A resize between the first look at the size and the handler taking its signal would go
    // unseen until the next one (a pane resized as the program starts): look once more.
    terminal.resize();

    set_console_backend(&terminal);
}

std::string last_words_text(const console_state& state, bool utf8) {
    int last = -1;
    std::string rows[console_rows];
    for (int r = 0; r < console_rows; ++r) {
        std::string cells;
        for (int c = 0; c < console_cols; ++c) cells += static_cast<char>(state.cells[r][c].ch);
        const size_t end = cells.find_last_not_of(std::string(" \0\xff", 3));
        cells = end == std::string::npos ? "" : cells.substr(0, end + 1);
        if (utf8) {
            rows[r] = cp437_to_utf8(cells);
        } else {
            for (unsigned char ch : cells) rows[r] += cp437_ascii(ch);
        }
        if (!cells.empty()) last = r;
    }
    // Each row ends with a newline, so the shell goes on at the row after the last one printed:
    // a cursor left below the text (the farewell's, two rows down) is honoured with empty rows.
    const int through = std::max(last, state.row - 1);
    std::string text;
    for (int r = 0; r <= through; ++r) text += rows[r] + "\n";
    return text;
}
