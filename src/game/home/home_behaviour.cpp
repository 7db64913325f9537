/*
 * Runs the home tower's scene: rebuilds the column from the saved piece indices, offers gift boxes
 * on its top, settles the ball's hits on the lowest unbroken disk, and leaves for the next level.
 * The static column height ties these together: stack() raises it, while checkpoints, box
 * placement and disk clearance read it. Start must replay the pieces before it offers a box,
 * because the box needs both the final height and the next disk. Breaking a disk can in turn drop
 * a box that was held back.
 */
#include "game/home/home_behaviour.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/random/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/ball/ball_script.h"
#include "game/home/tower_block_controller.h"
#include "game/home/wood_disk.h"
#include "game/objects/object_hooks.h"
#include "game/records/game_data.h"
#include "game/records/record_keeper.h"
#include "game/rules/coin_number_handler.h"

namespace bb {

Ref<HomeBehavior> HomeBehavior::home;
float HomeBehavior::towerHeight = HomeBehavior::kTowerBase;
Ref<TowerBoxController> HomeBehavior::shownBox;

namespace {
constexpr Vec3 kColumn{0, 0, 6};
/// A new box sits this far down into the column's top.
constexpr float kBoxSink = 0.75f;
// Bounds for one random factor: x is the smallest and y the largest.
constexpr Vec3 kBoxScaleRange{0.95f, 1.1f, 0};
} // namespace

void HomeBehavior::Start() {
    GameData& d = GameData::data;
    home = this;
    // The scene this one replaced may have left the game paused for its tutorial hint, which
    // has no screen here to be tapped away.
    engine().time().timeScale = 1;
    d.inHomeTower = true;
    saveState();
    // The height is static and outlives the scene, so without this reset the replay would stack on
    // top of the previous visit's column.
    towerHeight = kTowerBase;
    // The same set switches happen in the same order as when the pieces were bought, so every
    // stored index refers to the set it was chosen from.
    for (int32_t id : d.homeTowerPieceIDs) {
        if (id < 0 || id >= int(towerPieces.size()) || !towerPieces[size_t(id)]) continue; // a damaged save
        stack(*towerPieces[size_t(id)]);
        // Called once per piece, just as CreateTowerPiece does: a call passes at most one mark, so
        // checking only after the loop would read later indices from the wrong set.
        passCheckpoints();
    }
    // Disks break lowest first, so the broken ones are the first entries of the list. The count is
    // capped in case the save holds more than the scene has.
    int hidden = std::min(d.numWoodDisksDestroyed, int(woodDisks.size()));
    for (int i = 0; i < hidden; ++i)
        if (woodDisks[size_t(i)]) woodDisks[size_t(i)]->setActive(false);
    showCoins();
    CreateGiftBox();
}

void HomeBehavior::OnDestroy() {
    // If another instance has already registered itself, its reference stays.
    if (home.get() == this) home.reset();
}

void HomeBehavior::saveState() {
    saveRecord(engine());
}

void HomeBehavior::showCoins() {
    if (coinText) coinText->text = "<sprite=0>" + CoinNumberHandler::AbbreviateCoinValue(GameData::data.coins).coinText;
}

GameObject* HomeBehavior::stack(const Template& t) {
    GameObject* piece = scene().instantiate(t, kColumn, Quat::identity());
    auto* block = piece ? piece->getComponent<TowerBlockController>() : nullptr;
    if (!block) return piece;
    // A piece's origin is at its middle, so it goes half its height above the top: with the top at
    // 4.5 and a height of 4, the centre lands at 6.5 and the new top is 8.5. Read the height
    // before Appear runs, which shrinks the child to nothing. An object with no block component
    // leaves the top unchanged.
    float h = block->height();
    piece->transform().setPosition(kColumn + Vec3{0, towerHeight + h / 2, 0});
    towerHeight += h;
    return piece;
}

void HomeBehavior::passCheckpoints() {
    if (homeCheckpointIndex >= int(checkpoints.size())) return;
    const homeCheckpoint& c = checkpoints[size_t(homeCheckpointIndex)];
    if (towerHeight < c.y) return;
    // From here on indices count into the new set, so a piece's index has to be stored and used
    // before this runs.
    towerPieces = c.newTowerPieces;
    ++homeCheckpointIndex;
}

GameObject* HomeBehavior::CreateTowerPiece(int index) {
    if (index < 0 || index >= int(towerPieces.size()) || !towerPieces[size_t(index)]) return nullptr;
    // Stored before passCheckpoints can swap the set, so the index belongs to the set it was
    // chosen from and Start's replay finds the same template.
    GameData::data.homeTowerPieceIDs.push_back(index);
    GameObject* piece = stack(*towerPieces[size_t(index)]);
    saveState();
    passCheckpoints();
    return piece;
}

GameObject* HomeBehavior::nextDisk() const {
    // The number of broken disks is also the index of the lowest one left.
    int i = GameData::data.numWoodDisksDestroyed;
    return i >= 0 && i < int(woodDisks.size()) ? woodDisks[size_t(i)].get() : nullptr;
}

GameObject* HomeBehavior::CreateGiftBox() {
    // With the next disk at y 30, a box is still offered at a top of 16 but not above it. Once no
    // disk is left the column has no limit.
    if (GameObject* disk = nextDisk(); disk && towerHeight > disk->transform().position().y - kDiskClearance) return nullptr;
    if (!giftBox) return nullptr;
    GameObject* box = scene().instantiate(*giftBox, kColumn + Vec3{0, towerHeight - kBoxSink, 0}, Quat::euler(0, 180, 0));
    auto* c = box ? box->getComponent<TowerBoxController>() : nullptr;
    if (!c) return box;
    // Without a random service the first materials and a scale of 1 are used.
    Random* random = engine().service<Random>();
    auto pick = [random](size_t n) { return random && n > 0 ? size_t(random->range(0, int(n))) : 0; };
    auto paint = [](GameObject* part, const std::shared_ptr<Material>& m) {
        if (!part || !m) return;
        for (MeshRenderer* r : part->getComponentsInChildren<MeshRenderer>(true)) r->materials = {m};
    };
    if (!giftBoxMaterials.empty()) {
        const std::shared_ptr<Material>& m = giftBoxMaterials[pick(giftBoxMaterials.size())];
        paint(c->box.get(), m);
        // The lid is painted apart from the body, with the same pick, so that the two match.
        if (Transform* lid = box->transform().find("giftBox/lid"))
            if (auto* r = lid->gameObject().getComponent<MeshRenderer>()) r->materials = {m};
    }
    if (!giftLaceMaterials.empty()) {
        const std::shared_ptr<Material>& m = giftLaceMaterials[pick(giftLaceMaterials.size())];
        paint(c->lace.get(), m);
        if (Transform* bands = box->transform().find("giftBox/lid/lidLace"))
            if (auto* r = bands->gameObject().getComponent<MeshRenderer>()) r->materials = {m};
    }
    float r = random ? random->range(kBoxScaleRange.x, kBoxScaleRange.y) : 1;
    box->transform().setLocalScale({r, r, 1});
    c->purchasePrice = CoinNumberHandler::GenerateNumberValue(GameData::data.numHomeTowerPiecesUnlocked).coinAmount.get_str();
    c->purchaseButton = purchaseButton.button;
    c->purchaseButtonImage = purchaseButton.image;
    c->purchaseButtonIcon = purchaseButton.icon;
    c->purchaseButtonText = purchaseButton.text;
    // The scene's size, not the live one: the last box's button may still be shrinking away.
    c->purchaseButtonScaleTo = purchaseButton.scale;
    return box;
}

void HomeBehavior::puffDust(const Template* dust) {
    if (!dust) return;
    if (GameObject* puff = scene().instantiate(*dust, kColumn + Vec3{0, towerHeight - 0.35f, 0}, Quat::identity()))
        puff->transform().setLocalScale({6, 3, 6});
}

void HomeBehavior::dropGiftBox() { startRoutine(dropRoutine()); }

Routine HomeBehavior::dropRoutine() {
    GameObject* box = CreateGiftBox();
    if (!box) co_return; // the next disk is in the way too: needsGiftBox keeps its value
    TowerBoxController::fallIn(*box);
    // The box may be destroyed during the wait, so it is held by a reference and tested again
    // afterwards.
    Ref<GameObject> dropped = box;
    // The thud and dust come 0.35 s into the 1.1 s fall, while the box is still bouncing in.
    co_await WaitForSeconds{0.35f};
    if (TowerBoxController* c = dropped ? dropped->getComponent<TowerBoxController>() : nullptr) c->landed();
}

void HomeBehavior::hitDisk(Transform& ball, Vec3& speed) {
    GameObject* disk = nextDisk();
    auto* d = disk ? disk->getComponent<WoodDiskController>() : nullptr;
    Vec3 p = ball.position();
    float y = disk ? disk->transform().position().y : 0;
    // The ball's top is taken as 0.5 above its centre. For a disk at y 20 a hit needs a centre
    // above 19.5, and the ball is then set to exactly 19.5, where the strict comparison no longer
    // holds, so one contact counts once.
    if (!d || !(p.y + 0.5f > y)) return;
    ball.setPosition({p.x, y - 0.5f, p.z});
    AudioSource* source = gameObject().getComponent<AudioSource>();
    if (!d->advance()) {
        // A crack: each one a little higher and louder; the ball bounces back.
        if (source) {
            source->playOneShot(woodCrackSound);
            source->setPitch(source->pitch() + 0.05f);
            source->setVolume(source->volume() + 0.3f);
        }
        // Turns the ball back with 90% of its speed: 10 upward becomes 9 downward. When the disk
        // breaks, the speed is left alone and the ball flies on.
        speed = speed * -0.9f;
        return;
    }
    if (source) {
        // Undoes what the cracks added, so the next disk starts from the plain pitch and volume.
        source->setPitch(1);
        source->setVolume(1);
        source->playOneShot(woodBreakSound);
    }
    d->burst(kDebrisTumble);
    // Must precede the drop below: it makes nextDisk() return the following disk, and
    // CreateGiftBox would otherwise measure its clearance against the one just broken.
    GameData::data.numWoodDisksDestroyed += 1;
    // The scene may have started with no box at all (a disk in the way): then nothing would
    // drop the next one, so the controller drops it itself.
    if (TowerBoxController::needsGiftBox) {
        if (TowerBoxController* c = TowerBoxController::controller.get()) c->DropNewGiftBox();
        else dropGiftBox();
    }
    saveState();
}

void HomeBehavior::ExitHome() {
    GameData::data.inHomeTower = false;
    startRoutine(exitRoutine());
}

Routine HomeBehavior::exitRoutine() {
    BallScript* ball = BallScript::ball.get();
    if (!ball) {
        LoadMain();
        co_return;
    }
    Ref<BallScript> ballRef = ball;
    Vec3 at = ball->transform().position();
    if (GameObject* gate = portal.get()) {
        // The portal's own size is read before it is zeroed, as the target it grows back to.
        Vec3 size = gate->transform().localScale();
        gate->transform().setPosition(at + Vec3{0, -3, -1.5f});
        gate->transform().setLocalScale(Vec3{});
        gate->setActive(true);
        tween::scale(gate->transform(), size, 0.5f);
    }
    if (auto* graph = ball->gameObject().getComponent<Animator>()) graph->setEnabled(false);
    co_await WaitForSeconds{1};
    // The raw pointer may be used after a wait only while this reference still holds.
    if (!ballRef) co_return;
    if (ball->beak) ball->beak->setActive(false);
    tween::move(ball->transform(), {0, -4.5f, 0}, 0.5f).setRelative().setEase(Ease::InQuad);
    co_await WaitForSeconds{0.5f};
    if (!ballRef) co_return;
    ball->transform().setLocalScale(Vec3{});
    co_await WaitForSeconds{0.5f};
    // The fade calls back later, when this behaviour may be gone, so the callback holds a
    // reference instead of a bare this.
    Ref<HomeBehavior> self = this;
    auto then = [self] {
        if (self) self->LoadMain();
    };
    if (fadeToBlack) fadeToBlack(then);
    else then();
}

void HomeBehavior::LoadMain() {
    // Raised and saved before the scene changes, so the record already names the new level when
    // "main" loads.
    GameData::data.level += 1;
    saveState();
    engine().scenes().loadScene("main");
}

} // namespace bb
