#pragma once
// Number texts of the save file. Floats are written in the shortest form that reads back to the
// same 32-bit value, laid out as .NET's round-trip float text ("0.1", "1E-05", "1E+10", "-0",
// "INF", "-INF", "NaN"), and read as XML Schema floats; integers are plain decimal text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bb {

std::string floatToXmlText(float value);
/// Surrounding XML white space is allowed; anything else that is not a float gives none.
std::optional<float> parseXmlFloat(std::string_view text);

/// Optional sign, decimal digits, optional surrounding XML white space; none when out of range.
std::optional<int32_t> parseXmlInt(std::string_view text);
/// "true", "false", "1" or "0", optionally surrounded by XML white space.
std::optional<bool> parseXmlBool(std::string_view text);

/// `text` without leading and trailing XML white space (space, tab, CR, LF).
std::string_view trimXmlSpace(std::string_view text);

} // namespace bb
