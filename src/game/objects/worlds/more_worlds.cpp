#include "game/objects/worlds/more_worlds.h"

#include <array>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/core/game_behaviour.h"
#include "game/objects/worlds/world_movers.h"
#include "game/objects/worlds/world_pieces.h"

namespace bb {

namespace worlds {

namespace {

struct WorldInfo {
    void (*build)(GameObject&);
    float ambientVolume;
    Fog fog;
};

// In the order of MoreWorlds. Rooms close in sooner than open land; water and wind play louder
// outdoors than the hum of a room.
const std::array<WorldInfo, kWorldCount>& table() {
    static const std::array<WorldInfo, kWorldCount> t = {{
        {buildCandyWorld, 0.8f, {35, 170, 420}},
        {buildForestWorld, 1.0f, {30, 150, 400}},
        {buildWinterWorld, 0.9f, {20, 120, 360}},
        {buildWaterWorld, 1.0f, {35, 190, 450}},
        {buildInHouseWorld, 0.5f, {40, 150, 300}},
        {buildSeaWorld, 1.0f, {35, 190, 450}},
        {buildSciFiWorld, 0.7f, {30, 160, 420}},
        {buildDesertWorld, 0.8f, {25, 160, 420}},
        {buildCandyHouseWorld, 0.5f, {40, 150, 300}},
        {buildSamuraiWorld, 0.9f, {30, 150, 400}},
        {buildSciFiHouseWorld, 0.6f, {40, 150, 300}},
    }};
    return t;
}

} // namespace

float ambientVolumeScale(int index) { return index >= 0 && index < kWorldCount ? table()[size_t(index)].ambientVolume : 1.0f; }

Fog fogOf(int index) { return index >= 0 && index < kWorldCount ? table()[size_t(index)].fog : Fog{}; }

} // namespace worlds

void registerWorldTemplates(Resources& resources) {
    for (int i = 0; i < kWorldCount; ++i) {
        std::string n(worldName(i));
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
