// The open-land worlds: the forest, the snowfields, the desert and the samurai valley.
#include "game/objects/worlds/world_pieces.h"

#include "engine/render/primitives.h"
#include "engine/scene/game_object.h"
#include "game/objects/worlds/world_movers.h"

namespace bb::worlds {

namespace {

const Color kBark = Color::hex(0x6d4c33);

// Stacks three flattened balls that overlap so no gap shows: each is centred on its y, so the
// lowest spans 0.1 to 2.1, the middle 1.85 to 3.35 and the head 3.2 to 4.3. The nose is a cone
// laid over by 90 degrees on the -Z side; its 0.7 length, centred at z -0.75, begins at -0.4,
// inside the head.
Piece snowman() {
    auto ball = primitives::sphere(0.5f, 10, 7);
    Color snow = Color::hex(0xf7fbff), coal = Color::hex(0x2b2b33);
    return {assemble({{ball, snow, {0, 1.1f, 0}, {2.2f, 2, 2.2f}},
                      {ball, snow, {0, 2.6f, 0}, {1.6f, 1.5f, 1.6f}},
                      {ball, snow, {0, 3.75f, 0}, {1.15f, 1.1f, 1.15f}},
                      {primitives::cone(0.5f, 1, 6),
                       Color::hex(0xff8a1f),
                       {0, 3.75f, -0.75f},
                       {0.25f, 0.7f, 0.25f},
                       {-90, 0, 0}},
                      {primitives::cylinder(0.5f, 1, 10), coal, {0, 4.45f, 0}, {0.9f, 0.7f, 0.9f}},
                      {primitives::cylinder(0.5f, 1, 10), coal, {0, 4.12f, 0}, {1.3f, 0.08f, 1.3f}},
                      {primitives::box(), Color::hex(0xd6283c), {0, 3.2f, 0}, {1.3f, 0.25f, 1.3f}}})};
}

// Each side arm is two capsules, one turned 90 degrees about Z as the elbow and one upright at its
// outer end. The right elbow runs from x 0.35 to 1.45 and its upright stands at 1.3, so the two
// must be moved together. The flower at 4.95 rests on the trunk's top, 2.4 + 2.5 = 4.9.
Piece cactus() {
    auto arm = primitives::capsule(0.5f, 2, 8, 4);
    Color green = Color::hex(0x4f9d3a);
    return {assemble(
        {{arm, green, {0, 2.4f, 0}, {1, 2.5f, 1}},
         {arm, green, {0.9f, 2.6f, 0}, {0.6f, 0.55f, 0.6f}, {0, 0, 90}},
         {arm, green, {1.3f, 3.4f, 0}, {0.6f, 0.7f, 0.6f}},
         {arm, green, {-0.8f, 2.0f, 0}, {0.55f, 0.5f, 0.55f}, {0, 0, 90}},
         {arm, green, {-1.15f, 2.6f, 0}, {0.55f, 0.55f, 0.55f}},
         {primitives::sphere(0.5f, 6, 4), Color::hex(0xff6f91), {0, 4.95f, 0}, {0.5f, 0.35f, 0.5f}}})};
}

// A cone with four sides is a pyramid. Raising it by half its height puts the base at y 0, and the
// unit size lets the caller's scale give the real dimensions.
Piece pyramid(Color c) {
    return {assemble({{primitives::cone(0.5f, 1, 4, true), c, {0, 0.5f, 0}, Vec3::one(), {0, 45, 0}}})};
}

// Kept within one unit in each direction so that the caller's scale sets the size. The cap spans
// 0.89 to 0.95 and so sinks 0.01 into the drum, which ends at 0.9; without that overlap the two
// faces would meet in one plane.
Piece mesa(Color side, Color top) {
    auto drum = primitives::cylinder(0.5f, 1, 9);
    return {assemble({{drum, side, {0, 0.45f, 0}, {1, 0.9f, 1}, {}, 0.06f},
                      {drum, top, {0, 0.92f, 0}, {0.9f, 0.06f, 0.9f}, {}, 0.04f}})};
}

// The posts rise from 0 to 6.4 and end inside the black top beam, which spans 6.3 to 6.9. The
// opening is 4.5 wide between the posts and 4.95 high under the lower beam; at a placement scale
// of 2.4 that is 10.8 by about 11.9.
Piece torii() {
    auto post = primitives::cylinder(0.5f, 1, 10);
    auto beam = primitives::box();
    Color red = Color::hex(0xd7352f), black = Color::hex(0x2a2a30);
    return {assemble({{post, red, {-2.6f, 3.2f, 0}, {0.7f, 6.4f, 0.7f}},
                      {post, red, {2.6f, 3.2f, 0}, {0.7f, 6.4f, 0.7f}},
                      {beam, red, {0, 5.2f, 0}, {6.6f, 0.5f, 0.5f}},
                      {beam, black, {0, 6.6f, 0}, {8.4f, 0.6f, 0.9f}},
                      {beam, red, {0, 6.15f, 0}, {7.6f, 0.4f, 0.7f}},
                      {post, black, {-2.6f, 0.25f, 0}, {0.9f, 0.5f, 0.9f}},
                      {post, black, {2.6f, 0.25f, 0}, {0.9f, 0.5f, 0.9f}}})};
}

// Builds upward with y as the floor of the current tier; the loop leaves it at 8.7, where the mast
// is set.
Piece pagoda() {
    auto box = primitives::box();
    auto roof = primitives::cone(0.5f, 1, 4, true);
    Color wall = Color::hex(0xf3e6c8), wood = Color::hex(0xa63a2c), tile = Color::hex(0x34424f);
    std::vector<Part> parts;
    float y = 0;
    for (int tier = 0; tier < 3; ++tier) {
        // Walls narrow by 1.1 a tier: 5, 3.9 and 2.8 wide.
        float w = 5.0f - 1.1f * float(tier);
        parts.push_back({box, wall, {0, y + 1.1f, 0}, {w, 2.2f, w}});
        parts.push_back({box, wood, {0, y + 2.3f, 0}, {w + 0.3f, 0.3f, w + 0.3f}});
        // The factor 1.9 is measured corner to corner, since the cone's radius reaches its
        // corners. For w = 5 that is 9.5 across the corners but only about 6.7 along a side, which
        // leaves eaves of roughly 0.86 beyond each wall.
        parts.push_back({roof, tile, {0, y + 2.9f, 0}, {w * 1.9f, 1.1f, w * 1.9f}, {0, 45, 0}});
        // The step is smaller than the roof's top at y + 3.45, so the next tier's walls start
        // inside the roof below and hide its point.
        y += 2.9f;
    }
    // The mast spans 8.7 to 11.1 while the last roof ends at 9.25, so its foot is hidden and about
    // 1.85 shows.
    parts.push_back({primitives::cylinder(0.5f, 1, 6), wood, {0, y + 1.2f, 0}, {0.25f, 2.4f, 0.25f}});
    return {assemble(parts)};
}

// Neighbouring parts overlap by 0.05 to 0.1, so a height can't be changed alone without opening a
// gap: column 0.5 to 2.1, light box 2.05 to 2.75, roof 2.7 to 3.5.
Piece lantern() {
    auto box = primitives::box();
    Color stone = Color::hex(0xa3a39a);
    return {assemble({{box, stone, {0, 0.3f, 0}, {1.4f, 0.6f, 1.4f}},
                      {primitives::cylinder(0.5f, 1, 6), stone, {0, 1.3f, 0}, {0.5f, 1.6f, 0.5f}},
                      {box, Color::hex(0xffd27a), {0, 2.4f, 0}, {0.9f, 0.7f, 0.9f}},
                      {primitives::cone(0.5f, 1, 4, true), stone, {0, 3.1f, 0}, {2, 0.8f, 2}, {0, 45, 0}}})};
}

// Mixes several pieces in one pass, where scatterOnGround is given a single one. `pieces` must
// hold at least `kinds` entries, because the picked number indexes it unchecked; a count of zero
// or less places nothing. Every object is named "Tree", whichever piece it gets.
void scatterMixed(GameObject& root, Scatter& rnd, const Piece* pieces, int kinds, int count, float zMin,
                  float zMax, float scaleMin, float scaleMax, bool sway) {
    for (int i = 0; i < count; ++i) {
        // Drawn once and used on all three axes, so a tree grows without being stretched.
        float s = rnd.range(scaleMin, scaleMax);
        GameObject& go = place(root, "Tree", pieces[rnd.pick(kinds)], rnd.inView(zMin, zMax),
                               rnd.range(0, 360), {s, s, s});
        if (sway) go.addComponent<Sway>().degrees = 2;
    }
}

} // namespace

void buildForestWorld(GameObject& root) {
    // The same generator runs through all the scatter calls below, so adding, removing or
    // reordering one shifts the layout of what comes after it.
    Scatter rnd(23);
    // Function-local statics are assembled on the first build and reused by later ones. The same
    // holds for the static pieces in the other builders.
    static const Piece peak = mountain(Color::hex(0x6f8294), Color::hex(0xf4f7fb));
    static const Piece mound = hill(Color::hex(0x4fa33c));
    // Two of the three entries are pines in different greens. The 3 passed to scatterMixed must
    // follow the length of this array.
    static const Piece trees[] = {pine(Color::hex(0x2f7d3a), Color::hex(0x4caf50)),
                                  roundTree(Color::hex(0x5cb83c), kBark),
                                  pine(Color::hex(0x276b35), Color::hex(0x3f9b48))};
    static const Piece stone = rock(Color::hex(0x8d9096));
    addBackdrop(root, rnd, peak, 9, 190, 290, {90, 80, 90});
    addBackdrop(root, rnd, mound, 12, 150, 230, {60, 26, 60});
    scatterMixed(root, rnd, trees, 3, 70, 18, 200, 1.2f, 2.4f, true);
    scatterOnGround(root, rnd, "Rock", stone, 14, 16, 120, 1.5f, 3.5f);
    addClouds(root, rnd, 12, 30, 220);
    addSpecks(root, {.a = Color::hex(0xc6e36a), .b = Color::hex(0xffc93c), .size = 0.3f, .rate = 10});
}

void buildWinterWorld(GameObject& root) {
    Scatter rnd(31);
    static const Piece peak = mountain(Color::hex(0xa9c8e6), Color::hex(0xffffff));
    static const Piece drift = hill(Color::hex(0xf2f7ff));
    static const Piece trees[] = {pine(Color::hex(0x1f5e3a), Color::hex(0xf7fbff)),
                                  pine(Color::hex(0x2a6e48), Color::hex(0xeef6ff))};
    static const Piece man = snowman();
    static const Piece ice{
        assemble({{primitives::cylinder(0.5f, 1, 14), Color::hex(0xbfe6f7), {0, 0.05f, 0}, {1, 0.1f, 1}}}),
        Finish::Lit};
    static const Piece stone = rock(Color::hex(0xdde7f1));
    // Both ground tones are darker than the drifts and the snowmen, which keeps the white pieces
    // readable against the ground.
    addTerrain(root, Color::hex(0xc6d3e4), Color::hex(0xb6c5d9));
    addBackdrop(root, rnd, peak, 10, 180, 280, {90, 95, 90});
    addBackdrop(root, rnd, drift, 14, 110, 220, {50, 16, 50});
    // The last argument is false, so these trees get no Sway and stand still, unlike those of the
    // forest and the valley.
    scatterMixed(root, rnd, trees, 2, 50, 18, 190, 1.2f, 2.3f, false);
    scatterOnGround(root, rnd, "Snowman", man, 5, 18, 70, 1.2f, 1.6f);
    scatterOnGround(root, rnd, "Ice", ice, 5, 25, 120, 12, 22);
    scatterOnGround(root, rnd, "Rock", stone, 10, 16, 110, 1.5f, 3);
    addClouds(root, rnd, 10, 30, 200, Color::hex(0xe9eef5));
    addSpecks(root, {.a = Color::white(), .b = Color::hex(0xdceeff), .size = 0.35f, .rate = 70});
}

void buildDesertWorld(GameObject& root) {
    Scatter rnd(41);
    static const Piece dune = hill(Color::hex(0xeec47e));
    static const Piece rockTable = mesa(Color::hex(0xc4643c), Color::hex(0xe08a52));
    static const Piece tomb = pyramid(Color::hex(0xe6bd72));
    static const Piece plant = cactus();
    static const Piece stone = rock(Color::hex(0xb8734a));
    // A ball one unit across, so the scale of 70 below is its diameter. It stands about 588 units
    // from the origin, past the 440 at which this world's fog table ends.
    static const Piece sun{assemble({{primitives::sphere(0.5f, 16, 10), Color::hex(0xfff1a8)}}),
                           Finish::SkyGlow};
    place(root, "Sun", sun, {-150, 230, 520}, 0, {70, 70, 70});
    addTerrain(root, Color::hex(0xe3b76e), Color::hex(0xd8ab62));
    addBackdrop(root, rnd, rockTable, 8, 180, 280, {70, 55, 70});
    // A yaw of 0 to 90 covers every look, because a square base repeats each quarter turn. One
    // random factor multiplies the whole size and keeps the proportions: heights run from 40 * 0.7
    // = 28 to 40 * 1.1 = 44.
    for (Vec3 at : {Vec3{-70, 0, 170}, Vec3{-25, 0, 200}, Vec3{-105, 0, 230}})
        place(root, "Pyramid", tomb, at, rnd.range(0, 90), Vec3{55, 40, 55} * rnd.range(0.7f, 1.1f));
    addBackdrop(root, rnd, dune, 18, 60, 200, {55, 12, 40});
    scatterOnGround(root, rnd, "Cactus", plant, 22, 16, 150, 1.2f, 2.2f);
    scatterOnGround(root, rnd, "Rock", stone, 12, 16, 130, 1.5f, 3.5f);
    addClouds(root, rnd, 5, 60, 200);
}

void buildSamuraiWorld(GameObject& root) {
    Scatter rnd(53);
    static const Piece fuji = mountain(Color::hex(0x5d6f96), Color::hex(0xfbfbff));
    static const Piece blossom = roundTree(Color::hex(0xf7b6cf), Color::hex(0x5b3b33));
    static const Piece blossomDeep = roundTree(Color::hex(0xf28db4), Color::hex(0x5b3b33));
    static const Piece gate = torii();
    static const Piece tower = pagoda();
    static const Piece light = lantern();
    // Each cane's centre lies at half its length (6 of 12, 5 of 10, 4.2 of 8.4), so all three
    // stand on y 0. Keep that relation when changing a height.
    static const Piece bamboo{
        assemble({{primitives::cylinder(0.5f, 1, 6), Color::hex(0x7cb342), {0, 6, 0}, {0.5f, 12, 0.5f}},
                  {primitives::cylinder(0.5f, 1, 6), Color::hex(0x8bc34a), {1, 5, 0.6f}, {0.45f, 10, 0.45f}},
                  {primitives::cylinder(0.5f, 1, 6),
                   Color::hex(0x689f38),
                   {-0.7f, 4.2f, -0.5f},
                   {0.4f, 8.4f, 0.4f}}})};
    // The peak is 140 high and stands behind the ridge added next, whose scale is only 55 high, so
    // it shows above it.
    place(root, "Fuji", fuji, {-60, 0, 290}, 10, {240, 140, 240});
    addBackdrop(root, rnd, mountain(Color::hex(0x7186a8), Color::hex(0xdfe6f2)), 7, 180, 260, {80, 55, 80});
    place(root, "Torii", gate, {-16, 0, 34}, -10, {2.4f, 2.4f, 2.4f});
    place(root, "Torii", gate, {-34, 0, 90}, 5, {2.8f, 2.8f, 2.8f});
    // At scale 3.2 the pagoda's 11.1 units become about 35.5; the nearer gate, 6.9 high at scale
    // 2.4, reaches about 16.6.
    place(root, "Pagoda", tower, {-55, 0, 120}, 20, {3.2f, 3.2f, 3.2f});
    place(root, "Pagoda", tower, {18, 0, 150}, -15, {2.6f, 2.6f, 2.6f});
    // Bamboo goes through the same mix as the blossom trees, so it sways and takes the same 1.2 to
    // 2.1 scale: its tallest cane ends up 14.4 to 25.2 high.
    Piece trees[] = {blossom, blossomDeep, bamboo};
    scatterMixed(root, rnd, trees, 3, 44, 18, 190, 1.2f, 2.1f, true);
    scatterOnGround(root, rnd, "Lantern", light, 10, 14, 80, 1.1f, 1.5f);
    addClouds(root, rnd, 9, 40, 200, Color::hex(0xfdf2f6));
    addSpecks(root, {.a = Color::hex(0xffc4da), .b = Color::hex(0xffe6ef), .size = 0.3f, .rate = 28});
}

} // namespace bb::worlds
