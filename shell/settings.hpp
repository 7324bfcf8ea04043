// The settings file: one line of seven integers (the monitor type and the six colours), each
// followed by a blank. It is read with a bounded read and only ever replaced whole: a new file
// is written beside it, flushed to disk and renamed over it, so a crash or a kill at any moment
// leaves the old line or the new one, and a symbolic link at that name is replaced, not followed.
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
// and each fits an int.
bool parse_settings(std::string_view bytes, int values[settings_count]);

// "%d %d %d %d %d %d %d \n".
std::string settings_line(const int values[settings_count]);

// Where the settings are kept: `config` when it is given (--config FILE); otherwise quorlix.cfg
// in the working directory where it exists or can be created there; otherwise quorlix.cfg in
// the directory "quorlix" of `xdg_config_home` (an absolute path), or of `home`/.config when
// that is unset, empty or relative, the directories created as needed. Empty when none of these
// can hold the file.
std::string settings_location(const std::string& config, const char* xdg_config_home,
                              const char* home);

enum class settings_status { missing, valid, invalid };
// Valid when the first seven values convert from the file's first settings_max_bytes; invalid
// for anything else, including a file that is not a regular file.
settings_status read_settings(const char* path, int values[settings_count]);

// Whether a new settings file can be created in the file's directory.
bool settings_writable(const char* path);
// Replaces the file with the line of `values`; false (and the old file untouched) on failure.
bool write_settings(const char* path, const int values[settings_count]);
// Removes the file; true when it is gone.
bool delete_settings(const char* path);
