#pragma once
// Everything the ball's states read from and report to the level around them: the controller's
// per-level state, the parts of the persistent record they change, the stick's ray, and the
// feedback they ask for (points, words, sounds, effects, screens). The scene's controller,
// physics, HUD and audio fill it in; a headless test fills in only what it watches.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/haptics/haptics.h"
#include "engine/math/vec.h"
#include "engine/random/random.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_system.h"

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
    explicit BallStage(Scene& s) : scene(s) {}
    Scene& scene;
    /// Takes the level's lists, goal, checkpoint and traits from the scene's controller, when
    /// there is one, before every frame's updates (checkpoints change during play).
    void earlyUpdate() override;
    Random ownRandom{1234};

    // ---- the level (the controller's fields); the level number, skin, score, combo and
    // second-chance spot are the persistent record's (GameData::data)
    std::string cohort;
    bool started = false, hasPoked = false, lastPoke = false;
    /// The surface grade of the last landing plus one (1 good, 2 great, 3 perfect); 0 when the
    /// stick struck no graded spot.
    int jumpType = 0;
    int nextBlock = 0, nextDestructable = 0;
    int decorLevelGap = 5;
    std::vector<Ref<GameObject>> blocks, destructables;
    Ref<GameObject> goal, curCheckpoint, camera, meadow;
    /// The chest of a chest level and the home tower behind it (its doors swing open); empty
    /// on other levels.
    Ref<GameObject> chest, homeTower;
    float groundY = 0;
    bool bonusScene = false;
    bool homeTowerScene = false; ///< the "LV10" scene
    bool straightCamera = false, underwater = false, annoyingRingsLevel = false, bigLevel = false;
    float underwaterDeathY = -5;

    // ---- the world
    /// Nearest hit along `direction` within `maxDistance` on the layers of `layerMask`; the
    /// scene's physics answers when this is empty.
    std::function<std::optional<StickHit>(Vec3 origin, Vec3 direction, float maxDistance, int layerMask)> raycast;

    // ---- what the ball reports; each may be empty
    std::function<void(const StickHit&)> stuck;           ///< the stick went in (gift boxes)
    std::function<void(const StickHit&)> unstuck;         ///< the ball was released from it
    std::function<void(const StickHit&)> struck;          ///< a landing resolved on it (crates, logs)
    std::function<int(const StickHit&)> finalPoke;        ///< the last poke: returns coins made
    /// A block far below falls apart; returns false to leave it to the default (a block with a
    /// rigid body of its own is blown away).
    std::function<bool(GameObject& block)> crumble;
    std::function<void(GameObject& block)> shatter;       ///< a destructable breaks
    std::function<void(Vec3 position, GameObject& parent)> hole;
    /// Shows a floating "+N"; without it (no HUD) timing points are not scored.
    std::function<void(const ScoreFeedback&)> points;
    /// The HUD pops a word: the surface grade (0 good, 1 great, 2 perfect) or the timing grade.
    std::function<void(bool timing, int accuracy, int combo)> grade;
    std::function<void(BallSound, float volume)> sound;
    std::function<void(BallEffect, Vec3 position)> effect;
    std::function<void()> levelFailed;
    std::function<void()> levelCompleted;
    std::function<void()> goalPassed;
    std::function<void(bool show)> finalPokeHint;
    /// The arc onto the chest platform begins: the next level's badge lights up.
    std::function<void()> winArc;
    /// The ball lands by the chest of a level past the tenth: the prompt offers the home tower.
    std::function<void()> homeTowerPrompt;
    /// The end of a chest level that has no chest to open: the level completed screen.
    std::function<void()> levelDone;
    /// Covers the screen with black, then calls back (the controller's fade).
    std::function<void(std::function<void()>)> fadeToBlack;
    /// Writes the persistent record to the save file.
    std::function<void()> save;
    /// The first jump of the level (the skip button listens).
    std::function<void()> levelStarted;
    /// The tutorial's state (2: swiped, 4: done); empty when the level has no tutorial.
    std::function<int()> tutorialState;
    std::function<void(int)> setTutorialState;
    /// The tutorial's "tap now" hint, shown at the top of a jump in front of a block.
    std::function<void()> showTapHint;
    /// A screen over the level has the pointer (the settings screen): the stick ignores it.
    std::function<bool()> inputBlocked;
    /// The home tower's wooden disks, tested in flight after checkpoints and destructables:
    /// it may move the ball and change the flight speed (units/s).
    std::function<void(Transform& ball, Vec3& speed)> homeFloor;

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
    bool levelGCohort() const { return cohort.rfind("LevelG", 0) == 0; }
    bool chestLevel() const;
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
