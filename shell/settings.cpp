#include "shell/settings.hpp"

#include "screen/console.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_space(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// The directory part of `path` ("." for a bare name), to flush the rename to disk.
std::string directory_of(const char* path) {
    const std::string p = path;
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
}

// Creates a new, empty file beside `path` that nobody else has, mode 0644 whatever the umask.
int create_beside(const char* path, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name =
            std::string(path) + ".new-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int fd =
            open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            fchmod(fd, 0644);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool write_all(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

namespace {

// Reads the seven values from the start of `bytes`; `end` is where the seventh one stops.
bool parse_values(std::string_view bytes, int values[settings_count], size_t& end) {
    size_t i = 0;
    for (int k = 0; k < settings_count; ++k) {
        while (i < bytes.size() && is_space(bytes[i])) ++i;
        bool negative = false;
        if (i < bytes.size() && (bytes[i] == '-' || bytes[i] == '+')) negative = bytes[i++] == '-';
        if (i >= bytes.size() || bytes[i] < '0' || bytes[i] > '9') return false;
        // A value that does not fit an int cannot be a colour the program wrote: the file is
        // invalid (the C library would silently keep some other number).
        long long v = 0;
        for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
            v = v * 10 + (bytes[i] - '0');
            if (v > static_cast<long long>(INT_MAX) + 1) return false;
        }
        if (negative) v = -v;
        if (v > INT_MAX || v < INT_MIN) return false;
        values[k] = static_cast<int>(v);
    }
    end = i;
    return true;
}

} // namespace

bool parse_settings(std::string_view bytes, int values[settings_count]) {
    size_t end = 0;
    return parse_values(bytes, values, end);
}

std::string settings_line(const int values[settings_count]) {
    std::string line;
    for (int k = 0; k < settings_count; ++k) line += std::to_string(values[k]) + " ";
    return line + "\n";
}

settings_status read_settings(const char* path, int values[settings_count]) {
    // Non-blocking, so that a FIFO planted at the name cannot hang the start.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return settings_status::missing;
    // The seven values are judged from the file's first settings_max_bytes; notes after them,
    // however long, are never read. One byte more tells whether the seventh value goes on past
    // that prefix.
    std::string bytes;
    char buf[1024];
    bool ok = true;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) ok = false;
    while (ok && bytes.size() <= settings_max_bytes) {
        const size_t wanted = std::min(sizeof buf, settings_max_bytes + 1 - bytes.size());
        const ssize_t n = read(fd, buf, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    if (!ok) return settings_status::invalid;
    const std::string_view prefix(bytes.data(), std::min(bytes.size(), settings_max_bytes));
    size_t end = 0;
    if (!parse_values(prefix, values, end)) return settings_status::invalid;
    // A seventh value cut by the end of the prefix is not the value the file holds.
    if (end == prefix.size() && bytes.size() > prefix.size() && bytes[end] >= '0' &&
        bytes[end] <= '9')
        return settings_status::invalid;
    return settings_status::valid;
}

bool settings_writable(const char* path) {
    std::string name;
    const int fd = create_beside(path, name);
    if (fd < 0) return false;
    close(fd);
    unlink(name.c_str());
    return true;
}

bool write_settings(const char* path, const int values[settings_count]) {
    std::string name;
    const int fd = create_beside(path, name);
    if (fd < 0) return false;
    const bool written = write_all(fd, settings_line(values)) && fsync(fd) == 0;
    if (close(fd) != 0 || !written || rename(name.c_str(), path) != 0) {
        unlink(name.c_str());
        return false;
    }
    const int dir = open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    console_files_changed();
    return true;
}

bool delete_settings(const char* path) {
    if (unlink(path) == 0) {
        console_files_changed();
        return true;
    }
    return errno == ENOENT;
}

namespace {

// Whether anything (a file, a directory, a link) has this name.
bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Creates the directory `path` and those above it that are missing, private to the user as the
// base directory conventions ask; true when it is a directory in the end.
bool make_directories(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    mkdir(path.c_str(), 0700);
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string settings_location(const std::string& config, const char* xdg_config_home,
                              const char* home) {
    if (!config.empty()) return config;
    if (exists(settings_name) || settings_writable(settings_name)) return settings_name;
    std::string base;
    if (xdg_config_home && xdg_config_home[0] == '/')
        base = xdg_config_home;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.config";
    else
        return "";
    const std::string dir = base + "/quorlix";
    if (!make_directories(dir)) return "";
    const std::string path = dir + "/" + settings_name;
    return exists(path) || settings_writable(path.c_str()) ? path : "";
}
