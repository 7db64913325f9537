// The animals: a coloured body, and on the face ears, a snout or beak and markings.
#include <array>
#include <map>

#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"
#include "game/ball/ball_script.h"
#include "game/ball/eye_script.h"
#include "game/ball/skins/skin_kit.h"
#include "game/ball/skins/skin_looks.h"
#include "game/ball/skins/skin_paint.h"
#include "game/ball/skins/skin_shapes.h"

namespace bb {

namespace {

using namespace skin_shapes;
namespace sp = skin_paint;

const Color kPink = Color::hex(0xf49aa8);
const Color kInk = Color::hex(0x26232a);
const Color kCream = Color::hex(0xfff4e2);

/// A body of one colour with a soft mottle, so it does not read as plastic; painted once for
/// each set of colours.
std::shared_ptr<Texture> fur(Color base, Color shade, float frequency = 3) {
    // Keyed by every value that affects the painting: both colours with their alpha, and the
    // frequency. The map keeps a reference to each texture, so balls with equal arguments share
    // one and it stays alive until the program ends.
    static std::map<std::array<float, 9>, std::shared_ptr<Texture>> painted;
    auto& t = painted[{base.r, base.g, base.b, base.a, shade.r, shade.g, shade.b, shade.a, frequency}];
    // A new key starts with a null pointer, which is what triggers the painting. Noise is scaled
    // before blending: a value of 0.5 mixes in 0.4 of the shade.
    if (!t) t = sp::paintPattern([=](Vec3 d) { return lerp(base, shade, sp::fractal(d, frequency) * 0.8f); }, 256, 128);
    return t;
}

/// Two pointed ears with a lighter inside, leaning out at `yaw`.
void pointedEars(SkinKit& k, Color outside, Color inside, float yaw, float pitch, Vec3 size) {
    for (float side : {-1.0f, 1.0f}) {
        GameObject& ear = k.onSurface(k.face, cone(4), paint(outside), yaw * side, pitch, size, 0.06f, 45);
        // Hung on the ear, not the face, so its offset and scale are relative to the ear and one
        // set of numbers suits both the cat's ears and the fox's taller ones.
        k.part(ear, cone(4), paint(inside), {0, -0.08f, -0.1f}, {0.62f, 0.72f, 0.62f});
    }
}

// `y` is the height of the middle whisker; at -0.1 the three sit at -0.145, -0.1 and -0.055. Their
// tilts are -8, 0 and 8 degrees on one side, and multiplying by `side` mirrors them on the other
// so both cheeks fan alike.
void whiskers(SkinKit& k, Color c, float y) {
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i)
            k.part(k.face, cube(), paint(c), {0.3f * side, y + 0.045f * float(i - 1), -0.56f}, {0.26f, 0.014f, 0.014f},
                   {0, 12 * side, side * 8.0f * float(i - 1)});
}

// Places the two cheeks only. The nose is left to the caller, and both cats put theirs 8 degrees
// above this pitch: -6 over -14, and -8 over -16.
void muzzle(SkinKit& k, Color c, float pitch) {
    for (float side : {-1.0f, 1.0f}) k.onSurface(k.face, smoothBall(), paint(c), 9 * side, pitch, {0.2f, 0.1f, 0.17f});
}

void cat(SkinKit& k) {
    k.paintBody(sp::paintRound([](Vec3 d) {
        const Color base = Color::hex(0xf4a545), stripe = Color::hex(0xc96a22);
        // The height term repeats about every 0.39 units (2 pi / 16), which gives the bands. The
        // noise bends them, and taking the absolute value of x makes that term's slant the same on
        // the left and right.
        float wave = std::sin(d.y * 16 + 5 * sp::fractal(d, 1.5f, 2) + std::fabs(d.x) * 2);
        return lerp(base, stripe, sp::step(0.45f, wave, 0.15f));
    }));
    pointedEars(k, Color::hex(0xe98f36), kPink, 36, 48, {0.4f, 0.4f, 0.4f});
    muzzle(k, kCream, -14);
    k.onSurface(k.face, ball(), paint(kPink), 0, -6, {0.11f, 0.08f, 0.08f}, 0.02f);
    whiskers(k, kInk, -0.1f);
}

void fox(SkinKit& k) {
    k.paintBody(fur(Color::hex(0xf06a1c), Color::hex(0xd0501a)));
    // The ears repeat the body's base colour, so a recolouring has to change both.
    pointedEars(k, Color::hex(0xf06a1c), kInk, 34, 48, {0.4f, 0.56f, 0.4f});
    for (float side : {-1.0f, 1.0f}) k.onSurface(k.face, smoothBall(), paint(kCream), 22 * side, -16, {0.36f, 0.14f, 0.3f});
    GameObject& snout = k.onSurface(k.face, cone(8), paint(kCream), 0, -12, {0.26f, 0.34f, 0.22f}, 0.08f);
    // Attached to the snout near the far end of its axis, so the nose follows when the cone is
    // moved or resized.
    k.part(snout, ball(), paint(kInk), {0, 0.48f, 0}, {0.45f, 0.35f, 0.5f});
}

// Built from the same ears and muzzle as the cat, with a dark mask between them. The two mouth
// bars are 0.15 long and centred 0.07 either side of the middle, so tilted by 22 degrees their
// inner ends just meet. The eye frames are replaced only when the ball has eyes.
void grumpyCat(SkinKit& k) {
    k.paintBody(fur(Color::hex(0xeadfca), Color::hex(0xcdbb9e), 2.5f));
    const Color mask = Color::hex(0x7b5b45);
    pointedEars(k, mask, Color::hex(0xc49a8c), 36, 48, {0.4f, 0.38f, 0.4f});
    k.onSurface(k.face, smoothBall(), paint(mask), 0, 6, {0.7f, 0.1f, 0.5f}, -0.02f);
    muzzle(k, Color::white(), -16);
    k.onSurface(k.face, ball(), paint(Color::hex(0x3a2a26)), 0, -8, {0.1f, 0.07f, 0.07f}, 0.03f);
    // The frown: a mouth turned down at both ends.
    for (float side : {-1.0f, 1.0f})
        k.part(k.face, cube(), paint(kInk), {0.07f * side, -0.3f, -0.53f}, {0.15f, 0.022f, 0.022f}, {0, 0, -22 * side});
    // Lids that never open all the way.
    if (k.ball.eyes) k.ball.eyes->frames = {0.45f, 0.3f, 0.1f, 0.3f, 0.45f};
}

void mrGreen(SkinKit& k) {
    k.paintBody(fur(Color::hex(0x6cc94c), Color::hex(0x4aa23a), 2));
    // Eyes on two domes on top of the head, as a frog has them.
    k.moveEyes({0, 0.24f, 0.1f});
    // Each dome is placed from its eye's own position under the same parent, so the two stay
    // together. A missing eye gets no dome, and a ball without eyes gets none at all.
    if (k.ball.eyes)
        for (Transform* eye : {k.ball.eyes->leftEye.get(), k.ball.eyes->rightEye.get()})
            if (eye) k.part(k.ball.eyes->gameObject(), ball(), paint(Color::hex(0x6cc94c)), eye->localPosition() + Vec3{0, -0.02f, 0.1f}, Vec3::one() * 0.4f);
    // Five short bars make the smile. The square of i lifts the ends: the heights are -0.16 in the
    // middle, then -0.148 and -0.112 outwards, while z falls back from -0.59 to -0.55 to follow
    // the round body. Bars 0.1 long at a spacing of 0.09 overlap, leaving no gaps.
    for (int i = -2; i <= 2; ++i)
        k.part(k.face, cube(), paint(Color::hex(0x2d5a22)), {0.09f * float(i), -0.16f + 0.012f * float(i * i), -0.59f + 0.01f * float(i * i)},
               {0.1f, 0.025f, 0.025f}, {0, 0, 8.0f * float(i)});
    for (float side : {-1.0f, 1.0f}) k.onSurface(k.face, smoothBall(), paint(Color::hex(0xf4899a)), 30 * side, -6, {0.16f, 0.04f, 0.1f});
}

void panda(SkinKit& k) {
    k.paintBody(sp::paintRound([](Vec3 d) {
        Color white = lerp(Color::hex(0xfbfbf8), Color::hex(0xe4e4e0), sp::fractal(d, 3));
        // Paints a dark belt round the body where y is within 0.17 of -0.5, roughly from -0.67 to
        // -0.33, with softened edges.
        return lerp(white, Color::hex(0x222226), 1 - sp::step(0.17f, std::fabs(d.y + 0.5f), 0.03f));
    }));
    for (float side : {-1.0f, 1.0f}) {
        k.onSurface(k.face, smoothBall(), paint(kInk), 40 * side, 46, {0.28f, 0.18f, 0.28f});
        // The roll is mirrored as well as the yaw, so the two eye patches slant in opposite
        // directions.
        k.onSurface(k.face, smoothBall(), paint(kInk), 24 * side, 12, {0.3f, 0.08f, 0.42f}, 0, 35 * side);
    }
    k.onSurface(k.face, smoothBall(), paint(Color::white()), 0, -14, {0.3f, 0.12f, 0.22f});
    k.onSurface(k.face, ball(), paint(kInk), 0, -8, {0.14f, 0.08f, 0.09f}, 0.04f);
}

void penguin(SkinKit& k) {
    k.paintBody(fur(Color::hex(0x2a2f3a), Color::hex(0x1c2028)));
    // One big ball nearly the size of the body, shifted towards the face (negative z), so that it
    // shows as a white front while the back stays dark.
    k.part(k.face, smoothBall(), paint(Color::hex(0xfbfbf6)), {0, 0.02f, -0.2f}, {0.9f, 0.98f, 0.86f});
    const Color orange = Color::hex(0xff9a1e);
    k.onSurface(k.face, cone(6), paint(orange), 0, -2, {0.16f, 0.22f, 0.12f}, 0.04f);
    for (float side : {-1.0f, 1.0f}) {
        k.part(k.face, smoothBall(), paint(orange), {0.2f * side, -0.58f, -0.28f}, {0.26f, 0.09f, 0.32f}, {0, -20 * side, 0});
        k.onSurface(k.face, smoothBall(), paint(Color::hex(0xf6a0ae)), 30 * side, -8, {0.14f, 0.04f, 0.09f}, 0.06f);
    }
}

void pig(SkinKit& k) {
    const Color skin = Color::hex(0xf8aebd), dark = Color::hex(0xe98598);
    k.paintBody(fur(skin, Color::hex(0xf09aac), 2));
    GameObject& snout = k.onSurface(k.face, cylinder(), paint(dark), 0, -8, {0.32f, 0.14f, 0.25f}, 0.02f);
    for (float side : {-1.0f, 1.0f}) {
        // The offset is in the snout's own axes, where y runs out along the cylinder, so 0.5 puts
        // the nostrils on its front and not above it.
        k.part(snout, ball(), paint(Color::hex(0x8a3a4e)), {0.2f * side, 0.5f, 0}, {0.2f, 0.3f, 0.42f});
        // Floppy ears, folded forward.
        k.part(k.face, cone(4), paint(dark), surfaceDirection(38 * side, 50) * 0.64f, {0.4f, 0.42f, 0.16f},
               {-55, 20 * side, -25 * side});
    }
}

void sheep(SkinKit& k) {
    k.paintBody(fur(Color::hex(0xf6f3ea), Color::hex(0xdcd6c8), 6));
    // Wool all round the head, leaving the face free.
    const Vec3 front = surfaceDirection(0, -5);
    // Directions within about 63 degrees of the front (cosine 0.45) get no wool. The tufts grow
    // with height, from 0.34 at the bottom to 0.42 at the top.
    for (Vec3 d : sp::evenDirections(46))
        if (dot(d, front) < 0.45f)
            k.part(k.face, smoothBall(), paint(Color::hex(0xfbf9f2)), d * 0.56f, Vec3::one() * (0.34f + 0.04f * (d.y + 1)));
    const Color face = Color::hex(0x4a4048);
    k.part(k.face, smoothBall(), paint(face), {0, -0.1f, -0.3f}, {0.62f, 0.72f, 0.7f});
    for (float side : {-1.0f, 1.0f})
        k.part(k.face, smoothBall(), paint(face), {0.42f * side, 0.12f, -0.34f}, {0.3f, 0.12f, 0.16f}, {0, 0, -30 * side});
    // Brings the eyes slightly down and forward, because the face ball added above stands out in
    // front of the body.
    k.moveEyes({0, -0.02f, -0.06f});
}

// Pairs each name with the function that builds the look. The array's length follows from its
// entries, so a new animal needs only its function and a line here.
constexpr std::array kLooks{
    SkinLook{"Cat", cat},         SkinLook{"Fox", fox},         SkinLook{"GrumpyCat", grumpyCat},
    SkinLook{"MrGreen", mrGreen}, SkinLook{"Panda", panda},     SkinLook{"Penguin", penguin},
    SkinLook{"Pig", pig},         SkinLook{"Sheep", sheep},
};

} // namespace

// The span views a constant with static storage, so callers may keep it for as long as the program
// runs.
std::span<const SkinLook> animalLooks() { return kLooks; }

} // namespace bb
