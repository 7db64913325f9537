#pragma once
// A bot that plays the ball with the pointer alone: it watches the ball and the blocks ahead,
// and queues presses, drags and releases on the engine's input as a player's finger would.
// It taps near the top of a jump in front of a safe surface and picks the drag whose jump
// peaks in front of the best spot it can see.
#include <optional>
#include <string>

#include "engine/math/vec.h"
#include "engine/scene/object.h"
#include "game/ball/route_planner.h"

namespace bb {

class Animator;
class BallScript;
class BallStage;
class Engine;
class GameObject;
class MoverSight;
struct StickHit;

class AutoplayBot {
public:
    explicit AutoplayBot(Engine& engine) : engine_(engine) {}
    /// Looks at the ball and queues this frame's pointer events; call before each frame.
    void beforeFrame();

    /// How good a surface with this tag is to land on; none when it must be avoided.
    static std::optional<int> surfaceValue(const std::string& tag, bool finalPoke);
    /// Downward drag, in inches, that launches at `speed` units/s (15 to 45).
    static float dragForSpeed(float speed);

private:
    enum class Phase { Watching, Bending, Holding, Waiting };
    struct Launch {
        float speed;
        bool aimed; ///< its peak faces something worth landing on
        bool onErrand = false; ///< it fetches a key or goes up under its lock
    };
    /// Where the ball must be let go to fetch a key (its line passing `passY`) or to come up
    /// under the lock the key opens.
    struct Errand {
        float minX, maxX;
        std::optional<float> passY;
        bool takenBy(Vec3 from, Vec3 peak) const;
    };
    /// The errand the keys and locks in the scene give a ball at `at`; none when there is none.
    static std::optional<Errand> errandFrom(Vec3 at, BallStage& stage);
    /// What a launch onto `landing` is worth beyond its surface while there is an errand.
    static int errandBonus(bool onErrand, GameObject& landing);
    void watch(BallScript& ball, Animator& a, BallStage& stage);
    /// Begins the pull for a launch from a landing, or waits a while for something to come in
    /// reach (a wheel carries the ball round, a falling stack settles).
    void launchOrWait(BallScript& ball, BallStage& stage);
    /// The launch speed whose peak faces the best surface (never the wheel the ball rides),
    /// for a ball held by `holder` (a block, a wheel, a mover's block; or none).
    Launch chooseLaunch(Vec3 at, BallStage& stage, GameObject* holder, const GameObject* riding = nullptr) const;
    /// How good the surface in the stick's reach from `from` is; none when nothing is there, it
    /// must be avoided, or it is `riding`.
    std::optional<int> valueAhead(Vec3 from, BallStage& stage, const GameObject* riding = nullptr) const;
    static std::optional<int> valueOf(const std::optional<StickHit>& hit, BallStage& stage, const GameObject* riding);
    /// On a moving block with nothing in reach above, a block off to the side: the speed of a
    /// hop that lands the ball on a mover again with its ride nearer that block; none when no
    /// hop does (or the bot has not yet waited a swing, or has hopped enough).
    std::optional<float> hopAside(BallScript& ball, BallStage& stage, GameObject& holder);
    /// Where the ball rides through the middle of its mover's swing after a hop at `speed` let
    /// go at `release`; none when the hop would not land it on a mover.
    std::optional<float> hopRideMiddle(Vec3 release, float speed, BallStage& stage, const MoverSight& sight) const;
    /// The middle x of the nearest block off to the side, within a jump's reach above `at`.
    static std::optional<float> spotAside(Vec3 at, BallStage& stage);
    /// True while a falling ball is above a lock its key opens: the poke waits for the lock.
    static bool fallingToLock(Vec3 at, float vel, BallStage& stage);
    /// A landing: one that climbs no higher than before, often enough, sends the bot looking
    /// for a way round (the route planner); during a route, the route looks again.
    void landed(BallScript& ball, BallStage& stage);
    /// The route's turn while the ball hangs: true when it launches or waits.
    bool routeLaunchOrWait(BallScript& ball, BallStage& stage);
    /// Looks for a way round from where the ball hangs; true when there is one.
    bool engageRoute(BallScript& ball, BallStage& stage);
    void startPull(float speed);
    /// The moments that are not a climb: the chest, the home-tower prompt; true when it acted.
    bool levelEnd(Animator& a, Vec2 rest);
    /// In the home tower: buys the poked box while the coins reach its price, else leaves;
    /// true when it acted or waits.
    bool homeTower(Animator& a, BallStage& stage);
    void press(Vec2 p);
    void move(Vec2 p);
    void lift(Vec2 p);
    /// Down this frame, up at the same point the next.
    void tap(Vec2 p);

    Engine& engine_;
    Phase phase_ = Phase::Watching;
    int phaseFrames_ = 0;
    float dragInches_ = 1;
    bool tapping_ = false;
    int framesWaiting_ = 0;
    Vec2 tapPoint_;
    /// Sideways travel on a mover, from the landing where nothing was in reach.
    struct Travel {
        bool looked = false;
        std::optional<float> goalX;
        int hops = 0;
    } travelling_;
    /// The way round, and what decides when to look for one: the level's ball (a new one is a
    /// new level), the highest landing so far and the landings since that climbed no higher.
    RoutePlanner route_;
    Ref<BallScript> ballSeen_;
    bool wasStuck_ = false;
    float highestLanding_ = 0;
    int landingsInPlace_ = 0;
};

} // namespace bb
