/*
 * Offers to end the level while the ball rests at or above the goal, and carries out the claim.
 * While enabled, the view listens to the ball's jump and stop hooks: a stop shows the overlay and
 * a jump hides it, both only when IsAvailable agrees. A press anywhere on the overlay goes through
 * OverlayTap to OnButtonClicked, which marks the last poke, saves, and starts a routine that drops
 * the ball a second later. Showing and hiding both go through fadeTo, which switches input at once
 * and opacity gradually.
 */
#include "game/ui/infinite_bonus_view.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_states.h"
#include "game/ball/jump_behaviour.h"
#include "game/levels/level_context.h"
#include "game/records/game_data.h"
#include "game/records/save_location.h"
#include "game/rules/custom_cohort.h"
#include "game/services/quorbit.h"
#include "game/ui/localization.h"
#include "game/ui/ui_kit.h"

namespace bb {

using namespace ui_kit;

namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr float kDropAfter = 1;

// Every press on the overlay, wherever it lands.
class OverlayTap : public PointerHandler {
  public:
    Ref<InfiniteBonusView> view;
    void onPointerDown() override {
        // The tap component sits on an object that stays active while transparent, so it checks
        // that the overlay is up before passing the press on.
        if (InfiniteBonusView* v = view.get(); v && v->shown) v->OnButtonClicked();
    }
};

} // namespace

Ref<InfiniteBonusView> InfiniteBonusView::instance;
bool InfiniteBonusView::moneyClaimed = false;

void InfiniteBonusView::Awake() {
    shown = false;
    instance = this;
    ViewScript::Hide(); // the screen base's creation hook; this overlay's own Hide waits for a Show
}

void InfiniteBonusView::Start() {
    if (!CustomCohort::IsInfiniteBonusBlockEnabled(Quorbit::GetPlayerCohort())) gameObject().setActive(false);
}

void InfiniteBonusView::OnEnable() {
    // The hooks are static and can outlast this view, so they hold a Ref and do nothing once the
    // view is gone.
    Ref<InfiniteBonusView> self(this);
    JumpBehaviour::OnJump = [self](BallScript& ball) {
        if (InfiniteBonusView* v = self.get()) v->OnJump(ball);
    };
    StillBehaviour::OnStop = [self](BallScript& ball, GameObject& hit) {
        if (InfiniteBonusView* v = self.get()) v->OnStop(ball, hit);
    };
}

void InfiniteBonusView::OnDisable() {
    // Clearing the hooks stops a disabled view from reacting to the ball.
    JumpBehaviour::OnJump = nullptr;
    StillBehaviour::OnStop = nullptr;
}

bool InfiniteBonusView::IsAvailable() const {
    BallScript* ball = BallScript::ball.get();
    GameObject* goal = LevelContext::of(scene()).goal.get();
    // Heights are compared in world space, and a ball exactly level with the goal counts as past
    // it. A missing ball or goal means the offer is not available.
    bool passed = ball && goal && ball->transform().position().y >= goal->transform().position().y;
    // This is a different cohort check from the one in Start, and the overlay appears only for
    // players who pass both.
    return passed && CustomCohort::CheckCohort(CustomCohortType::InfiniteLastPoke, Quorbit::GetPlayerCohort());
}

void InfiniteBonusView::OnJump(BallScript&) {
    if (IsAvailable()) Hide();
}

void InfiniteBonusView::OnStop(BallScript&, GameObject&) {
    if (IsAvailable()) Show();
}

void InfiniteBonusView::Show() {
    // The ball can stop several times in a row; a repeated stop must not start the fade again.
    if (shown) return;
    shown = true;
    if (claimCoinsButton) claimCoinsButton->setActive(true);
    fadeTo(1);
}

void InfiniteBonusView::Hide() {
    if (!shown) return;
    shown = false;
    if (claimCoinsButton) claimCoinsButton->setActive(false);
    fadeTo(0);
}

void InfiniteBonusView::fadeTo(float alpha) {
    // The container is activated for both directions and is not deactivated after a fade out; at
    // opacity 0 the group's flags are what let presses through.
    if (container) container->setActive(true);
    CanvasGroup* group = fade.get();
    if (!group) return;
    // Input follows the target and not the running fade, so an overlay that is fading out no
    // longer blocks the level, and one that is fading in can be tapped at once.
    group->blocksRaycasts = group->interactable = alpha > 0;
    active = alpha > 0;
    Ref<CanvasGroup> g(group);
    // Starting from the current opacity lets a fade that turns round midway continue from where it
    // was.
    tween::alpha(*group, group->alpha, [g](float a) {
        if (CanvasGroup* c = g.get()) c->alpha = a;
    }, alpha, kFadeSeconds);
}

void InfiniteBonusView::OnButtonClicked() {
    // The flag is static, so after one claim later taps do nothing, in other levels too.
    if (moneyClaimed) return;
    moneyClaimed = true;
    if (BallStage* stage = scene().findSystem<BallStage>()) stage->lastPoke = true;
    GameData& d = GameData::data;
    // The best score is raised before the save so that the file contains it: a best of 40 and a
    // score of 55 are stored as 55.
    d.bestScore = std::max(d.bestScore, d.score);
    if (std::optional<SaveFile> file = saveFileOf(engine())) file->save(d);
    // The routine waits a full second, so the 0.2 s fade started below it is over before the ball
    // drops.
    startRoutine(claim());
    fadeTo(0); // `shown` stays set: the overlay does not come back this level
}

Routine InfiniteBonusView::claim() {
    co_await WaitForSeconds{kDropAfter};
    // The ball is looked up after the wait, not before it, because it may be gone by then.
    if (BallScript* ball = BallScript::ball.get())
        if (auto* g = ball->gameObject().getComponent<Animator>()) {
            // The three triggers are set in one step, with no wait between them, so the ball's
            // state machine gets them together.
            g->setTrigger(ball_param::dropping);
            g->setTrigger(ball_param::jump);
            g->setTrigger(ball_param::retract);
        }
}

InfiniteBonusView& buildInfiniteBonusView(Scene& s, Transform& canvas) {
    GameObject& root = fill(s, "InfiniteBonusView", canvas);
    // The part that fades is a child of the view's object, so switching it on or off leaves the
    // view and its ball hooks running.
    GameObject& screen = fill(s, "overlay", root.transform());
    CanvasGroup& group = screen.addComponent<CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = group.interactable = false;
    // A dim veil over the level that takes every press while the overlay is up.
    rect(screen, Color(0, 0, 0, 0.35f)).raycastTarget = true;
    // This looks like a button but has no listener of its own; the press is taken by OverlayTap on
    // the whole screen.
    GameObject& button = box(s, "claimCoinsButton", screen.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -520}, {760, 200}});
    pill(s, button, kGreen, 100);
    label(fill(s, "caption", button.transform()), localized("claimcoins"), 72);
    button.setActive(false);
    InfiniteBonusView& view = root.addComponent<InfiniteBonusView>();
    view.container = &screen;
    view.fade = &group;
    view.claimCoinsButton = &button;
    screen.addComponent<OverlayTap>().view = &view;
    return view;
}

} // namespace bb
