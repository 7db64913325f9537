/*
 * Converts between a count of 100 ns ticks and XML dateTime text, and measures the time between
 * two such values. parseXml passes one position through a chain of small readers, each taking up
 * where the last one stopped, and accepts the text only if the position ends at its end. Ticks
 * stay in the value's own zone; an offset is applied only when now() turns UTC into local time and
 * when utcTicks turns a zoned value back for a comparison.
 */
#include "game/records/save_date_time.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "game/records/xml_number_text.h"

namespace bb {

namespace {

using namespace std::chrono;

// 864,000,000,000 does not fit 32 bits; the int64_t factor makes the product 64-bit.
constexpr int64_t kTicksPerDay = 86400 * SaveDateTime::kTicksPerSecond;
constexpr int64_t kTicksPerMinute = 60 * SaveDateTime::kTicksPerSecond;

// Day 0 is 0001-01-01, so 0001-01-02 gives 1. The date must be a real one, which parseXml checks
// before calling.
constexpr int64_t daysFromYearOne(const year_month_day& date) {
    return (sys_days(date) - sys_days(year(1) / January / 1)).count();
}

// 1970-01-01 in ticks since 0001-01-01.
constexpr int64_t kUnixEpochTicks = daysFromYearOne(year(1970) / January / 1) * kTicksPerDay;

// Reads exactly `count` digits at `pos`.
bool readDigits(std::string_view s, size_t& pos, size_t count, int& out) {
    // On failure neither `pos` nor `out` is changed.
    if (pos + count > s.size()) return false;
    for (size_t i = 0; i < count; ++i)
        if (s[pos + i] < '0' || s[pos + i] > '9') return false;
    std::from_chars(s.data() + pos, s.data() + pos + count, out);
    pos += count;
    return true;
}

bool expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

// Fraction digits after the seconds, as ticks; digits beyond the seventh are dropped.
bool readFraction(std::string_view s, size_t& pos, int64_t& ticks) {
    ticks = 0;
    // A missing fraction is valid and leaves `pos` where readZone expects it.
    if (pos >= s.size() || s[pos] != '.') return true;
    ++pos;
    size_t start = pos;
    int64_t scale = SaveDateTime::kTicksPerSecond;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        // For ".25" this adds 2 * 1,000,000 and then 5 * 100,000, which makes 2,500,000 ticks.
        // After seven digits the scale is 1 and further digits are only stepped over.
        if (scale > 1) {
            scale /= 10;
            ticks += (s[pos] - '0') * scale;
        }
        ++pos;
    }
    // A point without a digit after it is refused.
    return pos > start;
}

bool readZone(std::string_view s, size_t& pos, SaveDateTime& out) {
    // Text that ends here has no zone mark, so the kind stays Unspecified.
    if (pos == s.size()) return true;
    if (s[pos] == 'Z') {
        out.kind = SaveDateTime::Kind::Utc;
        ++pos;
        return true;
    }
    if (s[pos] != '+' && s[pos] != '-') return false;
    int sign = s[pos++] == '-' ? -1 : 1;
    int hours = 0, minutes = 0;
    if (!readDigits(s, pos, 2, hours) || !expect(s, pos, ':') || !readDigits(s, pos, 2, minutes)) return false;
    // "+14:00" is the largest offset accepted; "+14:01" is refused.
    if (hours > 14 || minutes > 59 || (hours == 14 && minutes != 0)) return false;
    out.kind = SaveDateTime::Kind::Local;
    // The sign covers the minutes too: "-05:30" gives -(5 * 60 + 30) = -330.
    out.offsetMinutes = sign * (hours * 60 + minutes);
    return true;
}

std::string offsetText(int offsetMinutes) {
    char buf[16];
    // Splitting the absolute value keeps a second minus sign out of the minutes: -330 becomes 330,
    // then 5 and 30, printed as "-05:30".
    int a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', a / 60, a % 60);
    return buf;
}

// 12:00 at +02:00 becomes 10:00.
int64_t utcTicks(const SaveDateTime& t) {
    return t.kind == SaveDateTime::Kind::Local ? t.ticks - t.offsetMinutes * kTicksPerMinute : t.ticks;
}

} // namespace

SaveDateTime SaveDateTime::now() {
    auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1'000'000'000);
    std::tm local{};
    // Needed for the offset alone; the ticks come from `sinceEpoch`, which still has the part
    // below a second.
    localtime_r(&seconds, &local);
    SaveDateTime out;
    out.kind = Kind::Local;
    out.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    out.ticks = kUnixEpochTicks + sinceEpoch / 100 + out.offsetMinutes * kTicksPerMinute;
    return out;
}

std::string SaveDateTime::toXml() const {
    int64_t days = ticks / kTicksPerDay;
    int64_t inDay = ticks % kTicksPerDay;
    year_month_day date{sys_days(year(1) / January / 1) + std::chrono::days(days)};
    int64_t secondsInDay = inDay / kTicksPerSecond;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(secondsInDay / 3600), int(secondsInDay / 60 % 60),
                  int(secondsInDay % 60));
    std::string out = buf;
    // A whole second prints no fraction. Otherwise one of the seven digits is not zero, so the
    // trimming stops before the point: 2,500,000 prints ".2500000" and ends as ".25".
    if (int64_t fraction = inDay % kTicksPerSecond) {
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
        out += buf;
        while (out.back() == '0') out.pop_back();
    }
    if (kind == Kind::Utc) out += 'Z';
    if (kind == Kind::Local) out += offsetText(offsetMinutes);
    return out;
}

std::optional<SaveDateTime> SaveDateTime::parseXml(std::string_view text) {
    std::string_view s = trimXmlSpace(text);
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    bool fields = readDigits(s, pos, 4, y) && expect(s, pos, '-') && readDigits(s, pos, 2, mo) &&
                  expect(s, pos, '-') && readDigits(s, pos, 2, d) && expect(s, pos, 'T') &&
                  readDigits(s, pos, 2, h) && expect(s, pos, ':') && readDigits(s, pos, 2, mi) &&
                  expect(s, pos, ':') && readDigits(s, pos, 2, sec);
    if (!fields) return std::nullopt;
    year_month_day date{year(y), month(unsigned(mo)), day(unsigned(d))};
    // date.ok() knows month lengths and leap years, so 2023-02-29 is refused; so is second 60.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;

    SaveDateTime out;
    int64_t fraction = 0;
    if (!readFraction(s, pos, fraction) || !readZone(s, pos, out) || pos != s.size()) return std::nullopt;
    out.ticks = daysFromYearOne(date) * kTicksPerDay + (h * 3600 + mi * 60 + sec) * kTicksPerSecond + fraction;
    return out;
}

double SaveDateTime::secondsSince(const SaveDateTime& earlier) const {
    bool bothZoned = kind != Kind::Unspecified && earlier.kind != Kind::Unspecified;
    int64_t delta = bothZoned ? utcTicks(*this) - utcTicks(earlier) : ticks - earlier.ticks;
    return static_cast<double>(delta) / kTicksPerSecond;
}

} // namespace bb
