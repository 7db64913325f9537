/*
 * Ties each world index to its builder, loudness and fog, and registers one scene template per
 * world. Registration only stores a function; the world is built when that function runs, which
 * creates the root, calls the builder from the table and then copies the fog into a WorldScript on
 * the same root. The index is the shared key, so table rows, world names and the enum must stay in
 * one order.
 */
#include "game/objects/worlds/more_worlds.h"

#include <array>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/flow/game_behaviour.h"
#include "game/objects/worlds/world_movers.h"
#include "game/objects/worlds/world_pieces.h"

namespace bb {

namespace worlds {

namespace {

// One table row. `build` fills an already created root and is called without a null check, so each
// row needs a builder.
struct WorldInfo {
    void (*build)(GameObject&);
    float ambientVolume;
    Fog fog;
};

// In the order of MoreWorlds. Open land keeps the palette's horizon with a touch of its own
// haze; rooms close in sooner and fog into their own walls. Water and wind play louder outdoors
// than the hum of a room.
const std::array<WorldInfo, kWorldCount>& table() {
    // The array is sized by kWorldCount: an extra row won't compile, but a forgotten one is
    // silently zero-filled and leaves a null builder. The three rooms use opaque fog colours, the
    // open worlds partly transparent ones.
    static const std::array<WorldInfo, kWorldCount> t = {{
        {buildCandyWorld, 0.8f, {40, 230, 450, Color::hex(0xffd3ea).withAlpha(0.35f)}},
        {buildForestWorld, 1.0f, {40, 220, 440, Color::hex(0xd4ecd0).withAlpha(0.25f)}},
        {buildWinterWorld, 0.9f, {30, 200, 420, Color::hex(0xeef5ff).withAlpha(0.55f)}},
        {buildWaterWorld, 1.0f, {45, 240, 460, Color::hex(0xc8f0f5).withAlpha(0.3f)}},
        {buildInHouseWorld, 0.5f, {60, 260, 380, Color::hex(0xc2dccf)}},
        {buildSeaWorld, 1.0f, {45, 240, 460, Color::hex(0xd2ecf7).withAlpha(0.3f)}},
        {buildSciFiWorld, 0.7f, {40, 230, 450, Color::hex(0xb49cf0).withAlpha(0.4f)}},
        {buildDesertWorld, 0.8f, {35, 220, 440, Color::hex(0xf6d9a6).withAlpha(0.45f)}},
        {buildCandyHouseWorld, 0.5f, {60, 260, 380, Color::hex(0xf6d3e2)}},
        {buildSamuraiWorld, 0.9f, {40, 220, 440, Color::hex(0xf8e0ea).withAlpha(0.3f)}},
        {buildSciFiHouseWorld, 0.6f, {60, 260, 380, Color::hex(0x1f2636)}},
    }};
    return t;
}

} // namespace

float ambientVolumeScale(int index) {
    return index >= 0 && index < kWorldCount ? table()[size_t(index)].ambientVolume : 1.0f;
}

// An index outside the table gives the default Fog, with distances 30, 160 and 420 and a clear
// colour.
Fog fogOf(int index) { return index >= 0 && index < kWorldCount ? table()[size_t(index)].fog : Fog{}; }

} // namespace worlds

void registerWorldTemplates(Resources& resources) {
    for (int i = 0; i < kWorldCount; ++i) {
        std::string n(worldName(i));
        // The index and name are captured by value, because the function runs after this loop and
        // its variables are gone.
        resources.addTemplate(worlds::path(n), {n, [i, n](Scene& s) -> GameObject& {
                                                    GameObject& root = s.createObject(n);
                                                    worlds::table()[size_t(i)].build(root);
                                                    worlds::Fog f = worlds::fogOf(i);
                                                    auto& fog = root.addComponent<WorldScript>();
                                                    fog.fogColor = f.color;
                                                    fog.fogStart = f.start;
                                                    fog.fogEnd1 = f.end1;
                                                    fog.fogEnd2 = f.end2;
                                                    return root;
                                                }});
    }
}

} // namespace bb
