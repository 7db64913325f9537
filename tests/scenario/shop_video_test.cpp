// The video skins through the shop as a player reaches them: the specials' page, the box's "free"
// button, the publisher's rewarded video. A completed video unlocks the skin; a failed or
// unavailable one (`--videos fail`, `--videos none`) leaves everything as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ball/ball_script.h"
#include "game/flow/game_behaviour.h"
#include "game/shop/shop_view.h"
#include "game/shop/skin_box.h"
#include "game/shop/skin_picker.h"
#include "game/shop/star_party.h"
#include "game/ui/menu_view.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

// Every coin skin of the first three pages: all four pages open.
constexpr const char* kFirstThreePages = "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26";

// A plain struct and not a gtest fixture, so that a test can build one for each video mode within
// a single body.
struct ShopVideo : test::GameInFolder {
    std::string analytics() const { return (folder.path / "analytics.log").string(); }

    // The base class is built first, so the folder exists when analytics() names a file in it. The
    // publisher is configured and the skins are stored before the level opens, so the game starts
    // with both in place.
    explicit ShopVideo(VideoMode videos) {
        Quorbit::configure({std::nullopt, videos, analytics()});
        prefs->setString("skins", kFirstThreePages);
        openAt(1);
        frames(2);
    }
    ShopView& shop() { return *ShopView::instance; }
    SkinBox& box(Skin skin) {
        for (auto& g : shop().grids)
            for (auto& b : g->boxes)
                if (b->id == int(skin)) return *b;
        // A reference cannot stand for "not found", so a missing box ends the test here with an
        // exception.
        throw std::runtime_error("no box");
    }
    /// Opens the shop from the menu and pages right to the specials.
    void openSpecials() {
        tap(MenuView::instance->container->transform().find("shopButton")->gameObject());
        // Three steps right lead from page 0 to page 3, the specials. Each page turn gets 0.6 s
        // before the next tap.
        for (int page = 0; page < 3; ++page) {
            tap(shop().picker->rightButton->gameObject());
            seconds(0.6f);
        }
    }
    // Reads the whole log afresh at each call and counts how often the event's name occurs.
    // Searching on from at + 1 keeps a match from being counted twice. A log that cannot be opened
    // reads as empty and gives 0.
    int videosShown() const {
        std::ifstream in(analytics());
        std::stringstream all;
        all << in.rdbuf();
        int n = 0;
        for (size_t at = all.str().find("rewarded_video"); at != std::string::npos; at = all.str().find("rewarded_video", at + 1)) ++n;
        return n;
    }
};

} // namespace

TEST(ShopVideoUnlock, AFreeButtonUnlocksItsSkinOnlyWhenTheVideoCompletes) {
    struct Case {
        const char* flag;
        VideoMode videos;
        bool unlocks;
    };
    // Each pass builds its own game, and the constructor writes the skins entry again, so the
    // unlock of the first case does not reach the two that must stay locked.
    for (const Case& c : {Case{"(none)", VideoMode::Complete, true}, Case{"--videos fail", VideoMode::Fail, false},
                          Case{"--videos none", VideoMode::Unavailable, false}}) {
        SCOPED_TRACE(c.flag);
        ShopVideo g(c.videos);
        g.openSpecials();
        ASSERT_EQ(g.shop().gridIndex, 3);
        SkinBox& disco = g.box(Skin::Disco);
        ASSERT_TRUE(disco.locked);
        // The null check comes first, since the button is dereferenced right after it and again
        // for the tap.
        ASSERT_TRUE(disco.buttonUnlockVideo && disco.buttonUnlockVideo->activeInHierarchy());
        // Taken before the tap, to show that the coins are the same after a completed video as
        // after a failed one.
        int coins = int(GameData::data.coins.get_si());

        g.tap(*disco.buttonUnlockVideo);
        g.frames(2); // the publisher answers at the start of the next frame

        EXPECT_EQ(g.videosShown(), 1) << "asked through the publisher";
        EXPECT_EQ(GameBehaviour::gb->targetVideoUnlockSkin, 0) << "the remembered skin is forgotten either way";
        // Disco is skin 29 and is appended to the stored list, which then ends in 26,29. Without
        // an unlock the entry must be the very text the constructor wrote.
        EXPECT_EQ(g.prefs->getString("skins"), std::string(kFirstThreePages) + (c.unlocks ? ",29" : ""));
        EXPECT_EQ(disco.locked, !c.unlocks);
        EXPECT_EQ(disco.skinImage->gameObject().activeSelf(), c.unlocks);
        EXPECT_EQ(disco.silhouetteImage->gameObject().activeSelf(), !c.unlocks);
        EXPECT_EQ(disco.buttonUnlockVideo->activeSelf(), !c.unlocks) << "the offer stays for another try";
        EXPECT_EQ(GameData::data.skinID, 0) << "unlocking does not wear it";
        EXPECT_EQ(int(GameData::data.coins.get_si()), coins);
        EXPECT_TRUE(g.box(Skin::Crystal).locked && g.box(Skin::Spike).locked) << "only the tapped skin";
        // A completed video throws exactly the number of stars the box's party is set to, and the
        // other two cases throw none.
        EXPECT_EQ(int(g.engine.scene().findObjectsOfType<StarParticle>().size()), c.unlocks ? disco.party->amount : 0)
            << "the star burst of a purchase";
        // The bounce passes, so the scale is read only a few frames after the tap, while the box
        // is still visibly larger than normal.
        EXPECT_EQ(disco.transform().localScale().x > 1.05f, c.unlocks) << "and its bounce";
    }
}

TEST(ShopVideoUnlock, AFailedVideoCanBeTriedAgainAndThenUnlocks) {
    ShopVideo g(VideoMode::Fail);
    g.openSpecials();
    SkinBox& crystal = g.box(Skin::Crystal);
    g.tap(*crystal.buttonUnlockVideo);
    g.frames(2);
    ASSERT_TRUE(crystal.locked);
    // Only the video mode changes, and the log stays the same file. The shop is still open on the
    // same page, so the second tap meets the same button.
    Quorbit::configure({std::nullopt, VideoMode::Complete, g.analytics()}); // the network is back
    g.tap(*crystal.buttonUnlockVideo);
    g.frames(2);
    EXPECT_FALSE(crystal.locked);
    // Crystal is skin 27. It appears once in the entry, so the failed first try left nothing
    // behind.
    EXPECT_EQ(g.prefs->getString("skins"), std::string(kFirstThreePages) + ",27");
}
