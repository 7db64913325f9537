#pragma once
// The names in the screens' state graphs: the tutorial's hand (tutorial_view.cpp), the boss
// banner (game_view.cpp), the floating points, the grade word and the score (hit_feedback.cpp),
// and the skip button (skip_button.cpp). The coin counter's are in economy/economy_keys.h.

namespace bb {

namespace tutorial_param {
inline constexpr const char* tap = "Tap"; ///< bool: the hand taps instead of swiping
} // namespace tutorial_param

namespace tutorial_state {
inline constexpr const char* layer = "hint"; ///< the graph's one layer
inline constexpr const char* swipe = "swipe";
inline constexpr const char* tap = "tap";
} // namespace tutorial_state

namespace boss_banner_param {
inline constexpr const char* hide = "hide"; ///< trigger: the banner fades out
} // namespace boss_banner_param

namespace boss_banner_state {
inline constexpr const char* layer = "banner";
inline constexpr const char* shown = "shown";
inline constexpr const char* hidden = "hidden";
} // namespace boss_banner_state

namespace points_state {
inline constexpr const char* layer = "text";
inline constexpr const char* appear = "appear";
} // namespace points_state

namespace grade_word_param {
inline constexpr const char* pop = "pop";           ///< trigger: the word shows again
inline constexpr const char* accuracy = "accuracy"; ///< int: which word (the timing or surface grade)
} // namespace grade_word_param

namespace grade_word_state {
inline constexpr const char* layer = "word";
inline constexpr const char* hidden = "hidden";
inline constexpr const char* shown = "shown";
} // namespace grade_word_state

namespace score_param {
inline constexpr const char* pop = "pop";           ///< trigger: the score counts up
inline constexpr const char* done = "done";         ///< trigger: the count is over
inline constexpr const char* startPts = "startPts"; ///< int: the score the count starts from
} // namespace score_param

namespace score_state {
inline constexpr const char* layer = "count";
inline constexpr const char* idle = "idle";
inline constexpr const char* counting = "counting";
} // namespace score_state

namespace skip_button_state {
inline constexpr const char* layer = "size";
inline constexpr const char* minimize = "Minimize";
inline constexpr const char* maximize = "Maximize";
} // namespace skip_button_state

} // namespace bb
