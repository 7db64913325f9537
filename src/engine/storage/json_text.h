#pragma once
// The one piece of JSON writing the game needs everywhere: a text as a quoted JSON string.
#include <string>
#include <string_view>

namespace bb {

/// `text` between double quotes, with quotes, backslashes and control characters escaped.
std::string jsonQuoted(std::string_view text);

} // namespace bb
