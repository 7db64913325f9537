#pragma once
// The names in the ball's state graph (built in ball_state_graph.cpp), for everything that sets
// its parameters or asks which state it is in. The texts are the graph's own; a parameter and a
// state may share one ("jump") and still be different things.

namespace bb {

namespace ball_param {
// Triggers
inline constexpr const char* extend = "extend";
inline constexpr const char* retract = "retract";
inline constexpr const char* jump = "jump";
inline constexpr const char* release = "release";
inline constexpr const char* wobble = "wobble";
inline constexpr const char* dropping = "dropping";
inline constexpr const char* ballDead = "ballDead";
inline constexpr const char* win = "win";
inline constexpr const char* greatFlash = "greatFlash";
inline constexpr const char* doneFlash = "doneFlash";
inline constexpr const char* jumpPath = "jumpPath";
inline constexpr const char* followPath = "followPath";
inline constexpr const char* rollForward = "rollForward";
inline constexpr const char* hit = "hit";
inline constexpr const char* shortTower = "shortTower";
inline constexpr const char* landed = "landed";
// Bools
inline constexpr const char* poke = "poke";
inline constexpr const char* dead = "dead";
inline constexpr const char* bonus = "bonus";
inline constexpr const char* chestEmptied = "chestEmptied";
// Numbers: the ball's speed along its flight, and how well the last tap was timed (0..3)
inline constexpr const char* vel = "vel";
inline constexpr const char* accuracy = "accuracy";
} // namespace ball_param

/// A layer's name and where it sits in the graph (for Animator::getCurrentStateInfo).
struct BallLayer {
    const char* name;
    int index;
};

namespace ball_layer {
inline constexpr BallLayer stick{"stick", 0};
inline constexpr BallLayer body{"body", 1};
inline constexpr BallLayer fx{"fx", 2};
inline constexpr BallLayer flash{"flash", 3};
inline constexpr BallLayer meadow{"meadow", 4};
} // namespace ball_layer

namespace ball_state {
// stick
inline constexpr const char* retracted = "retracted";
inline constexpr const char* extended = "extended";
inline constexpr const char* flick = "flick";
inline constexpr const char* dead = "dead";
inline constexpr const char* falling = "falling";
// body
inline constexpr const char* still = "still";
inline constexpr const char* jump = "jump";
inline constexpr const char* ended = "ended";
inline constexpr const char* jumpToPath = "jumpToPath";
inline constexpr const char* followPath = "followPath";
inline constexpr const char* win = "win";
inline constexpr const char* canHit = "canHit";
inline constexpr const char* chestOpened = "chestOpened";
inline constexpr const char* rollForward = "rollForward";
// fx
inline constexpr const char* idle = "idle";
inline constexpr const char* wobble = "wobble";
// flash
inline constexpr const char* none = "none";
inline constexpr const char* greatFlash = "greatFlash";
inline constexpr const char* doneFlash = "doneFlash";
// meadow
inline constexpr const char* bloom = "bloom";
} // namespace ball_state

/// The figures' own graph on the ball's body (human_rig_graph.cpp): three triggers, one layer.
namespace human_rig_param {
inline constexpr const char* flicked = "flicked";
inline constexpr const char* poked = "poked";
inline constexpr const char* flipping = "flipping";
} // namespace human_rig_param

namespace human_rig_layer {
inline constexpr BallLayer body{"body", 0};
} // namespace human_rig_layer

namespace human_rig_state {
inline constexpr const char* hanging = "hanging";
inline constexpr const char* poked = "poked";
inline constexpr const char* flicked = "flicked";
inline constexpr const char* flipping = "flipping";
inline constexpr const char* upsideDown = "upsideDown";
} // namespace human_rig_state

} // namespace bb
