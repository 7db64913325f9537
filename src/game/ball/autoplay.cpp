#include "game/ball/autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ball/aim_rules.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_states.h"
#include "game/ball/ball_template.h"
#include "game/ball/flight_rules.h"
#include "game/ball/mover_sight.h"
#include "game/objects/key_lock_gate.h"
#include "game/objects/move_block.h"
#include "game/records/game_data.h"
#include "game/rules/coin_number_handler.h"
#include "game/rules/tags.h"

namespace bb {

namespace {

// Where the finger rests on the screen: the middle, a little low.
Vec2 restPoint(const Screen& s) { return {s.width * 0.5f, s.height * 0.6f}; }
constexpr float kFrame = 1.0f / 60;
// Taps aim at the frame nearest the top of the jump.
constexpr float kTopSpeed = 0.25f;
// The finger pulls down over a few frames and holds the bend a moment before letting go, as a
// player's does, so the stick is seen bending.
constexpr int kPullFrames = 8;
constexpr int kHoldFrames = 6;
// The launch speeds the bot weighs, units/s: all a full bend reaches, down to just past the
// slowest, in small steps.
constexpr float kFastestTry = 45, kSlowestTry = 15.5f, kTryStep = 0.25f;
constexpr int kCrateValue = 1;
// Frames the bot waits for something to come in reach before it jumps anyway: a wheel's turn,
// a moment for falling crates to settle.
constexpr int kWheelPatience = 60 * 12;
constexpr int kSettlePatience = 60 * 2;
// Seconds from choosing a launch to letting go: the pull and the hold.
constexpr float kPullSeconds = float(kPullFrames + kHoldFrames) * kFrame;
// Going sideways on a mover: the bot first waits a whole swing for something to come in reach,
// then hops at most this many times, each bringing it this much nearer (units).
constexpr int kSwingFrames = 190;
constexpr int kMostHops = 40;
constexpr float kHopGain = 0.5f;
// How far to either side (units) the bot looks for a block when none is in reach above.
constexpr int kLookAside = 20;
// The hop speeds it weighs, units/s.
constexpr float kHopSpeeds[] = {kSlowestTry, 18, 21, 25};
// Below this many units under the hop's start the ball has missed the mover.
constexpr float kHopFall = 6;
// How far inside the lock's poke box (x) the ball is let go.
constexpr float kPokeBoxInside = 0.1f;
// How far below a falling ball (units) the bot looks for a lock to poke, in steps.
constexpr float kLockLookDown = 12, kLockStep = 0.25f;
// An errand (fetching a key, going under its lock): how much a launch on it is worth above
// its surface, how much one onto a mover or a wheel that can carry the ball to it, and how
// long (frames) a carried ball holds out for a launch on it.
constexpr int kErrandBonus = 3, kCarrierBonus = 2;
constexpr int kErrandPatience = 60 * 8;
// How near (x) the ball's line must pass a key to touch it.
constexpr float kKeyReach = 1.4f;
// A ceiling wall throws a jumping ball back down at this share of its speed.
constexpr float kWallRebound = -0.8f;

/// Where and when the stick goes out when the bot taps at the top of a jump launched at
/// `speed`, stepped frame by frame as the flight is.
struct TapPoint {
    float height;  ///< above the launch point
    float seconds; ///< after the launch
};

TapPoint tapPoint(float speed) {
    Vec3 p, v{0, speed, 0};
    for (int frames = 1;; ++frames) {
        integrateFlight(p, v, kFrame);
        if (v.y < kTopSpeed) return {p.y, float(frames) * kFrame}; // the tap's frame shoots the stick from here
    }
}

} // namespace

std::optional<int> AutoplayBot::surfaceValue(const std::string& tag, bool finalPoke) {
    if (finalPoke) return 1; // anything will do for the last poke
    if (tag == tags::metal || tag == tags::death) return std::nullopt;
    if (tag == tags::perfect) return 5;
    if (tag == tags::great) return 4;
    if (tag == tags::good) return 3;
    if (tag == tags::crate || tag == tags::treeBranch) return kCrateValue; // scores, but drops the ball
    return 2;
}

float AutoplayBot::dragForSpeed(float speed) {
    float angle = kReleaseBend - (speed - kSlowestLaunch) * kBendPerSpeed; // inverse of the release rule
    return std::clamp(angle / kMaxBend, 0.0f, 1.0f);
}

std::optional<int> AutoplayBot::valueAhead(Vec3 from, BallStage& stage, const GameObject* riding) const {
    return valueOf(stage.castRay(from, Vec3::forward(), kStickReach, kDefaultRaycastLayers), stage, riding);
}

std::optional<int> AutoplayBot::valueOf(const std::optional<StickHit>& hit, BallStage& stage, const GameObject* riding) {
    if (!hit || (riding && hit->collider.get() == riding)) return std::nullopt;
    return surfaceValue(hit->tag, stage.lastPoke);
}

AutoplayBot::Launch AutoplayBot::chooseLaunch(Vec3 at, BallStage& stage, GameObject* holder, const GameObject* riding) const {
    // Nothing in sight: climb as fast as possible, but in the bonus level, whose crates turn at
    // the ball's height, hop.
    float bestSpeed = stage.level.bonusScene ? kSlowestTry : kFastestTry;
    int bestValue = -1;
    float boost = stage.perfectJump() ? kPerfectBoost : 0;
    // The ball goes where its holder carries it while the finger pulls; what moves is looked
    // for where it will be when the ball gets there.
    MoverSight sight(stage.scene, float(engine_.time().time));
    if (holder) at.x += sight.driftOf(*holder, kPullSeconds);
    std::optional<Errand> errand = errandFrom(at, stage);
    bool bestOnErrand = false;
    // From the highest: climbing faster wins ties, but for crates the lowest does. A stack of
    // crates is broken from the bottom, as a player does, so the tower on it comes down to the
    // ball; a ball that climbs the crates leaves the blocks under the tower's foot to crumble.
    for (float v = kFastestTry; v >= kSlowestTry; v -= kTryStep) {
        TapPoint top = tapPoint(v + boost);
        Vec3 peak = at + Vec3{0, top.height, 0};
        std::optional<StickHit> hit = sight.hitOnArrival(stage, peak, top.seconds + kPullSeconds);
        std::optional<int> value = valueOf(hit, stage, riding);
        bool onErrand = value && errand && errand->takenBy(at, peak);
        if (value && errand) *value += errandBonus(onErrand, *hit->collider);
        if (value && (*value > bestValue || (*value == bestValue && *value == kCrateValue))) {
            bestValue = *value;
            bestSpeed = v;
            bestOnErrand = onErrand;
        }
    }
    return {bestSpeed, bestValue >= 0, bestOnErrand};
}

void AutoplayBot::launchOrWait(BallScript& ball, BallStage& stage) {
    if (routeLaunchOrWait(ball, stage)) return;
    // Nothing in reach: a wheel carries the ball round to where something is (a jump back onto
    // the wheel it rides gets it nowhere), a falling stack comes down to it. Only then does the
    // bot jump blind.
    Transform* holder = ball.transform().parent();
    bool onWheel = holder && holder->gameObject().tag() == tags::wheel;
    bool onMover = holder && holder->gameObject().getComponentInParent<MoveBlock>();
    GameObject* held = holder ? &holder->gameObject() : nullptr;
    Launch launch = chooseLaunch(ball.transform().position(), stage, held, onWheel ? held : nullptr);
    std::optional<float> hop = launch.aimed || !onMover ? std::nullopt : hopAside(ball, stage, *held);
    if (!launch.aimed && !hop && ++framesWaiting_ < (onWheel || onMover ? kWheelPatience : kSettlePatience)) return;
    // Carried round, the ball comes by the key's or the lock's line in a while.
    bool holdOut = launch.aimed && !launch.onErrand && (onWheel || onMover) && errandFrom(ball.transform().position(), stage);
    if (holdOut && ++framesWaiting_ < kErrandPatience) return;
    if (hop) launch.speed = *hop;
    else travelling_ = {};
    framesWaiting_ = 0;
    // A wheel that brought nothing in reach all the while: the way on may lie round about.
    if (!launch.aimed && !hop && onWheel && engageRoute(ball, stage)) return;
    startPull(launch.speed);
}

void AutoplayBot::startPull(float speed) {
    dragInches_ = dragForSpeed(speed);
    press(restPoint(engine_.input().screen()));
    phase_ = Phase::Bending;
    phaseFrames_ = 0;
}

void AutoplayBot::tap(Vec2 p) {
    press(p);
    tapPoint_ = p;
    tapping_ = true;
}

void AutoplayBot::press(Vec2 p) { engine_.input().queuePointer({PointerEvent::Type::Down, p}); }
void AutoplayBot::move(Vec2 p) { engine_.input().queuePointer({PointerEvent::Type::Move, p}); }
void AutoplayBot::lift(Vec2 p) { engine_.input().queuePointer({PointerEvent::Type::Up, p}); }

namespace {

// The centre of a shown, touchable button of the active scene named `name`.
std::optional<Vec2> buttonCentre(Scene& scene, const char* name) {
    GameObject* go = scene.find(name);
    auto* rect = go && go->activeInHierarchy() ? go->getComponent<RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    for (Transform* t = &go->transform(); t; t = t->parent())
        if (auto* group = t->gameObject().getComponent<CanvasGroup>(); group && (group->alpha < 0.99f || !group->interactable))
            return std::nullopt;
    return rect->windowRect().center();
}

// The home tower is worth a visit when the coins buy at least the next gift box.
bool homeTowerAffordable() {
    return GameData::data.coins >= CoinNumberHandler::GenerateNumberValue(GameData::data.numHomeTowerPiecesUnlocked).coinAmount;
}

} // namespace

bool AutoplayBot::levelEnd(Animator& a, Vec2 rest) {
    Scene& scene = a.scene();
    AnimatorStateInfo body = a.getCurrentStateInfo(ball_layer::body.index);
    if (body.isName(ball_state::canHit)) {
        tap(rest); // opens the chest
        return true;
    }
    if (!body.isName(ball_state::chestOpened)) return false;
    if (std::optional<Vec2> home = buttonCentre(scene, homeTowerAffordable() ? "home" : "next")) {
        tap(*home);
        return true;
    }
    return false;
}

bool AutoplayBot::homeTower(Animator& a, BallStage& stage) {
    if (!stage.level.homeTowerScene) return false;
    if (!a.enabled()) return true; // a box is opening, or the ball is leaving
    Scene& scene = a.scene();
    if (!homeTowerAffordable()) {
        if (std::optional<Vec2> exit = buttonCentre(scene, "exit")) tap(*exit);
        return true;
    }
    auto* ext = a.getBehaviour<ExtendedBehaviour>();
    bool onBox = a.getCurrentStateInfo(ball_layer::stick.index).isName(ball_state::extended) && ext && ext->hit &&
                 ext->hit->tag == tags::giftBox;
    if (!onBox) return false; // climb to it, or smash the disk in its way
    GameObject* button = scene.find("purchaseButton");
    bool grown = button && button->transform().localScale().x > 0.99f;
    if (std::optional<Vec2> buy = buttonCentre(scene, "purchaseButton"); buy && grown) tap(*buy);
    return true;
}

void AutoplayBot::beforeFrame() {
    Scene* scene = engine_.scenes().active();
    BallScript* ball = BallScript::ball.get();
    if (!scene || !ball) return;
    Animator* a = ball->gameObject().getComponent<Animator>();
    if (!a) return;
    if (ballSeen_.get() != ball) { // a new level
        ballSeen_ = ball;
        route_.stop();
        highestLanding_ = -INFINITY;
        landingsInPlace_ = 0;
    }
    watch(*ball, *a, scene->system<BallStage>());
}

void AutoplayBot::watch(BallScript& ball, Animator& a, BallStage& stage) {
    const Screen& screen = engine_.input().screen();
    Vec2 rest = restPoint(screen);
    Vec2 bent{rest.x, rest.y - dragInches_ * screen.dpi};
    ++phaseFrames_;
    if (tapping_) { // a tap is one frame down, then up
        lift(tapPoint_);
        tapping_ = false;
        return;
    }
    if (phase_ == Phase::Watching && (levelEnd(a, rest) || homeTower(a, stage))) return;
    bool stuck = a.getCurrentStateInfo(ball_layer::stick.index).isName(ball_state::extended) && a.getCurrentStateInfo(ball_layer::body.index).isName(ball_state::still);
    bool retracted = a.getCurrentStateInfo(ball_layer::stick.index).isName(ball_state::retracted);
    bool flying = retracted && a.getCurrentStateInfo(ball_layer::body.index).isName(ball_state::jump);
    // A level that starts with the stick drawn in (the bonus level), or a ball set down after a
    // gift box opened: tap once something is ahead.
    bool resting = retracted && a.getCurrentStateInfo(ball_layer::body.index).isName(ball_state::still) && (!stage.started || stage.level.homeTowerScene);
    // A hint that holds the game still is tapped away, as a player would.
    bool held = engine_.time().timeScale == 0 && !stuck;
    if (stuck && !wasStuck_ && stage.started) landed(ball, stage);
    wasStuck_ = stuck;
    switch (phase_) {
    case Phase::Watching:
        if (held || (resting && valueAhead(ball.transform().position(), stage))) {
            tap(rest);
        } else if (stuck && !stage.lastPoke) {
            launchOrWait(ball, stage);
        } else if (flying) {
            // The stick goes out in the tap's frame, from where the ball is now.
            float vel = a.getFloat(ball_param::vel);
            if (std::optional<bool> routed = route_.tapNow(stage, ball.transform().position(), vel)) {
                if (*routed) tap(rest);
                return;
            }
            std::optional<int> ahead = valueAhead(ball.transform().position(), stage);
            bool top = vel < kTopSpeed;
            bool goingDown = vel < -6; // past the top: better a late poke than a fall
            if (ahead && (top || goingDown) && !fallingToLock(ball.transform().position(), vel, stage)) {
                            tap(rest);
            }
        }
        return;
    case Phase::Bending: {
        float share = std::min(1.0f, float(phaseFrames_) / kPullFrames);
        move({rest.x, rest.y + (bent.y - rest.y) * share});
        if (share >= 1) {
            phase_ = Phase::Holding;
            phaseFrames_ = 0;
        }
        return;
    }
    case Phase::Holding:
        if (phaseFrames_ >= kHoldFrames) {
            lift(bent);
            phase_ = Phase::Waiting;
            phaseFrames_ = 0;
        }
        return;
    case Phase::Waiting:
        // Wait for the flight to begin (or for anything else to end the landing).
        if (!stuck || phaseFrames_ > 30) phase_ = Phase::Watching;
        return;
    }
}

// ---------------------------------------------------------------- going sideways on a mover
// A ball on a moving block goes sideways only with the block. When nothing is in reach above
// but a block stands off to the side (level 149: a ceiling over the movers, the way up beside
// it), the bot hops while the mover slides away under it: it lands further along the mover,
// and the mover then carries it nearer the block. As a player does, it hops when the mover
// swings away from where it wants to go.

std::optional<float> AutoplayBot::hopAside(BallScript& ball, BallStage& stage, GameObject& holder) {
    if (travelling_.hops == 0 && framesWaiting_ < kSwingFrames) return std::nullopt; // first let the mover swing
    if (travelling_.hops >= kMostHops) return std::nullopt;
    Vec3 at = ball.transform().position();
    if (!travelling_.looked) {
        travelling_.looked = true;
        travelling_.goalX = spotAside(at, stage);
    }
    if (!travelling_.goalX) return std::nullopt;
    MoverSight sight(stage.scene, float(engine_.time().time));
    std::optional<float> middle = sight.rideMiddle(holder, at.x, 0);
    if (!middle) return std::nullopt;
    Vec3 release = at + Vec3{sight.driftOf(holder, kPullSeconds), 0, 0};
    float best = std::fabs(*travelling_.goalX - *middle) - kHopGain;
    float boost = stage.perfectJump() ? kPerfectBoost : 0;
    std::optional<float> bestSpeed;
    for (float speed : kHopSpeeds) {
        std::optional<float> next = hopRideMiddle(release, speed + boost, stage, sight);
        if (!next || std::fabs(*travelling_.goalX - *next) >= best) continue;
        best = std::fabs(*travelling_.goalX - *next);
        bestSpeed = speed;
    }
    if (bestSpeed) ++travelling_.hops;
    return bestSpeed;
}

std::optional<float> AutoplayBot::hopRideMiddle(Vec3 release, float speed, BallStage& stage,
                                                const MoverSight& sight) const {
    // A ceiling wall overhead cuts the hop short: the ball comes back down from it at once.
    std::optional<StickHit> above = stage.castRay(release, Vec3::up(), jumpApex(speed) + kBallRadius, kDefaultRaycastLayers);
    std::optional<float> ceiling;
    if (above && above->tag == tags::wall) ceiling = above->point.y - kBallRadius;
    Vec3 p = release, v{0, speed, 0};
    // The hop is stepped as the flight is, and the stick goes out as the bot taps in flight:
    // from the top on, as soon as something is ahead.
    for (int frame = 1; p.y > release.y - kHopFall; ++frame) {
        integrateFlight(p, v, kFrame);
        if (ceiling && p.y > *ceiling && v.y > 0) {
            p.y = *ceiling;
            v.y *= kWallRebound;
        }
        if (v.y >= kTopSpeed) continue;
        float seconds = kPullSeconds + float(frame) * kFrame;
        std::optional<StickHit> hit = sight.hitOnArrival(stage, p, seconds);
        if (!hit) continue;
        if (!valueOf(hit, stage, nullptr)) return std::nullopt;
        return sight.rideMiddle(*hit->collider, p.x, seconds);
    }
    return std::nullopt;
}

std::optional<float> AutoplayBot::spotAside(Vec3 at, BallStage& stage) {
    // Nearest first, from just beside the ball outward, every height a jump reaches.
    for (int dx = 1; dx <= kLookAside; ++dx)
        for (int side : {1, -1})
            for (float h = jumpApex(kSlowestTry); h <= jumpApex(kFastestTry); h += 1) {
                Vec3 from = at + Vec3{float(side * dx), h, 0};
                std::optional<StickHit> hit = stage.castRay(from, Vec3::forward(), kStickReach, kDefaultRaycastLayers);
                if (!hit || !hit->collider || hit->collider->getComponentInParent<MoveBlock>()) continue;
                std::optional<int> value = surfaceValue(hit->tag, false);
                auto* box = hit->collider->getComponent<Collider>();
                if (value && *value > kCrateValue && box) return box->bounds().center().x;
            }
    return std::nullopt;
}

// ---------------------------------------------------------------- keys and locks
// The ball fetches a key by flying through it, and with the key in hand the lock opens to a poke
// from just in front of it. Both are errands across the face: launches on the key's or the
// lock's line are worth more, a mover or a wheel that can carry the ball there is worth more
// than a still block, and a carried ball holds out a while for the line. A ball thrown back
// down by the gate above falls past the lock: the bot lets it fall to the lock, then pokes.

bool AutoplayBot::fallingToLock(Vec3 at, float vel, BallStage& stage) {
    if (vel >= 0) return false;
    for (puzzle::Lock* lock : stage.scene.findObjectsOfType<puzzle::Lock>()) {
        if (!lock->opensWithKey() || lock->inPokeBox(at)) continue;
        Vec3 below = at;
        // Somewhere under the ball, within a few frames' fall, the poke would open it.
        for (float drop = 0; drop < kLockLookDown; drop += kLockStep) {
            below.y = at.y - drop;
            if (lock->inPokeBox(below)) return true;
        }
    }
    return false;
}

bool AutoplayBot::Errand::takenBy(Vec3 from, Vec3 peak) const {
    return from.x >= minX && from.x <= maxX && (!passY || (*passY >= from.y - 1 && *passY <= peak.y + 1));
}

std::optional<AutoplayBot::Errand> AutoplayBot::errandFrom(Vec3 at, BallStage& stage) {
    // A lock whose key the ball carries: the ball must come up under it.
    std::vector<puzzle::Lock*> locks = stage.scene.findObjectsOfType<puzzle::Lock>();
    for (puzzle::Lock* lock : locks)
        if (lock->opensWithKey()) {
            float x = lock->transform().position().x;
            return Errand{x + puzzle::Lock::kBoxLeft + kPokeBoxInside, x + puzzle::Lock::kBoxRight - kPokeBoxInside, std::nullopt};
        }
    // A key still lying ahead, for a lock still shut: the ball's line must pass through it.
    for (puzzle::Lock* lock : locks) {
        puzzle::Key* key = lock->key.get();
        if (lock->unlocked || !key || key->collected) continue;
        Vec3 k = key->transform().position();
        if (k.y > at.y - 1) return Errand{k.x - kKeyReach, k.x + kKeyReach, k.y};
    }
    return std::nullopt;
}

int AutoplayBot::errandBonus(bool onErrand, GameObject& landing) {
    if (onErrand) return kErrandBonus;
    bool carries = landing.getComponentInParent<MoveBlock>() || landing.tag() == tags::wheel;
    return carries ? kCarrierBonus : 0;
}

// ---------------------------------------------------------------- a way round
// Hopping in place under a ceiling, or riding a wheel with nothing in reach above, the bot looks
// for a way round: from hold to hold, by wheels, to the highest it can reach (route_planner.h).

namespace {

// Landings at no new height before the bot looks for a way round, and how much higher (units)
// a landing must be to count as a climb.
constexpr int kLandingsInPlace = 8;
constexpr float kClimbed = 0.5f;
// Seconds from the choice of a route's launch to the ball leaving its hold: the pull, the hold,
// and the flick that straightens the stick.
constexpr float kRouteLead = kPullSeconds + 2 * kFrame;

// What the stick is in: the hold ahead of the ball.
GameObject* holdAhead(BallScript& ball, BallStage& stage) {
    std::optional<StickHit> hit = stage.castRay(ball.transform().position(), Vec3::forward(), kStickReach, kDefaultRaycastLayers);
    return hit ? hit->collider.get() : nullptr;
}

} // namespace

void AutoplayBot::landed(BallScript& ball, BallStage& stage) {
    if (stage.level.bonusScene || stage.level.homeTowerScene) return;
    Vec3 at = ball.transform().position();
    GameObject* hold = holdAhead(ball, stage);
    if (route_.active()) {
        if (hold) route_.landed(stage, ball.transform(), *hold, at);
        else route_.stop();
        if (!route_.active()) highestLanding_ = at.y, landingsInPlace_ = 0;
        return;
    }
    if (at.y > highestLanding_ + kClimbed) {
        highestLanding_ = at.y;
        landingsInPlace_ = 0;
    } else if (++landingsInPlace_ >= kLandingsInPlace && engageRoute(ball, stage)) {
        landingsInPlace_ = 0;
    }
}

bool AutoplayBot::engageRoute(BallScript& ball, BallStage& stage) {
    GameObject* hold = holdAhead(ball, stage);
    return hold && route_.engage(stage, ball.transform(), *hold, ball.transform().position());
}

bool AutoplayBot::routeLaunchOrWait(BallScript& ball, BallStage& stage) {
    if (!route_.active()) return false;
    GameObject* hold = holdAhead(ball, stage);
    if (!hold) {
        route_.stop();
        return false;
    }
    float boost = stage.perfectJump() ? kPerfectBoost : 0;
    std::optional<float> speed = route_.launchNow(stage, *hold, ball.transform().position(), kRouteLead, boost);
    if (speed) startPull(*speed);
    return speed || route_.active();
}

} // namespace bb
