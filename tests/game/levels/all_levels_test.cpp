/*
 * Builds levels in bulk and checks that nothing is logged on the way, then removes what building
 * relies on and checks that the gap is logged and survived. The first two tests use the ready-made
 * LevelWorld. The last two set up the scene by hand, so that templates or scene objects can be
 * left out. All of them read the result from a LogCapture and from goalY.
 */
#include "game/records/game_data.h"
#include "level_fixture.h"
#include "log_capture.h"

using namespace bb;
using bb::test::LevelWorld;

// Every level number builds headless with every template present and nothing logged.
TEST(AllLevels, BuildWithoutErrors) {
    for (const char* cohort : {"", "SpreadOutLevels", "NewLevels", "RotateTreeLog"}) {
        for (int level = 0; level < 200; ++level) {
            // Declared before the world, so it catches messages from the world's construction and
            // is destroyed after it.
            test::LogCapture log;
            // The empty name stands for a player in no cohort and is passed on as nullopt, not as
            // an empty string.
            std::optional<std::string> c = *cohort ? std::optional<std::string>(cohort) : std::nullopt;
            LevelWorld w(level, c);
            w.building().SetupLevel();
            // The text after << is evaluated only when the check fails, and then there is at least
            // one line to show.
            EXPECT_TRUE(log.lines.empty()) << "level " << level << " cohort \"" << cohort << "\": " << log.lines[0];
            // Levels ending in 4 take no part in the layout and goal checks; for them only the
            // empty log counts.
            if (level % 10 == 4) continue;
            EXPECT_GE(w.building().builtLayout, 0) << "level " << level;
            EXPECT_GT(w.gb().goalY, 0) << "level " << level;
            // Only the run without a cohort plays the frames; the others stop after building.
            if (*cohort) continue;
            // The first frames run the placed objects' physics: nothing may complain.
            for (int f = 0; f < 3; ++f) w.engine.frame(1.0f / 60);
            EXPECT_TRUE(log.lines.empty()) << "level " << level << " after its first frames: " << log.lines[0];
        }
    }
}

TEST(AllLevels, EveryCatalogueEntryBuilds) {
    for (int layout = 0; layout <= 200; ++layout) {
        test::LogCapture log;
        // The world is created for a level that does not end in 4: layout 14 gets level 15, yet
        // generateLevel() below still builds 14.
        LevelWorld w(layout % 10 == 4 ? layout + 1 : layout);
        w.building().generateLevel(layout);
        EXPECT_TRUE(log.lines.empty()) << "layout " << layout << ": " << log.lines[0];
        EXPECT_GT(w.gb().goalY, 0) << "layout " << layout;
    }
}

TEST(AllLevels, MissingTemplatesAreLoggedAndSkipped) {
    test::LogCapture log;
    Engine engine;
    engine.scenes().registerScene("main", [](Scene&) {});
    engine.scenes().loadSceneNow("main");
    GameData::data = GameData::fresh();
    GameData::data.level = 5;
    // No templates were registered on this engine, so every lookup made while building comes back
    // empty.
    LevelScene built = setUpLevelScene(engine.scene(), std::nullopt);
    built.building.SetupLevel();
    EXPECT_TRUE(log.contains("could not load from resources: Level/metal"));
    EXPECT_TRUE(log.contains("could not load from resources: dropTowerTemplate"));
    EXPECT_FLOAT_EQ(built.gb.goalY, 10) << "the designed heights still count";
}

TEST(AllLevels, ABuildingWithoutItsSceneObjectsLogsInsteadOfCrashing) {
    test::LogCapture log;
    Engine engine;
    registerLevelTemplates(engine.resources());
    engine.scenes().registerScene("main", [](Scene&) {});
    engine.scenes().loadSceneNow("main");
    // A building alone in the scene, with neither controller nor path builder.
    auto& building = engine.scene().createObject("Building").addComponent<Building>();
    building.SetupLevel();
    EXPECT_TRUE(log.contains("no game controller in the scene"));
    GameData::data = GameData::fresh();
    GameData::data.level = 30;
    // Only now does the scene get its full set of objects, from which the path builder is taken
    // away again.
    LevelScene built = setUpLevelScene(engine.scene(), std::nullopt);
    engine.scene().destroy(built.pathBuilder.gameObject());
    // One frame passes between the destroy and the build, so that the path builder is really gone
    // by then.
    engine.frame(1.0f / 60);
    built.building.generateLevel(50);
    EXPECT_TRUE(log.contains("no path builder in the scene"));
    // The goal height is still worked out when the path itself cannot be built.
    EXPECT_FLOAT_EQ(built.gb.goalY, 130);
}
