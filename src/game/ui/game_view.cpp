/*
 * Builds the in-game HUD and keeps it in step with GameData and the ball's climb. buildGameView
 * creates the objects and stores references to them in the view; the score text is missing until
 * adopt takes it from HitFeedback, so adopt belongs between building and the first SetupLevel that
 * should show a score. SetupLevel resets everything for a level, LateUpdate then raises the climb
 * bar, and MarkNextLevelReached completes it at the goal. Coin text changes either directly
 * through ShowCoins and CountCoinsDown or through the counter's animator, which is published as
 * CoinTextAppear::counter.
 */
#include "game/ui/game_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/mathf.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball/ball_script.h"
#include "game/economy/coin_text_appear.h"
#include "game/economy/economy_keys.h"
#include "game/levels/level_context.h"
#include "game/objects/bar_behaviour.h"
#include "game/rules/level_rules.h"
#include "game/records/game_data.h"
#include "game/ui/boss_text_behaviour.h"
#include "game/ui/hit_feedback.h"
#include "game/ui/localization.h"
#include "game/ui/safe_coin_txt.h"
#include "game/ui/ui_keys.h"
#include "game/ui/ui_kit.h"
#include "game/ui/view_root.h"

namespace bb {

using namespace ui_kit;

Ref<GameView> GameView::instance;

namespace {
const Color kBadgeCurrent = kOrange;
const Color kBadgeNext = Color(1, 1, 1, 0.94f);
constexpr float kRowY = GameView::kLevelRowY;
} // namespace

void GameView::Awake() {
    instance = this;
    ViewScript::Awake();
}

// The comparison matters when a new view has already taken over instance: the old one's
// destruction must not clear the reference to its successor.
void GameView::OnDestroy() {
    if (instance.get() == this) instance.reset();
    ViewScript::OnDestroy();
}

void GameView::Start() { Show(); }

void GameView::ShowCoins() {
    const GameData& d = GameData::data;
    if (coinTxt) coinTxt->text = CoinTextAppear::counterText(d.coins + d.levelCoins);
}

void GameView::SetupLevel() {
    const GameData& d = GameData::data;
    const int level = d.level;
    // Levels are stored from 0 and shown from 1, so level 4 puts 5 and 6 on the badges. Widening
    // to 64 bits before adding keeps the sum from overflowing at the largest int.
    if (prevLevelTxt) prevLevelTxt->text = std::to_string(int64_t(level) + 1);
    // On the last level of each ten the next badge shows the house in place of a number: level 9
    // gives 10 and the house, level 10 gives 11 and 12. Without a house icon the number stays, so
    // the badge is not left blank.
    bool home = level % 10 == 9 && homeIcon;
    if (nextLevelTxt) nextLevelTxt->text = home ? "" : std::to_string(int64_t(level) + 2);
    if (homeIcon) homeIcon->setActive(home);
    if (scoreTxt) scoreTxt->text = std::to_string(d.score);
    ShowCoins();
    ShowBestScore();
    HideBanners();
    // The score lines are drawn black on the one palette whose sky is too light for white.
    Color ink = blackScoreTexts(level) ? Color::black() : Color::white();
    // Only red, green and blue change; each text keeps its own alpha, such as the 0.85 the
    // best-score line is built with.
    for (Text* t : {scoreTxt.get(), bestScoreTxt.get()})
        if (t) t->color = Color(ink.r, ink.g, ink.b, t->color.a);
    // This undoes MarkNextLevelReached. The fill has to be zeroed here because LateUpdate can only
    // raise it, so a full bar would otherwise carry over into the new level.
    if (nextLevel) nextLevel->color = kBadgeNext;
    if (nextLevelTxt) nextLevelTxt->color = kInk;
    if (progressFill) progressFill->fillAmount = 0;
}

void GameView::ShowBestScore() {
    if (bestScoreTxt)
        bestScoreTxt->text = localized("best") + " : " + std::to_string(GameData::data.bestScore);
}

// The tricky flag is set before the banner is activated, so it is already in place when the banner
// comes up. The pop-in waits 0.3 s and lasts 0.4 s, both in unscaled time, so a slowed or paused
// game does not hold it back.
void GameView::ShowBossBanner(bool tricky) {
    if (!bossTxt) return;
    if (auto* b = bossTxt->getComponent<BossTextBehaviour>()) b->isTricky = tricky;
    bossTxt->setActive(true);
    popIn(bossTxt->transform(), 0.4f).setDelay(0.3f).setUnscaled();
}

void GameView::HideBanners() {
    for (GameObject* banner : {bossTxt.get(), lastPokeTxt.get()})
        if (banner) banner->setActive(false);
}

void GameView::ShowLastPokeHint(bool show) {
    GameObject* hint = lastPokeTxt.get();
    // A call that asks for the present state does nothing, so repeated calls with true do not
    // restart the pop-in.
    if (!hint || show == hint->activeSelf()) return;
    if (!show) return hint->setActive(false);
    // It takes the banner's place: a boss level's banner has said its piece by the goal.
    if (bossTxt) bossTxt->setActive(false);
    hint->setActive(true);
    popIn(hint->transform(), 0.35f);
}

// The full bar stays full afterwards, because LateUpdate takes the larger of the old and the new
// fill; SetupLevel is what empties it again.
void GameView::MarkNextLevelReached() {
    if (nextLevel && prevLevel) nextLevel->color = prevLevel->color;
    if (nextLevelTxt) nextLevelTxt->color = Color::white();
    if (progressFill) progressFill->fillAmount = 1;
}

void GameView::CountCoinsDown(mpz_class from, mpz_class to, float seconds, std::function<void()> then) {
    startRoutine(countCoinsDown(std::move(from), std::move(to), seconds, std::move(then)));
}

// Runs once per frame on unscaled time, so it goes on while the game is paused. The parameters are
// taken by value because the routine outlives the call that started it. With zero or negative
// seconds the loop is skipped, the final amount is written and the callback is called.
Routine GameView::countCoinsDown(mpz_class from, mpz_class to, float seconds, std::function<void()> then) {
    constexpr int kSteps = 1000;
    for (float t = 0; t < seconds; t += engine().time().unscaledDeltaTime) {
        // Coin amounts are big integers, so the remaining share is held in whole thousandths. From
        // 500 to 200 over 2 s, at 0.5 s the share is 750 and the counter shows 200 + 300 * 750 /
        // 1000 = 425. Multiplying first matters: 300 / 1000 alone would truncate to 0.
        int left = int(kSteps * (1 - t / seconds));
        if (coinTxt) coinTxt->text = CoinTextAppear::counterText(to + (from - to) * left / kSteps);
        co_await NextFrame{};
    }
    // The last pass of the loop usually stops a little short of the target, so the exact amount is
    // written before the callback runs.
    if (coinTxt) coinTxt->text = CoinTextAppear::counterText(to);
    if (then) then();
}

void GameView::LateUpdate() {
    BallScript* ball = BallScript::ball.get();
    LevelContext& level = LevelContext::of(scene());
    if (!progressFill || !ball || !level.goal) return;
    // Measured from the foot of the level, not from where the ball first stood: after a second
    // chance the ball starts high up, and the bar shows the height already climbed.
    float f = BarBehaviour::fillFraction(ball->transform().position().y, level.goal->transform().position().y);
    // The bar only grows: a fall does not take progress back.
    progressFill->fillAmount = std::max(progressFill->fillAmount, f);
}

namespace {

// The parent is changed first, since the anchors and offsets in the place are relative to it; the
// object's earlier layout is overwritten.
void moveInto(GameObject& go, Transform& parent, const Place& p) {
    go.transform().setParent(&parent, false);
    place(go, p);
}

// Outline and shadow scale with the font size to keep the same look: size 150 gets a 12-unit
// outline and a shadow 10.5 units down.
void styleWord(Text& t, float size) {
    t.style.fontSize = size;
    t.outlineWidth = size * 0.08f;
    t.outlineColor = Color(0.1f, 0.05f, 0.2f, 0.85f);
    t.shadowOffset = {0, -size * 0.07f};
    t.shadowColor = Color(0, 0, 0, 0.3f);
}

} // namespace

// Needs the best-score line to exist already, as that line becomes the ceiling for floating
// points. The score and the timing word move into this view, while the other grade word is only
// restyled and stays under the feedback's own holder.
void GameView::adopt(HitFeedback& fb) {
    Transform& c = container ? container->transform() : transform();
    if (GameObject* score = fb.scoreText.get()) {
        // With the row at -215 the score is centred 400 units below the top edge, and the
        // best-score line follows at 505. Changing one offset means checking the other, and the
        // banners at 605.
        moveInto(*score, c, {{0.5f, 1}, {0.5f, 0.5f}, {0, kRowY - 185}, {760, 170}});
        Text& t = *score->getComponent<Text>();
        styleWord(t, 150);
        // Replaces the purple outline that styleWord has just set, so it must come after that
        // call.
        t.outlineColor = Color(0, 0, 0, 0.3f);
        scoreTxt = &t;
    }
    if (Text* best = bestScoreTxt.get()) fb.ceiling = &best->gameObject();
    if (GameObject* word = fb.cool.get()) styleWord(*word->getComponent<Text>(), 120);
    if (GameObject* word = fb.wobbleCool.get()) {
        moveInto(*word, c, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 250}, {960, 150}});
        styleWord(*word->getComponent<Text>(), 104);
    }
}

std::optional<Vec2> coinCounterWindowPoint() {
    GameView* hud = GameView::instance.get();
    Text* coins = hud ? hud->coinTxt.get() : nullptr;
    if (!coins) return std::nullopt;
    Rect r = coins->gameObject().getComponent<RectTransform>()->windowRect();
    // The icon leads the number at the counter's left end.
    return Vec2{r.x + r.height * 0.35f, r.center().y};
}

namespace {

// Returns the coloured disc rather than the badge's root, because the disc is what SetupLevel and
// MarkNextLevelReached recolour; the number's text goes out through the reference. The shadow is
// 140 wide against the face's 132 and sits 8 lower, so it shows below the face but not above it.
Image& badge(Scene& s, Transform& parent, const char* name, float x, Color c, Ref<Text>& number, Color ink) {
    GameObject& go = box(s, name, parent, {{0.5f, 1}, {0.5f, 0.5f}, {x, kRowY}, {132, 132}});
    GameObject& shadow = box(s, "shadow", go.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -8}, {140, 140}});
    disc(shadow, kShade).feather = 10;
    GameObject& face = fill(s, "disc", go.transform());
    Image& img = disc(face, c);
    img.outlineWidth = 9;
    img.outlineColor = Color::white();
    GameObject& txt = fill(s, "number", go.transform());
    number = &label(txt, "", 62, ink);
    number->outlineWidth = 0;
    number->shadowColor = Color(0, 0, 0, 0.15f);
    return img;
}

// A little house: a square body under a roof turned 45 degrees, with a door.
GameObject& houseIcon(Scene& s, Transform& parent) {
    GameObject& icon = box(s, "homeIcon", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -4}, {70, 70}});
    GameObject& roof = box(s, "roof", icon.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 12}, {46, 46}});
    rounded(roof, kOrange, 6);
    // Turned by 45 degrees, the 46-unit square is about 65 units across its diagonal, so its side
    // corners overhang the 46-unit body as eaves.
    roof.transform().setLocalEulerAngles({0, 0, 45});
    GameObject& body = box(s, "body", icon.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {46, 36}});
    rounded(body, kOrange, 4);
    // The door is placed by its bottom edge at -28, which is also the foot of the body: -10 minus
    // half of 36.
    GameObject& door = box(s, "door", icon.transform(), {{0.5f, 0.5f}, {0.5f, 0}, {0, -28}, {14, 20}});
    rounded(door, Color::white(), 3);
    return icon;
}

// A word on a pill below the score lines, shimmering; down until something puts it up.
GameObject& buildBanner(Scene& s, Transform& parent, const char* name, Color colour, Color ink, bool lastPoke) {
    // Both banners are built at this same spot, which is why ShowLastPokeHint takes the boss
    // banner down first. The pill's top edge lies 553 units below the canvas top, 16 under the
    // best-score line's box.
    GameObject& banner = box(s, name, parent, {{0.5f, 1}, {0.5f, 0.5f}, {0, kRowY - 390}, {560, 104}});
    pill(s, banner, colour, 52).outlineWidth = 6;
    GameObject& word = fill(s, "word", banner.transform());
    Text& t = label(word, "", 60);
    t.outlineColor = ink;
    banner.addComponent<BossTextBehaviour>().isLastPoke = lastPoke;
    banner.setActive(false);
    return banner;
}

void buildBossBanner(Scene& s, Transform& parent, GameView& view) {
    GameObject& banner = buildBanner(s, parent, "bossTxt", kRed, Color(0.4f, 0, 0.05f, 0.7f), false);
    auto c = std::make_shared<AnimatorController>("boss");
    c->addTrigger(boss_banner_param::hide);
    AnimatorLayer& l = c->addLayer(boss_banner_state::layer);
    AnimatorState& shown = l.addState(boss_banner_state::shown);
    AnimatorState& gone = l.addState(boss_banner_state::hidden, 0.3f);
    // The graph runs one way: the trigger leads from shown to hidden, and no transition leads
    // back.
    l.addTransition(shown, gone).whenTrigger(boss_banner_param::hide);
    banner.addComponent<Animator>(std::shared_ptr<const AnimatorController>(c));
    view.bossTxt = &banner;
}

void buildLevelRow(Scene& s, Transform& c, GameView& view) {
    // The bar reaches 280 units to each side, while the badges' inner edges are at 330 - 66 = 264,
    // so its rounded ends are tucked 16 units under the badges.
    GameObject& bar = box(s, "progress", c, {{0.5f, 1}, {0.5f, 0.5f}, {0, kRowY}, {560, 34}});
    rounded(bar, Color(0, 0, 0, 0.22f), 17);
    GameObject& fillObj = fill(s, "fill", bar.transform());
    Image& f = rounded(fillObj, Color::white(), 17);
    f.type = ImageType::Filled;
    f.fillMethod = FillMethod::Horizontal;
    f.fillOrigin = FillOrigin::Left;
    f.fillAmount = 0;
    view.progressFill = &f;
    view.prevLevel = &badge(s, c, "prevLevel", -330, kBadgeCurrent, view.prevLevelTxt, Color::white());
    view.nextLevel = &badge(s, c, "nextLevel", 330, kBadgeNext, view.nextLevelTxt, kInk);
    // The disc's parent is the badge's root, so the house becomes a sibling of the disc and the
    // number and is centred on the badge.
    view.homeIcon = &houseIcon(s, *view.nextLevel->gameObject().transform().parent());
    view.homeIcon->setActive(false);
}

// The counter grows and settles on each pop.
class CoinCounterPunch : public StateBehaviour {
  public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& state, int) override {
        float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
        // The scale starts and ends at 1 and peaks early, near 1.145 about a third of the way
        // through; halfway it is 1 + 0.25 * 1 * 0.5 = 1.125. The clamp holds it at 1 if the
        // state's time runs past its end.
        a.transform().setLocalScale(Vec3::one() * (1 + 0.25f * std::sin(t * kPi) * (1 - t)));
    }
};

// The graph is built on the first call and shared afterwards. A coin landing during a pop restarts
// it, because the pop state may transition to itself; left alone, it returns to rest after 0.35 s.
std::shared_ptr<const AnimatorController> coinCounterController() {
    static const auto c = [] {
        auto g = std::make_shared<AnimatorController>("coins");
        g->addTrigger(coin_counter_param::pop);
        AnimatorLayer& l = g->addLayer(coin_counter_state::layer);
        AnimatorState& rest = l.addState(coin_counter_state::rest);
        AnimatorState& pop = l.addState(coin_counter_state::pop, 0.35f);
        pop.addBehaviour<CoinTextAppear>();
        pop.addBehaviour<CoinCounterPunch>();
        l.addAnyStateTransition(pop).whenTrigger(coin_counter_param::pop).canTransitionToSelf(true);
        l.addTransition(pop, rest).exitTime(1);
        return std::shared_ptr<const AnimatorController>(g);
    }();
    return c;
}

void buildCoinCounter(Scene& s, Transform& c, GameView& view) {
    // A dark pill kept in the safe area's top-right corner.
    GameObject& coins = box(s, "coinPanel", c, {{1, 1}, {1, 1}, {-28, -28}, {330, 92}});
    pill(s, coins, Color(0, 0, 0, 0.32f), 46);
    coins.addComponent<SafeCoinTxt>();
    // Icon first, the number after it; the flying coins aim at the text's left end.
    GameObject& coinText = box(s, "coinTxt", coins.transform(), {{1, 1}, {1, 1}, {-14, -4}, {290, 84}});
    // The zero is a placeholder until ShowCoins writes the real amount.
    view.coinTxt = &label(coinText, "<sprite=0>0", 58, kGold);
    view.coinTxt->style.align = TextAlign::Left;
    view.coinTxt->outlineColor = Color(0.35f, 0.2f, 0, 0.6f);
    // Publishing the animator here lets coins trigger the pop without looking up the view.
    CoinTextAppear::counter = &coinText.addComponent<Animator>(coinCounterController());
}

} // namespace

// Level row, best-score line, coin counter and both banners are made here, but no score text:
// scoreTxt is filled by adopt.
GameView& buildGameView(Scene& s, Transform& canvas) {
    return buildViewRoot<GameView>(s, canvas, "GameView", [&s](GameView& view, Transform& c) {
        buildLevelRow(s, c, view);
        GameObject& best = box(s, "bestScoreTxt", c, {{0.5f, 1}, {0.5f, 0.5f}, {0, kRowY - 290}, {700, 64}});
        view.bestScoreTxt = &label(best, "", 46, Color(1, 1, 1, 0.85f));
        buildCoinCounter(s, c, view);
        buildBossBanner(s, c, view);
        view.lastPokeTxt = &buildBanner(s, c, "lastPokeTxt", kGold, Color(0.45f, 0.18f, 0, 0.8f), true);
    });
}

} // namespace bb
