#pragma once
// The names in the gift box's state graph (built in gift_box.cpp).

namespace bb {

namespace gift_box_param {
inline constexpr const char* openBox = "OpenBox"; ///< trigger: the lace unties, the lid opens
} // namespace gift_box_param

namespace gift_box_state {
inline constexpr const char* layer = "box"; ///< the graph's one layer
inline constexpr const char* closed = "closed";
inline constexpr const char* untie = "untie";
inline constexpr const char* open = "open";
} // namespace gift_box_state

} // namespace bb
