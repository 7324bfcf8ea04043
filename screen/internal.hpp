// Helpers the pieces of the screen library share; pages use screen.hpp.
#pragma once

#include <string>
#include <string_view>

// The code page 437 bytes of a source text. A glyph outside code page 437 is a mistake in the
// program: under test it throws, so a screen test fails; on a terminal it shows as '?'.
std::string to_cells(std::string_view utf8);

// Clears row 23 from column `from` to column `to`.
void clear_status_line(int from, int to);

// The waits of the status line: one key code, read with the cursor hidden.
int wait_one_key();

// The conversions of the field editors' texts.
double convert_real(const std::string& text);
short convert_integer(const std::string& text);
