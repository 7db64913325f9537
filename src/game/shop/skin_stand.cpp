#include "game/shop/skin_stand.h"

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/ball/eye_script.h"
#include "game/rules/skins.h"
#include "game/shop/simple_ball_script.h"

namespace bb {

namespace {
// The plain ball's colours when no level chose them: the first palette's red and white.
const Color kPlainRed = Color::hex(0xe8392f), kPlainStripe = Color::white();
// The faces look toward the game's camera, a little right of the ball; turned back to face
// straight out, with the stick leaning away over the shoulder.
const Vec3 kStandPose{-18, 13, 0};
// A figure hangs about twice a ball's height below its hand: shown whole, it stands smaller and
// higher, its middle where a ball's centre would be.
constexpr float kFigureShown = 0.5f;
const Vec3 kFigureLift{0, 0.7f, 0};
// The picture camera sits in front of the ball, high enough to show the stick behind it.
const Vec3 kLens{0, 0.15f, -3.3f};
} // namespace

GameObject* standSkin(Scene& scene, Skin skin, Vec3 at) {
    const std::string path = skinTemplatePath(skinInfo(skin));
    const Template* t = scene.engine().resources().findTemplate(path);
    if (!t) {
        logWarning("no ball template " + path);
        return nullptr;
    }
    bool figure = skinInfo(skin).pose == BodyPose::Rig;
    // A ball claims the game's ball as it wakes; one on a stand is only a picture.
    Ref<BallScript> gameBall = BallScript::ball;
    GameObject* go = scene.instantiate(*t, figure ? at + kFigureLift : at, Quat::euler(kStandPose));
    BallScript::ball = gameBall;
    if (!go) return nullptr;
    if (figure) go->transform().setLocalScale(Vec3::one() * kFigureShown);
    if (auto* states = go->getComponent<Animator>()) states->setEnabled(false);
    // Still eyes: a blink would draw on the game's random numbers.
    if (auto* eyes = go->getComponentInChildren<EyeScript>()) eyes->setEnabled(false);
    if (auto* ball = go->getComponent<BallScript>(); ball && skin == Skin::Ball) ball->SetTexture(plainBallTexture(kPlainRed, kPlainStripe));
    return go;
}

GameObject* displaySkin(Scene& scene, Skin skin, DisplayParts parts) {
    const std::string path = skinTemplatePath(skinInfo(skin));
    const Template* t = scene.engine().resources().findTemplate(path);
    if (!t) {
        logWarning("no ball template " + path);
        return nullptr;
    }
    // Made under a switched-off holder; what is taken away is switched off before the holder
    // wakes (it goes at the end of the frame). A ball behaviour claims the game's ball as it
    // wakes, so the game's ball is handed back.
    Ref<BallScript> gameBall = BallScript::ball;
    GameObject& holder = scene.createObject(std::string("display ") + skinInfo(skin).name);
    holder.setActive(false);
    bool figure = skinInfo(skin).pose == BodyPose::Rig;
    if (GameObject* ball = scene.instantiate(*t, figure ? kFigureLift : Vec3{}, Quat::euler(kStandPose), &holder.transform())) {
        if (figure) ball->transform().setLocalScale(Vec3::one() * kFigureShown);
        if (auto* b = ball->getComponent<BallScript>()) {
            // The plain ball takes the stripes of the level being played.
            if (b->sphere && skin == Skin::Ball) b->sphere->addComponent<SimpleBallScript>();
            if (b->beak && parts == DisplayParts::BodyOnly) b->beak->setActive(false);
        }
        auto remove = [&scene](Component& c) {
            c.setEnabled(false);
            scene.destroy(c);
        };
        for (BallScript* b : ball->getComponentsInChildren<BallScript>(true)) remove(*b);
        for (BallBehaviour* b : ball->getComponentsInChildren<BallBehaviour>(true)) remove(*b);
        for (EyeScript* e : ball->getComponentsInChildren<EyeScript>(true)) remove(*e);
        for (Animator* a : ball->getComponentsInChildren<Animator>(true)) remove(*a);
        for (Rigidbody* r : ball->getComponentsInChildren<Rigidbody>(true)) remove(*r);
        for (Collider* c : ball->getComponentsInChildren<Collider>(true)) c->setEnabled(false);
        for (TrailRenderer* r : ball->getComponentsInChildren<TrailRenderer>(true)) {
            r->gameObject().setActive(false);
            scene.destroy(r->gameObject());
        }
    }
    holder.setActive(true);
    BallScript::ball = gameBall;
    return &holder;
}

Camera& standLens(Scene& scene, Vec3 at, std::shared_ptr<Texture> target) {
    GameObject& cam = scene.createObject("picture camera");
    cam.transform().setPosition(at + kLens);
    Camera& lens = cam.addComponent<Camera>();
    lens.fieldOfView = 30;
    lens.clearMode = ClearMode::SolidColor;
    lens.background = Color::clear();
    lens.targetTexture = std::move(target);
    lens.depth = -10;
    return lens;
}

} // namespace bb
