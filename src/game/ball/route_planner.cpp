#include "game/ball/route_planner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_states.h"
#include "game/ball/flight_rules.h"
#include "game/objects/rotate_behaviour.h"
#include "game/levels/level_context.h"
#include "game/records/game_data.h"
#include "game/rules/tags.h"

namespace bb {

namespace {

constexpr float kFrame = 1.0f / 60;
// How far round the ball the bot looks for holds, world units.
constexpr float kSight = 70;
// Wider than this is the ground, not a hold.
constexpr float kWidest = 60;
// The highest a full bend lifts the ball above where it leaves, less a little.
constexpr float kRise = 33.5f;
// Units the ball's line must lie inside a column's side to land on it.
constexpr float kColumnMargin = 0.3f;
// A ride that overlaps the next hold's column by this much is as good as any.
constexpr float kEnoughOverlap = 1;
// The least gain in gap worth a jump.
constexpr float kWorthwhile = 0.25f;
// The heights along the ball's line are looked at this far apart.
constexpr float kLineStep = 0.25f;
// The launch speeds weighed for reaching a height, and how long a flight is followed.
constexpr float kSpeeds[] = {15.5f, 20, 25, 30, 35, 40, 45};
constexpr int kFlightFrames = 60 * 5;
// Frames the bot waits on a hold for a way on before it gives the route up.
constexpr int kRoutePatience = 60 * 25;
// The camera stays within 5 units of the ball's highest point and a ball 12 below it is lost:
// the deepest fall that is safe, with a margin.
constexpr float kSafeFall = 15;
// How far off the planned spot the stick may go out and still meet the hold: the ball leaves a
// frame early or late, and falls up to a unit a frame.
constexpr float kSureAcross = 0.3f, kSureAlong = 0.5f;
// Samples over one rocking of a tricky wheel.
constexpr int kRockSamples = 16;

// Holds are what the stick stays in: not what bounces it off, kills it, breaks under it or stops
// a jump.
bool hangsOn(const std::string& tag) {
    for (const char* other : {tags::metal, tags::death, tags::crate, tags::treeBranch, tags::wall})
        if (tag == other) return false;
    return true;
}

// A flight launched at one speed, frame by frame, as the ball flies it.
struct Flight {
    float speed;
    std::vector<float> heights; ///< above the start, after each frame (index 0 = frame 1)
    size_t apex = 0;

    explicit Flight(float launch) : speed(launch) {
        Vec3 p, v{0, launch, 0};
        for (int frame = 0; frame < kFlightFrames; ++frame) {
            integrateFlight(p, v, kFrame);
            heights.push_back(p.y);
            if (v.y > 0) apex = heights.size() - 1;
        }
    }
    /// The frame (counted from 1) at which the flight first reaches `height` going up.
    std::optional<int> up(float height) const {
        if (height < 0 || heights[apex] < height) return std::nullopt;
        auto it = std::lower_bound(heights.begin(), heights.begin() + long(apex) + 1, height);
        return int(it - heights.begin()) + 1;
    }
    /// The frame at which it comes back down to `height`.
    std::optional<int> down(float height) const {
        if (heights[apex] < height) return std::nullopt;
        auto it = std::lower_bound(heights.begin() + long(apex), heights.end(), height, std::greater<float>());
        if (it == heights.end()) return std::nullopt;
        return int(it - heights.begin()) + 1;
    }
};

// Whether the stick meets `target` from all round `at`, not only from the spot itself.
bool meetsAround(BallStage& stage, Vec3 at, const GameObject* target) {
    for (Vec3 off : {Vec3{-kSureAcross, 0, 0}, Vec3{kSureAcross, 0, 0}, Vec3{0, -kSureAlong, 0}, Vec3{0, kSureAlong, 0}}) {
        std::optional<StickHit> hit = stage.castRay(at + off, Vec3::forward(), kStickReach, kDefaultRaycastLayers);
        if (!hit || hit->collider.get() != target) return false;
    }
    return true;
}

float angleOf(Vec3 offset) { return std::atan2(offset.y, offset.x) * kRad2Deg; }
float planeDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool better(int hopsA, float gapA, int hopsB, float gapB) {
    return hopsA < hopsB || (hopsA == hopsB && gapA < gapB - kWorthwhile);
}

} // namespace

bool RoutePlanner::engage(BallStage& stage, const Transform& ballRoot, GameObject& hold, Vec3 ball) {
    look(stage, ballRoot, hold, ball);
    const Hold* here = find(hold);
    active_ = here && here->hops > 0;
    framesWaited_ = 0;
    leap_.reset();
    return active_;
}

void RoutePlanner::stop() {
    active_ = false;
    leap_.reset();
    holds_.clear();
}

void RoutePlanner::landed(BallStage& stage, const Transform& ballRoot, GameObject& hold, Vec3 ball) {
    leap_.reset();
    framesWaited_ = 0;
    look(stage, ballRoot, hold, ball);
    const Hold* here = find(hold);
    if (!here || here->hops <= 0) stop();
}

void RoutePlanner::look(BallStage& stage, const Transform& ballRoot, GameObject& hold, Vec3 ball) {
    holds_.clear();
    const LevelContext& level = stage.level;
    if (!level.blocks.empty()) lowest_ = float(GameData::data.curLevelScore) - kSafeFall;
    else lowest_ = level.underwater ? level.underwaterDeathY + 3 : level.groundY + 2;
    if (!level.underwater) lowest_ = std::max(lowest_, level.groundY + 2);
    auto& physics = stage.scene.system<PhysicsWorld>();
    for (Collider* c : physics.overlapSphere(ball, kSight, kDefaultRaycastLayers, QueryTriggers::Ignore)) {
        GameObject& go = c->gameObject();
        Bounds b = c->bounds();
        bool inReach = b.min.z <= ball.z + kStickReach && b.max.z >= ball.z;
        if (!inReach || b.size().x > kWidest || !hangsOn(go.tag()) || go.transform().isChildOf(ballRoot)) continue;
        Hold h{&go, b};
        if (auto* turn = go.getComponent<RotateBehaviour>(); turn && go.tag() == tags::wheel) {
            h.wheel = true;
            h.rocking = turn->tricky;
            h.turnSpeed = turn->speed;
            h.centre = go.transform().position();
        }
        holds_.push_back(h);
    }
    auto start = std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.object.get() == &hold; });
    if (start != holds_.end()) countHops(size_t(start - holds_.begin()));
}

bool RoutePlanner::leads(const Hold& a, const Hold& b) const {
    // A wheel carries the ball anywhere across its face, a column holds it on its line: either
    // way the ball leaves from within the hold's width.
    float lo = std::max(a.box.min.x, b.box.min.x + kColumnMargin);
    float hi = std::min(a.box.max.x, b.box.max.x - kColumnMargin);
    return lo <= hi && b.box.min.y <= a.box.max.y + kRise && b.box.max.y >= lowest_;
}

void RoutePlanner::countHops(size_t start) {
    // The holds the ball can get to from `start`, and the highest of them...
    std::vector<bool> seen(holds_.size());
    std::deque<size_t> queue{start};
    seen[start] = true;
    size_t top = start;
    while (!queue.empty()) {
        size_t a = queue.front();
        queue.pop_front();
        if (holds_[a].box.max.y > holds_[top].box.max.y) top = a;
        for (size_t b = 0; b < holds_.size(); ++b)
            if (!seen[b] && leads(holds_[a], holds_[b])) {
                seen[b] = true;
                queue.push_back(b);
            }
    }
    // ...and the landings from each hold to that one, counted back from it.
    holds_[top].hops = 0;
    queue = {top};
    while (!queue.empty()) {
        size_t b = queue.front();
        queue.pop_front();
        for (size_t a = 0; a < holds_.size(); ++a)
            if (holds_[a].hops < 0 && leads(holds_[a], holds_[b])) {
                holds_[a].hops = holds_[b].hops + 1;
                queue.push_back(a);
            }
    }
}

const RoutePlanner::Hold* RoutePlanner::find(const GameObject& object) const {
    for (const Hold& h : holds_)
        if (h.object.get() == &object) return &h;
    return nullptr;
}

RoutePlanner::Span RoutePlanner::rideOf(const Hold& h, Vec3 at, double time) const {
    if (!h.wheel) return {at.x, at.x};
    float r = planeDistance(at, h.centre);
    if (!h.rocking) return {h.centre.x - r, h.centre.x + r};
    // A rocking wheel swings the ball to and fro about where it stuck: over one swing, the angles
    // it passes are its angle in the wheel plus each of the wheel's.
    float inWheel = angleOf(at - h.centre) - RotateBehaviour::rockAngle(float(time), h.turnSpeed);
    Span ride{INFINITY, -INFINITY};
    for (int i = 0; i < kRockSamples; ++i) {
        float t = 2 * kPi * float(i) / float(kRockSamples) / h.turnSpeed;
        float x = h.centre.x + r * std::cos((inWheel + RotateBehaviour::rockAngle(t, h.turnSpeed)) * kDeg2Rad);
        ride = {std::min(ride.lo, x), std::max(ride.hi, x)};
    }
    return ride;
}

RoutePlanner::Standing RoutePlanner::standing(const Hold& h, Vec3 at, double time) const {
    if (h.hops < 0) return {INT_MAX, 0};
    if (h.hops == 0) return {0, -kEnoughOverlap};
    Span ride = rideOf(h, at, time);
    float gap = INFINITY;
    for (const Hold& next : holds_) {
        if (next.hops != h.hops - 1 || !leads(h, next)) continue;
        float lo = next.box.min.x + kColumnMargin, hi = next.box.max.x - kColumnMargin;
        gap = std::min(gap, std::max(ride.lo, lo) - std::min(ride.hi, hi));
    }
    return {h.hops, std::max(gap, -kEnoughOverlap)};
}

Vec3 RoutePlanner::carried(const Hold& h, Vec3 at, double now, float seconds) const {
    if (!h.wheel) return at;
    float turn = h.rocking ? RotateBehaviour::rockAngle(float(now + seconds), h.turnSpeed) -
                                 RotateBehaviour::rockAngle(float(now), h.turnSpeed)
                           : h.turnSpeed * seconds;
    return h.centre + Quat::euler(0, 0, turn) * (at - h.centre);
}

std::optional<float> RoutePlanner::launchNow(BallStage& stage, GameObject& hold, Vec3 ball, float leadSeconds, float boost) {
    const Hold* here = find(hold);
    if (!here) {
        stop();
        return std::nullopt;
    }
    double now = stage.scene.engine().time().time;
    Standing best = standing(*here, ball, now);
    const Vec3 from = carried(*here, ball, now, leadSeconds);
    const double leaves = now + leadSeconds;
    std::vector<Flight> flights;
    for (float v : kSpeeds) flights.emplace_back(v + boost);
    std::optional<Leap> chosen;
    float speed = 0;
    // Every height on the ball's line where the stick would meet a hold, each reached by every
    // launch that passes it, on the way up or down; the landing nearest the highest hold wins.
    for (const Hold& h : holds_) {
        if (h.hops < 0 || from.x < h.box.min.x || from.x > h.box.max.x) continue;
        float top = std::min(h.box.max.y, from.y + kRise);
        for (float y = std::max(h.box.min.y, lowest_); y <= top; y += kLineStep) {
            Vec3 at{from.x, y, from.z};
            std::optional<StickHit> hit = stage.castRay(at, Vec3::forward(), kStickReach, kDefaultRaycastLayers);
            if (!hit || hit->collider.get() != h.object.get()) continue;
            std::optional<bool> sure;
            for (const Flight& f : flights)
                for (bool rising : {true, false}) {
                    std::optional<int> frame = rising ? f.up(y - from.y) : f.down(y - from.y);
                    if (!frame) continue;
                    Standing s = standing(h, at, leaves + double(*frame) * kFrame);
                    if (!better(s.hops, s.gap, best.hops, best.gap)) continue;
                    if (!sure) sure = meetsAround(stage, at, h.object.get());
                    if (!*sure) continue;
                    best = s;
                    chosen = Leap{h.object, y, rising};
                    speed = f.speed - boost;
                }
        }
    }
    if (chosen) {
        leap_ = chosen;
        framesWaited_ = 0;
        return speed;
    }
    // A column holds the ball still, so what is not in reach now never comes; a wheel turns on.
    if (!here->wheel || ++framesWaited_ > kRoutePatience) stop();
    return std::nullopt;
}

std::optional<bool> RoutePlanner::tapNow(BallStage& stage, Vec3 ball, float vy) {
    if (!leap_ || !leap_->target) {
        leap_.reset();
        return std::nullopt;
    }
    std::optional<StickHit> hit = stage.castRay(ball, Vec3::forward(), kStickReach, kDefaultRaycastLayers);
    bool facing = hit && hit->collider.get() == leap_->target.get();
    // The frame nearest the planned height, or any later one still facing the hold.
    float next = ball.y + vy * kFrame;
    bool nearest = std::fabs(ball.y - leap_->y) <= std::fabs(next - leap_->y);
    bool due = leap_->rising ? (nearest || ball.y >= leap_->y || vy <= 0) : (vy <= 0 && (nearest || ball.y <= leap_->y));
    if (facing && due) {
        leap_.reset();
        return true;
    }
    if (vy < 0 && ball.y < leap_->y - 2) { // gone past it: the usual taps take over
        leap_.reset();
        return std::nullopt;
    }
    return false;
}

} // namespace bb
