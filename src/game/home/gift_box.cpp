/*
 * Drives the home's gift box from a floating purchase button, through payment, to a timed opening
 * that yields a tower piece and the next box. Poking the box shows the button; Purchase takes the
 * coins, saves through the home controller and starts the `opening` routine, which runs the ball,
 * the box's animator, the sounds and the tweens on one clock. The static members outlive a single
 * box, so successive boxes share the fanfare order and the note that a box is still owed. The rest
 * builds what the routine relies on: the animator, the meshes and the templates, whose object
 * names the animator behaviours look up by path.
 */
#include "game/home/gift_box.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball/ball_keys.h"
#include "game/ball/ball_script.h"
#include "game/home/home_behaviour.h"
#include "game/home/home_keys.h"
#include "game/home/home_sounds.h"
#include "game/home/tower_block_controller.h"
#include "game/objects/worlds/world_kit.h"
#include "game/records/game_data.h"
#include "game/rules/coin_number_handler.h"
#include "game/rules/tags.h"

namespace bb {

Ref<TowerBoxController> TowerBoxController::controller;
// True while a box is still owed: `opening` sets it when no next box could be made, and a box that
// starts while another holds `controller` clears it.
bool TowerBoxController::needsGiftBox = true;
Ref<GameObject> TowerBoxController::platformInstance;
// Shared by the boxes, so the next box opened goes on with the following fanfare instead of
// starting again at the first.
int TowerBoxController::congratulationIndex = 0;

namespace {

using namespace gift_box;
using tween::RotateMode;
namespace p = primitives;

constexpr float kButtonTime = 0.5f;
/// The button floats this far (units) above the box.
constexpr float kButtonAbove = 10;
/// How far the new box falls in, and for how long.
constexpr float kFallHeight = 10, kFallTime = 1.1f;

AudioSource* sourceOf(GameObject& go) { return go.getComponent<AudioSource>(); }

// A missing audio source or clip means silence, not an error, so callers need no checks of their
// own.
void play(GameObject& go, const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource* s = sourceOf(go); s && clip) s->playOneShot(clip);
}

} // namespace

// Parses the decimal text into an unbounded integer; `set_str` returns 0 on success, and text that
// does not parse counts as a price of 0.
mpz_class TowerBoxController::price() const {
    mpz_class v;
    return v.set_str(purchasePrice, 10) == 0 ? v : mpz_class(0);
}

// The first box to start claims `controller`; a later one can claim it only once that reference
// has gone empty.
void TowerBoxController::Start() {
    if (!controller) controller = this;
    else if (controller.get() != this) needsGiftBox = false;
    abbreviatedPrice = CoinNumberHandler::AbbreviateCoinValue(price()).coinText;
    if (purchaseButtonText) purchaseButtonText->text = "\u8D2D\u4E70 " + abbreviatedPrice;
    // The comparison is strict, as in Purchase: with 500 coins and a price of 500 the button is
    // opaque and the purchase goes through. The fading is only a look; Purchase makes its own
    // check.
    setButtonAlpha(GameData::data.coins < price() ? minButtonTransparency : 1);
}

void TowerBoxController::setButtonAlpha(float a) {
    if (Image* i = purchaseButtonImage.get()) i->color.a = a;
    if (Image* i = purchaseButtonIcon.get()) i->color.a = a;
    if (Text* t = purchaseButtonText.get()) t->color.a = a;
}

// Projects a point 10 units above the box into window coordinates. World x is fixed at 0 rather
// than taken from the box, so the button keeps to the middle line. Without a main camera the
// result is the zero point.
Vec2 TowerBoxController::buttonWindowPoint() const {
    Camera* cam = Camera::main();
    Vec3 b = transform().position();
    if (!cam) return {};
    Vec3 s = cam->worldToScreenPoint({0, b.y + kButtonAbove, b.z});
    return {s.x, s.y};
}

// The point is projected anew each frame while poked, so the button stays with the box when the
// camera or the box moves.
void TowerBoxController::Update() {
    if (!poked || !purchaseButton) return;
    if (auto* rect = purchaseButton->getComponent<RectTransform>()) rect->setWindowPosition(buttonWindowPoint());
}

// The button is placed before it is switched on, so it does not show at its former spot. Tweens
// are killed first because a shrink still running from `hideButton` would work against the growth
// and switch the button off at its end.
void TowerBoxController::Poked() {
    if (GameObject* b = purchaseButton.get()) {
        if (auto* rect = b->getComponent<RectTransform>()) rect->setWindowPosition(buttonWindowPoint());
        b->setActive(true);
        tween::killTweensOf(b->transform());
        b->transform().setLocalScale(Vec3{});
        tween::scale(b->transform(), purchaseButtonScaleTo, kButtonTime).setEase(Ease::OutBounce);
    }
    HomeBehavior::shownBox = this;
    poked = true;
}

// `poked` is cleared even when the box is inactive, which stops Update from moving the button; the
// shrinking tween is left out in that case.
void TowerBoxController::Unpoked() {
    poked = false;
    if (gameObject().activeInHierarchy()) hideButton();
}

void TowerBoxController::hideButton() {
    GameObject* b = purchaseButton.get();
    if (!b || !b->activeSelf()) return;
    tween::killTweensOf(b->transform());
    // The tween ends half a second later, when the button may already be destroyed, so the
    // callback holds a checked reference and not the raw pointer.
    Ref<GameObject> button = b;
    tween::scale(b->transform(), 0, kButtonTime).setEase(Ease::InBounce).onComplete([button] {
        if (button) button->setActive(false);
    });
}

// Coins, piece count and save are all settled before the animation starts, so an opening that is
// cut short does not undo the purchase. `purchased` keeps a second tap from charging again while
// the box is still on screen.
void TowerBoxController::Purchase() {
    GameData& d = GameData::data;
    mpz_class cost = price();
    if (purchased || d.coins < cost) return;
    play(gameObject(), buttonSound);
    d.coins -= cost;
    HomeBehavior* home = HomeBehavior::home.get();
    if (home) home->showCoins();
    d.numHomeTowerPiecesUnlocked += 1;
    if (home) home->saveState();
    purchased = true;
    startRoutine(opening());
}

// Plays the opening as a coroutine; its waits add up to 5.5 s when a next box falls in and 5.35 s
// when none does. The ball is held through `ballRef` as well, since it can be destroyed during a
// wait, and is tested again before it is touched.
Routine TowerBoxController::opening() {
    HomeBehavior* home = HomeBehavior::home.get();
    BallScript* ball = BallScript::ball.get();
    if (!home || !ball) co_return;
    Ref<BallScript> ballRef = ball;
    Scene& s = scene();
    Vec3 boxAt = transform().position();
    // 1. The ball is lifted onto a platform of its own while its machine rests.
    hideButton();
    // This local `p` is the ball's position and hides the namespace alias `p` for the rest of the
    // routine.
    Vec3 p = ball->transform().position();
    // The platform's disk is modelled 0.75 below its origin, so the 0.75 added here brings the
    // disk level with the box's own position.
    if (platform) platformInstance = s.instantiate(*platform, {p.x, boxAt.y + 0.75f, -0.5f}, Quat::identity());
    auto* graph = ball->gameObject().getComponent<Animator>();
    if (graph) graph->setEnabled(false);
    co_await WaitForSeconds{0.25f};
    // 2. The box starts opening; the ball hops up, spinning once.
    if (auto* a = gameObject().getComponent<Animator>()) a->setTrigger(gift_box_param::openBox);
    if (!ballRef) co_return;
    if (ball->beak) ball->beak->setActive(false);
    tween::move(ball->transform(), {p.x, boxAt.y + 1.5f, p.z}, 0.5f).setEase(Ease::InQuad);
    // `Beyond360` makes this a full turn; taken as a plain target orientation, 360 degrees would
    // equal 0 and nothing would spin.
    tween::rotate(ball->transform(), {360, 0, 0}, 0.25f, RotateMode::Beyond360).setEase(Ease::Linear);
    co_await WaitForSeconds{0.5f};
    // 3.
    play(gameObject(), clinkSound);
    co_await WaitForSeconds{1.5f};
    // 4. The piece appears over the box, turning round.
    int count = int(home->towerPieces.size());
    Random* random = engine().service<Random>();
    // Without a random service the first piece is taken. With no pieces at all the pick is -1, and
    // the sequence goes on without a piece.
    int pick = count > 0 ? (random ? random->range(0, count) : 0) : -1;
    GameObject* piece = pick >= 0 ? home->CreateTowerPiece(pick) : nullptr;
    auto* block = piece ? piece->getComponent<TowerBlockController>() : nullptr;
    if (block) {
        towerPiece = piece;
        piece->setActive(true);
        block->Appear({boxAt.x, boxAt.y + 4.5f, boxAt.z - 2});
        if (GameObject* child = block->towerPiece.get()) spinHalfTurns(child->transform());
    }
    co_await WaitForSeconds{0.4f};
    // 5. A fanfare, the next one each time.
    if (AudioSource* src = sourceOf(gameObject())) {
        src->setVolume(src->volume() - 0.5f);
        if (!congratulationsSounds.empty()) {
            // The index may come from a box with a longer list, so it is wrapped before use: 4
            // with three sounds becomes 1, plays the second, and leaves 2 for next time.
            congratulationIndex %= int(congratulationsSounds.size());
            src->playOneShot(congratulationsSounds[size_t(congratulationIndex)]);
            congratulationIndex = (congratulationIndex + 1) % int(congratulationsSounds.size());
        }
    }
    co_await WaitForSeconds{1.6f};
    // 6. The box shrinks away upward.
    if (giftBox) {
        tween::scale(giftBox->transform(), 0, 0.5f);
        // Relative, so the box rises 2 units from wherever it stands instead of moving to the
        // point (0, 2, 0).
        tween::move(giftBox->transform(), {0, 2, 0}, 0.5f).setRelative();
    }
    if (lace) tween::scale(lace->transform(), 0, 0.5f);
    co_await WaitForSeconds{0.15f};
    // 7. The piece settles into its slot.
    if (block) block->GrowToSize();
    co_await WaitForSeconds{0.4f};
    // 8. The next box falls in, unless a disk is in the way.
    GameObject* next = home->CreateGiftBox();
    if (next) fallIn(*next);
    else needsGiftBox = true;
    home->saveState();
    // The fall lasts 1.1 s, and the usual bounce curve first touches down at about 0.36 of its
    // time, or 0.4 s. The sound after this wait falls close to that touch, so changing `kFallTime`
    // means retuning the waits here.
    co_await WaitForSeconds{0.35f};
    // 9.
    Ref<GameObject> nextRef = next;
    if (nextRef) {
        play(*next, bounceSound);
        co_await WaitForSeconds{0.15f};
        home->puffDust(dustEffect);
    }
    // 10. The ball gets its stick back and its machine goes on.
    if (!ballRef) co_return;
    Vec3 stickScale;
    if (ball->beak) {
        ball->beak->setActive(true);
        stickScale = ball->beak->transform().localScale();
        // The stick returns with no width, keeping its length, while the retract trigger takes
        // effect; step 11 restores the scale saved here. Saving must come before flattening.
        ball->beak->transform().setLocalScale({0, stickScale.y, 0});
    }
    if (graph) {
        graph->setEnabled(true);
        graph->setTrigger(ball_param::retract);
    }
    co_await WaitForSeconds{0.2f};
    // 11.
    if (ballRef && ball->beak) ball->beak->transform().setLocalScale(stickScale);
    if (nextRef)
        if (AudioSource* src = sourceOf(*next)) {
            src->setVolume(src->volume() - 0.25f);
            play(*next, bounceSound);
            src->setPitch(1);
            src->setVolume(1);
        }
    // The box is switched off, not destroyed; a later Unpoked finds it inactive and leaves the
    // button alone.
    gameObject().setActive(false);
}

// Turns the child half round at once, then sweeps another 180 degrees over 2 s, so it ends in the
// orientation it had on entry (180 + 180 = 360). Each step is computed from `base`, not from the
// previous rotation, so no error builds up. The getter and setter share the angle through the
// `shared_ptr`, which lives as long as the tween's lambdas.
void TowerBoxController::spinHalfTurns(Transform& child) {
    Quat base = Quat::euler(0, 180, 0) * child.rotation();
    child.setRotation(base);
    Ref<Transform> c = &child;
    auto angle = std::make_shared<float>(0);
    tween::to(
        child, [angle] { return *angle; },
        [angle, c, base](float a) {
            *angle = a;
            if (c) c->setRotation(Quat::euler(0, a, 0) * base);
        },
        180, 2);
}

void TowerBoxController::fallIn(GameObject& box) {
    Transform& t = box.transform();
    // The resting scale and position are the tween targets, so they must be read before the box is
    // shrunk to nothing and raised. A box resting at y = 2 starts at y = 12.
    Vec3 s = t.localScale(), q = t.position();
    t.setLocalScale(Vec3{});
    t.setPosition(q + Vec3{0, kFallHeight, 0});
    tween::scale(t, s, kFallTime);
    tween::move(t, q, kFallTime).setEase(Ease::OutBounce);
}

void TowerBoxController::landed() {
    play(gameObject(), bounceSound);
    if (HomeBehavior* home = HomeBehavior::home.get()) home->puffDust(dustEffect);
}

void TowerBoxController::DropNewGiftBox() {
    // Run by the home controller: this box may have been opened and switched off by now.
    if (HomeBehavior* home = HomeBehavior::home.get()) home->dropGiftBox();
}

// ---------------------------------------------------------------- the box's machine

void laceUntying::OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int) {
    // The bow loosens: it sinks and flattens as the ribbon comes undone.
    if (Transform* bow = g.transform().find("giftBox/lace/bow")) {
        // `k` runs from 1 down to 0 and is clamped because normalized time can pass 1. Halfway, at
        // 0.5, the bow is half as high and 1.2 times as wide and deep.
        float k = std::clamp(1 - state.normalizedTime, 0.0f, 1.0f);
        bow->setLocalScale({1 + 0.4f * (1 - k), k, 1 + 0.4f * (1 - k)});
    }
}

// The bow is a child of the lace and disappears with it; the bands on the lid hang under the lid
// instead, so they stay and lift off with it.
void laceUntying::OnStateExit(Animator& g, const AnimatorStateInfo&, int) {
    if (auto* box = g.gameObject().getComponent<TowerBoxController>(); box && box->lace) box->lace->setActive(false);
}

void BoxLidLook::OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int) {
    Transform* lid = g.transform().find("giftBox/lid");
    if (!lid) return;
    float k = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    float rise = 2.2f * (1 - (1 - k) * (1 - k));
    lid->setLocalPosition({0.9f * k, kHeight + kLidHeight / 2 + rise, 0.4f * k});
    lid->setLocalEulerAngles({0, 0, -35 * k});
}

std::shared_ptr<const AnimatorController> giftBoxController() {
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("giftBox");
        m->addTrigger(gift_box_param::openBox);
        AnimatorLayer& l = m->addLayer(gift_box_state::layer);
        AnimatorState& closed = l.addState(gift_box_state::closed);
        AnimatorState& untie = l.addState(gift_box_state::untie, 0.35f).addBehaviour<laceUntying>();
        AnimatorState& open = l.addState(gift_box_state::open, 0.5f).addBehaviour<BoxLidLook>();
        l.addTransition(closed, untie).whenTrigger(gift_box_param::openBox);
        l.addTransition(untie, open).exitTime(1);
        return m;
    }();
    return c;
}

// ---------------------------------------------------------------- the templates

namespace {

GameObject& meshChild(Scene& s, Transform& parent, const char* name, std::shared_ptr<Mesh> mesh) {
    GameObject& go = s.createObject(name, &parent);
    go.addComponent<MeshRenderer>(std::move(mesh), Material::create(Color::white(), name));
    return go;
}

// The ribbon: a band each way round the body and the lid, and a bow of two loops and a knot.
std::shared_ptr<Mesh> ribbon() {
    auto out = Mesh::create();
    // `over` makes the bands 0.06 larger than the body, so they stand 0.03 proud on each side and
    // do not share its faces, which would flicker.
    const float band = 0.7f, over = 0.06f;
    out->append(*p::box({band, kHeight + over, kWidth + over}), {0, kHeight / 2, 0});
    out->append(*p::box({kWidth + over, kHeight + over, band}), {0, kHeight / 2, 0});
    out->recalculateBounds();
    return out;
}

std::shared_ptr<Mesh> bow() {
    auto out = Mesh::create();
    for (float s : {-1.0f, 1.0f}) {
        auto loop = p::torus(0.55f, 0.17f, 14, 6);
        // The torus lies flat, as the platform's rim shows, so y and z are swapped to stand the
        // loop upright, and its normals are swapped to match. Stretched by 1.2, the ring's radius
        // is 0.66; with centres at 0.65 either side, the two loops meet at the knot.
        for (Vec3& v : loop->positions) v = Vec3{v.x * 1.2f, v.z, v.y};
        for (Vec3& n : loop->normals) n = Vec3{n.x, n.z, n.y}.normalized();
        out->append(*loop, {s * 0.65f, 0.5f, 0});
    }
    out->append(*p::sphere(0.28f, 10, 6), {0, 0.3f, 0});
    out->recalculateBounds();
    return out;
}

std::shared_ptr<Mesh> lidBands() {
    auto out = Mesh::create();
    // The lid is 0.3 wider than the body, so 0.36 again leaves the bands 0.03 proud on each side.
    const float band = 0.7f, w = kWidth + 0.36f;
    out->append(*p::box({band, kLidHeight + 0.06f, w}), {});
    out->append(*p::box({w, kLidHeight + 0.06f, band}), {});
    out->recalculateBounds();
    return out;
}

// Assembles the box with its origin at the middle of its base. The names "giftBox", "lid", "lace"
// and "bow" and their nesting form the paths the animator behaviours search; renaming or moving
// one makes its animation silently stop.
GameObject& buildGiftBox(Scene& s) {
    GameObject& root = s.createObject("GiftBox");
    root.setTag(tags::giftBox);
    root.addComponent<BoxCollider>(Vec3{kWidth, kHeight + kLidHeight, kWidth}, Vec3{0, (kHeight + kLidHeight) / 2, 0});
    root.addComponent<AudioSource>();
    GameObject& visual = s.createObject("giftBox", &root.transform());
    GameObject& body = meshChild(s, visual.transform(), "box", p::box({kWidth, kHeight, kWidth}));
    body.transform().setLocalPosition({0, kHeight / 2, 0});
    GameObject& lid = meshChild(s, visual.transform(), "lid", p::box({kWidth + 0.3f, kLidHeight, kWidth + 0.3f}));
    lid.transform().setLocalPosition({0, kHeight + kLidHeight / 2, 0});
    GameObject& lace = meshChild(s, visual.transform(), "lace", ribbon());
    GameObject& lidLace = s.createObject("lidLace", &lid.transform());
    lidLace.addComponent<MeshRenderer>(lidBands(), lace.getComponent<MeshRenderer>()->materials[0]);
    GameObject& knot = s.createObject("bow", &lace.transform());
    knot.transform().setLocalPosition({0, kHeight + kLidHeight, 0});
    knot.addComponent<MeshRenderer>(bow(), lace.getComponent<MeshRenderer>()->materials[0]);
    auto& c = root.addComponent<TowerBoxController>();
    c.box = &body;
    c.lace = &lace;
    c.giftBox = &visual;
    // The template functions return function-local statics, so these stored addresses stay valid
    // after the builder returns.
    c.platform = &giftPlatformTemplate();
    c.dustEffect = &dustPuffTemplate();
    c.buttonSound = homeSoundClip(HomeSound::Button);
    c.bounceSound = homeSoundClip(HomeSound::Bounce);
    c.clinkSound = homeSoundClip(HomeSound::Clink);
    for (int i = 0; i < kCongratulationSounds; ++i) c.congratulationsSounds.push_back(congratulationClip(i));
    root.addComponent<Animator>(giftBoxController());
    return root;
}

} // namespace

Template giftBoxTemplate() { return {"GiftBox", buildGiftBox}; }

const Template& giftPlatformTemplate() {
    static const Template t{"GiftPlatform", [](Scene& s) -> GameObject& {
                                GameObject& go = s.createObject("platform");
                                std::vector<worlds::Part> parts = {
                                    {p::cylinder(1.3f, 0.3f, 16), Color::rgb8(196, 140, 82), {0, -0.75f, 0}},
                                    {p::torus(1.3f, 0.08f, 20, 5), Color::rgb8(255, 206, 60), {0, -0.6f, 0}},
                                };
                                go.addComponent<MeshRenderer>(worlds::assemble(parts), worlds::kitMaterial(worlds::Finish::Lit));
                                return go;
                            }};
    return t;
}

const Template& dustPuffTemplate() {
    static const Template t{"DustPuff", [](Scene& s) -> GameObject& {
                                GameObject& go = s.createObject("dust");
                                auto& ps = go.addComponent<ParticleSystem>();
                                ps.looping = false;
                                ps.rateOverTime = 0;
                                // One burst of 36 particles at time 0 is the whole puff, as the
                                // continuous rate is zero and it does not loop.
                                ps.bursts = {{0, 36}};
                                ps.startLifetime = {0.5f, 0.9f};
                                ps.startSpeed = {1.5f, 3.5f};
                                ps.startSize = {0.3f, 0.7f};
                                ps.startColorA = Color::rgb8(245, 236, 220);
                                ps.startColorB = Color::rgb8(210, 196, 176);
                                ps.drag = 2;
                                ps.shape = EmitShape::Sphere;
                                ps.shapeRadius = 0.35f;
                                ps.endSizeScale = 1.8f;
                                // Each puff removes itself after 2 s, well past the longest
                                // particle life of 0.9 s, so whoever spawns one need not clean it
                                // up.
                                s.destroy(go, 2);
                                return go;
                            }};
    return t;
}

} // namespace bb
