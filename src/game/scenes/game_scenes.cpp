/*
 * Registers the game's templates and scenes, and builds the level, bonus and home scenes with one
 * shared function. That function makes the camera and stage, then the screens, controller and
 * level, and finally joins them through function hooks. The home tower takes the same path without
 * the level screens and gets its own installer near the end. The hooks reach the controller and
 * shop through handles or the current instance and test for null, since they can be called when
 * their target is gone. Templates have to be registered before a scene that looks them up is
 * built.
 */
#include "game/scenes/game_scenes.h"

#include <optional>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "game/audio/music_manager.h"
#include "game/audio/optimize_fps.h"
#include "game/ball/ball_sounds.h"
#include "game/ball/ball_stage.h"
#include "game/ball/ball_template.h"
#include "game/ball/skins/skin_models.h"
#include "game/ball/hit_effects.h"
#include "game/camera/camera_states.h"
#include "game/economy/bonus_coin.h"
#include "game/economy/bonus_crates.h"
#include "game/objects/chest.h"
#include "game/objects/confetti_cone.h"
#include "game/objects/exit_portal.h"
#include "game/economy/bonus_level.h"
#include "game/economy/bonus_rewards.h"
#include "game/economy/chance_coin.h"
#include "game/flow/game_behaviour.h"
#include "game/flow/scene_loader.h"
#include "game/levels/level_packs.h"
#include "game/levels/level_scene.h"
#include "game/objects/ground_behaviour.h"
#include "game/objects/level_looks.h"
#include "game/objects/level_templates.h"
#include "game/objects/object_hooks.h"
#include "game/objects/part_templates.h"
#include "game/objects/worlds/more_worlds.h"
#include "game/objects/worlds/world_ambience.h"
#include "game/scenes/world_viewer.h"
#include "game/scenes/home_scene.h"
#include "game/services/quorbit.h"
#include "game/shop/shop_screen.h"
#include "game/shop/shop_view.h"
#include "game/shop/simple_skins.h"
#include "game/shop/skin_prize.h"
#include "game/shop/skin_silhouettes.h"
#include "game/ui/bonus_level_hint.h"
#include "game/ui/debug_menu.h"
#include "game/scenes/screens.h"

namespace bb {

namespace {

void addSun(Scene& s) {
    GameObject& sun = s.createObject("Directional Light");
    sun.transform().setEulerAngles({40, 30, 0});
    sun.addComponent<Light>();
}

// The camera gets its effects and animator here, before buildGameplayScene hands it to
// connectCamera.
GameObject& addCamera(Scene& s) {
    GameObject& cam = s.createObject("Main Camera");
    cam.setTag(Camera::kMainCameraTag);
    cam.transform().setPosition({4, 4.6f, -15.7f});
    cam.transform().setEulerAngles({5, -13.5f, 0});
    cam.addComponent<Camera>();
    cam.addComponent<CameraFX>();
    cam.addComponent<Animator>(cameraController());
    return cam;
}

/// The shop rebuilds the ball, offers skin videos and hears of finished levels through the controller.
void connectShop(ShopView& shop, GameBehaviour& gb) {
    // The hooks below copy these handles and ask them for the object at each call; when get gives
    // null, the hook does nothing.
    Ref<GameBehaviour> controller = &gb;
    Ref<ShopView> view = &shop;
    shop.ports.wearSelectedSkin = [controller] {
        if (GameBehaviour* g = controller.get()) g->SetupBall(true);
    };
    shop.ports.offerSkinVideo = [controller](int skin) {
        if (GameBehaviour* g = controller.get()) g->ShowUnlockSkinRewardVideo(skin);
    };
    // These two hooks are static and outlast the scene. The home tower never calls connectShop, so
    // there they still refer to the shop of an earlier scene, and the null check decides whether
    // anything happens.
    GameBehaviour::unlockSkinForVideo = [view](int skin) {
        if (ShopView* v = view.get()) v->unlockFromVideo(skin);
    };
    GameBehaviour::checkAndUnlockSkinWhenLevelFinished = [view](int level) {
        if (ShopView* v = view.get()) v->checkAndUnlockSkinWhenLevelFinished(level);
    };
}

// The chest's coins, the fade and the save the end of a chest level asks the controller for.
void connectLevelEnd(BallStage& stage, GameBehaviour& gb) {
    Ref<GameBehaviour> controller = &gb;
    // This hook is static too, but captures nothing: it looks up the current controller at each
    // call, so it follows scene changes by itself.
    ChestOpen::coins = [] () -> const std::vector<Ref<GameObject>>& {
        // The hook returns a reference, so the empty answer needs a vector that outlives the call;
        // a local one would dangle.
        static const std::vector<Ref<GameObject>> none;
        GameBehaviour* g = GameBehaviour::gb.get();
        return g ? g->level().chestCoins : none;
    };
    // With no controller the hook returns without running `then`, so whatever was to follow the
    // fade does not happen.
    stage.fadeToBlack = [controller](std::function<void()> then) {
        if (GameBehaviour* g = controller.get()) g->FadeToBlack(std::move(then));
    };
    stage.save = [controller] {
        if (GameBehaviour* g = controller.get()) g->saveState();
    };
}

// The developer menu reaches the controller for the ball and the shop's rules for skins.
DebugMenuActions debugMenuActions() {
    // The actions find the controller and the shop when they are chosen and not when the menu is
    // built, so the order of creation does not matter to them.
    DebugMenuActions a;
    a.rebuildBall = [] {
        if (GameBehaviour* gb = GameBehaviour::gb.get()) gb->SetupBall(false);
    };
    a.unlockSkin = [](int skin) {
        if (ShopView* shop = ShopView::instance.get()) shop->UnlockSkin(skin);
    };
    a.resetSkins = [] {
        if (ShopView* shop = ShopView::instance.get()) shop->ResetSkins();
    };
    return a;
}

// Looks every level shares, made at launch so that the first level change costs what a later
// one does.
void makeSharedLooks() {
    makeLevelLooks();
    makeExitPortalLooks();
    makeConfettiConeLooks();
    makeShopCoinIcon();
}

} // namespace

void registerGameResources(Engine& engine) {
    Resources& r = engine.resources();
    registerLevelTemplates(r);
    registerPartTemplates(r);
    // A LevelPacks service set before this call is kept; the shipped folder is only the default.
    if (!engine.service<LevelPacks>()) engine.setService(std::make_shared<LevelPacks>(LevelPacks::shippedFolder()));
    registerGroundTemplate(r);
    registerWorldTemplates(r);
    chance_coins::registerTemplates(r);
    bonus_coins::registerTemplates(r);
    registerBallTemplates(r);
    registerSkinTemplates(r);
    registerSimpleSkinTemplates(r);
    registerSkinSilhouettes(r);
    registerHomeTemplates(r);
    makeSharedLooks();
}

// The order matters: the stage needs its camera before connectCamera, the screens take the stage
// and camera, and the bonus parts at the end need the ring that the level may hold.
void buildGameplayScene(Scene& s) {
    addSun(s);
    GameObject& cam = addCamera(s);
    BallStage& stage = s.system<BallStage>();
    stage.camera = &cam;
    connectCamera(stage, cam);
    // The home tower has a screen of its own instead of the levels' ones.
    bool home = s.name() == kHomeScene;
    // Stays empty in the home tower, so each later use of the canvas, shop or prompt must test it
    // first.
    std::optional<Screens> screens;
    if (!home) screens.emplace(installScreens(s, stage, *cam.getComponent<Camera>()));
    TemplateManager& templates = addTemplateCache(s);
    auto& controller = s.createObject("GameBehaviour").addComponent<GameBehaviour>();
    LevelScene level = setUpLevelScene(s, Quorbit::GetPlayerCohort(), templates);
    level.level.ground = addGround(s);
    ensureAmbientAudio(s.engine());
    ensureMusic(s.engine());
    addFrameRateTuning(s);
    controller.blackScreen = &blackScreenTemplate();
    if (screens) {
        controller.enterHomeTowerPrompt = &screens->homeTowerPrompt;
        connectShop(screens->shop, controller);
    }
    installHitEffects(s, stage);
    installBallSounds(stage, s.createObject("Sounds").addComponent<AudioSource>());
    connectLevelObjects(stage);
    installBonusRewards(s, stage);
    installBonusLevel(s, stage);
    connectLevelEnd(stage, controller);
    // The tower assigns its own answers to stage hooks, replacing what was there, so it has to
    // come after the general installers. A hook assigned later would undo its answer.
    if (home) installHomeTower(s, stage, controller);
    // A level without a ring of crates gives null here and skips both calls. The screens are
    // needed as well: the hint is drawn on their canvas and the prize goes through their shop.
    if (BonusCrateMovement* ring = level.level.bonusCrates.get(); ring && screens) {
        buildBonusLevelHint(s, screens->canvas, *ring);
        installSkinPrize(*ring, screens->shop);
    }
    if (screens) installDebugMenu(s, screens->canvas, debugMenuActions());
}

void registerGameScenes(Engine& engine) {
    SceneManager& scenes = engine.scenes();
    scenes.registerScene(kLoaderScene, [](Scene& s) { s.createObject("SceneLoader").addComponent<SceneLoader>(); });
    // The four names share one builder, which reads the scene's name to tell the home tower from
    // the rest. A new gameplay scene needs only its name in this list.
    for (const char* name : {"main", "Bonus_New", "Bonus", kHomeScene}) scenes.registerScene(name, buildGameplayScene);
    registerWorldViewers(scenes);
}

} // namespace bb
