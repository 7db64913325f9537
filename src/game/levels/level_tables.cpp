// Stand-in tables until the game's constants are merged; they then read from there.
#include "game/levels/level_tables.h"

#include <array>

namespace bb {

namespace {

// Indexed by level modulo 10 in paletteTreeColor(), so the table needs exactly ten entries,
// repeated colours included.
constexpr std::array<Color, 10> kTreeColors = {
    Color::rgb8(154, 89, 40),   Color::rgb8(238, 112, 42), Color::rgb8(65, 51, 122), Color::rgb8(35, 87, 137),
    Color::rgb8(108, 99, 108),  Color::rgb8(154, 89, 40),  Color::rgb8(193, 176, 152), Color::rgb8(242, 254, 240),
    Color::rgb8(65, 51, 122),   Color::rgb8(242, 254, 240)};

// The p rows below index this table with 0 to 5. Their -1 marks a gap and must not be passed to
// bonusColor(), where it would throw.
constexpr std::array<Color, 6> kBonusColors = {Color::rgb8(0, 129, 255), Color::rgb8(39, 176, 0),
                                               Color::rgb8(255, 189, 0), Color::rgb8(255, 130, 0),
                                               Color::rgb8(255, 0, 0),   Color::rgb8(216, 236, 255)};

// Entry i of the p, h and v arrays with the same number describes one block, so the three must
// have equal lengths. In row 1, entry 2 has colour index 2, height 2 and value 8. Gaps carry the
// value 0.
constexpr int p0[] = {0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0};
constexpr int p1[] = {0, 1, 2, 1, 0, 1, 2, 1, 0};
constexpr int p2[] = {-1, 0, -1, 0, -1, 1};
constexpr int p3[] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0};
constexpr int p4[] = {-1, 0, -1, 1, -1, 2, -1, 3, -1, 4};
constexpr int p5[] = {-1, 4, -1, 3, -1, 2, -1, 1, -1, 0};
constexpr int p6[] = {0, 1, 0, 1, 3, 1, 0, 1, 0};
constexpr float h0[] = {4, 1, 4, 1, 4, 1, 4, 1, 4, 1, 4, 1, 4};
constexpr float h1[] = {4, 3, 2, 3, 4, 3, 2, 3, 4};
constexpr float h2[] = {3, 1, 3, 1, 5, 1};
constexpr float h3[] = {3, 2, 1.5f, 1, 0.5f, 0.25f, 0.5f, 1, 1.5f, 2, 3};
constexpr float h4[] = {3, 1, 3, 0.8f, 3, 0.6f, 2, 0.5f, 1, 0.4f};
constexpr float h5[] = {5, 0.4f, 3, 0.5f, 3, 0.6f, 2, 0.8f, 1, 1};
constexpr float h6[] = {4, 3, 2, 3, 0.4f, 3, 2, 3, 4};
constexpr int v0[] = {5, 10, 5, 10, 5, 10, 5, 10, 5, 10, 5, 10, 5};
constexpr int v1[] = {2, 4, 8, 4, 2, 4, 8, 4, 2};
constexpr int v2[] = {0, 5, 0, 5, 0, 10};
constexpr int v3[] = {2, 5, 10, 25, 5, 100, 5, 25, 10, 5, 2};
constexpr int v4[] = {0, 5, 0, 7, 0, 9, 0, 11, 0, 20};
constexpr int v5[] = {0, 20, 0, 11, 0, 9, 0, 7, 0, 5};
constexpr int v6[] = {2, 4, 10, 4, 45, 4, 10, 4, 2};

// The spans point at the static arrays above, so a BonusRow may be copied and kept freely.
const std::array<BonusRow, 7> kRows = {{{p0, h0, v0}, {p1, h1, v1}, {p2, h2, v2}, {p3, h3, v3},
                                        {p4, h4, v4}, {p5, h5, v5}, {p6, h6, v6}}};

} // namespace

// Adding 10 before the second modulo keeps negative levels in range: -3 gives -3, then 7, while 13
// gives 3.
Color paletteTreeColor(int level) { return kTreeColors[size_t((level % 10 + 10) % 10)]; }
int bonusPatternCount() { return int(kRows.size()); }
// at() throws std::out_of_range for a bad row; a negative one becomes a huge size_t and throws
// too.
BonusRow bonusRow(int row) { return kRows.at(size_t(row)); }
Color bonusColor(int index) { return kBonusColors.at(size_t(index)); }

} // namespace bb
