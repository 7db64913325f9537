#pragma once
// The names in the state graphs of the level's objects: the bonus cube (bonus_block.cpp), the
// checkpoint and the sliding ring (object_animations.cpp), the waterfall (waterfall_appear.cpp),
// the chest and its coins (chest.cpp).

namespace bb {

namespace bonus_cube_param {
inline constexpr const char* hit = "hit"; ///< trigger: the final poke struck the cube
} // namespace bonus_cube_param

namespace bonus_cube_state {
inline constexpr const char* layer = "cube"; ///< the graph's one layer
inline constexpr const char* idle = "idle";
inline constexpr const char* hit = "hit";
} // namespace bonus_cube_state

namespace checkpoint_param {
inline constexpr const char* activate = "activate"; ///< trigger: the ball took the checkpoint
} // namespace checkpoint_param

namespace checkpoint_state {
inline constexpr const char* layer = "base";
inline constexpr const char* idle = "idle";
inline constexpr const char* activated = "activated";
} // namespace checkpoint_state

namespace sliding_ring_param {
inline constexpr const char* clear = "clear"; ///< trigger: the ball passed the ring
} // namespace sliding_ring_param

namespace sliding_ring_state {
inline constexpr const char* layer = "base";
inline constexpr const char* live = "live";
inline constexpr const char* cleared = "cleared";
} // namespace sliding_ring_state

namespace waterfall_state {
inline constexpr const char* layer = "base";
inline constexpr const char* appear = "appear";
} // namespace waterfall_state

namespace chest_param {
inline constexpr const char* open = "Open"; ///< bool: the lid opens and the coins come out
} // namespace chest_param

namespace chest_state {
inline constexpr const char* layer = "chest"; ///< the graph's one layer
inline constexpr const char* closed = "closed";
inline constexpr const char* open = "open";
} // namespace chest_state

namespace chest_coin_state {
inline constexpr const char* layer = "coin";
inline constexpr const char* appear = "appear";
inline constexpr const char* done = "done";
} // namespace chest_coin_state

namespace exit_portal_param {
inline constexpr const char* appear = "appear"; ///< trigger: the goal was passed
inline constexpr const char* vanish = "vanish"; ///< trigger: the ball went through
} // namespace exit_portal_param

namespace exit_portal_state {
inline constexpr const char* layer = "base";
inline constexpr const char* hidden = "hidden";
inline constexpr const char* open = "open";
inline constexpr const char* closing = "closing";
} // namespace exit_portal_state

} // namespace bb
