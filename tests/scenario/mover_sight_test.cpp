// The bot's sight of moving blocks: it looks for a mover's block where the block will be when
// the ball arrives, and for everything else where it stands.
#include <gtest/gtest.h>

#include "ball_world.h"
#include "engine/scene/resources.h"
#include "game/ball/mover_sight.h"
#include "game/objects/level_templates.h"
#include "game/objects/move_block.h"

using namespace bb;
using namespace bb::test;

namespace {

constexpr float kPi = 3.14159265f;

/// A mover centred on x = 0 carrying one ordinary block at height 20, and a still block at 10.
struct MoverWorld {
    BallWorld w;
    GameObject* mover = nullptr;
    GameObject* carried = nullptr;
    GameObject* still = nullptr;
    MoverWorld() {
        registerLevelTemplates(w.engine.resources());
        mover = &place("movingBlock", {0, 0, 0});
        carried = &place("block0", {0, 20, 6});
        carried->transform().setParent(&mover->transform());
        still = &place("block1", {0, 10, 6});
        w.frames(1);
    }
    GameObject& place(const char* field, Vec3 at) {
        GameObject& go = *w.engine.scene().instantiate(*w.engine.resources().findTemplate(level_templates::path(field)), at,
                                                       Quat::identity());
        go.transform().setLocalScale({2.5f, 2.5f, 2.5f});
        return go;
    }
    MoverSight sight() { return MoverSight(w.engine.scene(), float(w.engine.time().time)); }
};

TEST(MoverSight, LooksForAMovingBlockWhereItWillBe) {
    MoverWorld m;
    ASSERT_NEAR(m.carried->transform().position().x, 0, 1e-4f);
    // A quarter of the swing later the block stands 4 to the right; it is 5 wide and the stick
    // must meet it half a unit inside its edge.
    struct Case {
        float x, seconds;
        bool meets;
    } cases[] = {
        {0, 0, true},         {4, kPi / 4, true},     {2.2f, kPi / 4, true},
        {1.8f, kPi / 4, false}, // grazes the edge it will have
        {0, kPi / 4, false},    // in front now, gone by then
        {-4, kPi * 3 / 4, true}, // the far end of the swing
    };
    MoverSight sight = m.sight();
    for (const Case& c : cases) {
        std::optional<StickHit> hit = sight.hitOnArrival(*m.w.stage, {c.x, 20, 1}, c.seconds);
        EXPECT_EQ(hit.has_value(), c.meets) << "x " << c.x << " after " << c.seconds << " s";
        if (hit) EXPECT_EQ(hit->collider->getComponentInParent<MoveBlock>(), m.mover->getComponent<MoveBlock>());
    }
}

TEST(MoverSight, SeesStillBlocksWhereTheyStandAndKnowsWhatCarriesTheBall) {
    MoverWorld m;
    MoverSight sight = m.sight();
    EXPECT_TRUE(sight.hitOnArrival(*m.w.stage, {0, 10, 1}, kPi / 4));
    EXPECT_FALSE(sight.hitOnArrival(*m.w.stage, {4, 10, 1}, kPi / 4));
    EXPECT_NEAR(sight.driftOf(*m.carried, kPi / 4), 4, 1e-3f);
    EXPECT_NEAR(sight.driftOf(*m.mover, kPi / 2), 0, 1e-3f) << "half a swing comes back to the middle";
    EXPECT_EQ(sight.driftOf(*m.still, 1), 0);
}

} // namespace
