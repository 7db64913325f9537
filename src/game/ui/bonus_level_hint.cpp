/*
 * Builds an overlay of a moving finger above a caption and fades both together through one
 * CanvasGroup. The builder wires the ring, group and caption into the component; after that Update
 * asks the ring each frame whether it was hit and moves the alpha up or down to suit.
 */
#include "game/ui/bonus_level_hint.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/bonus_crates.h"
#include "game/ui/localization.h"
#include "game/ui/tutorial_view.h"
#include "game/ui/ui_kit.h"

namespace bb {

using namespace ui_kit;

namespace {
constexpr float kFadeInSeconds = 0.5f;
constexpr float kFadeOutSeconds = 0.25f;
} // namespace

void BonusLevelHint::Update() {
    CanvasGroup* g = group.get();
    if (!g) return;
    // A null ring counts as not wanted, so the hint fades out rather than staying up.
    bool wanted = ring && !ring->wasHit();
    // The negative divisor turns the step downward: a 0.1 s frame adds 0.2 while wanted and takes
    // off 0.4 afterwards.
    float step = engine().time().unscaledDeltaTime / (wanted ? kFadeInSeconds : -kFadeOutSeconds);
    g->alpha = std::clamp(g->alpha + step, 0.0f, 1.0f);
}

bool BonusLevelHint::showing() const { return group && group->alpha > 0; }

BonusLevelHint& buildBonusLevelHint(Scene& s, Transform& canvas, BonusCrateMovement& ring) {
    GameObject& root = fill(s, "BonusLevelHint", canvas);
    BonusLevelHint& hint = root.addComponent<BonusLevelHint>();
    hint.ring = &ring;
    CanvasGroup& group = root.addComponent<CanvasGroup>();
    // Starts unseen, so the first Updates fade it in.
    group.alpha = 0;
    group.blocksRaycasts = false; // the touch it asks for plays the level
    hint.group = &group;
    GameObject& finger = box(s, "finger", root.transform(), {{0.5f, 0.3f}, {0.5f, 0.5f}, {0, 40}, {200, 200}});
    buildTutorialFinger(s, finger.transform());
    finger.addComponent<Animator>(tutorialController()); // its entry state is the pull-down
    GameObject& card = box(s, "caption", root.transform(), {{0.5f, 0.3f}, {0.5f, 0.5f}, {0, -260}, {1000, 120}});
    pill(s, card, Color(0.1f, 0.1f, 0.18f, 0.6f), 60);
    hint.caption = &label(fill(s, "words", card.transform()), localized("bonushint"), 54);
    return hint;
}

} // namespace bb
