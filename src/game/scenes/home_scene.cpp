/*
 * Builds the home tower scene: the garden, the hanging disks, the portal and the controller that
 * holds the column's piece sets and the gift box. registerHomeTemplates has to run first, because
 * the controller's setup looks up pieces, box and disks by path. installHomeTower then removes the
 * level's goal, adds the scenery and controller, and gives the stage the tower's own answers. In
 * play, a stick hit goes from the stage to the box it struck, and a floor contact goes to
 * HomeBehavior, which deals with the disks.
 */
#include "game/scenes/home_scene.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ball/ball_stage.h"
#include "game/camera/cam_no_fly_zone.h"
#include "game/flow/game_behaviour.h"
#include "game/home/gift_box.h"
#include "game/home/home_behaviour.h"
#include "game/home/home_sounds.h"
#include "game/home/tower_pieces.h"
#include "game/home/wood_disk.h"
#include "game/objects/level_looks.h"
#include "game/objects/worlds/world_pieces.h"
#include "game/ui/home_tower_gui.h"
#include "game/ui/tutorial_view.h"

namespace bb {

namespace {

namespace p = primitives;
using worlds::Part;

constexpr const char* kGiftBox = "Home/GiftBox";
// Registration and lookup both build the path here, so the two cannot drift apart.
std::string diskPath(int i) { return "Home/WoodDisk" + std::to_string(i); }

/// Where the column's storeys switch to the next set, and where the disks hang.
constexpr float kCheckpointHeights[] = {20, 42};
// The loops below run to a fixed 2 for checkpoints and 3 for disks, so a height added to either
// list also needs its loop bound raised, and a new disk needs a template.
constexpr float kDiskHeights[] = {30, 54, 78};
/// The disks hang centred a little in front of the column, over the ball's lane.
constexpr float kDiskZ = 3.5f;

// Both colour lists are sized by the gift box's own constants, the same ones later passed to
// materials as the count, so that loop stays inside the array.
const Color kBoxColours[gift_box::kBoxColours] = {
    Color::rgb8(235, 64, 86), Color::rgb8(66, 160, 255), Color::rgb8(120, 214, 90),
    Color::rgb8(186, 110, 240), Color::rgb8(255, 170, 40), Color::rgb8(40, 200, 196),
};
const Color kLaceColours[gift_box::kLaceColours] = {
    Color::rgb8(255, 214, 60), Color::rgb8(255, 255, 255), Color::rgb8(255, 110, 170),
    Color::rgb8(90, 60, 200), Color::rgb8(230, 40, 40), Color::rgb8(60, 220, 120),
};

// A piece whose template is not found is left out, so the result can be shorter than
// kPiecesPerSet, or empty. The pointers refer to templates held by the resources, not to copies.
std::vector<const Template*> pieceSet(const Resources& r, int set) {
    std::vector<const Template*> out;
    for (int i = 0; i < tower_pieces::kPiecesPerSet; ++i)
        if (const Template* t = r.findTemplate(tower_pieces::path(set, i))) out.push_back(t);
    return out;
}

// Each colour gets a material of its own, in the same order as the array; n must not exceed the
// array's length.
std::vector<std::shared_ptr<Material>> materials(const Color* colours, int n, const char* name) {
    std::vector<std::shared_ptr<Material>> out;
    for (int i = 0; i < n; ++i) out.push_back(Material::create(colours[i], name));
    return out;
}

// The column stands on a round stone plinth with steps, on a grassy island among flower beds,
// trees and clouds.
void addGarden(Scene& s) {
    GameObject& root = s.createObject("Garden");
    const Color stone = Color::rgb8(226, 214, 192), dark = Color::rgb8(170, 156, 134);
    // Half of kTowerBase as the centre puts the shaft's foot at 0 and its top at kTowerBase. The
    // dark slab is 0.4 high and centred 0.2 lower, so it ends flush with that top, where the
    // storeys begin.
    std::vector<Part> plinth = {
        {p::box({5, HomeBehavior::kTowerBase, 5}), stone, {0, HomeBehavior::kTowerBase / 2, 6}},
        {p::box({5.6f, 0.4f, 5.6f}), dark, {0, HomeBehavior::kTowerBase - 0.2f, 6}},
        {p::cylinder(6, 0.5f, 24), dark, {0, 0.25f, 6}},
        {p::cylinder(7.5f, 0.3f, 24), stone, {0, 0.05f, 6}},
    };
    GameObject& base = s.createObject("plinth", &root.transform());
    base.addComponent<MeshRenderer>(worlds::assemble(plinth), worlds::kitMaterial(worlds::Finish::Lit));
    // The collider matches the shaft alone: the wider slab and the round steps are only drawn. Its
    // front is at z 3.5, half the depth of 5 in front of the centre at 6.
    base.addComponent<BoxCollider>(Vec3{5, HomeBehavior::kTowerBase, 5}, Vec3{0, HomeBehavior::kTowerBase / 2, 6});
    worlds::addTerrain(root, Color::rgb8(126, 206, 96), Color::rgb8(110, 190, 84));
    worlds::Scatter rnd(10);
    worlds::scatterOnGround(root, rnd, "tree", worlds::roundTree(Color::rgb8(90, 180, 80), Color::rgb8(130, 90, 50)), 14, 30, 140, 0.8f, 1.6f, Color::white(), true);
    worlds::scatterOnGround(root, rnd, "pine", worlds::pine(Color::rgb8(60, 150, 100), Color::rgb8(240, 250, 245)), 10, 60, 160, 1, 1.8f);
    worlds::scatterOnGround(root, rnd, "rock", worlds::rock(Color::rgb8(180, 176, 170)), 8, 20, 100, 0.8f, 2);
    worlds::addBackdrop(root, rnd, worlds::hill(Color::rgb8(120, 196, 110)), 9, 220, 300, {90, 40, 90});
    worlds::addClouds(root, rnd, 26, 20, 140);
    RenderSettings& rs = RenderSystem::of(s).settings();
    rs.skyTop = Color::rgb8(120, 190, 255);
    rs.skyBottom = Color::rgb8(255, 230, 214);
    // Fog takes the colour of the lower sky, so distant hills and ground fade into the horizon
    // without a visible edge.
    rs.fogColor = rs.skyBottom;
}

// The way out: a swirl of light the ball sinks into; hidden until the exit.
GameObject& addPortal(Scene& s) {
    GameObject& gate = s.createObject("portal");
    gate.transform().setLocalScale({1.6f, 1.6f, 1.6f});
    std::vector<Part> parts = {
        {p::torus(1.6f, 0.22f, 28, 8), Color::rgb8(140, 90, 255), {}},
        {p::cylinder(1.45f, 0.06f, 28), Color::rgb8(40, 20, 90), {}},
        {p::torus(1.0f, 0.12f, 24, 6), Color::rgb8(90, 230, 255), {0, 0.05f, 0}},
    };
    gate.addComponent<MeshRenderer>(worlds::assemble(parts), worlds::kitMaterial(worlds::Finish::Glow));
    GameObject& swirl = s.createObject("swirl", &gate.transform());
    ParticleSystem& ps = addBurst(swirl, Color::rgb8(200, 160, 255), Color::rgb8(120, 240, 255), 0);
    // These settings turn the burst into a steady stream of 40 particles a second, which suits a
    // portal that stays open.
    ps.looping = true;
    ps.rateOverTime = 40;
    ps.startSpeed = {1, 2.5f};
    ps.coneAngle = 15;
    // Switching off the parent hides the swirl as well, so activating the gate is enough to bring
    // both back.
    gate.setActive(false);
    return gate;
}

// Under each disk, a zone that holds the camera below it while the disk is in the ball's way.
void addNoFlyZone(Scene& s, float diskY) {
    constexpr float kZoneHeight = 10;
    GameObject& zone = s.createObject("CamNoFlyZone");
    // The zone's top is 1 below the disk and its bottom 11 below: for the disk at 30 it is centred
    // at 24 and covers 19 to 29.
    zone.transform().setPosition({0, diskY - 1 - kZoneHeight / 2, 3});
    // As a trigger it reports overlaps but blocks nothing, so the ball can pass through it.
    zone.addComponent<BoxCollider>(Vec3{20, kZoneHeight, 20}).setIsTrigger(true);
    // The controller is looked up at each call, so the zone holds no pointer to it and gets null
    // when there is none.
    zone.addComponent<CamNoFlyZoneController>().nextDisk = [] {
        HomeBehavior* home = HomeBehavior::home.get();
        return home ? home->nextDisk() : nullptr;
    };
}

HomeBehavior& addHomeController(Scene& s) {
    const Resources& r = s.engine().resources();
    GameObject& go = s.createObject("HomeTower");
    go.addComponent<AudioSource>();
    auto& home = go.addComponent<HomeBehavior>();
    home.towerPieces = pieceSet(r, 0);
    // Set 0 is what the column starts with, so checkpoint i brings set i + 1: height 20 switches
    // to set 1 and height 42 to set 2.
    for (int i = 0; i < 2; ++i) home.checkpoints.push_back({kCheckpointHeights[i], pieceSet(r, i + 1)});
    for (int i = 0; i < 3; ++i) {
        // The disks' turns about the vertical axis grow by 20 degrees, giving 0, 20 and 40, so
        // their patterns do not line up.
        if (const Template* t = r.findTemplate(diskPath(i)))
            home.woodDisks.push_back(s.instantiate(*t, {0, kDiskHeights[i], kDiskZ}, Quat::euler(0, 20.0f * float(i), 0)));
        addNoFlyZone(s, kDiskHeights[i]);
    }
    home.giftBox = r.findTemplate(kGiftBox);
    home.giftBoxMaterials = materials(kBoxColours, gift_box::kBoxColours, "giftBox");
    home.giftLaceMaterials = materials(kLaceColours, gift_box::kLaceColours, "giftLace");
    home.portal = &addPortal(s);
    home.woodCrackSound = homeSoundClip(HomeSound::Crack);
    home.woodBreakSound = homeSoundClip(HomeSound::Break);
    return home;
}

// Gives null when the struck collider is gone or belongs to something other than a gift box; the
// listeners then ignore the hit.
TowerBoxController* boxOf(const StickHit& hit) {
    GameObject* go = hit.collider.get();
    return go ? go->getComponent<TowerBoxController>() : nullptr;
}

// The home tower has a screen of its own and no level round the ball: no goal, chest, end
// screens, tutorial, skip button or settings screen, no floating points or grade words. Nothing
// here fails the attempt either: the ground bounces the ball back up.
void answerLevelPorts(BallStage& stage) {
    stage.points = [](const ScoreFeedback&) { return false; }; // so no timing points
    // The empty functions also replace any hook assigned earlier in the build, so level screens
    // cannot answer for the tower.
    stage.grade = [](bool, int, int) {};
    stage.levelFailed = [] {};
    stage.goalPassed = [] {};
    stage.finalPokeHint = [](bool) {};
    stage.winArc = [] {};
    stage.homeTowerPrompt = [] {};
    stage.levelDone = [] {};
    stage.levelStarted = [] {};
    // The state always reads as done and the setter below drops what it is given, so nothing can
    // set the tutorial going here.
    stage.tutorialState = [] { return int(TutorialState::done); };
    stage.setTutorialState = [](int) {};
    stage.showTapHint = [] {};
    stage.inputBlocked = [] { return false; };
}

// The ball pokes gift boxes and smashes disks.
void connectBall(BallStage& stage) {
    stage.level.homeTowerScene = true;
    // The box is looked up from the hit both when the stick goes in and when it comes out, so a
    // box destroyed in between simply gets no Unpoked.
    stage.stuck.listen([](const StickHit& hit) {
        if (TowerBoxController* box = boxOf(hit)) box->Poked();
    });
    stage.unstuck.listen([](const StickHit& hit) {
        if (TowerBoxController* box = boxOf(hit)) box->Unpoked();
    });
    // Position and speed arrive as references that can be changed, so hitDisk can alter the ball's
    // motion within the same contact.
    stage.homeFloor.listen([](Transform& ball, Vec3& speed) {
        if (HomeBehavior* home = HomeBehavior::home.get()) home->hitDisk(ball, speed);
    });
}

} // namespace

void registerHomeTemplates(Resources& r) {
    registerTowerPieces(r);
    r.addTemplate(kGiftBox, giftBoxTemplate());
    for (int i = 0; i < 3; ++i) r.addTemplate(diskPath(i), woodDiskTemplate(i));
}

// Must run after the level is set up and the stage exists, since it edits both. The controller is
// made before the GUI, which takes a reference to it.
void installHomeTower(Scene& s, BallStage& stage, GameBehaviour& gb) {
    // No level is built here: nothing marks a top the ball could pass.
    if (GameObject* goal = gb.level().goal.get()) s.destroy(*goal);
    // Clearing the handle as well means the level has no goal from this line on, whenever the
    // object itself goes away.
    gb.level().goal.reset();
    addGarden(s);
    HomeBehavior& home = addHomeController(s);
    Ref<GameBehaviour> controller = &gb;
    // The tower borrows the game controller's fade; if that controller is gone, `then` is not
    // called.
    home.fadeToBlack = [controller](std::function<void()> then) {
        if (GameBehaviour* g = controller.get()) g->FadeToBlack(std::move(then));
    };
    Canvas& canvas = createCanvas(s, "Canvas");
    buildHomeTowerGui(s, canvas.gameObject().transform(), home);
    answerLevelPorts(stage);
    connectBall(stage);
}

} // namespace bb
