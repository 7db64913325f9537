/*
 * Checks which decorations a meadow shows at a level and where its plants stand. The level bands
 * are tested as a plain function; the rest is tested on a meadow built in a scene and run for one
 * frame. The level and cohort are global settings that the meadow reads, so they must be set
 * before the scene loads.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/objects/generate_plants.h"
#include "game/records/game_data.h"
#include "game/services/quorbit.h"

namespace bb {
namespace {

// With a band of 5 the level divided by 5 picks the decoration: 1 gives trees, 2 the tent and
// balloons, 3 the pool and waterfall. Level 14 gives 2 and level 15 gives 3; 0 and anything from 4
// up give none.
TEST(Meadow, EachDecorationHasItsBandOfLevels) {
    struct Case {
        int level;
        bool trees, tent, pool;
    };
    for (Case c : {Case{0, false, false, false}, Case{4, false, false, false}, Case{5, true, false, false},
                   Case{9, true, false, false}, Case{10, false, true, false}, Case{14, false, true, false},
                   Case{15, false, false, true}, Case{19, false, false, true}, Case{20, false, false, false},
                   Case{47, false, false, false}}) {
        GeneratePlants::Bands b = GeneratePlants::bandsFor(c.level, 5, false);
        EXPECT_EQ(b.trees, c.trees) << c.level;
        EXPECT_EQ(b.tent, c.tent) << c.level;
        EXPECT_EQ(b.pool, c.pool) << c.level;
        EXPECT_EQ(b.waterfall, c.pool) << c.level;
        EXPECT_EQ(b.balloons, c.tent) << c.level;
    }
    EXPECT_FALSE(GeneratePlants::bandsFor(17, 5, true).pool) << "no pool for LevelG cohorts";
    EXPECT_TRUE(GeneratePlants::bandsFor(17, 5, true).waterfall);
}

struct MeadowScene : ::testing::Test {
    Engine engine;
    GameObject* meadow = nullptr;
    // Resets the cohort even when none is passed, and starts from fresh game data, so a test sees
    // only the level and cohort it asked for.
    void build(int level, const char* cohort = nullptr) {
        Quorbit::reset();
        if (cohort) Quorbit::configure({std::string(cohort)});
        GameData::data = GameData::fresh();
        GameData::data.level = level;
        engine.scenes().registerScene("m", [this](Scene& s) {
            meadow = &s.createObject("meadow");
            meadow->transform().setPosition({0.5f, 80, 28.4f});
            addMeadow(*meadow);
        });
        engine.scenes().loadSceneNow("m");
        engine.frame(1.0f / 60);
    }
    ~MeadowScene() override { Quorbit::reset(); }
    GeneratePlants& plants() { return *meadow->getComponent<GeneratePlants>(); }
    // Every plant, in the patches and (for LevelG cohorts) in the meadow itself.
    std::vector<GameObject*> plantsPlaced() {
        std::vector<GameObject*> out;
        // Looks at direct children only and picks plants by name, so the patches and decorations
        // under the same parent are not counted.
        auto collect = [&](Transform& parent) {
            for (Transform* child : parent.children()) {
                GameObject& c = child->gameObject();
                const std::string& n = c.name();
                if (n == "grass" || n == "flower" || n == "flower2") out.push_back(&c);
            }
        };
        collect(meadow->transform());
        for (auto& p : plants().batch) collect(p->transform());
        return out;
    }
};

TEST_F(MeadowScene, AThousandPlantsAndNoneInTheLaneBeforeTheBuilding) {
    build(3);
    std::vector<GameObject*> all = plantsPlaced();
    EXPECT_EQ(all.size(), size_t(GeneratePlants::kPlants));
    int shown = 0;
    for (GameObject* p : all) {
        float x = p->transform().position().x;
        if (p->activeSelf()) {
            ++shown;
            // A plant that lands in the lane is hidden, not moved or removed, so it still counts
            // towards the total. The bounds are open: one at exactly 2 may show.
            EXPECT_FALSE(x > -2 && x < 2) << x;
        }
        float s = p->transform().localScale().x;
        EXPECT_GE(s, 2);
        EXPECT_LE(s, 3);
    }
    EXPECT_GT(shown, 900);
    // Level 3 lies below the first band, so the decorations exist but are switched off.
    for (auto& t : plants().trees) EXPECT_FALSE(t->activeSelf());
    EXPECT_FALSE(plants().tent->activeSelf());
}

TEST_F(MeadowScene, TreesStandOnThePatchesInTheirBand) {
    build(7);
    for (size_t i = 0; i < plants().trees.size(); ++i) {
        GameObject& tree = *plants().trees[i];
        EXPECT_TRUE(tree.activeSelf());
        // Trees are dealt out to the three patches in turn: tree 4 stands on patch 1.
        EXPECT_EQ(tree.transform().parent(), &plants().batch[i % 3]->transform());
    }
}

TEST_F(MeadowScene, LevelGCohortsKeepThePlantsInTheMeadowFromTheFirstBandOn) {
    build(12, "LevelG2");
    std::vector<GameObject*> all = plantsPlaced();
    size_t inMeadow = 0;
    for (GameObject* p : all) inMeadow += p->transform().parent() == &meadow->transform();
    // In these cohorts the patches hold no plants. Level 12 is in band 2, so the tent shows as
    // well.
    EXPECT_EQ(inMeadow, all.size());
    EXPECT_TRUE(plants().tent->activeSelf());
}

} // namespace
} // namespace bb
