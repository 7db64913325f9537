// The bonus level's crate ring on its own: the coins it prepares, what a poke leaves of the
// crates, and the poke that reveals a skin instead of paying.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/random/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/economy/bonus_coin.h"
#include "game/economy/bonus_crates.h"
#include "game/economy/bonus_level.h"
#include "game/records/game_data.h"

using namespace bb;

namespace {

// A bonus scene holding one crate ring and no controller. The random service and the coin
// templates are in place before the ring is built, and one frame runs before a test begins.
struct CrateRing : ::testing::Test {
    Engine engine;
    // The fixed seed keeps each run of these tests the same.
    std::shared_ptr<Random> random = std::make_shared<Random>(4 * 1234);
    BonusCrateMovement* ring = nullptr;

    CrateRing() {
        // The game data is static and outlives a test, so the coins of one test would otherwise
        // count in the next.
        GameData::data = GameData::fresh();
        engine.setService(random);
        bonus_coins::registerTemplates(engine.resources());
        engine.scenes().registerScene("Bonus_New", [](Scene&) {});
        engine.scenes().loadSceneNow("Bonus_New");
        ring = &buildCrateRing(engine.scene());
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    /// How many crates a ray from the ring's middle out through each crate strikes.
    int reachableCrates() {
        int struck = 0;
        Vec3 middle = ring->transform().position();
        for (const Ref<GameObject>& crate : ring->crates) {
            Vec3 out = crate->transform().position() - middle;
            // The ray reaches 3 units past the crate's centre, so it ends beyond the crate and not
            // inside it.
            auto hit = engine.scene().system<PhysicsWorld>().raycast(middle, out.normalized(), out.magnitude() + 3);
            // Only the tag of the first thing struck counts, so a crate that loses its tag or its
            // collider drops out of the count.
            if (hit && hit->tag == "crate") ++struck;
        }
        return struck;
    }
    int activeCoins() const {
        int n = 0;
        // The reference is tested before use, since a coin may be gone by now; the bool adds 0 or
        // 1.
        for (const Ref<GameObject>& c : ring->coins) n += c && c->activeSelf();
        return n;
    }
};

} // namespace

TEST(BonusCoinCount, EveryBonusLevelPreparesTwentyToThirtyNineInactiveCoins) {
    // Each seed gets its own engine, so no random state or coins carry over from the seed before.
    for (int seed : {4 * 1234, 14 * 1234, 24 * 1234, 1, 2, 3, 99, 12345}) {
        Engine engine;
        engine.setService(std::make_shared<Random>(seed));
        bonus_coins::registerTemplates(engine.resources());
        engine.scenes().registerScene("Bonus_New", [](Scene&) {});
        engine.scenes().loadSceneNow("Bonus_New");
        BonusCrateMovement& ring = buildCrateRing(engine.scene());
        engine.frame(1.0f / 60);
        EXPECT_GE(ring.coins.size(), 20u) << "seed " << seed;
        EXPECT_LE(ring.coins.size(), 39u) << "seed " << seed;
        for (const Ref<GameObject>& c : ring.coins) EXPECT_FALSE(c->activeSelf());
    }
}

TEST_F(CrateRing, APokeTurnsEveryCrateUntouchableAndShrinksItAway) {
    // Proves that the rays do find every crate beforehand; without it the zero after the poke
    // would mean nothing.
    ASSERT_EQ(reachableCrates(), int(ring->crates.size()));
    ring->hit(*ring->crates[3]);
    frames(1);
    EXPECT_EQ(reachableCrates(), 0) << "a second poke finds no crate";
    ring->hit(*ring->crates[5]); // a second call changes nothing
    frames(60);
    // The shrink is applied to each crate's parent, so the scale is read there and not on the
    // crate.
    for (const Ref<GameObject>& crate : ring->crates)
        EXPECT_NEAR(crate->transform().parent()->localScale().x, 0, 1e-6f);
}

TEST_F(CrateRing, ThePokeShowersItsCoinsFromTheStruckCrateAndEachPaysOnArrival) {
    GameObject& struck = *ring->crates[0];
    ring->hit(struck);
    // The coins switch on inside hit() itself, before any frame has run.
    EXPECT_EQ(activeCoins(), int(ring->coins.size()));
    frames(2 * 60);
    EXPECT_EQ(activeCoins(), 0) << "every coin reached the counter";
    // Arriving coins go to the level's count first; the total in coins changes only when the ring
    // banks them.
    EXPECT_EQ(GameData::data.levelCoins, mpz_class(int(ring->coins.size()))) << "tier 0: one coin each";
    // Two seconds have passed already, so this second takes the ring from 2 s to 3 s.
    frames(60); // past the 2.5 s: the ring banks them (no controller here to move on)
    EXPECT_EQ(GameData::data.coins, mpz_class(int(ring->coins.size())));
    EXPECT_EQ(GameData::data.levelCoins, 0);
}

TEST_F(CrateRing, ARevealedSkinPaysNoCoins) {
    int unlocked = 0;
    // Counting the calls, instead of setting a flag, also catches a callback that runs twice.
    ring->unlockFromBonus = [&] { ++unlocked; };
    ring->unlockSkin = true;
    ring->hit(*ring->crates[0]);
    // Three seconds lie past the 2.5 s at which the ring banks its coins, so a late payment would
    // show up as well.
    frames(3 * 60);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(activeCoins(), 0);
    EXPECT_EQ(GameData::data.levelCoins, 0);
    EXPECT_EQ(GameData::data.coins, 0);
}
