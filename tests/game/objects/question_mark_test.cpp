// The bonus level's question marks: their bob and their shared glow follow the game time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/material.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/objects/question_mark.h"
#include "engine/render/mesh_renderer.h"

using namespace bb;

// Drives one engine for 40 frames and compares each mark's state with the closed form: world
// height sin(3 * t) + 2.11.
TEST(QuestionMark, BobsAboutItsHeightAndBothMarksGlowAsOne) {
    Engine engine;
    engine.scenes().registerScene("s", [](Scene&) {});
    engine.scenes().loadSceneNow("s");
    Scene& s = engine.scene();
    GameObject& holder = s.createObject("holder");
    holder.transform().setPosition({0, 30, 0});
    GameObject& mark = addQuestionMark(s, {-3, 0, 5}, 2);
    // The holder sits at height 30, so a bob applied as a plain local height would come out 30 too
    // high in world space.
    mark.transform().setParent(&holder.transform(), true);
    GameObject& other = addQuestionMark(s, {3, 0, 5}, 2);
    for (int frame = 1; frame <= 40; ++frame) {
        engine.frame(1.0f / 60);
        // The time is read after the frame, so the expected wave uses the clock that frame ran on.
        const float t = float(engine.time().time), wave = std::sin(3 * t);
        Vec3 p = mark.transform().position();
        ASSERT_NEAR(p.y, wave + 2.11f, 1e-4f) << "world height, whatever the parent, frame " << frame;
        ASSERT_NEAR(p.x, -3, 1e-5f);
        ASSERT_NEAR(p.z, 5, 1e-5f);
        const Color glow = QuestionMovement::sharedMaterial()->emission;
        // The glow runs from 0 at the lowest point to 0.2 at the highest, with alpha following the
        // colour channels.
        ASSERT_NEAR(glow.g, (wave + 1) / 10, 1e-5f);
        ASSERT_EQ(glow.r, glow.g);
        ASSERT_EQ(glow.a, glow.g);
    }
    EXPECT_EQ(other.getComponent<MeshRenderer>()->material(), mark.getComponent<MeshRenderer>()->material());
    engine.time().timeScale = 0;
    const float y = mark.transform().position().y;
    engine.frame(1.0f / 60);
    EXPECT_EQ(mark.transform().position().y, y) << "a paused game holds it";
}
