#pragma once
// The names in the camera's state graph and in the rings' (both built in camera_states.cpp).

namespace bb {

namespace camera_param {
inline constexpr const char* dead = "dead";   ///< trigger: stand still where the ball died
inline constexpr const char* chest = "chest"; ///< trigger: the close-up of the chest
} // namespace camera_param

namespace camera_state {
inline constexpr const char* layer = "camera"; ///< the graph's one layer
inline constexpr const char* follow = "follow";
inline constexpr const char* focusChest = "focusChest";
inline constexpr const char* dead = "dead";
} // namespace camera_state

namespace ring_param {
inline constexpr const char* win = "win"; ///< trigger: the ball is above the ring
} // namespace ring_param

namespace ring_state {
inline constexpr const char* layer = "ring"; ///< the graph's one layer
inline constexpr const char* follow = "follow";
inline constexpr const char* won = "won";
} // namespace ring_state

} // namespace bb
