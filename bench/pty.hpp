// Runs a program in an 80x25 pseudo-terminal (TERM=xterm-256color unless told, LANG=C.UTF-8) the
// way a user's terminal would: types keys, reads every byte the program writes with the time it
// came, and collects the exit status and the peak resident memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct pty_run {
    int pid = -1;
    int fd = -1;
    double exec_time = 0;      // monotonic seconds, taken by the child just before exec
    double last_byte_time = 0; // monotonic seconds at which the last byte was read
    std::string output;        // every byte the program has written so far
    bool closed = false;       // the program's side of the terminal has gone
    bool ended = false;
    int status = -1;   // exit status, or 128 + the signal that ended it
    long peak_kib = 0; // peak resident memory
};

double monotonic_seconds();

// Starts `argv` (argv[0] a path) in `dir` with a fresh 80x25 terminal and a small, fixed
// environment naming the terminal `term`.
bool pty_start(pty_run& run, const std::vector<std::string>& argv, const std::string& dir,
               const std::string& term = "xterm-256color");

// Reads what the program writes: waits up to `first_ms` for a first byte, then goes on until it
// has been quiet for `quiet_ms`. Returns the bytes read by this call.
std::string pty_read(pty_run& run, int first_ms, int quiet_ms);

void pty_send(pty_run& run, std::string_view keys);

// Reads until the program ends, for at most `ms`; then it is killed. Fills status and peak_kib.
void pty_finish(pty_run& run, int ms);

// The full path of a program found on PATH, or "".
std::string find_on_path(const std::string& name);
