#pragma once
// Facts about this run of the application: where its data lives, the player's language and
// whether this is a development build. The command line sets the overrides through the setters.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bb {

/// The languages the engine tells apart; every other language is `Other` (see `languageCode()`).
enum class Language { English, ChineseSimplified, ChineseTraditional, Other };

class AppInfo {
public:
    /// Looks up an environment variable; empty when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    /// `appName` names the data folder; `env` defaults to the process environment.
    explicit AppInfo(std::string appName, Environment env = processEnvironment());

    /// The data folder, never ending in a separator: the override if set, else
    /// "$XDG_DATA_HOME/<app>" (when that is an absolute path), else "$HOME/.local/share/<app>",
    /// else "<app>-data" in the working folder. Not created by asking.
    std::filesystem::path dataDir() const;
    /// Creates the data folder if missing; false (logged) when that fails.
    bool createDataDir() const;
    /// Uses `dir` as the data folder; an empty path removes the override.
    void setDataDirOverride(std::filesystem::path dir);

    /// The player's language: the override if set, else the first set of LC_ALL, LC_MESSAGES, LANG.
    Language language() const;
    /// The language as a short code: "en", "zh-Hans", "zh-Hant", or the locale's own language
    /// code in lower case ("fr", "de" ...) for `Other`.
    std::string languageCode() const;
    /// Takes the language from `locale` ("zh_TW", "zh-Hant", "fr") instead of the environment;
    /// an empty text removes the override.
    void setLanguageOverride(std::string_view locale);

    /// Development builds show developer tools and accept developer keys.
    bool isDevelopmentBuild() const { return development_; }
    void setDevelopmentBuild(bool on) { development_ = on; }

    /// The real environment of the process.
    static Environment processEnvironment();

private:
    std::string localeName() const;

    std::string appName_;
    Environment env_;
    std::filesystem::path dataDirOverride_;
    std::string languageOverride_;
    bool development_ = false;
};

/// Reads a locale name such as "zh_CN.UTF-8", "zh-Hant-TW", "en_US" or "C". "C", "POSIX", an
/// empty name and a language part that is not all letters are English; Chinese is told apart
/// by script (Hans, Hant) or else by region (TW, HK, MO are traditional); plain "zh" is simplified.
Language languageFromLocale(std::string_view locale);
/// Short code of a locale's language, as `AppInfo::languageCode()` describes.
std::string languageCodeFromLocale(std::string_view locale);

} // namespace bb
