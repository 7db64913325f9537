/*
 * Shows the response to a hit: floating points, a grade word and a score that counts up. install
 * creates the lasting texts and hooks showPoints and popGrade to the ball stage's callbacks. Those
 * methods only set animator parameters or attach an animator; the state behaviours then write,
 * fade and remove the text frame by frame. The points label is made anew for each hit and destroys
 * itself, while the score and grade texts are reused.
 */
#include "game/ui/hit_feedback.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/app/app_info.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball/ball_stage.h"
#include "game/records/game_data.h"
#include "game/rules/my_constants.h"
#include "game/rules/scoring.h"
#include "game/ui/ui_keys.h"

namespace bb {

namespace {

constexpr float kRise = 30;       // canvas units per second
constexpr float kPointsLife = 1;  // seconds a "+N" floats
constexpr float kCeilingGap = 12; // canvas units kept free under the score lines

// The single state has no way out; PointsAppear ends it by destroying the label when the state's
// time is up.
std::shared_ptr<const AnimatorController> pointsController() {
    static const auto c = [] {
        auto m = std::make_shared<AnimatorController>("points");
        m->addLayer(points_state::layer)
            .addState(points_state::appear, kPointsLife)
            .addBehaviour<PointsAppear>();
        return std::shared_ptr<const AnimatorController>(m);
    }();
    return c;
}

std::shared_ptr<const AnimatorController> coolController() {
    static const auto c = [] {
        auto m = std::make_shared<AnimatorController>("cool");
        m->addTrigger(grade_word_param::pop);
        m->addInt(grade_word_param::accuracy);
        AnimatorLayer& l = m->addLayer(grade_word_state::layer);
        AnimatorState& hidden = l.addState(grade_word_state::hidden);
        AnimatorState& shown = l.addState(grade_word_state::shown, 1.2f).addBehaviour<CoolBehaviour>();
        // A new grade restarts the word even while the last one is fading, since the state may
        // transition to itself. Undisturbed, it goes back to hidden after its 1.2 s.
        l.addAnyStateTransition(shown).whenTrigger(grade_word_param::pop).canTransitionToSelf(true);
        l.addTransition(shown, hidden).exitTime(1);
        return std::shared_ptr<const AnimatorController>(m);
    }();
    return c;
}

std::shared_ptr<const AnimatorController> scoreController() {
    static const auto c = [] {
        auto m = std::make_shared<AnimatorController>("score");
        m->addTrigger(score_param::pop);
        m->addTrigger(score_param::done);
        m->addInt(score_param::startPts);
        AnimatorLayer& l = m->addLayer(score_state::layer);
        AnimatorState& idle = l.addState(score_state::idle);
        AnimatorState& counting = l.addState(score_state::counting, 1.5f).addBehaviour<ScorePop>();
        l.addAnyStateTransition(counting).whenTrigger(score_param::pop).canTransitionToSelf(true);
        // The state is 1.5 s long, but ScorePop fires this trigger a third of the way through, so
        // counting normally ends after about 0.5 s.
        l.addTransition(counting, idle).whenTrigger(score_param::done);
        return std::shared_ptr<const AnimatorController>(m);
    }();
    return c;
}

Text& label(Scene& s, const char* name, Transform& parent, float size, Vec2 anchor, Vec2 at) {
    GameObject& go = createUiObject(s, name, &parent);
    auto* r = go.getComponent<RectTransform>();
    r->setAnchor(anchor);
    r->anchoredPosition = at;
    r->sizeDelta = {900, size * 1.4f};
    Text& t = go.addComponent<Text>();
    t.style.fontSize = size;
    t.style.wrap = false;
    t.outlineWidth = 3;
    return t;
}

/// The player's language as the text tables name it.
std::string_view playerLanguage(Engine& engine) {
    AppInfo* app = engine.service<AppInfo>();
    // Without an app service, and for languages other than the two Chinese ones, the English texts
    // are used.
    switch (app ? app->language() : Language::English) {
    case Language::ChineseSimplified: return MyConstants::kChineseSimplified;
    case Language::ChineseTraditional: return MyConstants::kChineseTraditional;
    default: return MyConstants::kEnglish;
    }
}

Text* textOf(Animator& a) { return a.gameObject().getComponent<Text>(); }

} // namespace

void PointsAppear::OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int) {
    // The rise is in canvas units, 30 over the label's one-second life; keepBelowCeiling reserves
    // the same distance in advance.
    if (auto* r = a.gameObject().getComponent<RectTransform>()) r->anchoredPosition.y += kRise * a.engine().time().deltaTime;
    if (state.normalizedTime >= 1) a.scene().destroy(a.gameObject());
}

void CoolBehaviour::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    Text* t = textOf(a);
    if (!t) return;
    int accuracy = a.getInteger(grade_word_param::accuracy);
    // Accuracy 0 and 1 pick the first two colours and any other value picks the third, so an
    // unexpected number cannot index past it.
    t->color = coolMat[size_t(accuracy == 0 ? 0 : accuracy == 1 ? 1 : 2)];
    t->text = gradeText(accuracy, GameData::data.combo, playerLanguage(a.engine()));
}

void CoolBehaviour::OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int) {
    // The word stays opaque for the first half of the state and then fades evenly: alpha is 1 at
    // 0.5, 0.5 at 0.75 and 0 at 1.
    if (Text* t = textOf(a)) t->color.a = clamp01(2 - 2 * state.normalizedTime);
}

void CoolBehaviour::OnStateExit(Animator& a, const AnimatorStateInfo&, int) {
    // The last update may fall short of the state's end, which would leave a faint word behind
    // without this.
    if (Text* t = textOf(a)) t->color.a = 0;
}

void ScorePop::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    // The starting score is read once on entry, so the count keeps a fixed origin while its target
    // is read afresh each frame. Points added to the record after the pop are therefore included.
    startPts = a.getInteger(score_param::startPts);
}

void ScorePop::OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int) {
    if (Text* t = textOf(a)) t->text = std::to_string(countUpValue(startPts, GameData::data.score, state.normalizedTime));
    if (3 * state.normalizedTime >= 1) a.setTrigger(score_param::done);
}

HitFeedback& HitFeedback::install(Scene& scene, BallStage& stage, Canvas& canvas, Camera& camera) {
    Transform& root = canvas.gameObject().transform();
    GameObject& holder = createUiObject(scene, "HitFeedback", &root);
    holder.getComponent<RectTransform>()->stretch();
    HitFeedback& fb = holder.addComponent<HitFeedback>();
    fb.camera = &camera;
    Text& score = label(scene, "score", holder.transform(), 110, {0.5f, 1}, {0, -170});
    score.text = std::to_string(GameData::data.score);
    score.gameObject().addComponent<Animator>(scoreController());
    fb.scoreText = &score.gameObject();
    Text& cool = label(scene, "cool", holder.transform(), 96, {0.5f, 0.5f}, {0, 420});
    cool.gameObject().addComponent<Animator>(coolController());
    cool.gameObject().setActive(false); // only the timing word shows during play
    fb.cool = &cool.gameObject();
    Text& wobble = label(scene, "wobbleCool", holder.transform(), 96, {0.5f, 0.5f}, {0, 300});
    wobble.text = "";
    wobble.gameObject().addComponent<Animator>(coolController());
    fb.wobbleCool = &wobble.gameObject();

    // The stage's callbacks hold a checked reference, not a bare pointer, so they do nothing
    // visible once the feedback is gone. The points callback returns true in either case.
    Ref<HitFeedback> ref = &fb;
    stage.points = [ref](const ScoreFeedback& f) {
        if (ref) ref->showPoints(f);
        return true;
    };
    stage.grade = [ref](bool timing, int accuracy, int) {
        if (ref) ref->popGrade(timing, accuracy);
    };
    return fb;
}

// The label is positioned first and then lowered if needed, since keepBelowCeiling works from
// where it stands. Without a camera it stays at its anchor, the bottom-left corner.
GameObject& HitFeedback::showPoints(const ScoreFeedback& f) {
    Text& t = label(scene(), f.timing ? "wobblePoints" : "points", transform(), f.timing ? 64 : 80, {0, 0}, {});
    t.text = pointsText(f.points);
    t.color = f.timing ? Color::hex(0xffe680) : Color::white();
    auto* rect = t.gameObject().getComponent<RectTransform>();
    if (camera) {
        Vec3 p = camera->worldToScreenPoint(f.position);
        rect->setWindowPosition({p.x, p.y});
    }
    keepBelowCeiling(*rect);
    t.gameObject().addComponent<Animator>(pointsController());
    if (scoreText)
        if (auto* a = scoreText->getComponent<Animator>()) {
            a->setTrigger(score_param::pop);
            a->setInteger(score_param::startPts, GameData::data.score); // before the points are added
        }
    return t.gameObject();
}

// Lowers a label so that its whole rise ends below the ceiling, which GameView::adopt sets to the
// best-score line. With that line's foot at 1000, the limit is 988; a label whose top is at 970
// would rise to 1000, so it starts 12 units lower. With no ceiling the label is left where it is.
void HitFeedback::keepBelowCeiling(RectTransform& floating) const {
    RectTransform* limit = ceiling ? ceiling->getComponent<RectTransform>() : nullptr;
    if (!limit) return;
    float highest = limit->canvasRect().y - kCeilingGap;
    float top = floating.canvasRect().yMax() + kRise * kPointsLife;
    if (top > highest) floating.anchoredPosition.y -= top - highest;
}

// The accuracy travels as an animator parameter because the text and colour are chosen later, when
// CoolBehaviour enters the shown state and reads it together with the current combo.
void HitFeedback::popGrade(bool timing, int accuracy) {
    GameObject* word = (timing ? wobbleCool : cool).get();
    if (!word) return;
    if (auto* a = word->getComponent<Animator>()) {
        a->setTrigger(grade_word_param::pop);
        a->setInteger(grade_word_param::accuracy, accuracy);
    }
}

} // namespace bb
