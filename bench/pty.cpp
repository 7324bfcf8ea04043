#include "bench/pty.hpp"

#include "bench/vt.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

double monotonic_seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

namespace {

std::vector<std::string> child_environment(const std::string& term) {
    std::vector<std::string> env = {"TERM=" + term, "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    for (const char* name : {"PATH", "HOME"})
        if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// One read of whatever is waiting, for at most `ms` (negative: no limit). False when nothing came.
bool read_some(pty_run& run, int ms) {
    if (run.closed) return false;
    pollfd p{run.fd, POLLIN, 0};
    const int ready = poll(&p, 1, ms);
    if (ready < 0 && errno == EINTR) return false;
    if (ready <= 0) return false;
    char buffer[65536];
    const ssize_t n = read(run.fd, buffer, sizeof buffer);
    if (n > 0) {
        run.last_byte_time = monotonic_seconds();
        run.output.append(buffer, static_cast<size_t>(n));
        return true;
    }
    if (n < 0 && errno == EINTR) return false;
    run.closed = true; // EIO once the program's side is closed
    return false;
}

int remaining_ms(double deadline) {
    const double left = deadline - monotonic_seconds();
    return left <= 0 ? 0 : static_cast<int>(left * 1000) + 1;
}

} // namespace

bool pty_start(pty_run& run, const std::vector<std::string>& argv, const std::string& dir,
               const std::string& term, int baud) {
    run = pty_run{};
    std::vector<std::string> args = argv, env = child_environment(term);
    std::vector<char*> arg_pointers = pointers(args), env_pointers = pointers(env);
    int clock_pipe[2];
    if (pipe2(clock_pipe, O_CLOEXEC) != 0) return false;
    winsize size{};
    size.ws_row = vt_rows;
    size.ws_col = vt_cols;
    const pid_t pid = forkpty(&run.fd, nullptr, nullptr, &size);
    if (pid < 0) {
        close(clock_pipe[0]);
        close(clock_pipe[1]);
        return false;
    }
    if (pid == 0) {
        close(clock_pipe[0]);
        if (chdir(dir.c_str()) != 0) _exit(127);
        if (baud != 0) {
            const speed_t speed = baud <= 1200 ? B1200 : baud <= 2400 ? B2400 : baud <= 4800 ? B4800
                                  : baud <= 9600 ? B9600 : baud <= 19200 ? B19200 : B38400;
            termios modes{};
            if (tcgetattr(STDIN_FILENO, &modes) != 0 || cfsetospeed(&modes, speed) != 0 ||
                cfsetispeed(&modes, speed) != 0 || tcsetattr(STDIN_FILENO, TCSANOW, &modes) != 0)
                _exit(127);
        }
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        if (write(clock_pipe[1], &t, sizeof t) != static_cast<ssize_t>(sizeof t)) _exit(127);
        execve(arg_pointers[0], arg_pointers.data(), env_pointers.data());
        _exit(127);
    }
    close(clock_pipe[1]);
    timespec t{};
    const bool timed = read(clock_pipe[0], &t, sizeof t) == static_cast<ssize_t>(sizeof t);
    close(clock_pipe[0]);
    run.pid = pid;
    run.exec_time = static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    if (!timed) {
        pty_finish(run, 1000);
        return false;
    }
    return true;
}

std::string pty_read(pty_run& run, int first_ms, int quiet_ms) {
    const size_t start = run.output.size();
    const double first_deadline = monotonic_seconds() + first_ms / 1000.0;
    while (run.output.size() == start && !run.closed) {
        const int left = remaining_ms(first_deadline);
        if (left == 0) return "";
        read_some(run, left);
    }
    while (!run.closed && read_some(run, quiet_ms)) {
    }
    return run.output.substr(start);
}

void pty_drain(pty_run& run, int baud, int ms, int quiet_ms) {
    const double start = monotonic_seconds(), end = start + ms / 1000.0;
    const double rate = baud / 10.0; // bytes a second
    double& allowed = run.line_credit;
    double& last = run.line_time;
    if (last == 0) last = start;
    double last_data = start;
    char buffer[4096];
    while (!run.closed) {
        const double now = monotonic_seconds();
        if (now >= end) return;
        // A line that has been idle carries no more than a little at once.
        allowed = std::min(allowed + (now - last) * rate, 16.0);
        last = now;
        if (allowed < 1) {
            usleep(2000);
            continue;
        }
        pollfd p{run.fd, POLLIN, 0};
        if (poll(&p, 1, 2) <= 0) {
            if (quiet_ms >= 0 && now - last_data >= quiet_ms / 1000.0) return;
            continue;
        }
        const ssize_t n = read(run.fd, buffer, std::min(sizeof buffer, static_cast<size_t>(allowed)));
        if (n > 0) {
            allowed -= static_cast<double>(n);
            run.last_byte_time = last_data = monotonic_seconds();
            run.output.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            run.closed = true;
        }
    }
}

void pty_send(pty_run& run, std::string_view keys) {
    while (!keys.empty() && !run.closed) {
        const ssize_t n = write(run.fd, keys.data(), keys.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        keys.remove_prefix(static_cast<size_t>(n));
    }
}

void pty_finish(pty_run& run, int ms) {
    if (run.ended) return;
    const double deadline = monotonic_seconds() + ms / 1000.0;
    while (!run.closed && remaining_ms(deadline) > 0) read_some(run, remaining_ms(deadline));
    int status = 0;
    rusage usage{};
    pid_t got = 0;
    while (remaining_ms(deadline) > 0) {
        got = wait4(run.pid, &status, WNOHANG, &usage);
        if (got != 0) break;
        usleep(2000);
    }
    if (got == 0) {
        kill(run.pid, SIGKILL);
        got = wait4(run.pid, &status, 0, &usage);
    }
    if (run.fd >= 0) close(run.fd);
    run.fd = -1;
    run.closed = true;
    run.ended = true;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peak_kib = usage.ru_maxrss;
}

std::string find_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return "";
    std::string dirs = path;
    size_t from = 0;
    while (from <= dirs.size()) {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        const std::string candidate = dirs.substr(from, to - from) + "/" + name;
        if (to > from && access(candidate.c_str(), X_OK) == 0) return candidate;
        from = to + 1;
    }
    return "";
}
