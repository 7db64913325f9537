#include "game/ball/skins/skin_models.h"

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/ball/ball_template.h"
#include "game/ball/eye_script.h"
#include "game/ball/skins/skin_kit.h"
#include "game/ball/skins/skin_looks.h"
#include "game/rules/skins.h"

namespace bb {

namespace {

// The face turns toward the game's camera as the eyes do: it stands a little to the right of
// the ball and looks back along the column.
constexpr float kFaceYaw = -13;

const SkinLook* findLook(const std::string& name) {
    for (auto looks : {animalLooks(), fruitLooks(), sportLooks(), specialLooks(), humanLooks()})
        for (const SkinLook& look : looks)
            if (name == look.name) return &look;
    return nullptr;
}

/// The script that gives the skin what only it does.
BallScript& addScript(GameObject& root, const std::string& name) {
    for (const SkinInfo& info : skinTable()) {
        if (name != info.name) continue;
        if (info.skin == Skin::Disco) return root.addComponent<Disco>();
        if (info.skin == Skin::Spike) return root.addComponent<Spike>();
        if (info.pose == BodyPose::Rig) return root.addComponent<Human>();
    }
    return root.addComponent<BallScript>();
}

GameObject& build(Scene& s, const std::string& name) {
    GameObject& root = s.createObject(name);
    BallScript& ball = addScript(root, name);
    buildBallParts(root, ball);
    if (const SkinLook* look = findLook(name)) {
        GameObject& face = s.createObject("face", &ball.eyes->transform());
        face.transform().setLocalEulerAngles({0, kFaceYaw, 0});
        SkinKit kit{s, ball, *ball.sphere, face};
        look->dress(kit);
    }
    return root;
}

} // namespace

Template skinBallTemplate(const std::string& name) {
    return Template{name, [name](Scene& s) -> GameObject& { return build(s, name); }};
}

bool hasSkinLook(const std::string& name) { return findLook(name) != nullptr; }

void registerSkinTemplates(Resources& resources) {
    for (const SkinInfo& info : skinTable())
        if (hasSkinLook(info.name)) resources.addTemplate(skinTemplatePath(info), skinBallTemplate(info.name));
}

} // namespace bb
