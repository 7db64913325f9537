#pragma once
// A headless "main"-like scene with the level templates, ready for one level's builders.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/flow/game_behaviour.h"
#include "game/levels/building.h"
#include "game/levels/level_scene.h"
#include "game/levels/path_builder.h"
#include "game/levels/placed_by.h"
#include "game/objects/level_templates.h"
#include "game/objects/part_templates.h"
#include "game/records/game_data.h"

namespace bb::test {

/// One engine at a time: a table case makes its own world once the previous one is gone.
struct LevelWorld {
    Engine engine;
    std::optional<LevelScene> built;

    explicit LevelWorld(int level = -1, std::optional<std::string> cohort = std::nullopt) {
        registerLevelTemplates(engine.resources());
        registerPartTemplates(engine.resources());
        engine.scenes().registerScene("main", [](Scene&) {});
        engine.scenes().loadSceneNow("main");
        GameData::data = GameData::fresh();
        if (level >= 0) setUp(level, std::move(cohort));
    }
    Scene& scene() { return engine.scene(); }
    LevelScene& setUp(int level, std::optional<std::string> cohort = std::nullopt) {
        GameData::data.level = level;
        built.emplace(setUpLevelScene(scene(), cohort));
        // The builders' tests drive the building themselves, so the controller only holds the
        // level: its first frame (ball, level load) stays off.
        built->gb.setEnabled(false);
        return *built;
    }
    Building& building() { return built->building; }
    GameBehaviour& gb() { return built->gb; }
    /// Placed objects copied from the builder field `source`, in placement order.
    std::vector<GameObject*> placed(std::string_view source) {
        std::vector<GameObject*> out;
        for (PlacedBy* p : scene().findObjectsOfType<PlacedBy>(true))
            if (p->source == source) out.push_back(&p->gameObject());
        return out;
    }
    std::vector<float> ys(std::string_view source) {
        std::vector<float> out;
        for (GameObject* go : placed(source)) out.push_back(go->transform().position().y);
        return out;
    }
};

struct LevelFixture : ::testing::Test, LevelWorld {};

} // namespace bb::test
