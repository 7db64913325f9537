// The sports balls: seams, lines, panels and holes painted on the body, the football's laces
// and point.
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/scene/game_object.h"
#include "game/ball/skins/skin_kit.h"
#include "game/ball/skins/skin_looks.h"
#include "game/ball/skins/skin_paint.h"
#include "game/ball/skins/skin_shapes.h"

namespace bb {

namespace {

using namespace skin_shapes;
namespace sp = skin_paint;

/// The closed curve a baseball's and a tennis ball's seam follow: two lobes wrapped round.
const std::vector<Vec3>& seamCurve() {
    // Sampled once, because `seamDistance` walks the whole curve for each direction it is asked
    // about.
    static const std::vector<Vec3> curve = [] {
        std::vector<Vec3> out;
        // With a + b = 1 and this c, the squares of the three coordinates add up to (a + b)
        // squared = 1, so the curve lies on the unit sphere. Changing a or b alone breaks that,
        // and the normalizing below would then bend the curve.
        const float a = 0.69f, b = 0.31f, c = 2 * std::sqrt(a * b);
        for (int i = 0; i < 360; ++i) {
            float t = 2 * kPi * float(i) / 360;
            out.push_back(Vec3{a * std::cos(t) + b * std::cos(3 * t), c * std::sin(2 * t), a * std::sin(t) - b * std::sin(3 * t)}.normalized());
        }
        return out;
    }();
    return curve;
}

/// Angle from `d` to the seam, radians, and where along the seam (0..1) the nearest point is.
std::pair<float, float> seamDistance(Vec3 d) {
    const auto& curve = seamCurve();
    // No angle exceeds pi, so starting from 9 lets the first sample replace it. `along` comes in
    // steps of 1/360 and drops back to 0 where the curve closes.
    float best = 9, along = 0;
    for (size_t i = 0; i < curve.size(); ++i)
        if (float a = sp::radiansBetween(d, curve[i]); a < best) {
            best = a;
            along = float(i) / float(curve.size());
        }
    return {best, along};
}

void baseball(SkinKit& k) {
    k.paintBody(sp::paintRound([](Vec3 d) {
        auto [off, along] = seamDistance(d);
        Color c = lerp(Color::hex(0xfbf8ef), Color::hex(0xe9e2d2), sp::fractal(d, 4) * 0.7f);
        // A narrow darker groove right on the seam, laid before the stitches so that they end up
        // on top.
        c = lerp(Color::hex(0xd5cbb8), c, sp::step(0.02f, off, 0.01f));
        // Red stitches on both sides of the seam, slanting like a row of Vs.
        float slant = std::fmod(along * 54 + off * 5, 1.0f);
        // Three masks multiplied: nearer than 0.1 radians, further than 0.035, and within the
        // first 45 percent of each stitch's period. The gap in the middle keeps the thread off the
        // groove.
        float stitch = (1 - sp::step(0.1f, off, 0.02f)) * sp::step(0.035f, off, 0.02f) * (1 - sp::step(0.45f, slant, 0.08f));
        return lerp(c, Color::hex(0xd8202a), stitch);
    }));
}

void basketball(SkinKit& k) {
    k.paintBody(sp::paintRound([](Vec3 d) {
        Color c = lerp(Color::hex(0xf07a28), Color::hex(0xd45e18), sp::fractal(d, 3));
        // Fine noise above 0.7 becomes darker grain, mixed in at half strength.
        c = lerp(c, Color::hex(0xb84e10), sp::step(0.7f, sp::noise(d * 70), 0.05f) * 0.5f);
        // Turned so the lines cross at the side, not in the middle of the face.
        Vec3 q = Quat::euler(25, 45, 0) * d;
        // Distance to the nearest line: two great circles where y or x is 0, and two smaller
        // circles at z = 0.72 and z = -0.72.
        float line = std::min({std::fabs(q.y), std::fabs(q.x), std::fabs(std::fabs(q.z) - 0.72f)});
        return lerp(Color::hex(0x231a16), c, sp::step(0.028f, line, 0.012f));
    }));
}

void beachball(SkinKit& k) {
    // Static, so the lambda below can read the table without capturing it.
    static const std::array<Color, 6> gores{Color::hex(0xf23a3a), Color::hex(0xffffff), Color::hex(0x2f8cf0),
                                            Color::hex(0xffd23a), Color::hex(0xffffff), Color::hex(0x3cc45a)};
    k.paintBody(sp::paintRound([](Vec3 d) {
        float around = std::atan2(d.z, d.x) / (2 * kPi) + 0.5f;
        // At the very end of the range `around` is 1 and gives 6, one past the table, so it is
        // held at 5. A value of 0.5 gives 3, the yellow panel.
        Color c = gores[size_t(std::min(5.0f, around * 6))];
        // Covers both poles with a white cap, hiding the points where the six panels meet.
        return lerp(c, Color::white(), sp::step(0.93f, std::fabs(d.y), 0.01f));
    }));
}

void bowlingball(SkinKit& k) {
    static const std::array<Vec3, 3> holes{surfaceDirection(-14, 38), surfaceDirection(14, 38), surfaceDirection(0, 62)};
    k.paintBody(sp::paintRound([](Vec3 d) {
        // Shifting x and z by sines of the other coordinates before sampling bends the noise into
        // swirls.
        float swirl = sp::fractal(Vec3{d.x + 0.6f * std::sin(d.y * 4), d.y, d.z + 0.6f * std::cos(d.x * 4)}, 2.2f, 4);
        Color c = lerp(Color::hex(0x1c2a6e), Color::hex(0x6a2fa0), sp::step(0.5f, swirl, 0.2f));
        c = lerp(c, Color::hex(0x3d64d8), sp::step(0.62f, swirl, 0.06f) * 0.7f);
        for (Vec3 h : holes) {
            float a = sp::radiansBetween(h, d);
            // The pale rim, out to 0.13 radians, goes on first and the dark hole, out to 0.1, over
            // it, leaving a ring about 0.03 wide. The other order would cover the hole.
            c = lerp(Color::hex(0x9aa4c8), c, sp::step(0.13f, a, 0.015f));
            c = lerp(Color::hex(0x07070c), c, sp::step(0.1f, a, 0.015f));
        }
        return c;
    }));
}

void football(SkinKit& k) {
    // Pointed at both ends along x, the axis it spirals about.
    k.shapeBody(roundBody([](Vec3 d) {
        // Distance from the long axis. The max keeps rounding from handing a negative number to
        // the square root.
        float side = std::sqrt(std::max(0.0f, 1 - d.x * d.x));
        // At a tip the radius is 0.78 * 1.12 = 0.87, at the waist 0.78 / sqrt(2.3) = 0.51. The
        // eighth power confines the extra stretch to the tips: at x = 0.5 it adds under 0.1
        // percent.
        return 0.78f / std::sqrt(d.x * d.x + side * side * 2.3f) * (1 + 0.12f * std::pow(std::fabs(d.x), 8.0f));
    }));
    k.paintBody(sp::paintRound([](Vec3 d) {
        Color c = lerp(Color::hex(0x8a4722), Color::hex(0x6e3414), sp::fractal(d, 4));
        c = lerp(c, Color::hex(0x5a2a10), sp::step(0.7f, sp::noise(d * 60), 0.05f) * 0.5f);
        // Taking the absolute value of x first gives two stripes, one near each end.
        float band = std::fabs(std::fabs(d.x) - 0.8f);
        return lerp(Color::hex(0xf6f0e4), c, sp::step(0.035f, band, 0.01f));
    }));
    const Color lace = Color::hex(0xf8f4ea);
    // The height 0.52 sits just above the waist radius of 0.51, so the lace rests on the leather.
    // Change the body's shape and this has to follow.
    k.part(k.body, cube(), paint(lace), {0, 0.52f, 0}, {0.56f, 0.03f, 0.04f});
    // Seven cross laces from x = -0.24 to 0.24, within the length of the long one.
    for (int i = -3; i <= 3; ++i) k.part(k.body, cube(), paint(lace), {0.08f * float(i), 0.52f, 0}, {0.035f, 0.035f, 0.16f});
}

void golfball(SkinKit& k) {
    // The directions are worked out once; the painter then searches the whole list for the dimple
    // nearest to each point.
    static const std::vector<Vec3> dimples = sp::evenDirections(260);
    k.paintBody(sp::paintRound([](Vec3 d) {
        float best = 9;
        Vec3 centre;
        for (Vec3 p : dimples)
            if (float a = sp::radiansBetween(p, d); a < best) best = a, centre = p;
        // Each dimple is a small bowl: darker where it faces away from the light above.
        float inBowl = 1 - sp::step(0.09f, best, 0.02f);
        float shade = 0.5f + 0.5f * dot((d - centre).normalized(), Vec3{0.3f, 0.9f, -0.3f}.normalized());
        return lerp(Color::hex(0xfdfdfd), lerp(Color::hex(0xaeb4c0), Color::hex(0xf0f2f5), shade), inBowl);
    }));
}

/// The digit 8 as two stacked rings, in tangent-plane coordinates of its circle (radians).
bool eight(Vec2 p) {
    auto ring = [&](float cy, float r) {
        float l = (p - Vec2{0, cy}).length();
        // A stroke 0.08 wide, centred on the circle of radius `r`.
        return std::fabs(l - r) < 0.04f;
    };
    // The upper ring reaches down to -0.01 and the lower one up to 0.025, so the strokes overlap
    // and the digit holds together.
    return ring(0.105f, 0.075f) || ring(-0.115f, 0.1f);
}

void poolball(SkinKit& k) {
    static const Vec3 spot = surfaceDirection(0, -36);
    k.paintBody(sp::paintRound([](Vec3 d) {
        Color c = lerp(Color::hex(0x16161c), Color::hex(0x2c2c36), sp::fractal(d, 2) * 0.6f);
        float a = sp::radiansBetween(spot, d);
        // Beyond the white disc, whose edge is at 0.44, the plain colour is enough. Returning here
        // also keeps the flat digit test to points near the spot.
        if (a > 0.46f) return c;
        Color face = lerp(Color::hex(0xfaf8f0), c, sp::step(0.44f, a, 0.02f));
        return eight(sp::tangentAt(spot, d)) ? Color::hex(0x16161c) : face;
    }));
}

/// Pentagon centres (the icosahedron's corners) and hexagon centres (its faces' middles).
struct SoccerPanels {
    std::vector<Vec3> pentagons, hexagons;
};

const SoccerPanels& soccerPanels() {
    static const SoccerPanels panels = [] {
        SoccerPanels p;
        // The golden ratio. The corners of an icosahedron are (0, ±1, ±g) and its two rotations of
        // axes, so the four sign pairs below give twelve pentagons.
        const float g = (1 + std::sqrt(5.0f)) / 2;
        for (float a : {-1.0f, 1.0f})
            for (float b : {-g, g}) {
                p.pentagons.push_back(Vec3{0, a, b}.normalized());
                p.pentagons.push_back(Vec3{a, b, 0}.normalized());
                p.pentagons.push_back(Vec3{b, 0, a}.normalized());
            }
        for (size_t i = 0; i < p.pentagons.size(); ++i)
            for (size_t j = i + 1; j < p.pentagons.size(); ++j)
                for (size_t l = j + 1; l < p.pentagons.size(); ++l) {
                    Vec3 a = p.pentagons[i], b = p.pentagons[j], c = p.pentagons[l];
                    // Neighbouring corners have a dot product of 0.447 and other pairs a negative
                    // one, so 0.4 separates them. Three corners that are all neighbours form a
                    // face, and since i < j < l each of the 20 faces is found once.
                    if (dot(a, b) > 0.4f && dot(b, c) > 0.4f && dot(a, c) > 0.4f) p.hexagons.push_back((a + b + c).normalized());
                }
        return p;
    }();
    return panels;
}

void soccerball(SkinKit& k) {
    k.paintBody(sp::paintRound([](Vec3 d) {
        const SoccerPanels& p = soccerPanels();
        // Nearest panel by a biased angle, so the pentagons come out the right size.
        float first = 9, second = 9;
        bool pentagon = false;
        // Keeps the two smallest biased angles. The old best has to move down to `second` when it
        // is beaten, or the seam test would lose the runner-up. The pentagons' bias of -0.04 makes
        // them count as nearer, which enlarges them.
        auto consider = [&](Vec3 c, float bias, bool isPentagon) {
            float a = sp::radiansBetween(c, d) + bias;
            if (a < first) {
                second = first;
                first = a;
                pentagon = isPentagon;
            } else if (a < second) {
                second = a;
            }
        };
        for (Vec3 c : p.pentagons) consider(c, -0.04f, true);
        for (Vec3 c : p.hexagons) consider(c, 0, false);
        Color c = pentagon ? Color::hex(0x1e1e24) : lerp(Color::hex(0xfdfdfd), Color::hex(0xe8e8ec), sp::fractal(d, 3));
        // On the border between two panels both angles are equal, so the difference falls to 0
        // there. That draws the seams without a list of edges.
        return lerp(Color::hex(0x55555c), c, sp::step(0.012f, second - first, 0.008f));
    }));
}

void tennisball(SkinKit& k) {
    k.paintBody(sp::paintRound([](Vec3 d) {
        Color felt = lerp(Color::hex(0xd8f03a), Color::hex(0xb8d82a), sp::fractal(d, 9) * 0.8f);
        // Uses the same curve as the baseball but needs just the distance, not the place along it.
        return lerp(Color::hex(0xfbfbf0), felt, sp::step(0.045f, seamDistance(d).first, 0.015f));
    }));
}

constexpr std::array kLooks{
    SkinLook{"Baseball", baseball},     SkinLook{"Basketball", basketball}, SkinLook{"Beachball", beachball},
    SkinLook{"Bowlingball", bowlingball}, SkinLook{"Football", football}, SkinLook{"Golfball", golfball},
    SkinLook{"Poolball", poolball},     SkinLook{"Soccerball", soccerball}, SkinLook{"Tennisball", tennisball},
};

} // namespace

// Points into a static table, so callers may keep the span.
std::span<const SkinLook> sportLooks() { return kLooks; }

} // namespace bb
