#include "game/records/xml_number_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace bb {

namespace {

// Shortest round-trip digits of a finite, non-zero float and the position of the decimal point:
// value = 0.d1d2d3... x 10^scale.
struct DecimalDigits {
    std::string digits;
    int scale = 0;
};

// The fewest significant digits that read back as the same float, each count correctly rounded
// (what std::to_chars gives; the web's C++ library has no floating-point to_chars).
std::string shortestScientific(float magnitude) {
    char buf[32];
    for (int precision = 0;; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, double(magnitude));
        if (std::strtof(buf, nullptr) == magnitude || precision >= 8) return buf;
    }
}

DecimalDigits shortestDigits(float magnitude) {
    std::string scientific = shortestScientific(magnitude);
    std::string_view text(scientific);
    size_t e = text.find('e');
    DecimalDigits out;
    for (char c : text.substr(0, e))
        if (c != '.') out.digits += c;
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    if (exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    out.scale = exponent + 1;
    return out;
}

void appendExponent(std::string& out, int exponent) {
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) out += '0';
    out += digits;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [+-]? digits* ('.' digits*)? ([eE] [+-]? digits+)? with at least one mantissa digit.
bool looksLikeDecimalFloat(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

} // namespace

std::string_view trimXmlSpace(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

std::string floatToXmlText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    DecimalDigits d = shortestDigits(std::fabs(value));
    // Plain notation while the point falls within max(digits, 9) places, as .NET does.
    int maxDigits = std::max(static_cast<int>(d.digits.size()), 9);
    bool scientific = d.scale > maxDigits || d.scale < -3;
    int pointAt = scientific ? 1 : d.scale;

    std::string out = value < 0 ? "-" : "";
    size_t next = 0;
    if (pointAt > 0) {
        for (int i = 0; i < pointAt; ++i) out += next < d.digits.size() ? d.digits[next++] : '0';
    } else {
        out += '0';
    }
    if (next < d.digits.size() || pointAt < 0) {
        out += '.';
        for (int i = pointAt; i < 0; ++i) out += '0';
        out.append(d.digits, next, std::string::npos);
    }
    if (scientific) appendExponent(out, d.scale - 1);
    return out;
}

std::optional<float> parseXmlFloat(std::string_view text) {
    std::string_view s = trimXmlSpace(text);
    if (s == "INF") return std::numeric_limits<float>::infinity();
    if (s == "-INF") return -std::numeric_limits<float>::infinity();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (!looksLikeDecimalFloat(s)) return std::nullopt;

    bool negative = s.front() == '-';
    if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
    // strtof needs the text to end; a value beyond the float range is refused rather than guessed
    // (the writer never makes one).
    std::string digits(s);
    char* end = nullptr;
    errno = 0;
    float magnitude = std::strtof(digits.c_str(), &end);
    // ERANGE also marks the tiny values that only a subnormal float holds; those are kept.
    if ((errno == ERANGE && std::isinf(magnitude)) || end != digits.c_str() + digits.size()) return std::nullopt;
    return negative ? -magnitude : magnitude;
}

std::optional<int32_t> parseXmlInt(std::string_view text) {
    std::string_view s = trimXmlSpace(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<bool> parseXmlBool(std::string_view text) {
    std::string_view s = trimXmlSpace(text);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    return std::nullopt;
}

} // namespace bb
