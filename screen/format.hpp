// The program's printf-style formatting. Every e-notation is written with a signed exponent of
// at least three digits (1.23e+004), and a value that is not finite reads "Infinite",
// "-Infinite" or "Undefined" whatever the conversion.
#pragma once

#include <cstdarg>
#include <string>

// Conversions: %d %i %u %x %c %s %f %e %E %g %G with flags, width, precision and the h/l/ll
// length modifiers, and %%. Texts are UTF-8 in and out.
std::string format_text(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format_text_v(const char* fmt, va_list args);
