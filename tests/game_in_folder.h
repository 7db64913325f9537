#pragma once
// The whole game as the executable sets it up, over a temporary data folder: a fresh record,
// a fresh publisher, the game's resources and scenes, and the first-play tutorial finished so
// that nothing pauses a level unless a test asks for it.
#include <memory>

#include "engine/app/app_info.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/runtime/engine.h"
#include "engine/storage/key_value_store.h"
#include "game/records/game_data.h"
#include "game/records/save_file.h"
#include "game/rules/level_reward.h"
#include "game/scenes/game_scenes.h"
#include "game/services/quorbit.h"
#include "game/shop/shop_tutorial_view.h"
#include "log_capture.h"
#include "temp_folder.h"

namespace bb::test {

struct GameInFolder {
    TempFolder folder;
    LogCapture log; // the worlds' and the publisher's lines stay out of the test output
    Engine engine;
    std::shared_ptr<KeyValueStore> prefs;

    GameInFolder() {
        Quorbit::reset();
        LevelReward::resetForNewRun();
        ShopTutorialView::stageIndex = 0;
        GameData::data = GameData::fresh();
        auto app = std::make_shared<AppInfo>("beakball");
        app->setDataDirOverride(folder.path);
        engine.setService(app);
        prefs = std::make_shared<KeyValueStore>(folder.path / "prefs.kv");
        prefs->setInt("tutorialState", 4);
        engine.setService(prefs);
        engine.addFrameStartHook(Quorbit::deliverPending);
        registerGameResources(engine);
        registerGameScenes(engine);
    }
    ~GameInFolder() { Quorbit::reset(); }
    GameInFolder(const GameInFolder&) = delete;
    GameInFolder& operator=(const GameInFolder&) = delete;

    SaveFile save() const { return SaveFile::inDataFolder(folder.path.string()); }
    /// Saves `d` at `level` and opens `scene` from it, as a launch straight into that scene.
    void openAt(int level, GameData d = GameData::fresh(), const char* scene = "main") {
        d.level = level;
        save().save(d);
        engine.scenes().loadSceneNow(scene);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
    /// One pointer event at `at`, then a frame.
    void press(Vec2 at, PointerEvent::Type type) {
        engine.input().queuePointer({type, at});
        frames(1);
    }
    /// A finger down and up at the middle of a UI object.
    void tap(GameObject& go) {
        Vec2 at = go.getComponent<RectTransform>()->windowRect().center();
        press(at, PointerEvent::Type::Down);
        press(at, PointerEvent::Type::Up);
    }
};

} // namespace bb::test
