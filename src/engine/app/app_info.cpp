/*
 * Works out the data folder and the player's language from overrides and environment variables.
 * Each query reads them afresh, so a changed override takes effect at once. For the language,
 * localeName() picks one locale text, localeParts() splits it into lower-case pieces, and
 * languageFromLocale() and languageCodeFromLocale() judge those pieces.
 */
#include "engine/app/app_info.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/log/log.h"

namespace bb {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "zh_TW.UTF-8@mod" or "zh-Hant-TW" -> {"zh", "hant", "tw"}: language first, then the rest in lower case.
std::vector<std::string> localeParts(std::string_view locale) {
    // A missing mark gives npos, the largest value, so min picks whichever mark comes first, and
    // with neither the whole text stays.
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= locale.size()) {
        size_t end = std::min(locale.find_first_of("_-", start), locale.size());
        // Empty pieces are skipped, so "zh__TW" still gives {"zh", "tw"}.
        if (end > start) parts.push_back(lower(locale.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

// Anything that is not a plain letter code (also "C" and "POSIX") reads as the default, English.
bool isEnglishByDefault(std::string_view locale) {
    std::vector<std::string> parts = localeParts(locale);
    if (parts.empty() || parts[0] == "c" || parts[0] == "posix") return true;
    return !std::all_of(parts[0].begin(), parts[0].end(), [](unsigned char c) { return std::isalpha(c); });
}

std::filesystem::path withoutTrailingSeparator(std::filesystem::path p) {
    // The size check keeps the root "/" from shrinking to an empty path.
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

} // namespace

Language languageFromLocale(std::string_view locale) {
    if (isEnglishByDefault(locale)) return Language::English;
    std::vector<std::string> parts = localeParts(locale);
    // parts[0] exists here, because a locale without parts has already returned as English.
    if (parts[0] == "en") return Language::English;
    if (parts[0] != "zh") return Language::Other;
    // Scripts are searched through all parts before regions, so "zh-Hans-TW" is simplified in
    // spite of its region.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hant") return Language::ChineseTraditional;
        if (parts[i] == "hans") return Language::ChineseSimplified;
    }
    for (size_t i = 1; i < parts.size(); ++i)
        if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") return Language::ChineseTraditional;
    return Language::ChineseSimplified;
}

std::string languageCodeFromLocale(std::string_view locale) {
    switch (languageFromLocale(locale)) {
    case Language::English: return "en";
    case Language::ChineseSimplified: return "zh-Hans";
    case Language::ChineseTraditional: return "zh-Hant";
    case Language::Other: break;
    }
    // Other is returned only for a locale with a non-empty first part, so the index is valid.
    return localeParts(locale)[0];
}

AppInfo::AppInfo(std::string appName, Environment env) : appName_(std::move(appName)), env_(std::move(env)) {}

AppInfo::Environment AppInfo::processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the copy.
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

std::filesystem::path AppInfo::dataDir() const {
    if (!dataDirOverride_.empty()) return dataDirOverride_;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    std::optional<std::string> xdg = env_("XDG_DATA_HOME");
    if (xdg && !xdg->empty() && xdg->front() == '/') return withoutTrailingSeparator(*xdg) / appName_;
    std::optional<std::string> home = env_("HOME");
    if (home && !home->empty()) return withoutTrailingSeparator(*home) / ".local" / "share" / appName_;
    // This path is relative, so it depends on the working folder at the time it is used.
    return appName_ + "-data";
}

bool AppInfo::createDataDir() const {
    // With an error_code, failure does not throw. The code is tested rather than the return value,
    // which is also false when the folder already exists.
    std::error_code ec;
    std::filesystem::create_directories(dataDir(), ec);
    if (!ec) return true;
    logError("could not create the data folder " + dataDir().string() + ": " + ec.message());
    return false;
}

void AppInfo::setDataDirOverride(std::filesystem::path dir) {
    // An empty path is stored as it is, since dataDir() takes emptiness to mean no override.
    dataDirOverride_ = dir.empty() ? dir : withoutTrailingSeparator(std::move(dir));
}

std::string AppInfo::localeName() const {
    if (!languageOverride_.empty()) return languageOverride_;
    // POSIX precedence for message texts; an empty variable counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::optional<std::string> value = env_(name);
        if (value && !value->empty()) return *value;
    }
    // Empty text reads as English in languageFromLocale().
    return {};
}

Language AppInfo::language() const { return languageFromLocale(localeName()); }

std::string AppInfo::languageCode() const { return languageCodeFromLocale(localeName()); }

void AppInfo::setLanguageOverride(std::string_view locale) { languageOverride_ = locale; }

} // namespace bb
