#pragma once
// A headless stand-in level for ball scenarios: tagged box colliders the stick's ray can strike,
// a camera, and a recorder of everything the ball reports.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_template.h"
#include "game/camera/camera_states.h"
#include "game/records/game_data.h"

namespace bb::test {

struct Box {
    Vec3 centre, size;
    std::string tag = "Untagged";
};

struct BallWorld {
    Engine engine;
    BallStage* stage = nullptr;
    Ref<BallScript> ball;
    Ref<GameObject> camera;
    std::vector<Ref<GameObject>> boxes;
    int fails = 0, completions = 0;
    std::vector<ScoreFeedback> points;
    struct Word {
        bool timing;
        int accuracy, combo;
    };
    std::vector<Word> words;
    std::vector<BallSound> sounds;

    /// An empty scene called `sceneName` ("LV10" for the home tower's rules).
    explicit BallWorld(const std::string& sceneName = "main") {
        GameData::data = GameData::fresh(); // a new run of the application
        engine.scenes().registerScene(sceneName, [](Scene&) {});
        engine.scenes().loadSceneNow(sceneName);
        Scene& s = engine.scene();
        stage = &s.system<BallStage>();
        camera = &s.createObject("Main Camera");
        camera->transform().setPosition({4, 4.6f, -15.7f});
        camera->transform().setEulerAngles({5, -13.5f, 0});
        stage->camera = camera;
        connectCamera(*stage, *camera);
        stage->levelFailed = [this] { ++fails; };
        stage->levelCompleted = [this] { ++completions; };
        stage->points = [this](const ScoreFeedback& f) {
            points.push_back(f);
            return true;
        };
        stage->grade = [this](bool timing, int a, int c) { words.push_back({timing, a, c}); };
        stage->sound = [this](BallSound b, float) { sounds.push_back(b); };
    }

    /// A tagged box collider.
    GameObject& addBox(const Box& b);
    /// A column of ordinary blocks (5 x 1 x 5 at z = 6) from y = 0 to `height`, listed as blocks.
    void column(int height, const std::string& tag = "Untagged") {
        for (int y = 0; y < height; ++y) stage->level.blocks.emplace_back(&addBox({{0, y + 0.5f, 6}, {5, 1, 5}, tag}));
    }
    /// A face piece in front of the column (z = 3.45), as targets and metal plates are.
    GameObject& plate(float y, float height, const std::string& tag) { return addBox({{0, y, 3.3f}, {5, height, 0.4f}, tag}); }

    /// Creates the ball as the controller does: at the start spot, stick shot at once.
    void spawnBall(Vec3 at = {0, 1.1f, 1}) {
        GameObject* go = engine.scene().instantiate(plainBallTemplate(), at, Quat::identity());
        ball = go->getComponent<BallScript>();
        graph().setTrigger("extend");
        // The camera starts following once there is a ball to follow.
        lens = &camera->addComponent<Camera>();
        camera->addComponent<CameraFX>();
        camera->addComponent<Animator>(cameraController());
    }
    Camera* lens = nullptr;
    Animator& cameraGraph() { return *camera->getComponent<Animator>(); }
    Animator& graph() { return *ball->gameObject().getComponent<Animator>(); }
    Vec3 ballPos() { return ball->transform().position(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    void pointer(PointerEvent::Type t, Vec2 p) { engine.input().queuePointer({t, p}); }
    /// Press, drag `inches` downward over a few frames, let go.
    void dragRelease(float inches) {
        Vec2 p{540, 1200};
        pointer(PointerEvent::Type::Down, p);
        frames(2);
        pointer(PointerEvent::Type::Move, {p.x, p.y - inches * engine.input().screen().dpi});
        frames(3);
        pointer(PointerEvent::Type::Up, {p.x, p.y - inches * engine.input().screen().dpi});
        frames(1);
    }
    void tap() {
        pointer(PointerEvent::Type::Down, {540, 1200});
        frames(1);
    }
    /// Runs frames until `pred` holds (at most `limit`); returns whether it did.
    template <class F> bool until(F&& pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            frames(1);
        }
        return pred();
    }
    bool flying() { return graph().getCurrentStateInfo(1).isName("jump"); }
    bool stuck() { return graph().getCurrentStateInfo(1).isName("still"); }
};

} // namespace bb::test
