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
    // What a slow line may carry now (bytes) and when that was reckoned, kept from one
    // pty_drain to the next so that the line runs at its speed throughout.
    double line_credit = 0, line_time = 0;
};

double monotonic_seconds();

// Starts `argv` (argv[0] a path) in `dir` with a fresh 80x25 terminal and a small, fixed
// environment naming the terminal `term`. A `baud` other than 0 is the line speed the terminal
// says it has (as a serial line, or ssh from a slow one, does); the reader drains it at that
// speed with pty_drain.
bool pty_start(pty_run& run, const std::vector<std::string>& argv, const std::string& dir,
               const std::string& term = "xterm-256color", int baud = 0);

// Reads what the program writes as a line of `baud` bits per second takes it (10 bits a byte),
// for `ms` milliseconds (or, with `quiet_ms`, until nothing has come for that long, at most `ms`).
void pty_drain(pty_run& run, int baud, int ms, int quiet_ms = -1);

// Reads what the program writes: waits up to `first_ms` for a first byte, then goes on until it
// has been quiet for `quiet_ms`. Returns the bytes read by this call.
std::string pty_read(pty_run& run, int first_ms, int quiet_ms);

void pty_send(pty_run& run, std::string_view keys);

// Reads until the program ends, for at most `ms`; then it is killed. Fills status and peak_kib.
void pty_finish(pty_run& run, int ms);

// The full path of a program found on PATH, or "".
std::string find_on_path(const std::string& name);
