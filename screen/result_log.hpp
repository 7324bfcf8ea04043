// The log of calculations (--log FILE): each result block appended to one file as the result is
// shown, in one write to a file opened for appending, so that two programs logging to one file
// interleave whole blocks and a crash later loses nothing already shown. The file is created
// with the user's umask and never truncated.
#pragma once

#include <string>
#include <string_view>

// Opens `path` for appending, creating it (0666 less the umask) when it is missing. Empty when
// it is open; else why not (the system's reason, or "a terminal", which the log would draw over).
std::string result_log_open(const std::string& path);
// Whether a log is open.
bool result_log_active();
// Appends `block` and the empty line after it in one write. 0, or the errno of the failure.
int result_log_append(std::string_view block);
// Closes the log (for tests; the program keeps it open to the end).
void result_log_close();
