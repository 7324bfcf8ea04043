// The real program in a pseudo-terminal, as a user's terminal runs it: the way out when ending
// signals keep coming while the terminal is slow to take the output (a slow ssh link, Ctrl-C
// pressed again and again), and the status a hang-up gives.
#include "bench/pty.hpp"
#include "harness.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pty.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// A working directory of its own with the colour preset's settings file, removed afterwards.
struct program_directory {
    temp_dir temp;
    std::string path = temp.dir.string();
    program_directory() { std::ofstream(temp.path()) << preset_cfg; }
};

// Reads until the program's main menu is drawn.
bool start_at_main_menu_of(pty_run& run) {
    for (int i = 0; i < 100 && run.output.find("Main Menu") == std::string::npos && !run.closed; ++i)
        pty_read(run, 100, 50);
    return run.output.find("Main Menu") != std::string::npos;
}

// Starts the program and reads until its main menu is drawn.
bool start_at_main_menu(pty_run& run, const std::string& dir) {
    return pty_start(run, {QUORLIX_PROGRAM}, dir) && start_at_main_menu_of(run);
}

// The modes a new terminal has, which the program finds and must give back.
termios fresh_terminal_modes() {
    int master = -1, slave = -1;
    termios modes{};
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) tcgetattr(slave, &modes);
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
    return modes;
}

// Whether the last time the output turned a mode on (`on`), it turned it off again after.
bool left_off(const std::string& output, std::string_view on, std::string_view off) {
    const size_t last_on = output.rfind(on);
    return last_on != std::string::npos && output.find(off, last_on) != std::string::npos;
}

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// Whether the program has not ended yet (it is left to be waited for).
bool still_running(const pty_run& run) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(run.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

// The child processes of `pid`.
std::vector<int> children_of(int pid) {
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<int> pids;
    for (int child; list >> child;) pids.push_back(child);
    return pids;
}

} // namespace

// The terminal is not read for a while, so the program's output backs up and its writes wait;
// then two or more ending signals come, a little apart, the later ones while the program gives
// the terminal back. It must still give it back whole: once the terminal reads again, the
// alternate screen is left, mouse reporting is off, the cursor is shown, the modes are those it
// found, and the program ends by the first signal.
TEST(Signals, TheTerminalIsGivenBackWholeWhenMoreSignalsComeWhileTheOutputIsBackedUp) {
    const std::vector<std::vector<int>> cases = {
        {SIGINT, SIGINT},
        {SIGINT, SIGTERM, SIGHUP},
        {SIGTERM, SIGINT, SIGINT, SIGINT, SIGHUP},
    };
    const termios found = fresh_terminal_modes();
    for (const std::vector<int>& signals : cases) {
        std::string name;
        for (int number : signals) name += std::string(sigabbrev_np(number)) + " ";
        SCOPED_TRACE(name);
        program_directory dir;
        pty_run run;
        ASSERT_TRUE(start_at_main_menu(run, dir.path)) << run.output;
        // Resizes repaint the whole page, which the terminal is not reading now: until what
        // waits for it fills the terminal's buffer, and a few more.
        int waiting = 0;
        for (int i = 0, more = 10; i < 400 && more > 0; ++i) {
            winsize size{};
            size.ws_row = static_cast<unsigned short>(i % 2 ? 30 : 25);
            size.ws_col = static_cast<unsigned short>(i % 2 ? 100 : 80);
            ioctl(run.fd, TIOCSWINSZ, &size);
            usleep(10000);
            ioctl(run.fd, FIONREAD, &waiting);
            if (waiting >= 4000) --more;
        }
        usleep(100000);
        ASSERT_GE(waiting, 4000) << "the output did not back up";
        for (int number : signals) {
            kill(run.pid, number);
            usleep(150000);
        }
        // The way out waits for the terminal: it has not given up and ended.
        EXPECT_TRUE(still_running(run));
        while (!run.closed) pty_read(run, 2000, 200);
        termios left{};
        ASSERT_EQ(tcgetattr(run.fd, &left), 0);
        pty_finish(run, 5000);
        EXPECT_EQ(run.status, 128 + signals[0]);
        EXPECT_TRUE(left_off(run.output, "\033[?1049h", "\033[?1049l")) << "the alternate screen is on";
        EXPECT_TRUE(left_off(run.output, "\033[?1000h", "\033[?1000l")) << "mouse reporting is on";
        EXPECT_TRUE(left_off(run.output, "\033[?1006h", "\033[?1006l")) << "SGR mouse reports are on";
        EXPECT_TRUE(run.output.rfind("\033[?25l") == std::string::npos ||
                    left_off(run.output, "\033[?25l", "\033[?25h"))
            << "the cursor is hidden";
        EXPECT_TRUE(same_modes(left, found)) << "the terminal's modes are not those it had";
    }
}

// A hang-up is 128 + 1, as the other signals give 128 + n: whether it is sent, comes from the
// kernel as the terminal closes under the program (which leads the terminal's session), or from
// the shell that passes it on to its jobs a moment after the terminal closed. A closed terminal
// without a hang-up signal (one ignored, as under nohup, or a shell that passes none on) is an
// end of input, status 1.
TEST(Signals, AHangUpGivesItsSignalsStatusAndAClosedTerminalWithoutOneGivesOne) {
    enum class hang_up { sent, closed, passed_on_later, not_passed_on, ignored };
    const struct {
        const char* name;
        hang_up how;
        int status;
    } cases[] = {
        {"a hang-up signal sent", hang_up::sent, 128 + SIGHUP},
        {"the terminal closed", hang_up::closed, 128 + SIGHUP},
        {"the terminal closed, a shell passes the hang-up on later", hang_up::passed_on_later,
         128 + SIGHUP},
        {"the terminal closed, a shell passes no hang-up on", hang_up::not_passed_on, 1},
        {"the terminal closed, the hang-up signal ignored", hang_up::ignored, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program_directory dir;
        pty_run run;
        // An ignored signal stays ignored in the program the child becomes.
        struct sigaction before {};
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        if (c.how == hang_up::ignored) sigaction(SIGHUP, &ignore, &before);
        // Under a shell that leads the session (and takes the kernel's hang-up itself), the
        // program's status is the shell's.
        const bool under_shell = c.how == hang_up::passed_on_later || c.how == hang_up::not_passed_on;
        const bool started =
            under_shell ? pty_start(run, {"/bin/sh", "-c", "trap : HUP; '" QUORLIX_PROGRAM "'; exit $?"},
                                    dir.path) &&
                              start_at_main_menu_of(run)
                        : start_at_main_menu(run, dir.path);
        if (c.how == hang_up::ignored) sigaction(SIGHUP, &before, nullptr);
        ASSERT_TRUE(started) << run.output;
        const std::vector<int> program = under_shell ? children_of(run.pid) : std::vector<int>{run.pid};
        ASSERT_EQ(program.size(), 1u);
        if (c.how == hang_up::sent) {
            kill(run.pid, SIGHUP);
        } else {
            close(run.fd);
            run.fd = -1;
            run.closed = true;
            if (c.how == hang_up::passed_on_later) {
                usleep(50000);
                kill(program[0], SIGHUP);
            }
        }
        pty_finish(run, 5000);
        EXPECT_EQ(run.status, c.status);
    }
}
