/*
 * Builds a quoted JSON string byte by byte; bytes from 0x80 up pass unchanged.
 */
#include "engine/storage/json_text.h"

#include <cstdio>

namespace bb {

std::string jsonQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Without the cast, a signed char from 0x80 up would be negative and count as a control
        // character.
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace bb
