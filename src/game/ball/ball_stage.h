#pragma once
// Everything the ball's states read from and report to the level around them: the level's
// context, the ball's own progress through it, the stick's ray, and the feedback they ask for
// (points, words, sounds, effects, screens). The scene's physics, HUD and audio fill it in; a
// headless test fills in only what it watches.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/haptics/haptics.h"
#include "engine/math/vec.h"
#include "engine/random/random.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_system.h"
#include "game/ball/ball_ports.h"
#include "game/levels/level_context.h"

namespace bb {

class GameObject;
class Scene;
class Transform;

/// What the stick's ray struck.
struct StickHit {
    std::string tag;
    Vec3 point;
    float distance = 0;
    Ref<GameObject> collider;
};

enum class BallSound { Hit, PerfectHit, Bullseye, Metal, Glass, Crate, Boing, Woosh, Portal, ChancePoke };
enum class BallEffect { Cube, Hit, Metal };

/// A floating "+N" text or a grade word the HUD should show.
struct ScoreFeedback {
    Vec3 position;   ///< world position the text appears at
    int points = 0;
    bool timing = false; ///< timing points (the tap) rather than the struck surface
};

/// What happened to the ball, for whoever keeps count (the autoplay report, tests).
struct BallEvent {
    enum class Kind { Landing, Failed, GoalPassed, Completed } kind = Kind::Landing;
    std::string tag;  ///< landings: the struck tag, "" when the stick found nothing
    int accuracy = 0; ///< landings: the timing grade
};

class BallStage : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::Animation - 1;
    explicit BallStage(Scene& s);
    Scene& scene;
    /// The level the ball plays in: its lists, goal, checkpoint and traits.
    LevelContext& level;
    Random ownRandom{1234};

    // ---- the ball's own progress through the level; the level number, skin, score, combo
    // and second-chance spot are the persistent record's (GameData::data)
    bool started = false, hasPoked = false, lastPoke = false;
    /// The surface grade of the last landing plus one (1 good, 2 great, 3 perfect); 0 when the
    /// stick struck no graded spot.
    int jumpType = 0;
    int nextBlock = 0, nextDestructable = 0;
    Ref<GameObject> camera;

    // ---- the world
    /// Nearest hit along `direction` within `maxDistance` on the layers of `layerMask`; the
    /// scene's physics answers when this is empty.
    std::function<std::optional<StickHit>(Vec3 origin, Vec3 direction, float maxDistance, int layerMask)> raycast;

    // ---- what the ball reports: ports the scene connects (see ball_ports.h), and events any
    // number of listeners hear
    PortList ports;
    Event<const StickHit&> stuck;           ///< the stick went in (gift boxes)
    Event<const StickHit&> unstuck;         ///< the ball was released from it
    Event<const StickHit&> struck;          ///< a landing resolved on it (crates, logs)
    Port<int(const StickHit&)> finalPoke{ports, "finalPoke"};        ///< the last poke: returns coins made
    /// A block far below falls apart; returns false to leave it to the default (a block with a
    /// rigid body of its own is blown away).
    Port<bool(GameObject& block)> crumble{ports, "crumble"};
    Event<GameObject&> shatter;       ///< a destructable breaks
    Event<> killed;                   ///< a deadly surface killed the ball (the camera stays put)
    /// The arc onto the chest platform began and the chest shows (the camera turns to it).
    Event<> chestArcBegun;
    Port<void(Vec3 position, GameObject& parent)> hole{ports, "hole"};
    /// Shows a floating "+N"; false where no HUD shows points (the home tower), and then timing
    /// points are not scored.
    Port<bool(const ScoreFeedback&)> points{ports, "points"};
    /// The HUD pops a word: the surface grade (0 good, 1 great, 2 perfect) or the timing grade.
    Port<void(bool timing, int accuracy, int combo)> grade{ports, "grade"};
    Port<void(BallSound, float volume)> sound{ports, "sound"};
    Port<void(BallEffect, Vec3 position)> effect{ports, "effect"};
    Port<void()> levelFailed{ports, "levelFailed"};
    Port<void()> levelCompleted{ports, "levelCompleted"};
    Port<void()> goalPassed{ports, "goalPassed"};
    Port<void(bool show)> finalPokeHint{ports, "finalPokeHint"};
    /// The arc onto the chest platform begins: the next level's badge lights up.
    Port<void()> winArc{ports, "winArc"};
    /// The ball lands by the chest of a level past the tenth: the prompt offers the home tower.
    Port<void()> homeTowerPrompt{ports, "homeTowerPrompt"};
    /// The end of a chest level that has no chest to open: the level completed screen.
    Port<void()> levelDone{ports, "levelDone"};
    /// Covers the screen with black, then calls back (the controller's fade).
    Port<void(std::function<void()>)> fadeToBlack{ports, "fadeToBlack"};
    /// Writes the persistent record to the save file.
    Port<void()> save{ports, "save"};
    /// The first jump of the level (the skip button listens).
    Port<void()> levelStarted{ports, "levelStarted"};
    /// The tutorial's state (2: swiped, 4: done); empty when the level has no tutorial.
    Port<int()> tutorialState{ports, "tutorialState"};
    Port<void(int)> setTutorialState{ports, "setTutorialState"};
    /// The tutorial's "tap now" hint, shown at the top of a jump in front of a block.
    Port<void()> showTapHint{ports, "showTapHint"};
    /// A screen over the level has the pointer (the settings screen): the stick ignores it.
    Port<bool()> inputBlocked{ports, "inputBlocked"};
    /// The home tower's wooden disks, tested in flight after checkpoints and destructables:
    /// it may move the ball and change the flight speed (units/s).
    Event<Transform&, Vec3&> homeFloor;

    /// The states' random choices come from the engine's generator (the controller seeds it
    /// per level), or from the stage's own when the engine has none. Uniform in [min, max).
    int randomInt(int min, int max);
    /// Uniform float in [min, max].
    float randomRange(float min, float max);

    std::vector<std::function<void(const BallEvent&)>> observers;

    // ---- helpers the states use
    std::optional<StickHit> castRay(Vec3 origin, Vec3 direction, float maxDistance, int layerMask);
    void crumbleBlock(GameObject& block);
    void report(const BallEvent& e) const {
        for (const auto& o : observers) o(e);
    }
    /// The attempt failed (death block, a fall out of the picture, the ground): the failed
    /// screen, once per scene however many of them see it.
    void fail() {
        if (failed) return;
        failed = true;
        if (levelFailed) levelFailed();
        report({BallEvent::Kind::Failed});
    }
    bool failed = false;
    void complete() const {
        if (levelCompleted) levelCompleted();
        report({BallEvent::Kind::Completed});
    }
    void passGoal() const {
        if (goalPassed) goalPassed();
        report({BallEvent::Kind::GoalPassed});
    }
    /// The jump leaves a perfect spot: boosted and on fire.
    bool perfectJump() const { return jumpType >= 3; }
    void play(BallSound s, float volume = 1) const {
        if (sound) sound(s, volume);
    }
    /// A haptic pulse, through the game's one gate.
    void pulse(HapticImpact h) const;
    void show(BallEffect e, Vec3 p) const {
        if (effect) effect(e, p);
    }
};

} // namespace bb
