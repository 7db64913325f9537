/*
 * Drives the HUD's small text animations from state machines. Each controller function builds its
 * graph on the first call and returns that same graph from then on. Callers pass values in as
 * animator parameters and fire "pop"; the behaviour on the state reads them on entry and then
 * derives scale, opacity and text from the state's normalized time on each update. The floating
 * points text is the exception: it has one state, takes no parameters and destroys its own object
 * at the end.
 */
#include "game/ui/hud_states.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/mathf.h"
#include "engine/tween/ease.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_data.h"
#include "game/core/scoring.h"
#include "game/economy/coin_number_handler.h"
#include "game/ui/game_view.h"
#include "game/ui/localization.h"

namespace bb {

namespace {

Text* textOf(Animator& a) { return a.gameObject().getComponent<Text>(); }

// Overshoots to 1.25 and settles at 1 over `t` from 0 to 1.
float punch(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The sine bump is damped by (1 - t), so the scale is 1 at both ends, 1.125 at t = 0.5 and
    // highest, about 1.14, near t = 0.35.
    return 1 + 0.25f * std::sin(t * kPi) * (1 - t);
}

std::shared_ptr<AnimatorController> popGraph(const char* name) {
    auto c = std::make_shared<AnimatorController>(name);
    c->addTrigger("pop");
    return c;
}

} // namespace

Color gradeColor(int accuracy) {
    // Any value outside 0 to 2, negative ones included, takes the last colour.
    switch (accuracy) {
    case 0: return Color::rgb8(120, 230, 90);
    case 1: return Color::rgb8(80, 200, 255);
    case 2: return Color::rgb8(255, 210, 40);
    default: return Color::rgb8(255, 90, 200);
    }
}

void CoolBehaviour::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    Text* t = textOf(a);
    if (!t) return;
    // Accuracy and combo are read only here, so they have to be set before "pop" is fired;
    // changing them while the word is up has no effect until the next pop.
    int accuracy = a.getInteger("accuracy");
    t->text = std::string(localized(gradeKey(accuracy))) + gradeSuffix(accuracy, a.getInteger("combo"));
    // Assigning the whole colour also replaces the faded alpha that an earlier pop left behind.
    t->color = gradeColor(accuracy);
    a.transform().setLocalEulerAngles({0, 0, accuracy >= 2 ? -6.0f : 4.0f});
}

void CoolBehaviour::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    float t = s.normalizedTime;
    // In fast, hold, then drift up and fade.
    float grow = t < 0.18f ? evaluate(Ease::OutBack, t / 0.18f) : 1;
    // The ease passes 1 before it settles, which gives the word its snap. The lower bound of 0
    // keeps the scale from going negative at the very start, which would mirror the word.
    a.transform().setLocalScale(Vec3::one() * std::max(grow, 0.0f));
    if (Text* text = textOf(a)) {
        // Nothing fades until t = 0.7. At t = 0.85 fadeT is 0.5, so the word is half transparent
        // and 30 units up. The height is assigned and not added to, so the word's resting place
        // must be y = 0.
        float fadeT = std::clamp((t - 0.7f) / 0.3f, 0.0f, 1.0f);
        text->color.a = 1 - fadeT;
        if (auto* r = a.gameObject().getComponent<RectTransform>()) r->anchoredPosition.y = 60 * fadeT;
    }
}

// The start value is copied on entry, so the running count keeps its starting point even if the
// parameter is set again before the next pop.
void ScorePop::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) { startPts = a.getInteger("startPts"); }

void ScorePop::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    GameView* hud = GameView::instance.get();
    // The score is read afresh on each update, so points earned during the count move its target.
    // Without a HUD the score in the game data stands in.
    int score = hud ? hud->currentScore() : GameData::data.score;
    if (Text* t = textOf(a)) t->text = std::to_string(countUpValue(startPts, score, s.normalizedTime));
    a.transform().setLocalScale(Vec3::one() * punch(3 * s.normalizedTime));
    // Count and punch both run at three times the state's pace, so of its 1.2 s only the first 0.4
    // s is used. The scale is written before "done" is set, and punch gives exactly 1 at that
    // point, so the counter is left at its normal size.
    if (3 * s.normalizedTime >= 1) a.setTrigger("done");
}

void CoinTextAppear::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    // The level's coins are kept apart from the saved total until they are banked, so both are
    // added: 120 saved and 15 from the level show as 135. The text is written only on entry, so
    // the coins have to change before "pop" is fired.
    if (Text* t = textOf(a))
        t->text = "<sprite=0>" + CoinNumberHandler::AbbreviateCoinValue(GameData::data.coins + GameData::data.levelCoins).coinText;
}

void CoinTextAppear::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    a.transform().setLocalScale(Vec3::one() * punch(s.normalizedTime));
}

void PointsAppear::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    // The step is added to the current height, so the text rises from wherever it was placed; over
    // the state's 0.9 s that comes to about 27 units.
    if (auto* r = a.gameObject().getComponent<RectTransform>()) r->anchoredPosition.y += 30 * a.engine().time().deltaTime;
    float t = s.normalizedTime;
    a.transform().setLocalScale(Vec3::one() * (t < 0.15f ? evaluate(Ease::OutBack, t / 0.15f) : 1));
    // Full opacity holds until t = 0.7 and then falls evenly, passing 0.5 at t = 0.85.
    if (Text* text = textOf(a)) text->color.a = std::clamp((1 - t) / 0.3f, 0.0f, 1.0f);
    // This comes last because the lines above still use the object.
    if (t >= 1) a.scene().destroy(a.gameObject());
}

std::shared_ptr<const AnimatorController> coolController() {
    static auto c = [] {
        auto g = popGraph("cool");
        g->addInt("accuracy");
        g->addInt("combo");
        AnimatorLayer& l = g->addLayer("word");
        AnimatorState& idle = l.addState("idle");
        AnimatorState& pop = l.addState("pop", 1.1f);
        pop.addBehaviour<CoolBehaviour>();
        l.addTransition(idle, pop).whenTrigger("pop");
        // A new pop during the word enters the state again, so the newer grade replaces the one on
        // screen and the animation starts over.
        l.addTransition(pop, pop).whenTrigger("pop");
        l.addTransition(pop, idle).exitTime(1);
        return g;
    }();
    return c;
}

std::shared_ptr<const AnimatorController> scoreController() {
    static auto c = [] {
        auto g = popGraph("score");
        g->addTrigger("done");
        g->addInt("startPts");
        AnimatorLayer& l = g->addLayer("count");
        AnimatorState& idle = l.addState("idle");
        AnimatorState& pop = l.addState("pop", 1.2f);
        pop.addBehaviour<ScorePop>();
        l.addTransition(idle, pop).whenTrigger("pop");
        l.addTransition(pop, pop).whenTrigger("pop");
        // The state is left on "done" and not at its end, because ScorePop has finished counting
        // after a third of it.
        l.addTransition(pop, idle).whenTrigger("done");
        return g;
    }();
    return c;
}

std::shared_ptr<const AnimatorController> coinCounterController() {
    static auto c = [] {
        auto g = popGraph("coins");
        AnimatorLayer& l = g->addLayer("counter");
        // The entry state shows the total as the level starts.
        AnimatorState& shown = l.addState("shown", 0.01f);
        shown.addBehaviour<CoinTextAppear>();
        AnimatorState& rest = l.addState("rest");
        AnimatorState& pop = l.addState("pop", 0.35f);
        pop.addBehaviour<CoinTextAppear>();
        l.addTransition(shown, rest).exitTime(1);
        l.addTransition(rest, pop).whenTrigger("pop");
        l.addTransition(pop, pop).whenTrigger("pop");
        l.addTransition(pop, rest).exitTime(1);
        return g;
    }();
    return c;
}

std::shared_ptr<const AnimatorController> pointsController() {
    static auto c = [] {
        auto g = std::make_shared<AnimatorController>("points");
        // The state has no transition out; PointsAppear ends it by destroying the object.
        g->addLayer("rise").addState("appear", 0.9f).addBehaviour<PointsAppear>();
        return g;
    }();
    return c;
}

} // namespace bb
