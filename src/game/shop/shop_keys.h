#pragma once
// The names in the shop's state graph: the menu's shop button (built in shop_screen.cpp). The
// bonus prize's holder keeps its names in economy/economy_keys.h, beside the ring that fires it.

namespace bb {

namespace shop_button_state {
inline constexpr const char* layer = "button"; ///< the graph's one layer
inline constexpr const char* idle = "Idle";    ///< breathing; played again when the shop opens
} // namespace shop_button_state

} // namespace bb
