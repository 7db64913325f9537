/*
 * Checks the skin table in three ways: sampled rows field by field, totals over the whole table,
 * and the lookup by number. findSkin gives a pointer to a row or null, and skinTemplatePath builds
 * a path from such a row.
 */
#include <gtest/gtest.h>

#include "game/rules/skins.h"

using namespace bb;

TEST(Skins, TheTableFollowsTheShopsCatalogue) {
    struct Row {
        Skin skin;
        const char* name;
        bool byCoins, byVideo;
        int unlockLevel;
        bool silhouette;
        BodyPose pose;
    };
    const Row rows[] = {
        {Skin::Ball, "Ball", true, false, 0, false, BodyPose::Rolled},
        {Skin::Tennisball, "Tennisball", true, false, 0, false, BodyPose::Tilted},
        {Skin::Crystal, "Crystal", false, true, 0, true, BodyPose::Tilted},
        {Skin::Disco, "Disco", false, true, 0, true, BodyPose::QuarterTurn},
        {Skin::Human, "Human", true, false, 0, true, BodyPose::Rig},
        {Skin::Ninja, "Ninja", true, false, 0, true, BodyPose::Rig},
        {Skin::RobotGuardian, "RobotGuardian", false, false, 100, true, BodyPose::Tilted},
        {Skin::RobotScout, "RobotScout", false, false, 50, true, BodyPose::Tilted},
    };
    for (const Row& r : rows) {
        const SkinInfo* s = findSkin(int(r.skin));
        // An ASSERT ends the test before a null row is dereferenced.
        ASSERT_TRUE(s) << r.name;
        // The names are C strings, for which EXPECT_EQ would compare addresses.
        EXPECT_STREQ(s->name, r.name);
        EXPECT_EQ(s->byCoins, r.byCoins) << r.name;
        EXPECT_EQ(s->byVideo, r.byVideo) << r.name;
        EXPECT_EQ(s->unlockLevel, r.unlockLevel) << r.name;
        EXPECT_EQ(s->silhouetteWhenLocked, r.silhouette) << r.name;
        EXPECT_EQ(s->pose, r.pose) << r.name;
    }
    int videos = 0, silhouettes = 0;
    for (const SkinInfo& s : skinTable()) {
        // A bool adds 0 or 1. The samples above hold two video skins and six silhouettes, so the
        // totals also cover rows that were not sampled.
        videos += s.byVideo;
        silhouettes += s.silhouetteWhenLocked;
    }
    EXPECT_EQ(videos, 3);
    EXPECT_EQ(silhouettes, 8);
}

TEST(Skins, ValuesOutsideTheTableHaveNoRowAndEachRowNamesItsTemplate) {
    EXPECT_EQ(findSkin(-1), nullptr);
    // kSkinCount is the first value past the end.
    EXPECT_EQ(findSkin(kSkinCount), nullptr);
    EXPECT_EQ(skinTemplatePath(*findSkin(int(Skin::Ball))), "Balls/Ball");
    EXPECT_EQ(skinTemplatePath(*findSkin(int(Skin::GrumpyCat))), "Balls/GrumpyCat");
}
