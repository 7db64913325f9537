/*
 * Shows the two first-play hints and holds the game still until the player presses. ShowSwipe and
 * ShowTap both go through showHint, which stores the state, picks the animation, stops time and
 * fades the view in. Update waits for a press, hides the hint, restarts time and moves the state
 * on, from swipe to swiped or from tap to done. TutorialHint draws the moving finger from the
 * animator's time, which must be unscaled because the game's time stands still.
 */
#include "game/ui/tutorial_view.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_keys.h"
#include "game/ui/ui_kit.h"
#include "game/ui/view_root.h"

namespace bb {

using namespace ui_kit;

Ref<TutorialView> TutorialView::instance;

namespace {
constexpr const char* kStateKey = "tutorialState";
constexpr float kHintFadeSeconds = 0.5f;

// The scale belongs to the whole engine, so the 0 set by showHint holds until something sets it
// back to 1, as Update does on a press.
void setTimeScale(Engine& e, float s) { e.time().timeScale = s; }
} // namespace

// Flushed at once, so the progress is not lost if the application is closed right after. With no
// store the state lives only in memory.
void TutorialView::setState(TutorialState s) {
    state_ = s;
    if (auto* store = engine().service<KeyValueStore>()) {
        store->setInt(kStateKey, int(s));
        store->flush();
    }
}

void TutorialView::Awake() {
    instance = this;
    ViewScript::Awake();
    auto* store = engine().service<KeyValueStore>();
    int stored = store ? store->getInt(kStateKey, 0) : 0;
    // Casting a number outside 0 to 4 would give a state that no branch handles, so a stored 7,
    // for example, is read as ready.
    bool known = stored >= 0 && stored <= int(TutorialState::done);
    state_ = known ? TutorialState(stored) : TutorialState::ready;
    // An unfinished tutorial starts again from the beginning.
    if (state_ != TutorialState::done) setState(TutorialState::ready);
}

void TutorialView::OnDestroy() {
    if (instance.get() == this) instance.reset();
    ViewScript::OnDestroy();
}

// The view is shown but fully transparent: it counts as active, so Update listens for presses, yet
// nothing is seen until a hint fades in. Time is set to 1 in case an earlier hint left it stopped.
void TutorialView::Start() {
    Show();
    setAlpha(0);
    setTimeScale(engine(), 1);
}

void TutorialView::ShowSwipe() {
    if (label) label->text = " ";
    showHint(TutorialState::swipe, false);
}

void TutorialView::ShowTap() {
    if (label) label->text = "";
    showHint(TutorialState::tap, true);
}

void TutorialView::showHint(TutorialState s, bool tap) {
    setState(s);
    // The bool moves the graph between its two states; the view itself never plays a state by
    // name.
    if (animator) animator->setBool(tutorial_param::tap, tap);
    setTimeScale(engine(), 0);
    FadeIn(kHintFadeSeconds);
}

void TutorialView::Update() {
    // The press is read from the input and not from a UI event, so it works although the view lets
    // touches through.
    if (!active || !engine().input().pointerPressedThisFrame()) return;
    // This runs for a press in any state; only tap and swipe then move on.
    setAlpha(0);
    setTimeScale(engine(), 1);
    if (state_ == TutorialState::tap) {
        // Awake leaves done alone, so the hints do not start over on the next run. Switching the
        // object off also ends these updates.
        setState(TutorialState::done);
        gameObject().setActive(false);
    } else if (state_ == TutorialState::swipe) {
        setState(TutorialState::swiped);
    }
}

void TutorialHint::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    // Children of the hint: the ring the finger leaves where it touches, then the finger.
    Transform& hint = a.transform();
    // The order matters: child 0 is the ring and child 1 the finger, as buildTutorialFinger
    // creates them.
    if (hint.childCount() < 2) return;
    Transform& ring = *hint.child(0);
    Transform& finger = *hint.child(1);
    auto* fingerRect = finger.gameObject().getComponent<RectTransform>();
    auto* ringRect = ring.gameObject().getComponent<RectTransform>();
    // normalizedTime goes on growing past 1, so its fraction makes the motion loop: 2.3 gives 0.3.
    float t = s.normalizedTime - std::floor(s.normalizedTime);
    float press = 0, spread = 0;
    Vec2 at;
    if (tap) {
        // Presses, lifts; the ring spreads with each press.
        press = t < 0.2f ? evaluate(Ease::OutQuad, t / 0.2f)
                         : 1 - evaluate(Ease::InOutQuad, std::min(1.0f, (t - 0.2f) / 0.4f));
        // The finger rests 30 units up and comes down to 0. It is fully pressed at t 0.2, lifted
        // again at 0.6, and then waits for the next round.
        at = {0, 30 - 30 * press};
        spread = t;
    } else {
        // Lands, drags down, lifts off and comes back to the top.
        float drag = std::clamp((t - 0.2f) / 0.55f, 0.0f, 1.0f);
        // drag stays 0 until t 0.2 and reaches 1 at 0.75, so the finger lands before it moves and
        // stops before it lifts at 0.8. At t 0.475 drag is 0.5 and the height is 0, halfway from
        // 170 to -170.
        press = t < 0.2f ? t / 0.2f : t < 0.8f ? 1 : 1 - (t - 0.8f) / 0.2f;
        at = {0, 170 - 340 * evaluate(Ease::InOutQuad, drag)};
        spread = drag;
    }
    fingerRect->anchoredPosition = at;
    finger.setLocalScale(Vec3::one() * (1 - 0.15f * press));
    // In the tap hint the ring marks the touched spot and stays there while the finger lifts; in
    // the swipe hint it travels with the finger.
    ringRect->anchoredPosition = tap ? Vec2{0, 0} : at;
    ring.setLocalScale(Vec3::one() * (0.7f + 0.8f * spread));
    // The ring shows only while the finger presses and thins as it spreads: alpha is 0.45 at
    // spread 0 and 0.135 at spread 1, both at full press.
    if (auto* img = ring.gameObject().getComponent<Image>())
        img->color.a = 0.45f * press * (1 - spread * 0.7f);
}

std::shared_ptr<const AnimatorController> tutorialController() {
    static const auto c = [] {
        auto g = std::make_shared<AnimatorController>("tutorial");
        g->addBool(tutorial_param::tap);
        AnimatorLayer& l = g->addLayer(tutorial_state::layer);
        AnimatorState& swipe = l.addState(tutorial_state::swipe, 1.6f);
        swipe.addBehaviour<TutorialHint>(false);
        AnimatorState& tap = l.addState(tutorial_state::tap, 1.0f);
        tap.addBehaviour<TutorialHint>(true);
        // The two transitions test opposite values of one bool, so the graph comes to rest in the
        // state that matches it.
        l.addTransition(swipe, tap).whenTrue(tutorial_param::tap);
        l.addTransition(tap, swipe).whenFalse(tutorial_param::tap);
        return std::shared_ptr<const AnimatorController>(g);
    }();
    return c;
}

// A fingertip (a white disc with a soft shadow and a nail) over the ring it leaves.
void buildTutorialFinger(Scene& s, Transform& hint) {
    // The ring must be created first: TutorialHint finds the children by index, and the finger has
    // to draw over it. It starts with alpha 0 because the hint sets its opacity.
    GameObject& ring = box(s, "ring", hint, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {190, 190}});
    disc(ring, Color(1, 1, 1, 0));
    GameObject& finger = box(s, "finger", hint, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {130, 130}});
    // Shadow, tip and nail are children of the finger, so they move and shrink with it; the shadow
    // comes first to lie underneath.
    GameObject& shadow =
        box(s, "shadow", finger.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {8, -12}, {136, 136}});
    disc(shadow, kShade).feather = 16;
    GameObject& tip = fill(s, "tip", finger.transform());
    Image& t = disc(tip, Color::white());
    t.outlineWidth = 6;
    t.outlineColor = Color(0.85f, 0.88f, 0.95f, 1);
    GameObject& nail = box(s, "nail", finger.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 22}, {52, 40}});
    rounded(nail, Color(0.93f, 0.95f, 1, 1), 18);
}

TutorialView& buildTutorialView(Scene& s, Transform& canvas) {
    return buildViewRoot<TutorialView>(s, canvas, "TutorialView", [&s](TutorialView& view, Transform& c) {
        view.fade->blocksRaycasts = false; // the touch that ends a hint also plays
        // A soft band darkens the lower screen where the hint plays.
        GameObject& band = box(s, "band", c, {{0.5f, 0.3f}, {0.5f, 0.5f}, {}, {1400, 900}});
        disc(band, Color(0, 0, 0, 0.3f)).feather = 320;
        GameObject& hint = box(s, "hint", c, {{0.5f, 0.3f}, {0.5f, 0.5f}, {0, 40}, {200, 200}});
        buildTutorialFinger(s, hint.transform());
        Animator& anim = hint.addComponent<Animator>(tutorialController());
        // showHint sets the time scale to 0, and in scaled time the finger would freeze along with
        // the game.
        anim.setUpdateMode(AnimatorUpdateMode::Unscaled);
        view.animator = &anim;
        GameObject& caption = box(s, "label", c, {{0.5f, 0.3f}, {0.5f, 0.5f}, {0, -300}, {900, 100}});
        view.label = &label(caption, " ", 64);
    });
}

} // namespace bb
