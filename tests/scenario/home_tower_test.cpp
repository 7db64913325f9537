// The home tower through the real "LV10" scene: the column rebuilt from the record, the gift
// boxes' prices and the purchase button tapped through the input layer, the disks, the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball/ball_script.h"
#include "game/camera/cam_no_fly_zone.h"
#include "game/camera/camera_states.h"
#include "game/home/gift_box.h"
#include "game/home/home_behaviour.h"
#include "game/home/tower_pieces.h"
#include "game/home/wood_disk.h"
#include "game/records/game_data.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct HomeTower : ::testing::Test, test::GameInFolder {
    /// Resumes in the home tower at level 9 with the record `d`.
    void open(GameData d = GameData::fresh()) {
        d.inHomeTower = true;
        openAt(9, d);
        frames(3);
        ASSERT_EQ(engine.scenes().activeName(), "LV10");
    }
    HomeBehavior& home() { return *HomeBehavior::home; }
    /// The box on top of the column (not one already bought).
    TowerBoxController* box() {
        for (TowerBoxController* b : engine.scene().findObjectsOfType<TowerBoxController>())
            if (!b->purchased) return b;
        return nullptr;
    }
    void tapAt(Vec2 p) {
        engine.input().queuePointer({PointerEvent::Type::Down, p});
        frames(1);
        engine.input().queuePointer({PointerEvent::Type::Up, p});
        frames(1);
    }
    /// The stick touches the box, its button pops up, and a finger taps it; then the opening.
    void buy() {
        TowerBoxController* b = box();
        ASSERT_NE(b, nullptr);
        b->Poked();
        frames(40);
        tapAt(b->purchaseButton->getComponent<RectTransform>()->windowRect().center());
        seconds(7);
    }
    const Template* piece(int set, int i) { return engine.resources().findTemplate(tower_pieces::path(set, i)); }
};

} // namespace

TEST_F(HomeTower, AFreshSaveHasAnEmptyColumnAndBoxesAt103Then209) {
    GameData d = GameData::fresh();
    d.coins = 1000;
    engine.time().timeScale = 0; // as a tutorial hint in the scene before leaves it
    open(d);
    EXPECT_EQ(engine.time().timeScale, 1) << "the home tower is never left paused";
    EXPECT_FLOAT_EQ(HomeBehavior::towerHeight, 4.5f);
    EXPECT_TRUE(GameData::data.inHomeTower);
    EXPECT_TRUE(save().read().data.inHomeTower) << "saved as the scene starts";
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->purchasePrice, "103");
    EXPECT_EQ(box()->purchaseButtonText->text, "\u8D2D\u4E70 103");
    buy();
    EXPECT_EQ(GameData::data.coins, 897);
    EXPECT_EQ(save().read().data.numHomeTowerPiecesUnlocked, 1) << "every purchase saves at once";
    EXPECT_EQ(save().read().data.homeTowerPieceIDs.size(), 1u);
    EXPECT_GT(HomeBehavior::towerHeight, 4.5f);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->purchasePrice, "209");
}

TEST_F(HomeTower, BuyingWithExactlyThePriceLeavesNothingAndDimsOnlyAnUnaffordableNextButton) {
    struct Case {
        int coins;
        bool dimmed;
    };
    for (Case c : {Case{103, true}, Case{103 + 209, false}}) {
        GameData d = GameData::fresh();
        d.coins = c.coins;
        open(d);
        buy();
        EXPECT_EQ(GameData::data.coins, c.coins - 103);
        ASSERT_NE(box(), nullptr);
        EXPECT_EQ(box()->purchaseButtonImage->color.a < 1, c.dimmed) << c.coins << " coins";
        EXPECT_EQ(box()->purchaseButtonText->color.a < 1, c.dimmed) << c.coins << " coins";
    }
}

TEST_F(HomeTower, TooFewCoinsAndASecondTapBuyNothing) {
    GameData d = GameData::fresh();
    d.coins = 102;
    open(d);
    TowerBoxController* b = box();
    b->Purchase();
    EXPECT_EQ(GameData::data.coins, 102);
    GameData::data.coins = 500;
    b->Purchase();
    b->Purchase();
    EXPECT_EQ(GameData::data.coins, 397);
    EXPECT_EQ(GameData::data.numHomeTowerPiecesUnlocked, 1);
}

TEST_F(HomeTower, OneDiskSmashedOfThreeIsHiddenAndTheNextOneCracksThenBreaks) {
    GameData d = GameData::fresh();
    d.numWoodDisksDestroyed = 1;
    open(d);
    ASSERT_EQ(home().woodDisks.size(), 3u);
    EXPECT_FALSE(home().woodDisks[0]->activeSelf());
    EXPECT_TRUE(home().woodDisks[1]->activeSelf());
    EXPECT_TRUE(home().woodDisks[2]->activeSelf());
    EXPECT_NE(box(), nullptr) << "boxes are offered while the column is well below the second disk";
    // Three hits from below: two cracks that throw the ball back, then the burst.
    GameObject& ball = engine.scene().createObject("probe");
    float diskY = home().woodDisks[1]->transform().position().y;
    for (int hit = 0; hit < 3; ++hit) {
        ball.transform().setPosition({0, diskY, 1});
        Vec3 speed{0, 20, 0};
        home().hitDisk(ball.transform(), speed);
        EXPECT_FLOAT_EQ(ball.transform().position().y, diskY - 0.5f);
        EXPECT_FLOAT_EQ(speed.y, hit < 2 ? -18 : 20) << "hit " << hit;
    }
    EXPECT_EQ(GameData::data.numWoodDisksDestroyed, 2);
    EXPECT_EQ(save().read().data.numWoodDisksDestroyed, 2);
    auto* disk = home().woodDisks[1]->getComponent<WoodDiskController>();
    EXPECT_TRUE(disk->broken());
    std::vector<Transform*> planks = disk->disks.back()->transform().children();
    frames(20);
    EXPECT_TRUE(disk->disks.back()->transform().children().empty()) << "the planks came loose";
    float farthest = 0;
    for (Transform* p : planks) farthest = std::max(farthest, (p->position() - disk->transform().position()).magnitude());
    EXPECT_GT(farthest, 8) << "and flew apart";
}

TEST_F(HomeTower, ACheckpointReachedByTheLastRestoredPieceSwitchesTheSetFirst) {
    GameData d = GameData::fresh();
    d.homeTowerPieceIDs = {5, 5, 2}; // domes of 6 and a clock of 5: the top reaches 21.5, past 20
    d.numHomeTowerPiecesUnlocked = 3;
    open(d);
    EXPECT_FLOAT_EQ(HomeBehavior::towerHeight, 21.5f);
    EXPECT_EQ(home().homeCheckpointIndex, 1);
    EXPECT_EQ(home().towerPieces.front(), piece(1, 0)) << "the next purchase picks from the second set";
    GameData two = GameData::fresh();
    two.homeTowerPieceIDs = {5, 5};
    two.inHomeTower = true;
    openAt(9, two);
    frames(3);
    EXPECT_EQ(HomeBehavior::home->towerPieces.front(), piece(0, 0)) << "16.5 is still below the mark";
}

TEST_F(HomeTower, CongratulationsCycleAndKeepTheirPlaceAcrossAReload) {
    TowerBoxController::congratulationIndex = 0; // as the application starts
    GameData d = GameData::fresh();
    d.coins = 100000;
    d.numWoodDisksDestroyed = 3; // no disk holds the boxes back
    open(d);
    buy();
    EXPECT_EQ(TowerBoxController::congratulationIndex, 1);
    open(GameData::data);
    EXPECT_EQ(TowerBoxController::congratulationIndex, 1) << "a scene reload keeps it";
    buy();
    buy();
    EXPECT_EQ(TowerBoxController::congratulationIndex, 0) << "after the third sound, the first again";
    EXPECT_EQ(GameData::data.numHomeTowerPiecesUnlocked, 3);
}

TEST_F(HomeTower, TheExitButtonLeavesForTheNextLevel) {
    open();
    GameObject* exit = engine.scene().find("exit");
    ASSERT_NE(exit, nullptr);
    tapAt(exit->getComponent<RectTransform>()->windowRect().center());
    seconds(4);
    EXPECT_EQ(engine.scenes().activeName(), "main");
    EXPECT_EQ(GameData::data.level, 10);
    EXPECT_FALSE(save().read().data.inHomeTower);
}

// A scene that starts with the column too close to the next disk has no box at all; breaking
// that disk must still bring one.
TEST_F(HomeTower, ABoxFallsInOnceTheDiskInTheWayBreaksEvenWithNoBoxBefore) {
    GameData d = GameData::fresh();
    d.homeTowerPieceIDs = {5, 5}; // the top at 16.5, within 14 of the disk at 30
    open(d);
    EXPECT_EQ(box(), nullptr);
    GameObject& ball = engine.scene().createObject("probe");
    for (int hit = 0; hit < 3; ++hit) {
        ball.transform().setPosition({0, 30, 1});
        Vec3 speed{0, 20, 0};
        home().hitDisk(ball.transform(), speed);
    }
    seconds(2);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->purchasePrice, "103");
    EXPECT_NEAR(box()->transform().position().y, 16.5f - 0.75f, 1e-3f) << "landed on the column's top";
}

// Under an unbroken disk the camera stops climbing, so it shows the ball striking the disk from
// below; once the ball is out of the zone it follows again.
TEST_F(HomeTower, TheCameraHoldsBelowTheNextDiskWhileTheBallIsUnderIt) {
    open();
    BallScript* ball = BallScript::ball.get();
    ASSERT_NE(ball, nullptr);
    ball->gameObject().getComponent<Animator>()->setEnabled(false); // held still where it is put
    ball->transform().setPosition({0, 24, 1});
    frames(3);
    EXPECT_TRUE(FollowBall::stop);
    ball->transform().setPosition({0, 8, 1});
    frames(3);
    EXPECT_FALSE(FollowBall::stop);
    struct Case {
        float diskY, ballY;
        bool holds;
    };
    for (Case c : {Case{30, 18, true}, Case{30, 17.9f, false}, Case{54, 50, true}})
        EXPECT_EQ(CamNoFlyZoneController::holdsCamera(c.diskY, c.ballY, 10), c.holds) << c.ballY;
}
