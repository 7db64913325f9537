#pragma once
// The names in the economy's state graphs: the level's end (level_clear.cpp), the bonus crates
// and their coins (bonus_crates.cpp, bonus_coin.cpp) and the chance coins (chance_coin.cpp). The
// HUD's coin counter is built by the screens (ui/game_view) but fired from here, so its names are
// here too.

namespace bb {

namespace level_end_param {
inline constexpr const char* dropping = "dropping"; ///< trigger: the level is cleared
} // namespace level_end_param

namespace level_end_state {
inline constexpr const char* layer = "end";
inline constexpr const char* playing = "playing";
inline constexpr const char* cleared = "cleared";
} // namespace level_end_state

namespace bonus_crate_param {
inline constexpr const char* shrink = "shrink"; ///< trigger: the crates shrink away once one is struck
} // namespace bonus_crate_param

namespace bonus_crate_state {
inline constexpr const char* layer = "crate";
inline constexpr const char* idle = "idle";
inline constexpr const char* shrink = "shrink";
} // namespace bonus_crate_state

/// The bonus level's skin holder, which shows the won skin (its graph is built with the shop's
/// prize, shop/skin_prize.cpp; the ring fires it).
namespace skin_holder_param {
inline constexpr const char* show = "show"; ///< trigger: the prize is revealed
} // namespace skin_holder_param

namespace skin_holder_state {
inline constexpr const char* layer = "prize"; ///< the graph's one layer
inline constexpr const char* hidden = "hidden";
inline constexpr const char* show = "show";
} // namespace skin_holder_state

// The bonus crates' coins and the chance coins share their parameters' names: whoever releases a
// coin sets its "worth" and fires "pop" without asking which kind it is.
namespace coin_param {
inline constexpr const char* worth = "worth";     ///< float: what collecting the coin adds
inline constexpr const char* pop = "pop";         ///< trigger: the coin springs out
inline constexpr const char* collect = "collect"; ///< trigger: the coin flies to the counter
// chance coins only
inline constexpr const char* spread = "spread";   ///< float: how far the burst scatters
inline constexpr const char* offsetX = "offsetX"; ///< float: where the burst starts
inline constexpr const char* offsetY = "offsetY";
inline constexpr const char* drop = "drop";       ///< trigger: the coin falls away
} // namespace coin_param

namespace coin_state {
inline constexpr const char* layer = "coin";
inline constexpr const char* rest = "rest";
inline constexpr const char* pop = "pop";
inline constexpr const char* collect = "collect";
inline constexpr const char* falling = "falling"; ///< chance coins only
} // namespace coin_state

namespace coin_counter_param {
inline constexpr const char* pop = "pop"; ///< trigger: the counter grows and shows the new total
} // namespace coin_counter_param

namespace coin_counter_state {
inline constexpr const char* layer = "counter";
inline constexpr const char* rest = "rest";
inline constexpr const char* pop = "pop";
} // namespace coin_counter_state

} // namespace bb
