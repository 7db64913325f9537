/*
 * Checks how the data folder and the language are worked out from environment variables, and how
 * an override takes precedence until an empty value removes it. Each AppInfo receives a lookup
 * function over a fixed map instead of the process environment, so the results do not depend on
 * the machine. The table tests build one AppInfo per row, while the folder creation test works on
 * disk inside a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/app/app_info.h"
#include "log_capture.h"
#include "temp_folder.h"

using namespace bb;

namespace {

// The map is moved into the returned function, which therefore owns its data and can outlive the
// caller's argument. A missing name gives nullopt but a name mapped to "" gives an empty string,
// so a row can tell an unset variable from an empty one.
AppInfo::Environment fakeEnvironment(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

} // namespace

TEST(AppInfo, DataFolderFollowsXdgThenHomeThenOverride) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // An empty or relative XDG_DATA_HOME is passed over in favour of HOME: "rel/data" with HOME
    // "/home/p/" gives "/home/p/.local/share/beakball". With neither variable the result is the
    // relative folder "beakball-data". The rows with a trailing slash check that separators are
    // not doubled.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/beakball"},
        {{{"XDG_DATA_HOME", "/x/data/"}}, "/x/data/beakball"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/beakball"},
        {{{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/p/"}}, "/home/p/.local/share/beakball"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/beakball"},
        {{}, "beakball-data"},
    };
    for (const Case& c : cases) {
        AppInfo info("beakball", fakeEnvironment(c.env));
        EXPECT_EQ(info.dataDir().string(), c.expected);
        // The save file name is appended as text, so the folder must not end in a separator.
        info.setDataDirOverride("/tmp/custom//");
        EXPECT_EQ(info.dataDir().string() + "/poke.dat", "/tmp/custom/poke.dat");
        // An empty path removes the override, so the folder derived from the environment must come
        // back unchanged.
        info.setDataDirOverride({});
        EXPECT_EQ(info.dataDir().string(), c.expected);
    }
}

TEST(AppInfo, DataFolderIsCreatedOnlyOnDemand) {
    test::TempFolder tmp;
    AppInfo info("beakball", fakeEnvironment({{"XDG_DATA_HOME", (tmp / "a/b").string()}}));
    // Asking for the path must not touch the disk; only createDataDir may.
    EXPECT_FALSE(std::filesystem::exists(info.dataDir()));
    EXPECT_TRUE(info.createDataDir());
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "a/b/beakball"));
    EXPECT_TRUE(info.createDataDir()) << "an existing folder is fine";

    std::filesystem::create_directories(tmp / "blocked");
    // A regular file sits where a parent folder would be needed, so creation fails whatever rights
    // the test runs with. The temporary stream closes at the end of this statement, so the file
    // exists before the attempt.
    std::ofstream(tmp / "blocked/file") << "x";
    info.setDataDirOverride(tmp / "blocked/file/sub");
    test::LogCapture log;
    EXPECT_FALSE(info.createDataDir());
    EXPECT_TRUE(log.contains("could not create the data folder"));
}

TEST(AppInfo, LanguageComesFromTheLocaleVariablesInPosixOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        Language language;
        std::string code;
    };
    // The first non-empty variable of LC_ALL, LC_MESSAGES and LANG decides. "C" counts as a value,
    // so LC_ALL=C gives English even though LANG asks for zh_CN, while an empty LC_ALL is skipped.
    // The code for other languages is the lowercased language part alone: "FR_ca@euro" becomes
    // "fr".
    const Case cases[] = {
        {{}, Language::English, "en"},
        {{{"LANG", "zh_CN.UTF-8"}}, Language::ChineseSimplified, "zh-Hans"},
        {{{"LANG", "zh_TW.UTF-8"}}, Language::ChineseTraditional, "zh-Hant"},
        {{{"LC_MESSAGES", "zh_HK"}, {"LANG", "en_US.UTF-8"}}, Language::ChineseTraditional, "zh-Hant"},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "zh_CN"}}, Language::Other, "de"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_SG"}}, Language::ChineseSimplified, "zh-Hans"},
        {{{"LC_ALL", "C"}, {"LANG", "zh_CN"}}, Language::English, "en"},
        {{{"LANG", "POSIX"}}, Language::English, "en"},
        {{{"LANG", "C.UTF-8"}}, Language::English, "en"},
        {{{"LANG", "FR_ca@euro"}}, Language::Other, "fr"},
    };
    for (const Case& c : cases) {
        AppInfo info("beakball", fakeEnvironment(c.env));
        EXPECT_EQ(info.language(), c.language) << c.code;
        EXPECT_EQ(info.languageCode(), c.code);
    }
}

TEST(AppInfo, LocaleNamesOfChineseAreToldApartByScriptThenRegion) {
    struct Case {
        const char* locale;
        Language language;
    };
    // A script outranks a region: "zh-Hans-HK" is simplified although the region HK alone means
    // traditional. Bare "zh" is simplified, and case and separator style do not matter. Names that
    // hold no language, such as "" and "../..", give English rather than Other.
    const Case cases[] = {
        {"zh", Language::ChineseSimplified},         {"zh-Hans", Language::ChineseSimplified},
        {"zh-Hant", Language::ChineseTraditional},   {"zh_MO", Language::ChineseTraditional},
        {"zh-Hans-HK", Language::ChineseSimplified}, {"zh-Hant-CN", Language::ChineseTraditional},
        {"ZH_tw.Big5", Language::ChineseTraditional}, {"en_GB", Language::English},
        {"ja_JP", Language::Other},                  {"../..", Language::English},
        {"", Language::English},
    };
    for (const Case& c : cases) EXPECT_EQ(languageFromLocale(c.locale), c.language) << c.locale;
}

TEST(AppInfo, LanguageOverrideWinsAndCanBeRemoved) {
    AppInfo info("beakball", fakeEnvironment({{"LANG", "zh_CN.UTF-8"}}));
    info.setLanguageOverride("zh-TW");
    EXPECT_EQ(info.language(), Language::ChineseTraditional);
    info.setLanguageOverride("en");
    EXPECT_EQ(info.language(), Language::English);
    // An empty string removes the override, so LANG decides again.
    info.setLanguageOverride("");
    EXPECT_EQ(info.language(), Language::ChineseSimplified);
}
