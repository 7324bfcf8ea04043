// The settings reader fed arbitrary bytes: it reads only what it is given, accepts exactly the
// files that hold seven integers in range, and reads them as the C library would.
#include "shell/settings.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that AddressSanitizer sees any read past the end.
    std::unique_ptr<char[]> bytes(new char[size]);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(data[i]);
    int values[settings_count];
    const bool ok = parse_settings(std::string_view(bytes.get(), size), values);

    const std::string text(bytes.get(), size); // sscanf stops at the first NUL, as the parser does
    long long v[settings_count];
    const int n = std::sscanf(text.c_str(), "%lld %lld %lld %lld %lld %lld %lld", &v[0], &v[1],
                              &v[2], &v[3], &v[4], &v[5], &v[6]);
    bool want = n == settings_count;
    // The monitor type 0 to 3, each colour a byte.
    for (int k = 0; want && k < settings_count; ++k) want = v[k] >= 0 && v[k] <= (k ? 255 : 3);
    if (ok != want) std::abort();
    for (int k = 0; ok && k < settings_count; ++k)
        if (values[k] != v[k]) std::abort();
    return 0;
}
