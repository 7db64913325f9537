/*
 * Plays landings in a bare ball world with the feedback installed by hand, and checks the texts
 * that result. One test earns its points through real launches and taps, and follows a floating
 * text until it is destroyed. The other calls showPoints directly and compares the text's place in
 * the window with the projected world point.
 */
#include <gtest/gtest.h>

#include "ball_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/hit_feedback.h"

using namespace bb;
using namespace bb::test;

namespace {

// Gives null both when no object has the name and when it has no Text, so callers must check
// before use.
Text* findText(Scene& s, const std::string& name) {
    GameObject* go = s.find(name);
    return go ? go->getComponent<Text>() : nullptr;
}

} // namespace

TEST(HitFeedbackFlow, ThirdWellTimedLandingOnLevelFourFloatsPlus150AndShowsX3) {
    BallWorld w;
    GameData::data.level = 4;
    w.column(200);
    w.spawnBall();
    Canvas& canvas = createCanvas(w.engine.scene());
    HitFeedback& fb = HitFeedback::install(w.engine.scene(), *w.stage, canvas, *w.lens);
    w.frames(5);
    for (int landing = 1; landing <= 3; ++landing) {
        w.dragRelease(0.5f);
        ASSERT_TRUE(w.until([&] { return w.flying(); }, 60));
        // Waits until the upward speed has dropped below 3, close to the top of the flight, so
        // that the tap counts as well timed.
        ASSERT_TRUE(w.until([&] { return w.graph().getFloat("vel") < 3; }, 300));
        w.tap();
        ASSERT_TRUE(w.until([&] { return w.stuck(); }, 10));
    }
    Text* plus = findText(w.engine.scene(), "wobblePoints");
    ASSERT_TRUE(plus);
    w.frames(2);
    EXPECT_EQ(fb.wobbleCool->getComponent<Text>()->text, "Perfect x3");
    EXPECT_FALSE(fb.cool->activeSelf()) << "only the timing word shows during play";

    // The newest "+150" rises and is gone after its second.
    std::vector<Text*> floating;
    for (Text* t : w.engine.scene().findObjectsOfType<Text>())
        if (t->text == "+150") floating.push_back(t);
    // Exactly one match also shows that the first two landings left no "+150" of their own on
    // screen.
    ASSERT_EQ(floating.size(), 1u);
    // Held as a Ref because the object is destroyed before the last check, where the raw Text
    // pointer would dangle.
    Ref<GameObject> last = &floating[0]->gameObject();
    float y0 = last->getComponent<RectTransform>()->anchoredPosition.y;
    w.frames(30);
    // 15 units over 30 frames is half a unit a frame.
    EXPECT_NEAR(last->getComponent<RectTransform>()->anchoredPosition.y - y0, 15, 0.6f);
    EXPECT_EQ(fb.scoreText->getComponent<Text>()->text, std::to_string(GameData::data.score))
        << "the counter has caught up within a third of its state";
    w.frames(40);
    EXPECT_FALSE(last);
}

TEST(HitFeedbackFlow, FloatingPointsStartWhereTheyWereEarned) {
    BallWorld w;
    w.column(10);
    w.spawnBall();
    Canvas& canvas = createCanvas(w.engine.scene());
    HitFeedback& fb = HitFeedback::install(w.engine.scene(), *w.stage, canvas, *w.lens);
    w.frames(1);
    Vec3 at{0, 3, 3.45f};
    GameObject& text = fb.showPoints({at, 30, false});
    w.frames(1);
    Vec3 screen = w.lens->worldToScreenPoint(at);
    Vec2 pivot = text.getComponent<RectTransform>()->windowPivot();
    EXPECT_NEAR(pivot.x, screen.x, 1);
    EXPECT_NEAR(pivot.y, screen.y, 2) << "one frame of rising";
    EXPECT_EQ(text.getComponent<Text>()->text, "+30");
}
