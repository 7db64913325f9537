// The special skins: the see-through crystal, the spiked ball, the glinting disco ball and the
// two robots.
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/math/mathf.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_textures.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_template.h"
#include "game/ball/skins/skin_kit.h"
#include "game/ball/skins/skin_looks.h"
#include "game/ball/skins/skin_paint.h"
#include "game/ball/skins/skin_shapes.h"

namespace bb {

namespace {

using namespace skin_shapes;
namespace sp = skin_paint;

/// A four-pointed white star fading at its tips: the glint on a mirror tile.
std::shared_ptr<Texture> starTexture() {
    // Built on the first call and kept in a static, so later calls share one texture.
    static auto t = [] {
        constexpr int n = 32;
        auto tex = Texture::create(n, n, 0);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distance from the centre as a share of the half width, sampled at pixel centres.
                // Columns 0 and 31 both give 15.5 / 16 = 0.97, so the star comes out symmetric.
                float u = std::fabs(float(x) + 0.5f - n / 2.0f) / (n / 2.0f);
                float v = std::fabs(float(y) + 0.5f - n / 2.0f) / (n / 2.0f);
                // The product u * v is zero along both axes, which leaves four arms, while the
                // length term fades them outwards. On an axis at u = 0.5 the alpha is 1 - 0.45 =
                // 0.55; on the diagonal at u = v = 0.25 it is 1 - (0.875 + 0.32), which clamps to
                // 0.
                float a = clamp01(1 - (u * v * 14 + std::sqrt(u * u + v * v) * 0.9f));
                uint8_t* px = tex->pixel(x, y);
                px[0] = px[1] = px[2] = 255;
                px[3] = uint8_t(a * 255);
            }
        ++tex->version;
        return tex;
    }();
    return t;
}

// Makes a fresh material on each call, unlike `lamp`, so one glow can be changed without touching
// another.
std::shared_ptr<Material> additive(std::shared_ptr<Texture> texture) {
    auto m = Material::create(Color::white(), "skin glow");
    m->additive = true;
    m->unlit = true;
    m->mainTexture = std::move(texture);
    return m;
}

/// A light that does not shade: visors, lenses and lamps.
std::shared_ptr<Material> lamp(Color c) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<Material>> cache;
    // Indexing inserts an empty pointer for a colour not seen before, which the test below then
    // fills. The key leaves out alpha, and the material is shared, so a change made to one lamp
    // shows on every part of that colour.
    auto& m = cache[{c.r, c.g, c.b}];
    if (!m) {
        m = Material::create(c, "skin lamp");
        m->unlit = true;
    }
    return m;
}

/// Sparkles that come and go round the body, moving with it.
ParticleSystem& sparkles(SkinKit& k, GameObject& parent, float rate, FloatRange size, Color a, Color b) {
    GameObject& go = k.scene.createObject("sparkles", &parent.transform());
    ParticleSystem& ps = go.addComponent<ParticleSystem>();
    ps.looping = true;
    // Particles live in the parent's space, so they travel with the ball instead of being left
    // behind.
    ps.worldSpace = false;
    ps.rateOverTime = rate;
    ps.startLifetime = {0.2f, 0.45f};
    ps.startSpeed = {0, 0.2f};
    ps.startSize = size;
    ps.startSpin = {-90, 90};
    ps.startColorA = a;
    ps.startColorB = b;
    ps.endSizeScale = 0.2f;
    ps.shape = EmitShape::Sphere;
    // A little outside the ball's own radius, so the stars start clear of the surface.
    ps.shapeRadius = kBallRadius * 1.15f;
    ps.material = additive(starTexture());
    return ps;
}

void crystal(SkinKit& k) {
    // The radius grows slightly with height: 0.64 * 1.06 = 0.68 at the top and 0.64 * 0.94 = 0.60
    // at the bottom.
    k.shapeBody(roundBody([](Vec3 d) { return 0.64f * (1 + 0.06f * d.y); }, 9, 6));
    auto glass = Material::create(Color(0.6f, 0.9f, 1.0f, 0.5f), "crystal");
    // The colour's alpha is one half, and the body has to be drawn as transparent for the lamp
    // inside it to show.
    glass->transparent = true;
    k.dressBody(glass);
    // A bright heart seen through the facets.
    k.part(k.body, roundBody([](Vec3) { return 0.5f; }, 6, 4), lamp(Color::hex(0x9fe8ff)), {}, Vec3::one() * 0.55f);
    sparkles(k, k.body, 6, {0.2f, 0.35f}, Color::white(), Color::hex(0xbff4ff));
}

void spike(SkinKit& k) {
    k.paintBody(sp::paintRound([](Vec3 d) {
        return lerp(Color::hex(0x5b2f7a), Color::hex(0x3a1d52), sp::fractal(d, 3));
    }));
    // One parent holds all the cones, so the script below needs a single pointer to reach them
    // together.
    GameObject& spikes = k.scene.createObject("SpikeMesh", &k.body.transform());
    for (Vec3 d : sp::evenDirections(26)) {
        GameObject& s = k.part(spikes, cone(6), paint(Color::hex(0xd8dde6)), d * 0.68f, {0.2f, 0.32f, 0.2f});
        // A cone points along its own up axis, so it is turned until that axis runs along `d`.
        // Without this every spike would point upwards wherever it stood.
        s.transform().setLocalRotation(Quat::fromToRotation(Vec3::up(), d));
    }
    // The look can also be put on a ball whose script is not `Spike`; the cast then gives null and
    // the spikes are just decoration.
    if (auto* script = dynamic_cast<Spike*>(&k.ball)) script->SpikeMesh = &spikes;
}

void disco(SkinKit& k) {
    k.paintBody(sp::paintRound([](Vec3 d) {
        // Square mirror tiles in rows round the ball, each catching a different share of light.
        float lat = std::asin(std::clamp(d.y, -1.0f, 1.0f)), around = std::atan2(d.z, d.x) + kPi;
        // Latitude runs from -pi/2 to pi/2, so `row` runs from 0 at the bottom to 14 at the top,
        // with the equator at 7.
        float row = lat / kPi * 14 + 7;
        // Fewer tiles fit as the circle shrinks: 28 at the equator, 14 at 60 degrees, and at least
        // 4 near the poles. The count is a whole number so that the columns meet where the angle
        // wraps.
        float perRow = std::max(4.0f, std::round(28 * std::cos(lat)));
        float col = around / (2 * kPi) * perRow;
        // Distance to the nearest grid line in tile units: 0 on a line, up to 0.5 in the middle of
        // a tile.
        float grout = std::min({std::fabs(row - std::round(row)), std::fabs(col - std::round(col))});
        // Sampling the noise at the floored row and column gives one value across a whole tile, so
        // a tile has a single brightness.
        float shine = sp::noise(Vec3{std::floor(row) * 3.1f, std::floor(col) * 1.7f, 0.5f});
        Color tile = lerp(Color::hex(0x8f96a8), Color::hex(0xf4f7ff), shine);
        return lerp(Color::hex(0x3c404c), tile, sp::step(0.08f, grout, 0.04f));
    }));
    sparkles(k, k.body, 14, {0.25f, 0.5f}, Color::white(), Color::hex(0xfff2b0));
    // The beams that light up while it flies.
    GameObject& beams = k.scene.createObject("discoBeams", &k.body.transform());
    ParticleSystem& ps = sparkles(k, beams, 60, {0.3f, 0.6f}, Color::hex(0xff4fd8), Color::hex(0x4fe0ff));
    // These settings override what `sparkles` chose. In world space the fast, short-lived
    // particles stay where they were thrown while the ball moves on.
    ps.worldSpace = true;
    ps.startSpeed = {4, 7};
    ps.startLifetime = {0.25f, 0.4f};
    // Starts switched off; the script gets the pointer so that it can switch the beams on.
    beams.setActive(false);
    if (auto* script = dynamic_cast<Disco*>(&k.ball)) script->discoBeams = &beams;
}

/// Armour plates: a grid of seams over brushed metal.
Color plates(Vec3 d, Color metal, Color seam) {
    // Latitude becomes -3 to 3, six bands of 30 degrees, and the angle round becomes 0 to 8, eight
    // panels of 45 degrees. Whole numbers are the seams.
    float lat = std::asin(std::clamp(d.y, -1.0f, 1.0f)) / kPi * 6, around = (std::atan2(d.z, d.x) + kPi) / (2 * kPi) * 8;
    // Meridians crowd together towards the poles, so the sideways distance is scaled by the cosine
    // of the latitude to keep their seams from widening or narrowing. At 60 degrees an offset of
    // 0.04 counts as 0.02.
    float dl = std::fabs(lat - std::round(lat)), da = std::fabs(around - std::round(around)) * std::cos(lat * kPi / 6);
    // The added 0.2 gives back the alpha that scaling by 0.8 takes away, so opaque metal stays
    // opaque.
    Color c = lerp(metal, metal * 0.8f + Color(0, 0, 0, 0.2f), sp::fractal(d, 3) * 0.6f);
    return lerp(seam, c, sp::step(0.03f, std::min(dl, da), 0.02f));
}

void robotGuardian(SkinKit& k) {
    k.paintBody(sp::paintRound([](Vec3 d) { return plates(d, Color::hex(0x5d6b80), Color::hex(0x2a313d)); }));
    k.hideEyes();
    // A visor across the face with a red watching slit.
    k.onSurface(k.face, smoothBall(), paint(Color::hex(0x1c222c)), 0, 10, {0.95f, 0.16f, 0.36f}, -0.02f);
    // Set further out than the visor, 0.05 against -0.02, so the slit is not buried in it.
    k.onSurface(k.face, cube(), lamp(Color::hex(0xff3a3a)), 0, 10, {0.6f, 0.1f, 0.07f}, 0.05f);
    for (float side : {-1.0f, 1.0f}) {
        GameObject& ear = k.onSurface(k.face, cylinder(), paint(Color::hex(0x3a4454)), 80 * side, 5, {0.32f, 0.14f, 0.32f});
        k.part(ear, cylinder(), lamp(Color::hex(0x48e0ff)), {0, 0.5f, 0}, {0.6f, 0.2f, 0.6f});
    }
    k.onSurface(k.face, cube(), paint(Color::hex(0xd23a3a)), 0, 70, {0.1f, 0.22f, 0.5f});
}

void robotScout(SkinKit& k) {
    k.paintBody(sp::paintRound([](Vec3 d) {
        Color c = plates(d, Color::hex(0xeef1f5), Color::hex(0xa9b2c0));
        // The orange stripe covers heights from about -0.42 to -0.18 and is laid over the plates,
        // seams included.
        return lerp(Color::hex(0xff8a1e), c, sp::step(0.12f, std::fabs(d.y + 0.3f), 0.02f));
    }));
    k.hideEyes();
    // One big camera eye.
    GameObject& lens = k.onSurface(k.face, cylinder(), paint(Color::hex(0x23262e)), 0, 8, {0.44f, 0.12f, 0.44f});
    k.part(lens, cylinder(), lamp(Color::hex(0x3ad8ff)), {0, 0.5f, 0}, {0.7f, 0.2f, 0.7f});
    // A small off-centre glint, placed higher than the blue disc at 0.5 so that it shows in front
    // of it.
    k.part(lens, cylinder(), lamp(Color::white()), {0.12f, 0.62f, 0.12f}, {0.18f, 0.1f, 0.18f});
    GameObject& mast = k.onSurface(k.face, cylinder(6), paint(Color::hex(0x9aa4b4)), 18, 62, {0.04f, 0.36f, 0.04f}, 0.12f);
    // The scale is relative to the thin mast: 3 * 0.04 = 0.12 across and 0.4 * 0.36 = 0.144 high,
    // which makes a nearly round lamp.
    k.part(mast, ball(), lamp(Color::hex(0xff4040)), {0, 0.55f, 0}, {3, 0.4f, 3});
}

constexpr std::array kLooks{
    SkinLook{"Crystal", crystal},
    SkinLook{"Spike", spike},
    SkinLook{"Disco", disco},
    SkinLook{"RobotGuardian", robotGuardian},
    SkinLook{"RobotScout", robotScout},
};

} // namespace

// The table has static storage, so the span stays valid for as long as the program runs.
std::span<const SkinLook> specialLooks() { return kLooks; }

} // namespace bb
