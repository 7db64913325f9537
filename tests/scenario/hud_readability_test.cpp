// What the HUD shows while the ball climbs stays readable: no grade word lingers after its
// animation, and the floating "+N" texts never run over the score lines.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/hit_feedback.h"
#include "game/ball/ball_stage.h"
#include "game/ui/game_view.h"
#include "game_in_folder.h"

using namespace bb;

namespace {

struct HudReadability : ::testing::Test, test::GameInFolder {
    HitFeedback& feedback() { return *engine.scene().findObjectOfType<HitFeedback>(); }
    Rect windowRectOf(GameObject& go) { return go.getComponent<RectTransform>()->windowRect(); }
};

} // namespace

TEST_F(HudReadability, NoGradeWordIsVisibleOnceItsAnimationHasEnded) {
    openAt(2);
    frames(2);
    for (bool timing : {true, false}) {
        GameObject& word = *(timing ? feedback().wobbleCool : feedback().cool);
        word.setActive(true);
        feedback().popGrade(timing, 2);
        seconds(0.6f);
        EXPECT_GT(word.getComponent<Text>()->color.a, 0.5f) << "still popping";
        seconds(1);
        EXPECT_EQ(word.getComponent<Text>()->color.a, 0) << (timing ? "timing word" : "surface word");
    }
}

TEST_F(HudReadability, FloatingPointsNeverRunOverTheScoreLines) {
    openAt(2);
    frames(2);
    GameView& hud = *GameView::instance;
    Camera& camera = *feedback().camera;
    Vec3 ball = camera.transform().position() + Vec3{-4, -3.5f, 15.7f};
    std::vector<Ref<GameObject>> floating;
    // Points earned anywhere from below the ball to far above the top of the picture.
    for (float dy = -6; dy <= 14; dy += 1)
        for (bool timing : {false, true})
            floating.emplace_back(&feedback().showPoints({ball + Vec3{0, dy, 2.45f}, 150, timing}));
    Rect score = windowRectOf(hud.scoreTxt->gameObject()), best = windowRectOf(hud.bestScoreTxt->gameObject());
    for (int frame = 0; frame < 58; ++frame) {
        frames(1);
        for (const Ref<GameObject>& text : floating) {
            ASSERT_TRUE(text) << "alive for its whole second";
            Rect r = windowRectOf(*text);
            EXPECT_EQ(Rect::intersect(r, best).height, 0) << "frame " << frame << " at y " << r.y;
            EXPECT_EQ(Rect::intersect(r, score).height, 0) << "frame " << frame << " at y " << r.y;
        }
    }
}
