/*
 * Runs the end of a level: shows the clear seal, may offer a coin bonus for watching a video, then
 * banks the level's coins and moves on. The level can end plainly through LevelDone, through the
 * next button, or through the bonus once the video completes. Each of these first has to win
 * claimFinish, so only one of them gets to bank and advance. The two slower ways run as routines
 * that wait for coins to fly to the counter before bankAndAdvance. The second half builds the
 * seal, its caption and the offer panel, which both start hidden.
 */
#include "game/ui/level_completed_view.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/bonus_rewards.h"
#include "game/economy/economy_keys.h"
#include "game/levels/level_context.h"
#include "game/levels/level_flow.h"
#include "game/objects/bonus_block.h"
#include "game/records/game_data.h"
#include "game/rules/custom_cohort.h"
#include "game/ui/game_view.h"
#include "game/ui/localization.h"
#include "game/ui/skip_button.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_sparkles.h"
#include "game/ui/view_root.h"

namespace bb {

using namespace ui_kit;

Ref<LevelCompletedView> LevelCompletedView::instance;

namespace {
constexpr float kCollectWait = 2; // seconds for the coins to reach the counter
// The seal lands on the full climb bar between the level badges, its words just under it: the
// middle of the screen stays clear for the bonus column, where the last poke of the level has
// yet to land, and the band under the score lines for the "Last Poke" hint.
constexpr float kSealScale = 0.6f;
constexpr float kWordsY = -322; // from the top edge
} // namespace

void LevelCompletedView::Awake() {
    instance = this;
    ViewScript::Awake();
    // A finished coin-bonus video decides how the level ends: the bonus when it completed,
    // the plain way on otherwise.
    Ref<LevelCompletedView> self = this;
    // The hook is static and may fire after this view is gone, so it holds a Ref and not a bare
    // pointer.
    LevelFlow::OnBonusCoinRVCompleted = [self](bool completed) {
        LevelCompletedView* view = self.get();
        if (!view) return;
        if (completed)
            view->BonusCoinLevelDone();
        else
            view->OnNextLevelButtonClicked();
    };
}

void LevelCompletedView::OnDestroy() {
    // Another view may already have taken over the instance and the hook; only the current one may
    // clear them, or the newer view would lose its video result.
    if (instance.get() == this) {
        instance.reset();
        LevelFlow::OnBonusCoinRVCompleted = nullptr;
    }
    ViewScript::OnDestroy();
}

void LevelCompletedView::Show() {
    if (levelClearTxt) {
        levelClearTxt->setActive(true);
        popIn(levelClearTxt->transform(), 0.45f);
    }
    // The offer starts hidden on each showing and appears only when OfferCoinBonus is called.
    if (bonusOffer) bonusOffer->setActive(false);
    GameData& d = GameData::data;
    d.skip = false;
    // The best score is updated before the HUD is asked to show it, so a new record appears at
    // once.
    d.bestScore = std::max(d.bestScore, d.score);
    logInfo("level " + std::to_string(d.level) + " cleared, score " + std::to_string(d.score));
    if (GameView* hud = GameView::instance.get()) hud->ShowBestScore();
    if (SkipButton* skip = SkipButton::instance.get()) skip->LevelCompleted();
    ViewScript::Show();
}

// A one-way latch: the first caller gets true and later ones get false. Nothing in this class
// resets it, so a view can finish one level only.
bool LevelCompletedView::claimFinish() {
    if (finishing_) return false;
    finishing_ = true;
    return true;
}

void LevelCompletedView::bankAndAdvance(bool save) {
    // Banked: the counter (total plus the level's) must not count them twice meanwhile.
    bankLevelCoins(GameData::data);
    // Without a flow the coins stay banked but the level does not advance.
    LevelFlow* flow = LevelContext::of(scene()).flow;
    if (!flow) return;
    flow->onLevelFinished();
    // Saving comes after banking, so the file holds the new total, and before next() leaves the
    // level. Only the bonus path asks for it.
    if (save) flow->saveState();
    flow->next();
}

void LevelCompletedView::LevelDone() {
    // This path banks at once, with no coin flight and no wait.
    if (claimFinish()) bankAndAdvance(false);
}

bool LevelCompletedView::OfferCoinBonus() {
    LevelContext& level = LevelContext::of(scene());
    // The offer is also refused once an ending has been claimed, since neither of its buttons
    // could finish the level any more.
    if (!level.flow || !level.flow->IsShowLevelFinishCoinBonusUI() || !bonusOffer || finishing_) return false;
    // An offer that is already up counts as a success and does not play its entrance again.
    if (bonusOffer->activeSelf()) return true;
    if (bonusRatioTxt)
        bonusRatioTxt->text = localized("claim") + "  <sprite=0>x" +
                              std::to_string(CustomCohort::GetLevelFinishCoinBonusRatio(level.cohort));
    bonusOffer->setActive(true);
    popIn(bonusOffer->transform(), 0.4f);
    return true;
}

void LevelCompletedView::OnNextLevelButtonClicked() {
    // The finish is claimed before the routine starts its wait, so a second tap or a late video
    // result during those 2 s cannot bank the coins twice.
    if (claimFinish()) startRoutine(nextLevelRoutine());
}

Routine LevelCompletedView::nextLevelRoutine() {
    if (bonusOffer) bonusOffer->setActive(false);
    // The coins are sent off first, and the total changes only after they have had time to arrive.
    CollectAllCoins();
    co_await WaitForSeconds{kCollectWait};
    bankAndAdvance(false);
}

void LevelCompletedView::OnShowRewardVideoButtonClicked() {
    // The finish is checked here but not claimed. The video's result comes back through
    // OnBonusCoinRVCompleted, and the method it calls makes the claim; claiming now would make
    // that method refuse and leave the level stuck.
    if (finishing_) return;
    if (bonusOffer) bonusOffer->setActive(false);
    if (LevelFlow* flow = LevelContext::of(scene()).flow) flow->ShowCoinBonusRewardVideo();
}

void LevelCompletedView::CollectAllCoins() {
    LevelContext& level = LevelContext::of(scene());
    if (!level.flow) return;
    // A coin may already be destroyed or have no animator, and such entries are skipped.
    for (const Ref<GameObject>& coin : level.coins)
        if (Animator* a = coin ? coin->getComponent<Animator>() : nullptr) a->setTrigger(coin_param::collect);
}

void LevelCompletedView::BonusCoinLevelDone() {
    if (claimFinish()) startRoutine(bonusCoinRoutine());
}

void LevelCompletedView::releaseBonusCoins() {
    LevelContext& level = LevelContext::of(scene());
    GameObject* controller = level.controller.get();
    if (!level.flow || !controller) return;
    mpz_class worth = level.flow->GetTotalCoinsWorth();
    int ratio = CustomCohort::GetLevelFinishCoinBonusRatio(level.cohort);
    bool spread = level.flow->IsShowLevelFinishCoinBonusUI();
    GameObject* block = level.lastPokedObj.get();
    GameObject* portal = level.exitPortal();
    // Only the part above the coins already in the level is released: a worth of 50 at a ratio of
    // 3 gives 100 extra, 150 in all. A ratio of 1 or less gives 0, and the check below then
    // releases nothing.
    mpz_class extra = worth * std::max(ratio - 1, 0);
    if (!block || !portal || extra <= 0) return;
    Vec3 at = block->transform().position();
    // The burst sits over the block that was poked last, but at the height of the exit portal.
    at.y = portal->transform().position().y;
    for (Ref<GameObject>& coin : BonusBlock::GenerateCoins(&controller->transform(), at, extra, spread)) {
        // Each coin keeps the worth the burst planned for it, so the bonus pays exactly
        // `extra` (a worth of 1 each would not, once coins are of higher tiers).
        if (Animator* a = coin ? coin->getComponent<Animator>() : nullptr) {
            // The offsets are set before the trigger, so they are in place when the pop begins.
            a->setFloat(coin_param::offsetY, 3);
            a->setFloat(coin_param::offsetX, 1);
            a->setTrigger(coin_param::pop);
        }
        // Joining the level's list is what lets the later CollectAllCoins reach the bonus coins;
        // left out, they would stay where they landed.
        level.coins.push_back(coin);
    }
}

Routine LevelCompletedView::bonusCoinRoutine() {
    // The burst must come before the collecting, because CollectAllCoins only sees coins already
    // in the list. The first wait lets the new coins pop out and the second lets them reach the
    // counter, so the level moves on about 4 s after the claim.
    releaseBonusCoins();
    co_await WaitForSeconds{kCollectWait};
    CollectAllCoins();
    co_await WaitForSeconds{kCollectWait};
    bankAndAdvance(true);
}

// ---- the look

namespace {

// An eight-pointed gold seal (two squares, one turned) with a white tick.
GameObject& clearSeal(Scene& s, Transform& parent) {
    GameObject& seal = box(s, "seal", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 300}});
    // The parts below are laid out at full size and shrunk together here, so the 300 box shows at
    // 180.
    seal.transform().setLocalScale({kSealScale, kSealScale, 1});
    GameObject& shadow =
        box(s, "shadow", seal.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -14}, {330, 330}});
    disc(shadow, kShade).feather = 30;
    // Two equal squares, one turned by 45 degrees, give the eight points.
    for (float angle : {0.0f, 45.0f}) {
        GameObject& sq = box(s, "point", seal.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {232, 232}});
        Image& img = rounded(sq, kGold, 28);
        img.outlineWidth = 8;
        img.outlineColor = Color::white();
        sq.transform().setLocalEulerAngles({0, 0, angle});
    }
    GameObject& core = box(s, "core", seal.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {214, 214}});
    disc(core, Color::rgb8(255, 176, 20));
    // The tick: a short and a long bar meeting at the bottom.
    GameObject& tick = box(s, "tick", seal.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {-6, -10}, {150, 150}});
    // Each bar pivots at the end near the join, so turning it swings only the far end: the short
    // one up to the left, the long one up to the right.
    GameObject& shortBar = box(s, "short", tick.transform(), {{0.5f, 0.5f}, {1, 0.5f}, {-8, -6}, {70, 30}});
    rounded(shortBar, Color::white(), 15);
    shortBar.transform().setLocalEulerAngles({0, 0, -45});
    GameObject& longBar = box(s, "long", tick.transform(), {{0.5f, 0.5f}, {0, 0.5f}, {-22, -28}, {130, 30}});
    rounded(longBar, Color::white(), 15);
    longBar.transform().setLocalEulerAngles({0, 0, 50});
    return seal;
}

GameObject& clearCaption(Scene& s, Transform& c) {
    GameObject& caption =
        box(s, "levelClearTxt", c, {{0.5f, 1}, {0.5f, 0.5f}, {0, GameView::kLevelRowY}, {300, 300}});
    GameObject& sparks = box(s, "sparks", caption.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10}});
    // The sparks are not children of the seal and miss its scale, so their 210 is shrunk by hand
    // to 126.
    buildSparkles(s, sparks.transform(), 12, 210 * kSealScale);
    clearSeal(s, caption.transform());
    // The words hang from the caption, which is itself placed at kLevelRowY, so that height is
    // taken off again. With a row at -200, for instance, the offset is -122 and the words land at
    // -322 from the top.
    GameObject& words = box(s, "words", caption.transform(),
                            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, kWordsY - GameView::kLevelRowY}, {900, 90}});
    Text& t = label(words, localized("clear"), 46, kGold);
    t.outlineWidth = 6;
    t.outlineColor = Color(0.45f, 0.18f, 0, 0.95f);
    caption.setActive(false);
    return caption;
}

GameObject& bonusOfferPanel(Scene& s, Transform& c, LevelCompletedView& view) {
    GameObject& panel = box(s, "bonusOffer", c, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {820, 560}});
    GameObject& card = fill(s, "card", panel.transform());
    pill(s, card, Color(0.1f, 0.1f, 0.18f, 0.82f), 48);
    GameObject& hint = box(s, "hint", panel.transform(), {{0.5f, 1}, {0.5f, 0.5f}, {0, -70}, {760, 70}});
    label(hint, localized("pressButtonToClaimCoins"), 44);
    // The listeners hold a Ref and do nothing if the view is gone when a button is pressed.
    Ref<LevelCompletedView> ref = &view;
    GameObject& claim = box(s, "claim", panel.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {600, 170}});
    button(s, claim, kGreen, 85).onClick.addListener([ref] {
        if (ref) ref->OnShowRewardVideoButtonClicked();
    });
    GameObject& claimWords =
        box(s, "words", claim.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 4}, {440, 130}});
    // The text stays empty until OfferCoinBonus writes the ratio for the level's cohort into it.
    view.bonusRatioTxt = &label(claimWords, "", 72);
    GameObject& play = box(s, "play", claim.transform(), {{1, 0.5f}, {0.5f, 0.5f}, {-80, 0}, {100, 100}});
    disc(play, Color::white());
    GameObject& mark = box(s, "mark", play.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {5, 0}, {80, 80}});
    label(mark, "\u25B6", 52, kGreen).outlineWidth = 0;
    GameObject& next = box(s, "next", panel.transform(), {{0.5f, 0}, {0.5f, 0.5f}, {0, 100}, {340, 120}});
    button(s, next, Color(1, 1, 1, 0.9f), 60).onClick.addListener([ref] {
        if (ref) ref->OnNextLevelButtonClicked();
    });
    GameObject& arrow = box(s, "arrow", next.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {8, 2}, {200, 100}});
    label(arrow, "\u25B6\u25B6", 64, kInk).outlineWidth = 0;
    panel.setActive(false);
    return panel;
}

} // namespace

LevelCompletedView& buildLevelCompletedView(Scene& s, Transform& canvas) {
    // The parts are built in a callback that receives the view, because the offer's listeners need
    // it and its references to the caption and the panel are filled in here.
    auto parts = [&s](LevelCompletedView& view, Transform& c) {
        view.levelClearTxt = &clearCaption(s, c);
        view.bonusOffer = &bonusOfferPanel(s, c, view);
    };
    return buildViewRoot<LevelCompletedView>(s, canvas, "LevelCompletedView", parts);
}

} // namespace bb
