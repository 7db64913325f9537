/*
 * Drives a level from the controller's first frame to the scene change that ends it. `Awake` takes
 * over the shared references and loads the record; `Start` then seeds the random generator, sets
 * up the ball and calls `LoadLevel`, which picks the scene, builds the level and applies its
 * colours. `next` and `retry` save the record and go on by loading a scene, so what must outlast
 * the scene is kept in `GameData::data`, while the scene's own objects are reached through its
 * LevelContext.
 */
#include "game/flow/game_behaviour.h"

#include <algorithm>

#include "engine/app/app_info.h"
#include "engine/app/app_settings.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/audio/ambient_audio.h"
#include "game/audio/sound_switch.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_setup.h"
#include "game/levels/building.h"
#include "game/levels/level_data.h"
#include "game/levels/level_packs.h"
#include "game/levels/tower.h"
#include "game/objects/ground_behaviour.h"
#include "game/records/game_data.h"
#include "game/rules/level_rules.h"
#include "game/records/save_date_time.h"
#include "game/records/record_keeper.h"
#include "game/rules/custom_cohort.h"
#include "game/rules/my_constants.h"
#include "game/services/quorbit.h"
#include "game/ui/game_view.h"
#include "game/ui/tutorial_view.h"

namespace bb {

namespace {

Theme levelTheme(int level) { return Theme(MyConstants::colors[size_t(MyConstants::paletteIndex(level))]); }

} // namespace

Ref<GameBehaviour> GameBehaviour::gb;

// ---- creation and first frame

void GameBehaviour::Awake() {
    // Scenes replace each other, so an older live controller is a leftover.
    if (GameBehaviour* old = gb.get(); old && old != this) scene().destroy(old->gameObject());
    gb = this;
    level().flow = this;
    level().controller = &gameObject();
    if (auto* settings = engine().service<AppSettings>()) settings->setTargetFrameRate(60);
    loadRecord(engine());
}

// Coming back from the background counts as a new start for the publisher; leaving saves nothing.
void GameBehaviour::OnApplicationPause(bool paused) {
    if (!paused) Quorbit::OnGameStarted(std::to_string(GameData::data.level));
}

void GameBehaviour::OnDestroy() {
    // Each reference is cleared only while it still points here. A newer controller takes them
    // over in `Awake`, and the old one's destruction must not wipe them.
    if (gb.get() == this) gb.reset();
    if (level().flow == this) level().flow = nullptr;
}

LevelContext& GameBehaviour::level() const { return LevelContext::of(scene()); }

void GameBehaviour::Start() {
    GameData& d = GameData::data;
    LevelContext& lv = level();
    lv.coins.clear();
    lv.curCheckpoint.reset();
    theme = levelTheme(d.level);
    // Only fills an empty override; it changes no colours until `overrideColors` is set as well.
    if (!d.overrideTheme) d.overrideTheme = theme;
    // Kept aside because the flag itself is cleared further down, and a later `SetupBall` still
    // has to know that this level was resumed.
    secondChanceAtStart_ = d.secondChance;
    // Comes before the ball and the level are set up, so that draws they make from this generator
    // start from the level's seed.
    if (auto* random = engine().service<Random>()) random->setSeed(levelSeed(d.level));
    lv.cohort = Quorbit::GetPlayerCohort();
    if (isLevelGCohort(lv.cohort)) LoadLevelPack();
    // The ball has to exist before `LoadLevel`, which moves it to its last position on a second
    // chance.
    SetupBall(false);
    // `LoadLevel` may itself ask for LV10, so running it in that scene could load the scene over
    // again.
    if (scene().name() != "LV10") LoadLevel();
    // Cleared only now, because `LoadLevel` reads it to put the ball and the camera back.
    d.secondChance = false;
    d.attempt = saturatingAdd(d.attempt, 1);
    Quorbit::ShowGDPRBanner();
    if (auto* sounds = gameObject().getComponent<AudioSource>()) sounds->setMute(d.soundMuted);
    applySoundSwitch(engine(), d.soundMuted);
}

void GameBehaviour::Update() {
    AmbientAudio* ambient = AmbientAudio::Instance();
    AudioSource* source = ambient ? ambient->audioSource.get() : nullptr;
    // Volume is set each frame from the ball's height in the current world; without a ball the
    // height counts as 0.
    if (worldIndex_ < 0 || !source || !source->clip) return;
    float height = level().theBall ? level().theBall->transform().position().y : 0;
    source->setVolume(ambient->volumeFor(worldIndex_, height));
}

// ---- the ball

void GameBehaviour::SetupBall(bool) {
    GameData& d = GameData::data;
    const Resources& resources = engine().resources();
    const SkinInfo* worn = findSkin(d.skinID);
    const Template* skin = worn ? resources.findTemplate(skinTemplatePath(*worn)) : nullptr;
    // Reached both for an unknown skin and for a known one without a template. `worn` is replaced
    // too, so that the setup describes the ball really used.
    if (!skin) {
        logWarning("no ball template for skin " + std::to_string(d.skinID) + "; the plain ball stands in");
        worn = &skinInfo(Skin::Ball);
        skin = resources.findTemplate(skinTemplatePath(*worn));
    }
    if (!skin) {
        logError("no ball templates in the scene");
        return;
    }
    BallSetup setup;
    setup.skin = worn;
    setup.level = d.level;
    if (secondChanceAtStart_) setup.secondChance = BallSetup::Resume{d.lastPos, d.lastCameraPos};
    // LV10 takes the first palette whatever the level; an active override beats both choices.
    Theme ballTheme = scene().name() == "LV10" ? Theme(MyConstants::colors[0]) : levelTheme(d.level);
    if (d.overrideColors && d.overrideTheme) ballTheme = *d.overrideTheme;
    // This theme lasts only where `LoadLevel` does not follow, as in LV10; otherwise `LoadLevel`
    // sets the theme anew.
    if (d.skinID == 0) theme = ballTheme;
    setup.theme = ballTheme;
    Camera* camera = Camera::main();
    level().theBall = bb::SetupBall(scene(), *skin, setup, level().theBall.get(), camera ? &camera->transform() : nullptr);
}

bool GameBehaviour::IsBallPassGoal() const {
    BallScript* ball = level().theBall.get();
    GameObject* g = level().goal.get();
    // Being level with the goal already counts as passed; without a ball or a goal the answer is
    // false.
    return ball && g && ball->transform().position().y >= g->transform().position().y;
}

// ---- loading the level

void GameBehaviour::LoadLevel() {
    GameData& d = GameData::data;
    LevelContext& lv = level();
    // Emptied before the level is built, so that nothing the building step adds is wiped.
    lv.meadow.reset();
    lv.blocks.clear();
    lv.destructables.clear();
    lv.chestCoins.clear();
    if (TutorialView* tutorial = TutorialView::instance.get(); tutorial && tutorial->state() == TutorialState::ready)
        tutorial->ShowSwipe();
    if (GameObject* sky = lv.skyObject.get()) sky->setActive(false);
    GameView* hud = GameView::instance.get();
    if (hud) hud->SetupLevel();
    chooseSceneAndBuild();
    // Asked after building, since before it `bossLevel` would not yet describe the level just set
    // up.
    if (Building* b = Building::instance.get(); hud && b && b->bossLevel) hud->ShowBossBanner(b->trickyLevel);
    if (Tower* t = Tower::instance.get(); hud && levelPack && t && t->level.bossLevel) hud->ShowBossBanner(false);
    Quorbit::OnGameStarted(std::to_string(d.level));
    theme = levelTheme(d.level);
    // Coins not yet moved to the player's total are dropped here, so banking has to happen before
    // the next level loads.
    d.levelCoins = 0;
    // Has to follow the level's own theme, which would overwrite it, and precede `applyColours`,
    // which reads the result.
    if (d.overrideColors && d.overrideTheme) theme = *d.overrideTheme;
    applyColours();
    d.curLevelScore = 0;
    Quorbit::ShowBanner();
    if (d.secondChance) {
        if (BallScript* ball = level().theBall.get()) ball->transform().setPosition(d.lastPos);
        if (Camera* camera = Camera::main()) {
            Vec3 p = camera->transform().position();
            // Read after the ball has been moved, so the camera ends 10 units below the resumed
            // height: a ball at 42 puts it at 32.
            float ballY = level().theBall ? level().theBall->transform().position().y : d.lastPos.y;
            camera->transform().setPosition({p.x, ballY - 10, p.z});
        }
    }
    if (GameObject* torus = lv.torusPS.get()) torus->setActive(true);
    d.goToBonusLevel = false;
}

// The first matching case wins: the home tower, then a bonus level, then an ordinary one. The home
// tower case only loads its scene; the other two also load the level's world.
void GameBehaviour::chooseSceneAndBuild() {
    GameData& d = GameData::data;
    SceneManager& scenes = engine().scenes();
    if (resumesInHomeTower(d.level, d.inHomeTower)) {
        scenes.loadScene("LV10");
        return;
    }
    if (isBonusLevel(d.level)) {
        d.inHomeTower = false;
        // Any bonus scene will do for a bonus level, so one already open is kept.
        if (!isBonusSceneName(scene().name())) scenes.loadScene("Bonus_New");
        d.goToBonusLevel = false;
        loadWorldOf(d.level);
        if (Building* b = Building::instance.get()) b->SetupLevel();
        return;
    }
    if (scene().name() != "main") scenes.loadScene("main");
    loadWorldOf(d.level);
    // Without a pack, a player of this cohort falls through to the ordinary building below.
    if (isLevelGCohort(level().cohort) && levelPack) return buildTower();
    if (!d.goToBonusLevel)
        if (Building* b = Building::instance.get()) b->SetupLevel();
}

void GameBehaviour::loadWorldOf(int number) {
    int index = worldIndex(number);
    // Levels in a row that share a world keep it; it is replaced only when the index changes.
    if (index != worldIndex_) loadWorld(index);
}

void GameBehaviour::buildTower() {
    Tower* tower = Tower::instance.get();
    if (!tower) return logError("no tower builder in the scene; the level is not built");
    int number = GameData::data.level;
    tower->pack = levelPack;
    tower->CleanUpTower();
    // The generated tower stands in for levels beyond the pack. With 50 levels in the pack, number
    // 49 takes the pack's last entry and number 50 keeps the generated one.
    Level chosen = tower->GenerateRandomTower(number, number);
    if (number < int(levelPack->levels.size())) chosen = levelPack->levels[size_t(number)];
    tower->BuildTower(chosen);
}

void GameBehaviour::loadWorld(int index) {
    // Stored before the template is looked up, so a world that cannot be found is not tried again
    // until the index changes.
    worldIndex_ = index;
    if (GameObject* old = world_.get()) scene().destroy(*old);
    GameObject* ground = level().ground.get();
    if (GroundBehaviour* g = ground ? ground->getComponent<GroundBehaviour>() : nullptr)
        g->setWaterMode(index == int(MoreWorlds::WaterWorld));
    if (AmbientAudio* ambient = AmbientAudio::Instance()) ambient->PlayAudio(index);
    // A testing world replaces only the model; water mode and ambient sound still follow the
    // index.
    std::string name = testingWorld.empty() ? worldName(index) : testingWorld;
    const Template* t = engine().resources().findTemplate("Worlds/" + name);
    if (!t) {
        logError("could not load from resources: Worlds/" + name);
        return;
    }
    world_ = scene().instantiate(*t, Vec3::zero(), Quat::identity());
}

void GameBehaviour::applyColours() {
    groundMaterial()->color = theme.groundColor;
    RenderSettings& rs = RenderSystem::of(scene()).settings();
    SkyColors sky = skyColors(theme.skyColor);
    rs.skyTop = sky.top;
    rs.skyBottom = sky.bottom;
    // Fog in the sky's lower colour lets distant objects fade into the horizon.
    rs.fogColor = sky.bottom;
}

void GameBehaviour::LoadLevelPack() {
    std::optional<std::string> name = levelPackName(level().cohort);
    if (!name) return;
    LevelPacks* packs = engine().service<LevelPacks>();
    levelPack = packs ? packs->find(*name) : nullptr;
    if (levelPack) return;
    logInfo("could not load from resources: " + *name);
    std::string dataPath = engine().service<AppInfo>() ? engine().service<AppInfo>()->dataDir().string() : "";
    // Drops the last six characters: "/game/Assets" becomes "/game/". The length check keeps the
    // unsigned subtraction from wrapping on a shorter path. The result is used only in the log
    // line.
    std::string root = dataPath.size() > 6 ? dataPath.substr(0, dataPath.size() - 6) : "";
    logInfo("could not load:" + root + "Assets/Resources/" + *name + ".asset");
}

// ---- between levels

void GameBehaviour::saveState() {
    saveRecord(engine());
}

void GameBehaviour::reloadActiveScene() { engine().scenes().loadScene(scene().name()); }

void GameBehaviour::next() {
    GameData& d = GameData::data;
    // Reported before the number goes up, so that it names the level just played; the save comes
    // after, so the record holds the next one.
    Quorbit::OnGameFinished(true, 0, std::to_string(d.level));
    d.level = saturatingAdd(d.level, 1); // the last level repeats rather than wrap to a negative one
    d.levelCompletedTime = SaveDateTime::now();
    saveState();
    // Leaving a bonus scene goes straight to the main scene, without an interstitial.
    if (isBonusSceneName(scene().name())) {
        engine().scenes().loadScene("main");
        return;
    }
    // The callback may run after this controller is gone; the reference is then empty and no scene
    // is loaded.
    Ref<GameBehaviour> self(this);
    Quorbit::ShowInterstitial([self] {
        if (GameBehaviour* g = self.get()) {
            // The level was already raised above, so this asks about the level to come.
            if (isBonusLevel(GameData::data.level)) g->engine().scenes().loadScene("Bonus_New");
            else g->reloadActiveScene();
        }
    });
}

void GameBehaviour::retry() {
    // Zeroed before saving, so the record does not carry the failed try's score; `next` leaves the
    // score as it is.
    GameData::data.score = 0;
    saveState();
    Ref<GameBehaviour> self(this);
    Quorbit::ShowInterstitial([self] {
        if (GameBehaviour* g = self.get()) g->reloadActiveScene();
    });
}

} // namespace bb
