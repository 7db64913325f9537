/*
 * Decides when the skip offer appears and animates its width. Update polls dueToShow, ShowButton
 * switches the pill on, and Maximize opens it and sets a timer that calls Minimize. LevelStarted
 * arms the offer, while LevelCompleted and LevelFailed hide and disarm it. The component sits on
 * an empty holder and only its child pill is switched on and off, so Update goes on running while
 * the offer is hidden.
 */
#include "game/ui/skip_button.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/app/app_info.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/levels/level_context.h"
#include "game/levels/level_flow.h"
#include "game/records/game_data.h"
#include "game/services/quorbit.h"
#include "game/ui/localization.h"
#include "game/ui/menu_view.h"
#include "game/ui/ui_keys.h"
#include "game/ui/ui_kit.h"

namespace bb {

using namespace ui_kit;

Ref<SkipButton> SkipButton::instance;

namespace {
constexpr float kWide = 300, kNarrow = 116; // canvas units
constexpr float kOpenSeconds = 4;
// The clocks are compared only every so many frames; the offer need not appear to the frame.
constexpr int kCheckEveryFrames = 30;
} // namespace

void SkipButton::Awake() { instance = this; }

void SkipButton::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void SkipButton::Start() {
    if (skipText) skipText->text = localized("skip");
    // The pill is built switched on, so it has to be hidden before play begins.
    HideButton();
    // The first level also waits the full time since the game started.
    if (GameData::data.level == 0) GameData::data.levelCompletedTime = now();
}

// The attempt's clock is set only while the title menu is active; at other times the call leaves
// the earlier start time alone.
void SkipButton::LevelStarted() {
    MenuView* menu = MenuView::instance.get();
    if (!menu || !menu->active) return;
    levelStartedTime = now();
    levelStarted = true;
}

// Both waits must be over, and exactly 45 s or 5 s is not yet enough. With the last level
// completed 100 s ago but this attempt started 3 s ago, nothing shows. A development build can
// offer the skip with no video ready.
bool SkipButton::dueToShow() const {
    AppInfo* app = engine().service<AppInfo>();
    bool offerable = Quorbit::IsRewardedVideoAvailable() || (app && app->isDevelopmentBuild());
    SaveDateTime t = now();
    return levelStarted && !isShowing && offerable &&
           t.secondsSince(GameData::data.levelCompletedTime) > showAfterLastSolved &&
           t.secondsSince(levelStartedTime) > showAfterSecondsInGame;
}

void SkipButton::Update() {
    // The frame test comes first, so the video service and the clocks are asked only on every 30th
    // frame, about twice a second at 60 frames per second.
    if (engine().time().frameCount % kCheckEveryFrames == 0 && dueToShow()) ShowButton();
}

void SkipButton::ShowButton() {
    // The Animator sits on the same object as the button, so the object is switched on before
    // Maximize plays a state on it.
    if (button) button->gameObject().setActive(true);
    isShowing = true;
    Maximize();
}

void SkipButton::Maximize() {
    if (anim) anim->play(skip_button_state::maximize);
    isMinimized = false;
    // Drops the fold left from an earlier opening. If Maximize ran at 0 s and again at 3 s, the
    // old timer would fold the button at 4 s; this way it stays open until 7 s.
    if (pendingMinimize_.isActive()) pendingMinimize_.kill();
    pendingMinimize_ = tween::delayedCall(*this, kOpenSeconds, [this] { Minimize(); });
}

void SkipButton::Minimize() {
    if (anim) anim->play(skip_button_state::minimize);
    isMinimized = true;
}

void SkipButton::HideButton() {
    if (button) button->gameObject().setActive(false);
    isShowing = false;
}

void SkipButton::LevelCompleted() {
    HideButton();
    levelStarted = false;
    GameData::data.levelCompletedTime = now();
}

// levelCompletedTime is left as it was, so time spent on failed attempts keeps counting towards
// the 45 s wait.
void SkipButton::LevelFailed() {
    HideButton();
    levelStarted = false;
}

// OutBack runs past 1 before it settles, so the width briefly goes beyond its target. When
// folding, the caption fades twice as fast as the width: at t 0.25 its alpha is 0.5, at t 0.5 it
// is gone and the pill is 208 wide. The clamp keeps alpha in range during the overshoot.
void SkipButtonSize::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    float t = evaluate(Ease::OutBack, std::clamp(s.normalizedTime, 0.0f, 1.0f));
    float from = opens ? kNarrow : kWide, to = opens ? kWide : kNarrow;
    if (auto* r = a.gameObject().getComponent<RectTransform>()) r->sizeDelta.x = from + (to - from) * t;
    Transform* caption = a.transform().find("caption");
    if (Text* text = caption ? caption->gameObject().getComponent<Text>() : nullptr)
        text->color.a = std::clamp(opens ? t : 1 - 2 * t, 0.0f, 1.0f);
}

std::shared_ptr<const AnimatorController> skipButtonController() {
    // The graph is built on the first call and shared by later ones, so it is handed out as const.
    static const auto c = [] {
        auto g = std::make_shared<AnimatorController>("skip");
        AnimatorLayer& l = g->addLayer(skip_button_state::layer);
        l.addState(skip_button_state::minimize, 0.3f).addBehaviour<SkipButtonSize>(false);
        l.addState(skip_button_state::maximize, 0.35f).addBehaviour<SkipButtonSize>(true);
        return std::shared_ptr<const AnimatorController>(g);
    }();
    return c;
}

SkipButton& buildSkipButton(Scene& s, Transform& canvas) {
    GameObject& holder = box(s, "SkipButton", canvas, {{0, 1}, {0, 1}, {}, {0, 0}});
    SkipButton& skip = holder.addComponent<SkipButton>();
    GameObject& pillObj =
        box(s, "button", holder.transform(), {{0, 0.5f}, {0, 0.5f}, {32, -372}, {kWide, kNarrow}});
    // The pill's pivot is on its left edge, so a change of width moves only the right end and the
    // icon stays put.
    Button& b = button(s, pillObj, kBlue, kNarrow / 2);
    b.onClick.addListener([&s] {
        if (LevelFlow* flow = LevelContext::of(s).flow) flow->SkipLevelButtonTapped();
    });
    // A play mark in a white disc at the left end, the caption after it.
    GameObject& icon =
        box(s, "icon", pillObj.transform(), {{0, 0.5f}, {0.5f, 0.5f}, {kNarrow / 2, 0}, {76, 76}});
    // The disc's centre is 58 units from the left end, which is the middle of the pill once it has
    // folded to 116.
    disc(icon, Color::white());
    GameObject& mark = box(s, "play", icon.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {4, 0}, {60, 60}});
    label(mark, "\u25B6", 40, kBlue).outlineWidth = 0;
    GameObject& caption =
        box(s, "caption", pillObj.transform(), {{0, 0.5f}, {0, 0.5f}, {kNarrow - 6, 0}, {180, 80}});
    // The caption spans 110 to 290 of the 300 units. Its text is empty until Start puts in the
    // localized word.
    skip.skipText = &label(caption, "", 50);
    skip.button = &b;
    skip.anim = &pillObj.addComponent<Animator>(skipButtonController());
    return skip;
}

} // namespace bb
