#pragma once
// A date and time as the save file keeps it: the wall-clock reading in 100-nanosecond ticks
// since 0001-01-01T00:00:00, and how the text marks its zone (no mark, "Z", or an offset).
// Keeping the offset that was read means a file read and written again keeps its exact text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bb {

struct SaveDateTime {
    enum class Kind { Unspecified, Utc, Local };

    static constexpr int64_t kTicksPerSecond = 10'000'000;

    /// Wall-clock ticks (100 ns) since 0001-01-01T00:00:00 in this value's own zone.
    int64_t ticks = 0;
    Kind kind = Kind::Unspecified;
    /// Offset from UTC of a Local value, minutes (east positive).
    int offsetMinutes = 0;

    /// 0001-01-01T00:00:00 without a zone, the value of a fresh record.
    static SaveDateTime minValue() { return {}; }
    /// The current local time with the system's current offset.
    static SaveDateTime now();

    /// XML Schema dateTime text: "yyyy-MM-ddTHH:mm:ss", then up to seven fraction digits
    /// without trailing zeros, then "Z" or "+hh:mm"/"-hh:mm" for Utc and Local values.
    std::string toXml() const;
    /// Reads the XML Schema dateTime text; none when it is not a valid date and time.
    static std::optional<SaveDateTime> parseXml(std::string_view text);

    /// Seconds from `earlier` to this moment. Two zoned values compare as instants; a value
    /// without a zone is taken to be in the other value's zone.
    double secondsSince(const SaveDateTime& earlier) const;

    bool operator==(const SaveDateTime&) const = default;
};

} // namespace bb
