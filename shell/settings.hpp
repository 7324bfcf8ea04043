// The settings file: one line of seven integers (the monitor type and the six colours), each
// followed by a blank. It is read with a bounded read and only ever replaced whole: a new file
// is written beside it, flushed to disk and renamed over it, so a crash or a kill at any moment
// leaves the old line or the new one. A symbolic link at its name is followed: the file it ends
// at is read and replaced (the new file written in that file's own directory), and the link stays.
// Nothing that is not a regular file (a directory, a FIFO, a socket, a device) is ever read,
// replaced or removed.
#pragma once

#include <string>
#include <string_view>

inline constexpr int settings_count = 7;
inline constexpr const char* settings_name = "quorlix.cfg";
// How much of the file is read: the seven values must stand within it; whatever follows them,
// however long, is ignored.
inline constexpr size_t settings_max_bytes = 4096;

// Reads seven integers as "%d %d %d %d %d %d %d" would: white space before each, an optional
// sign, decimal digits; what follows the seventh is ignored. True when all seven were converted
// and are in range (settings_in_range); a value out of range makes the file invalid as a missing
// one does.
bool parse_settings(std::string_view bytes, int values[settings_count]);

// Whether the values can be the program's own: a monitor type of 0 (the monitor question left
// with Esc) to 3, and six colour attributes of 0 to 255 (a byte each, as the screen takes them:
// a larger value would be drawn as some other colour, black on black for 256).
bool settings_in_range(const int values[settings_count]);

// "%d %d %d %d %d %d %d \n".
std::string settings_line(const int values[settings_count]);

// Where the settings are kept, or why the program does not run.
struct settings_place {
    // The file to use; empty when no place can hold it.
    std::string path;
    // When not empty, the program refuses to start, leaving the file as it is: one line for
    // stderr, "quorlix: FILE: why; nothing changed".
    std::string refusal;
};
// `config` when it is given (--config FILE), which must be missing, an empty regular file or a
// valid settings file (links followed); otherwise quorlix.cfg in the working directory where it
// is a regular file (valid or not) or can be created there; otherwise quorlix.cfg in the directory
// "quorlix" of `xdg_config_home` (an absolute path), or of `home`/.config when that is unset,
// empty or relative, the directories created as needed, where it is anything but a special file.
// A quorlix.cfg in the working directory that is not a regular file is left alone and the
// configuration directory used instead.
settings_place settings_location(const std::string& config, const char* xdg_config_home,
                                 const char* home);

// Why `path` cannot be used as the settings file, as the line settings_place::refusal holds;
// empty when it can. `strict` (a file named on the command line): a regular file that holds no
// settings line is refused too, unless it is empty, as is a missing one that cannot be created.
std::string settings_refusal(const std::string& path, bool strict);
// The one line a refused file gets on stderr: "quorlix: FILE: WHY; nothing changed", the name
// with its control characters shown as '?'.
std::string file_refusal(const std::string& path, const std::string& why);

enum class settings_status {
    missing,     // nothing at the name, or a link to a name where nothing is
    empty,       // an empty regular file
    valid,       // the first seven values convert from the file's first settings_max_bytes
    invalid,     // a regular file that holds no settings line
    not_regular, // a directory, FIFO, socket or device (never read: a FIFO cannot hang the start)
    unreadable,  // there, but it cannot be read (no permission, a loop of links); errno says why
};
settings_status read_settings(const char* path, int values[settings_count]);

// Whether anything is at the file's name, links followed.
bool settings_present(const char* path);
// Whether a new settings file can be created where the file is (its directory, links followed).
bool settings_writable(const char* path);
// Replaces the file (links followed) with the line of `values`, and after the values whatever
// followed the seventh one in the old file, byte for byte (the user's notes); false, and the old
// file untouched, on failure or when the name is held by something other than a regular file.
// `kept`, when given, tells whether the backend kept the new file (console_files_changed): false
// after a replacement that the browser's storage refused.
bool write_settings(const char* path, const int values[settings_count], bool* kept = nullptr);
// Removes the file (links followed: the file the link ends at); true when it is gone. Anything
// but a regular file is never removed (false).
bool delete_settings(const char* path);

// Removes the temporary files that saves of this program left beside the file (links followed)
// when they were killed: names of the form NAME.new-PID-N, regular files, whose process is no
// longer running. Nothing else is touched. Called at start-up; every save calls it too.
void remove_stale_temporaries(const char* path);
