#include "game/scenes/screens.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ball/ball_stage.h"
#include "game/economy/reward_stage.h"
#include "game/ui/game_view.h"
#include "game/ui/hit_feedback.h"
#include "game/ui/home_tower_prompt.h"
#include "game/ui/infinite_bonus_view.h"
#include "game/ui/level_completed_view.h"
#include "game/ui/level_failed_view.h"
#include "game/ui/menu_view.h"
#include "game/shop/shop_screen.h"
#include "game/shop/shop_tutorial_view.h"
#include "game/shop/shop_view.h"
#include "game/ui/save_warning.h"
#include "game/ui/settings_view.h"
#include "game/ui/skip_button.h"
#include "game/ui/tutorial_view.h"
#include "game/ui/ui_kit.h"

namespace bb {

namespace {

void wireBallReports(BallStage& stage, CanvasGroup& prompt) {
    stage.levelFailed = [] { LevelFailedView::ShowForDeath(); };
    stage.goalPassed = [] {
        if (GameView* hud = GameView::instance.get()) hud->MarkNextLevelReached();
        if (LevelCompletedView* view = LevelCompletedView::instance.get()) view->Show();
    };
    stage.finalPokeHint = [](bool show) {
        if (GameView* hud = GameView::instance.get()) hud->ShowLastPokeHint(show);
    };
    // The skip button counts the attempt from its first jump, which it knows by the menu still
    // being up; so the menu goes after.
    stage.levelStarted = [] {
        if (SkipButton* skip = SkipButton::instance.get()) skip->LevelStarted();
        if (MenuView* menu = MenuView::instance.get()) menu->HideForJump();
    };
    stage.tutorialState = [] {
        TutorialView* t = TutorialView::instance.get();
        return t && t->gameObject().activeInHierarchy() ? int(t->state()) : int(TutorialState::done);
    };
    stage.setTutorialState = [](int s) {
        if (TutorialView* t = TutorialView::instance.get()) t->setState(TutorialState(s));
    };
    stage.inputBlocked = [] { return SettingsView::isOpen() || ShopView::isOpen() || ShopTutorialView::isRunning(); };
    stage.showTapHint = [] {
        if (TutorialView* t = TutorialView::instance.get()) t->ShowTap();
    };
    stage.winArc = [] {
        if (GameView* hud = GameView::instance.get()) hud->MarkNextLevelReached();
    };
    stage.homeTowerPrompt = [group = Ref<CanvasGroup>(&prompt)] {
        if (CanvasGroup* p = group.get()) showHomeTowerPrompt(*p);
    };
    stage.levelDone = [] {
        if (LevelCompletedView* view = LevelCompletedView::instance.get()) view->LevelDone();
    };
}

// The end of a bonus-column level (the ball dropped out of the picture). The flying coins find
// the HUD's counter themselves, through CoinTextAppear.
void wireRewards(RewardStage& rewards) {
    rewards.levelDone = [] {
        if (LevelCompletedView* view = LevelCompletedView::instance.get()) view->LevelDone();
    };
    rewards.coinBonusOffered = [] {
        LevelCompletedView* view = LevelCompletedView::instance.get();
        return view && view->OfferCoinBonus();
    };
}

} // namespace

Screens installScreens(Scene& s, BallStage& stage, Camera& camera) {
    Canvas& canvas = createCanvas(s, "Canvas");
    Transform& root = canvas.gameObject().transform();
    // Back to front: the HUD and the floating points, the title, the skip button, the end
    // screens with the infinite bonus's claim overlay, the home-tower prompt, the tutorial, and on top the note that saving failed.
    GameView& hud = buildGameView(s, root);
    hud.adopt(HitFeedback::install(s, stage, canvas, camera));
    MenuView& menu = buildMenuView(s, root);
    buildSettingsView(s, root);
    buildSkipButton(s, root);
    buildLevelCompletedView(s, root);
    buildInfiniteBonusView(s, root);
    buildLevelFailedView(s, root);
    CanvasGroup& prompt = buildHomeTowerPrompt(s, root);
    buildTutorialView(s, root);
    ShopView& shop = buildShopView(s, root, menu.container->transform());
    if (Transform* button = menu.container->transform().find("shopButton")) buildShopTutorial(s, button->gameObject(), shop);
    shop.ports.showMenu = [] {
        if (MenuView* m = MenuView::instance.get()) m->Show();
    };
    buildSaveWarning(s, root);
    wireBallReports(stage, prompt);
    wireRewards(s.system<RewardStage>());
    return {prompt, root, shop};
}

const Template& blackScreenTemplate() {
    static const Template t{"blackScreen", [](Scene& s) -> GameObject& {
                                Canvas& canvas = createCanvas(s, "BlackScreen", 100);
                                GameObject& image = ui_kit::fill(s, "black", canvas.gameObject().transform());
                                // Catches every press while the picture goes dark.
                                ui_kit::rect(image, Color(0, 0, 0, 0)).raycastTarget = true;
                                return canvas.gameObject();
                            }};
    return t;
}

} // namespace bb
