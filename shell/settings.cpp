#include "shell/settings.hpp"

#include "screen/console.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_space(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// The directory part of `path` ("." for a bare name).
std::string directory_of(const std::string& p) {
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
}

std::string base_of(const std::string& p) {
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// What is at a settings file's name once the symbolic links there are followed.
struct file_look {
    std::string target; // the name the links end at (the name itself when it is no link)
    int error = 0;      // 0: something is there (in `st`); ENOENT: nothing; else why not known
    bool is_link = false;
    struct stat st {};
};

// Follows the links at `path` one by one, as the kernel would (a relative link is taken from the
// link's own directory), to the name where they end, which may not exist yet: a save writes
// there and a dangling link is created through.
file_look look_at(const std::string& path) {
    file_look look;
    look.target = path;
    for (int links = 0;; ++links) {
        if (lstat(look.target.c_str(), &look.st) != 0) {
            look.error = errno;
            return look;
        }
        if (!S_ISLNK(look.st.st_mode)) return look;
        if (links == 40) {
            look.error = ELOOP;
            return look;
        }
        char buf[PATH_MAX];
        const ssize_t n = readlink(look.target.c_str(), buf, sizeof buf - 1);
        if (n <= 0) {
            look.error = n < 0 ? errno : ENOENT;
            return look;
        }
        const std::string to(buf, static_cast<size_t>(n));
        look.is_link = true;
        if (to[0] == '/' || look.target.find('/') == std::string::npos)
            look.target = to;
        else
            look.target = directory_of(look.target) + "/" + to;
    }
}

bool is_directory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The name temporary files beside `target` start with; the process id and a count follow.
std::string temporary_prefix(const std::string& target) { return base_of(target) + ".new-"; }

// Creates a new, empty file beside `target` that nobody else has, mode 0644 whatever the umask.
int create_beside(const std::string& target, std::string& name) {
    const std::string dir = directory_of(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (dir == "." && target.find('/') == std::string::npos ? "" : dir + "/") +
               temporary_prefix(target) + std::to_string(getpid()) + "-" +
               std::to_string(attempt);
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

// The process id in a temporary file's name (NAME.new-PID-N, digits only), or 0 when the name
// is not one of ours.
long temporary_pid(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    size_t i = prefix.size();
    long pid = 0;
    const size_t pid_start = i;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && i - pid_start < 10; ++i)
        pid = pid * 10 + (name[i] - '0');
    if (i == pid_start || i >= name.size() || name[i] != '-') return 0;
    const size_t count_start = ++i;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    }
    if (i == count_start || i != name.size() || i - count_start > 9) return 0;
    return pid;
}

// Whether the process that made a temporary file is gone: no process has its id (a process of
// another user that has it counts as running). This process's own id counts as gone: it writes
// its temporary files only inside a save, so one found outside a save was left by an earlier
// process that had the same id.
bool process_gone(long pid) {
    if (pid <= 0 || pid > INT_MAX) return false;
    if (pid == getpid()) return true;
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void remove_stale_beside(const std::string& target) {
    const std::string dir_name = directory_of(target);
    const std::string prefix = temporary_prefix(target);
    DIR* dir = opendir(dir_name.c_str());
    if (!dir) return;
    bool removed = false;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!process_gone(temporary_pid(name, prefix))) continue;
        struct stat st;
        if (fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        removed |= unlinkat(dirfd(dir), name.c_str(), 0) == 0;
    }
    closedir(dir);
    if (removed) console_files_changed();
}

// What kind of file this is, for a refusal ("a directory").
const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a regular file";
}

// The file's name as the user gave it, on one line: control characters are shown as '?'.
std::string printable(const std::string& path) {
    std::string shown = path;
    for (char& ch : shown)
        if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = '?';
    return shown;
}

std::string refusal_line(const std::string& path, const std::string& why) {
    return "quorlix: " + printable(path) + ": " + why + "; nothing changed";
}

} // namespace

std::string file_refusal(const std::string& path, const std::string& why) {
    return refusal_line(path, why);
}

bool settings_in_range(const int values[settings_count]) {
    if (values[0] < 0 || values[0] > 3) return false;
    for (int k = 1; k < settings_count; ++k)
        if (values[k] < 0 || values[k] > 255) return false;
    return true;
}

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
    return settings_in_range(values);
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

namespace {

// Opens the regular file that `look` found for reading: non-blocking, and not through a link put
// there since, so that a FIFO planted at the name in the meantime cannot hang the start. -1 with
// `status` saying why not.
int open_settings(const file_look& look, settings_status& status) {
    const int fd = open(look.target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        status = errno == ENOENT ? settings_status::missing : settings_status::unreadable;
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        status = settings_status::not_regular;
        return -1;
    }
    return fd;
}

// Reads up to `limit` bytes more from `fd` into `bytes`; false (errno says why) on a read error.
bool read_some(int fd, std::string& bytes, size_t limit) {
    char buf[4096];
    const size_t stop = bytes.size() + limit;
    while (bytes.size() < stop) {
        const ssize_t n = read(fd, buf, std::min(sizeof buf, stop - bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    return true;
}

// Judges the settings from the start of an open file: the seven values come from its first
// settings_max_bytes (notes after them, however long, are not read here); one byte more tells
// whether the seventh value goes on past that prefix. `bytes` keeps what was read and `end`
// where the seventh value stops.
settings_status judge_settings(int fd, int values[settings_count], std::string& bytes,
                               size_t& end) {
    if (!read_some(fd, bytes, settings_max_bytes + 1)) return settings_status::unreadable;
    if (bytes.empty()) return settings_status::empty;
    const std::string_view prefix(bytes.data(), std::min(bytes.size(), settings_max_bytes));
    if (!parse_values(prefix, values, end)) return settings_status::invalid;
    // A seventh value cut by the end of the prefix is not the value the file holds.
    if (end == prefix.size() && bytes.size() > prefix.size() && bytes[end] >= '0' &&
        bytes[end] <= '9')
        return settings_status::invalid;
    return settings_status::valid;
}

} // namespace

settings_status read_settings(const char* path, int values[settings_count]) {
    const file_look look = look_at(path);
    if (look.error == ENOENT) return settings_status::missing;
    if (look.error != 0) {
        errno = look.error;
        return settings_status::unreadable;
    }
    if (!S_ISREG(look.st.st_mode)) return settings_status::not_regular;
    settings_status status = settings_status::unreadable;
    const int fd = open_settings(look, status);
    if (fd < 0) return status;
    std::string bytes;
    size_t end = 0;
    status = judge_settings(fd, values, bytes, end);
    const int error = errno;
    close(fd);
    errno = error;
    return status;
}

bool settings_present(const char* path) { return look_at(path).error != ENOENT; }

bool settings_writable(const char* path) {
    const file_look look = look_at(path);
    if (look.error != 0 && look.error != ENOENT) {
        errno = look.error;
        return false;
    }
    if (look.error == 0 && !S_ISREG(look.st.st_mode)) {
        errno = S_ISDIR(look.st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    std::string name;
    const int fd = create_beside(look.target, name);
    if (fd < 0) return false;
    close(fd);
    unlink(name.c_str());
    return true;
}

namespace {

// Writes to `out` the new settings: the seven values, and after them what followed the seventh
// value in the old file at `look` (a valid one), byte for byte however long: the user's notes.
// A file without notes (or none, or an invalid one) gets the plain line. False when the old file
// could not be read to its end: its notes would be lost.
bool write_with_notes(int out, const file_look& look, const int values[settings_count]) {
    std::string line;
    for (int k = 0; k < settings_count; ++k) line += (k ? " " : "") + std::to_string(values[k]);
    settings_status status = settings_status::missing;
    const int in = look.error == 0 ? open_settings(look, status) : -1;
    if (in < 0) return write_all(out, settings_line(values));
    int old_values[settings_count];
    std::string bytes;
    size_t end = 0;
    status = judge_settings(in, old_values, bytes, end);
    bool ok = status != settings_status::unreadable;
    if (status != settings_status::valid || end == bytes.size()) {
        // Nothing follows the values (as far as was read: the end of the file, when valid).
        ok = ok && write_all(out, settings_line(values));
    } else {
        ok = write_all(out, line) && write_all(out, bytes.substr(end));
        while (ok) {
            bytes.clear();
            ok = read_some(in, bytes, 1 << 16);
            if (!ok || bytes.empty()) break;
            ok = write_all(out, bytes);
        }
    }
    close(in);
    return ok;
}

} // namespace

bool write_settings(const char* path, const int values[settings_count], bool* kept) {
    const file_look look = look_at(path);
    if (look.error != 0 && look.error != ENOENT) return false;
    if (look.error == 0 && !S_ISREG(look.st.st_mode)) return false;
    remove_stale_beside(look.target);
    std::string name;
    const int fd = create_beside(look.target, name);
    if (fd < 0) return false;
    const bool written = write_with_notes(fd, look, values) && fsync(fd) == 0;
    // What holds the name now must still be a regular file (or nothing): a rename would replace
    // a FIFO or a device put there in the meantime.
    struct stat st;
    const bool still_file = lstat(look.target.c_str(), &st) != 0 || S_ISREG(st.st_mode);
    if (close(fd) != 0 || !written || !still_file || rename(name.c_str(), look.target.c_str()) != 0) {
        unlink(name.c_str());
        return false;
    }
    // The rename reaches the disk with the directory.
    const int dir = open(directory_of(look.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    const bool backend_kept = console_files_changed();
    if (kept) *kept = backend_kept;
    return true;
}

bool delete_settings(const char* path) {
    const file_look look = look_at(path);
    if (look.error == ENOENT) return true;
    if (look.error != 0 || !S_ISREG(look.st.st_mode)) return false;
    if (unlink(look.target.c_str()) == 0) {
        console_files_changed();
        return true;
    }
    return errno == ENOENT;
}

void remove_stale_temporaries(const char* path) {
    const file_look look = look_at(path);
    remove_stale_beside(look.target);
    // Saves before links were followed wrote theirs beside the link.
    if (look.is_link) remove_stale_beside(path);
}

std::string settings_refusal(const std::string& path, bool strict) {
    int values[settings_count];
    const settings_status status = read_settings(path.c_str(), values);
    const int error = errno;
    switch (status) {
    case settings_status::valid:
    case settings_status::empty: return "";
    case settings_status::invalid: return strict ? refusal_line(path, "not a QUORLIX settings file") : "";
    case settings_status::unreadable: return refusal_line(path, std::strerror(error));
    case settings_status::not_regular:
        return refusal_line(path, std::string(kind_of(look_at(path).st.st_mode)) +
                                      ", not a QUORLIX settings file");
    case settings_status::missing: break;
    }
    // A link to a name where nothing is: created through there, if its directory is there.
    const file_look look = look_at(path);
    if (look.is_link && !is_directory(directory_of(look.target)))
        return refusal_line(path, "a symbolic link to " + printable(look.target) +
                                      ", whose directory does not exist");
    // A file the user named is created where it is named, or the program says why not.
    if (strict && !settings_writable(path.c_str()))
        return refusal_line(path, std::string("cannot be created: ") + std::strerror(errno));
    return "";
}

namespace {

// Creates the directory `path` and those above it that are missing, private to the user as the
// base directory conventions ask; true when it is a directory in the end.
bool make_directories(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    mkdir(path.c_str(), 0700);
    return is_directory(path);
}

// Whether the working directory's quorlix.cfg is the place: a regular file there (valid or not:
// an invalid one is replaced after the monitor question), or nothing that cannot be created.
bool working_directory_usable() {
    int values[settings_count];
    switch (read_settings(settings_name, values)) {
    case settings_status::valid:
    case settings_status::empty:
    case settings_status::invalid: return true;
    case settings_status::missing: return settings_writable(settings_name);
    case settings_status::not_regular:
    case settings_status::unreadable: return false;
    }
    return false;
}

} // namespace

settings_place settings_location(const std::string& config, const char* xdg_config_home,
                                 const char* home) {
    if (!config.empty()) return {config, settings_refusal(config, true)};
    if (working_directory_usable()) return {settings_name, ""};
    std::string base;
    if (xdg_config_home && xdg_config_home[0] == '/')
        base = xdg_config_home;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.config";
    else
        return {};
    const std::string dir = base + "/quorlix";
    if (!make_directories(dir)) return {};
    const std::string path = dir + "/" + settings_name;
    std::string refusal = settings_refusal(path, false);
    if (!refusal.empty()) return {path, refusal};
    if (settings_present(path.c_str()) || settings_writable(path.c_str())) return {path, ""};
    return {};
}
