#include "game/ui/game_view.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_stage.h"
#include "game/core/game_behaviour.h"
#include "game/core/game_data.h"
#include "game/core/scoring.h"
#include "game/ui/boss_text_behaviour.h"
#include "game/ui/hud_states.h"
#include "game/ui/localization.h"
#include "game/ui/safe_coin_txt.h"
#include "game/ui/ui_kit.h"

namespace bb {

using namespace ui_kit;

Ref<GameView> GameView::instance;

namespace {
const Color kBadgeCurrent = kOrange;
const Color kBadgeNext = Color(1, 1, 1, 0.92f);
} // namespace

void GameView::Awake() {
    instance = this;
    ViewScript::Awake();
}

void GameView::OnDestroy() {
    if (instance.get() == this) instance.reset();
    ViewScript::OnDestroy();
}

void GameView::Start() { Show(); }

int GameView::currentScore() const {
    if (BallStage* stage = const_cast<GameView*>(this)->scene().findSystem<BallStage>()) return stage->score;
    return GameData::data.score;
}

void GameView::SetupLevel() {
    const int level = GameData::data.level;
    if (prevLevelTxt) prevLevelTxt->text = std::to_string(level + 1);
    bool home = level % 10 == 9 && homeIcon;
    if (nextLevelTxt) nextLevelTxt->text = home ? "" : std::to_string(level + 2);
    if (homeIcon) homeIcon->setActive(home);
    if (scoreTxt) scoreTxt->text = std::to_string(GameData::data.score);
    if (bestScoreTxt) bestScoreTxt->text = localized("best") + " : " + std::to_string(GameData::data.bestScore);
    if (bossTxt) bossTxt->setActive(false);
    // The score lines are drawn black on the one palette whose sky is too light for white.
    Color ink = level % 10 == 7 ? Color::black() : Color::white();
    for (Text* t : {scoreTxt.get(), bestScoreTxt.get()})
        if (t) t->color = Color(ink.r, ink.g, ink.b, t->color.a);
    if (nextLevel) nextLevel->color = kBadgeNext;
    if (nextLevelTxt) nextLevelTxt->color = kInk;
    progressStarted_ = false;
    if (progressFill) progressFill->fillAmount = 0;
}

void GameView::PopCool(const std::string& anim, int accuracy) {
    if (!cool) return;
    cool->setTrigger(anim);
    cool->setInteger("accuracy", accuracy);
    cool->setInteger("combo", 0);
}

void GameView::PopWobble(int accuracy, int combo) {
    if (!wobbleCool) return;
    wobbleCool->setTrigger("pop");
    wobbleCool->setInteger("accuracy", accuracy);
    wobbleCool->setInteger("combo", combo);
}

void GameView::ShowPoints(const ScoreFeedback& f) {
    if (pointsLayer) {
        GameObject& go = createUiObject(scene(), "points", pointsLayer.get());
        RectTransform& r = rectOf(go);
        r.sizeDelta = {420, 110};
        Text& t = label(go, pointsText(f.points), f.timing ? 64.0f : 80.0f, f.timing ? Color::rgb8(255, 236, 120) : Color::white());
        t.outlineColor = Color(0, 0, 0, 0.45f);
        if (Camera* cam = Camera::main()) {
            Vec3 s = cam->worldToScreenPoint(f.position);
            r.setWindowPosition({s.x, s.y});
        }
        go.addComponent<Animator>(pointsController());
        ++pointsShown;
    }
    if (Animator* a = scoreTxt ? scoreTxt->gameObject().getComponent<Animator>() : nullptr) {
        a->setTrigger("pop");
        a->setInteger("startPts", currentScore());
    }
}

void GameView::PopCoins() {
    if (Animator* a = coinTxt ? coinTxt->gameObject().getComponent<Animator>() : nullptr) a->setTrigger("pop");
}

void GameView::MarkNextLevelReached() {
    if (nextLevel && prevLevel) nextLevel->color = prevLevel->color;
    if (nextLevelTxt) nextLevelTxt->color = Color::white();
    if (progressFill) progressFill->fillAmount = 1;
}

void GameView::LateUpdate() {
    BallScript* ball = BallScript::ball.get();
    GameBehaviour* gb = GameBehaviour::gb.get();
    if (!progressFill || !ball || !gb || !gb->goal) return;
    float y = ball->transform().position().y;
    if (!progressStarted_) {
        progressStartY_ = y;
        progressStarted_ = true;
    }
    float span = gb->goal->transform().position().y - progressStartY_;
    float f = span > 0.01f ? (y - progressStartY_) / span : 0;
    // The bar only grows: a fall does not take progress back.
    progressFill->fillAmount = std::max(progressFill->fillAmount, std::clamp(f, 0.0f, 1.0f));
}

namespace {

Image& badge(Scene& s, Transform& parent, const char* name, float x, Color c, Ref<Text>& number, Color ink) {
    GameObject& go = box(s, name, parent, {{0.5f, 1}, {0.5f, 0.5f}, {x, -210}, {132, 132}});
    GameObject& shadow = box(s, "shadow", go.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -8}, {140, 140}});
    shape(shadow, kShade, 2).feather = 10;
    GameObject& disc = fill(s, "disc", go.transform());
    Image& img = shape(disc, c, 2);
    img.outlineWidth = 9;
    img.outlineColor = Color::white();
    GameObject& txt = fill(s, "number", go.transform());
    number = &label(txt, "", 62, ink);
    number->outlineWidth = 0;
    return img;
}

// A little house: a square body under a roof turned 45 degrees, with a door.
GameObject& houseIcon(Scene& s, Transform& parent) {
    GameObject& icon = box(s, "homeIcon", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -4}, {70, 70}});
    GameObject& roof = box(s, "roof", icon.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 12}, {46, 46}});
    shape(roof, kOrange, 1, 6);
    roof.transform().setLocalEulerAngles({0, 0, 45});
    GameObject& body = box(s, "body", icon.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {46, 36}});
    shape(body, kOrange, 1, 4);
    GameObject& door = box(s, "door", icon.transform(), {{0.5f, 0.5f}, {0.5f, 0}, {0, -28}, {14, 20}});
    shape(door, Color::white(), 1, 3);
    return icon;
}

Ref<Animator> wordPopup(Scene& s, Transform& parent, const char* name, float y, float size) {
    GameObject& holder = box(s, name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {900, 160}});
    Text& t = label(holder, "", size);
    t.outlineWidth = size * 0.08f;
    t.outlineColor = Color(0.1f, 0.05f, 0.2f, 0.8f);
    holder.transform().setLocalScale(Vec3::zero());
    return &holder.addComponent<Animator>(coolController());
}

void buildBossBanner(Scene& s, Transform& parent, GameView& view) {
    GameObject& banner = box(s, "bossTxt", parent, {{0.5f, 1}, {0.5f, 0.5f}, {0, -575}, {560, 104}});
    pill(s, banner, kRed, 52).outlineWidth = 6;
    GameObject& word = fill(s, "word", banner.transform());
    Text& t = label(word, "", 60);
    t.outlineColor = Color(0.4f, 0, 0.05f, 0.7f);
    banner.addComponent<BossTextBehaviour>();
    auto c = std::make_shared<AnimatorController>("boss");
    c->addTrigger("hide");
    AnimatorLayer& l = c->addLayer("banner");
    AnimatorState& shown = l.addState("shown");
    AnimatorState& gone = l.addState("hidden", 0.3f);
    l.addTransition(shown, gone).whenTrigger("hide");
    banner.addComponent<Animator>(c);
    view.bossTxt = &banner;
}

} // namespace

GameView& buildGameView(Scene& s, Transform& canvas) {
    GameObject& root = fill(s, "GameView", canvas);
    GameView& view = root.addComponent<GameView>();
    GameObject& container = fill(s, "container", root.transform());
    view.fade = &root.addComponent<CanvasGroup>();
    view.container = &container;
    Transform& c = container.transform();

    // Progress row: the current level's badge, the bar, the next level's badge.
    GameObject& bar = box(s, "progress", c, {{0.5f, 1}, {0.5f, 0.5f}, {0, -210}, {560, 34}});
    shape(bar, Color(0, 0, 0, 0.22f), 1, 17);
    GameObject& fillObj = fill(s, "fill", bar.transform());
    Image& f = shape(fillObj, Color::white(), 1, 17);
    f.type = ImageType::Filled;
    f.fillMethod = FillMethod::Horizontal;
    f.fillOrigin = FillOrigin::Left;
    f.fillAmount = 0;
    view.progressFill = &f;
    view.prevLevel = &badge(s, c, "prevLevel", -330, kBadgeCurrent, view.prevLevelTxt, Color::white());
    view.nextLevel = &badge(s, c, "nextLevel", 330, kBadgeNext, view.nextLevelTxt, kInk);
    view.homeIcon = &houseIcon(s, *view.nextLevel->gameObject().transform().parent());
    view.homeIcon->setActive(false);

    GameObject& score = box(s, "scoreTxt", c, {{0.5f, 1}, {0.5f, 0.5f}, {0, -380}, {700, 170}});
    view.scoreTxt = &label(score, "0", 150);
    score.addComponent<Animator>(scoreController());
    GameObject& best = box(s, "bestScoreTxt", c, {{0.5f, 1}, {0.5f, 0.5f}, {0, -480}, {700, 64}});
    view.bestScoreTxt = &label(best, "", 46, Color(1, 1, 1, 0.85f));

    // Coin counter in a dark pill, kept in the safe area's top-right corner.
    GameObject& coins = box(s, "coinPanel", c, {{1, 1}, {1, 1}, {-28, -28}, {330, 92}});
    pill(s, coins, Color(0, 0, 0, 0.32f), 46);
    coins.addComponent<SafeCoinTxt>();
    GameObject& coinText = box(s, "coinTxt", coins.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {310, 84}});
    view.coinTxt = &label(coinText, "<sprite=0>0", 58, kGold);
    view.coinTxt->outlineColor = Color(0.35f, 0.2f, 0, 0.6f);
    coinText.addComponent<Animator>(coinCounterController());

    buildBossBanner(s, c, view);
    view.cool = wordPopup(s, c, "cool", 330, 120);
    view.wobbleCool = wordPopup(s, c, "wobbleCool", 180, 104);
    view.pointsLayer = &fill(s, "points", c).transform();
    return view;
}

} // namespace bb
