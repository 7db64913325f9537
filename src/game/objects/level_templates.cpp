// Level templates. Sizes (at template scale) follow the level frame: an ordinary block is
// 5 x 1 x 5 (a 2 x 0.4 x 2 mesh at scale 2.5) with its front at z = 3.5 on the column at z = 6;
// metal and deadly blocks are 6 deep; a crate is a 5-unit cube; a drop-tower piece is 1 tall.
#include "game/objects/level_templates.h"

#include <functional>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/levels/path_builder.h"
#include "game/objects/bonus_block.h"
#include "game/objects/branch_behaviour.h"
#include "game/objects/coin_behaviour.h"
#include "game/objects/crate_behaviour.h"
#include "game/objects/key_lock_gate.h"
#include "game/objects/move_block.h"
#include "game/objects/rings.h"
#include "game/objects/rotate_behaviour.h"
#include "game/objects/tree_log.h"

namespace bb {

namespace {

using Wire = std::function<void(GameObject&)>;

struct Look {
    const char* name;
    const char* tag = "Untagged";
    Vec3 scale = Vec3::one();
    int layer = 0;
};

Template make(const Look& look, Wire wire = {}) {
    return {look.name, [look, wire](Scene& s) -> GameObject& {
                GameObject& go = s.createObject(look.name);
                go.setTag(look.tag);
                go.setLayer(look.layer);
                go.transform().setLocalScale(look.scale);
                if (wire) wire(go);
                return go;
            }};
}

GameObject& child(GameObject& parent, const char* name, const char* tag = "Untagged") {
    GameObject& c = parent.scene().createObject(name, &parent.transform());
    c.setTag(tag);
    c.setLayer(parent.layer());
    return c;
}

template <class T> Wire with() {
    return [](GameObject& go) { go.addComponent<T>(); };
}

constexpr int kIgnore = level_templates::kIgnorePokeLayer;
constexpr Vec3 kBlockScale{2.5f, 2.5f, 2.5f};
constexpr Vec3 kMetalScale{3, 2.5f, 3};

void addTarget(GameObject& go) {
    // Bands stacked on the face: the height of the ball picks the grade.
    float y[] = {0, 0.25f, -0.25f, 0.5f, -0.5f};
    const char* tags[] = {"perfect", "great", "great", "good", "good"};
    for (int i = 0; i < 5; ++i) child(go, tags[i], tags[i]).transform().setLocalPosition({0, y[i], 0});
}

void addCrate(GameObject& go) {
    auto& crate = go.addComponent<CrateBehaviour>();
    crate.crateWhole = &child(go, "crateWhole", "crate");
    GameObject& pieces = child(go, "cratePieces");
    pieces.setActive(false);
    crate.cratePieces = &pieces;
}

void addBonusBlock(GameObject& go) {
    auto& bonus = go.addComponent<BonusBlock>();
    bonus.cube = &child(go, "cube", "good");
}

Wire treeLog(Resources& resources) {
    return [&resources](GameObject& go) {
        go.addComponent<BreakableTreeLog>();
        go.addComponent<TreeLog>().treeBranchTemplate = resources.findTemplate(level_templates::path("treeBranch"));
    };
}

} // namespace

void registerLevelTemplates(Resources& r) {
    using level_templates::path;
    for (int i = 0; i < level_templates::kBlockVariants; ++i)
        r.addTemplate(path("block" + std::to_string(i)), make({"Block", "good", kBlockScale}));
    for (int i = 0; i < level_templates::kCoinTiers; ++i)
        r.addTemplate(path("coin" + std::to_string(i)), make({"Coin", "Untagged", Vec3::one(), kIgnore}, with<CoinBehaviour>()));
    r.addTemplate(path("metal"), make({"Metal", "metal", kMetalScale}));
    r.addTemplate(path("deathMetal"), make({"DeathMetal", "death", kMetalScale}));
    r.addTemplate(path("target"), make({"Target"}, addTarget));
    r.addTemplate(path("checkpoint"), make({"Checkpoint", "Untagged", Vec3::one(), kIgnore}, [](GameObject& go) {
                      child(go, "plat");
                      child(go, "dottedLine");
                  }));
    r.addTemplate(path("destructable"), make({"Destructable", "Untagged", Vec3::one(), kIgnore}));
    r.addTemplate(path("movingBlock"), make({"MovingBlock"}, with<MoveBlock>()));
    r.addTemplate(path("wallTemplate"), make({"Wall", "wall"}));
    r.addTemplate(path("bonusBlockTemplate"), make({"BonusBlock"}, addBonusBlock));
    r.addTemplate(path("chestTemplate"), make({"Chest"}));
    r.addTemplate(path("chestCoinTemplate"), make({"ChestCoin", "Untagged", Vec3::one(), kIgnore}, with<CoinBehaviour>()));
    r.addTemplate(path("checkpointTorusTemplate"), make({"CheckpointTorus", "Untagged", Vec3::one(), kIgnore}));
    r.addTemplate(path("homeTowerTemplate"), make({"HomeTower"}));
    r.addTemplate(path("homeTowerTemplateShorter"), make({"HomeTowerShorter"}));
    r.addTemplate(path("crateTemplate"), make({"Crate"}, addCrate));
    r.addTemplate(path("dropTowerTemplate"), make({"DropTower"}, with<DropTower>()));
    r.addTemplate(path("wheelTemplate"), make({"Wheel", "wheel"}, with<RotateBehaviour>()));
    r.addTemplate(path("ovalWheelTemplate"), make({"OvalWheel", "wheel"}, with<RotateBehaviour>()));
    r.addTemplate(path("trickyWheelTemplate"), make({"TrickyWheel", "wheel"}, [](GameObject& go) {
                      go.addComponent<RotateBehaviour>().tricky = true;
                  }));
    r.addTemplate(path("ringTemplate"), make({"Ring", "Untagged", Vec3::one(), kIgnore}, with<RingBehaviour>()));
    r.addTemplate(path("ringRotateTemplate"),
                  make({"RingRotate", "Untagged", Vec3::one(), kIgnore}, with<RingRotateBehaviour>()));
    r.addTemplate(path("keyTemplate"), make({"Key", "Untagged", Vec3::one(), kIgnore}, with<puzzle::Key>()));
    r.addTemplate(path("gateTemplate"), make({"Gate", "Untagged", Vec3::one(), kIgnore}, with<puzzle::Gate>()));
    r.addTemplate(path("lockTemplate"), make({"Lock"}, with<puzzle::Lock>()));
    r.addTemplate(path("goalCube"), make({"GoalCube"}));
    r.addTemplate(path("treeBranch"), make({"TreeBranch", "death"}, [](GameObject& go) {
                      go.addComponent<TreeBranch>();
                      go.addComponent<BreakableTreeLog>();
                  }));
    r.addTemplate(path("rotTreeTrapTemplate"), make({"TreeLog", "treeBranch"}, treeLog(r)));
    r.addTemplate(path("branch0"), make({"Branch"}, with<BranchBehaviour>()));
    r.addTemplate(path("branch1"), make({"WhiteBranch"}, with<BranchBehaviour>()));
    r.addTemplate(path("roadSegment"), make({"RoadSegment", "Untagged", Vec3::one(), kIgnore}, with<PathPieceMesh>()));
    r.addTemplate(path("towerSegment"), make({"TowerSegment"}, with<PathPieceMesh>()));
}

} // namespace bb
