/*
 * Holds the log as one descriptor, shared by the functions below; while it is -1, an append writes
 * nothing and still returns 0.
 */
#include "screen/result_log.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

int log_fd = -1;

} // namespace

std::string result_log_open(const std::string& path) {
    // The old log goes first, so a failed open leaves none active.
    result_log_close();
    // O_NONBLOCK: a FIFO nobody reads is refused at once instead of hanging the start.
    const int fd =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) return std::strerror(errno);
    if (isatty(fd)) {
        close(fd);
        return "a terminal";
    }
    // Only the open had to be non-blocking; with the flag left on, a full pipe would fail writes
    // with EAGAIN.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    log_fd = fd;
    return {};
}

bool result_log_active() { return log_fd >= 0; }

int result_log_append(std::string_view block) {
    if (log_fd < 0) return 0;
    const std::string text = std::string(block) + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(log_fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, and returning 0 would read as success.
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

void result_log_close() {
    if (log_fd >= 0) close(log_fd);
    log_fd = -1;
}
