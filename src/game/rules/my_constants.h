#pragma once
// The game's fixed tables: palettes, texts in three languages, and the coin-column layouts
// that stand above the goal of an ordinary level.
#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "game/records/theme.h"

namespace bb {

namespace my_constants_rows {
// Rows of the coin-column layouts; they differ in length, so each is its own array.
inline constexpr int p0[] = {0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0};
inline constexpr int p1[] = {0, 1, 2, 1, 0, 1, 2, 1, 0};
inline constexpr int p2[] = {-1, 0, -1, 0, -1, 1};
inline constexpr int p3[] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0};
inline constexpr int p4[] = {-1, 0, -1, 1, -1, 2, -1, 3, -1, 4};
inline constexpr int p5[] = {-1, 4, -1, 3, -1, 2, -1, 1, -1, 0};
inline constexpr int p6[] = {0, 1, 0, 1, 3, 1, 0, 1, 0};
inline constexpr float h0[] = {4, 1, 4, 1, 4, 1, 4, 1, 4, 1, 4, 1, 4};
inline constexpr float h1[] = {4, 3, 2, 3, 4, 3, 2, 3, 4};
inline constexpr float h2[] = {3, 1, 3, 1, 5, 1};
inline constexpr float h3[] = {3, 2, 1.5f, 1, 0.5f, 0.25f, 0.5f, 1, 1.5f, 2, 3};
inline constexpr float h4[] = {3, 1, 3, 0.8f, 3, 0.6f, 2, 0.5f, 1, 0.4f};
inline constexpr float h5[] = {5, 0.4f, 3, 0.5f, 3, 0.6f, 2, 0.8f, 1, 1};
inline constexpr float h6[] = {4, 3, 2, 3, 0.4f, 3, 2, 3, 4};
inline constexpr int v0[] = {5, 10, 5, 10, 5, 10, 5, 10, 5, 10, 5, 10, 5};
inline constexpr int v1[] = {2, 4, 8, 4, 2, 4, 8, 4, 2};
inline constexpr int v2[] = {0, 5, 0, 5, 0, 10};
inline constexpr int v3[] = {2, 5, 10, 25, 5, 100, 5, 25, 10, 5, 2};
inline constexpr int v4[] = {0, 5, 0, 7, 0, 9, 0, 11, 0, 20};
inline constexpr int v5[] = {0, 20, 0, 11, 0, 9, 0, 7, 0, 5};
inline constexpr int v6[] = {2, 4, 10, 4, 45, 4, 10, 4, 2};
} // namespace my_constants_rows

struct MyConstants {
    /// Device languages that have their own texts, named as the platform reports them.
    static constexpr std::string_view kEnglish = "English";
    static constexpr std::string_view kChineseSimplified = "ChineseSimplified";
    static constexpr std::string_view kChineseTraditional = "ChineseTraditional";

    /// One text in the three languages that have their own.
    struct TextRow {
        const char* key;
        const char* english;
        const char* simplified;
        const char* traditional;
    };

    using TextMap = std::map<std::string, std::string, std::less<>>;
    using LocalizationTable = std::map<std::string, TextMap, std::less<>>;

    /// Device language -> (key -> display text); built at first use.
    static const LocalizationTable& localizations();

    /// The display text of `key` in `systemLanguage`, English when that language has no texts.
    /// An unknown key is a programming error: it is logged and the key itself is returned.
    static std::string_view i18n(std::string_view key, std::string_view systemLanguage);

    /// The ten level palettes; a level uses colors[paletteIndex(level)].
    static constexpr std::array<Palette, 10> colors = {{
        {Color::rgb8(113, 255, 32), Color::rgb8(154, 89, 40), Color::rgb8(66, 209, 255), Color::rgb8(255, 0, 0)},
        {Color::rgb8(34, 121, 99), Color::rgb8(238, 112, 42), Color::rgb8(30, 133, 145), Color::rgb8(255, 0, 0)},
        {Color::rgb8(51, 30, 54), Color::rgb8(65, 51, 122), Color::rgb8(110, 164, 191), Color::rgb8(194, 239, 235)},
        {Color::rgb8(241, 211, 2), Color::rgb8(35, 87, 137), Color::rgb8(2, 1, 0), Color::rgb8(193, 41, 46)},
        {Color::rgb8(197, 203, 119), Color::rgb8(108, 99, 108), Color::rgb8(243, 238, 221), Color::rgb8(255, 0, 0)},
        {Color::rgb8(113, 255, 32), Color::rgb8(154, 89, 40), Color::rgb8(66, 209, 255), Color::rgb8(255, 0, 0)},
        {Color::rgb8(155, 155, 147), Color::rgb8(193, 176, 152), Color::rgb8(57, 57, 58), Color::rgb8(99, 176, 205)},
        {Color::rgb8(146, 175, 215), Color::rgb8(242, 254, 240), Color::rgb8(90, 118, 132), Color::rgb8(31, 47, 22)},
        {Color::rgb8(51, 30, 54), Color::rgb8(65, 51, 122), Color::rgb8(110, 164, 191), Color::rgb8(194, 239, 235)},
        {Color::rgb8(146, 175, 215), Color::rgb8(242, 254, 240), Color::rgb8(90, 118, 132), Color::rgb8(31, 47, 22)},
    }};

    /// level % 10, kept in 0..9 for negative levels too.
    static constexpr int paletteIndex(int level) { return (level % 10 + 10) % 10; }

    /// Block colours of the coin column.
    static constexpr std::array<Color, 6> bonusColors = {
        Color::rgb8(0, 129, 255), Color::rgb8(39, 176, 0),  Color::rgb8(255, 189, 0),
        Color::rgb8(255, 130, 0), Color::rgb8(255, 0, 0),   Color::rgb8(216, 236, 255),
    };

    /// Row r of these three tables is one column: per block its colour index (-1 for a gap),
    /// its height and its coin value.
    static constexpr std::array<std::span<const int>, 7> bonusPatterns = {
        my_constants_rows::p0, my_constants_rows::p1, my_constants_rows::p2, my_constants_rows::p3,
        my_constants_rows::p4, my_constants_rows::p5, my_constants_rows::p6};
    static constexpr std::array<std::span<const float>, 7> bonusHeights = {
        my_constants_rows::h0, my_constants_rows::h1, my_constants_rows::h2, my_constants_rows::h3,
        my_constants_rows::h4, my_constants_rows::h5, my_constants_rows::h6};
    static constexpr std::array<std::span<const int>, 7> bonusValues = {
        my_constants_rows::v0, my_constants_rows::v1, my_constants_rows::v2, my_constants_rows::v3,
        my_constants_rows::v4, my_constants_rows::v5, my_constants_rows::v6};
};

} // namespace bb
