/*
 * Lays all skins out in one still grid with a name under each ball. The build function places the
 * balls in the world and the names on the canvas, and a small behaviour on each name ties the two
 * together every frame. The camera, lens and canvas it refers to are made before the loop for that
 * reason.
 */
#include "game/shop/skin_sheet.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ball/ball_script.h"
#include "game/ball/skins/skin_models.h"
#include "game/rules/skins.h"
#include "game/shop/skin_stand.h"
#include "game/ui/ui_kit.h"

namespace bb {

namespace {

constexpr int kColumns = 5;
constexpr float kSpacingX = 2.15f, kSpacingY = 2.45f;

/// Keeps a name under its ball wherever the window's size puts the ball.
class NameTag : public Behaviour {
public:
    Ref<Transform> target;
    Ref<Camera> camera;
    Ref<Canvas> canvas;
    void LateUpdate() override {
        if (!target || !camera || !canvas) return;
        // The point lies 0.95 below the ball's centre in world units, so the gap scales with the
        // view.
        Vec3 p = camera->worldToScreenPoint(target->position() + Vec3{0, -0.95f, 0});
        // Screen pixels are divided by the canvas scale to get canvas units. This relies on the
        // tag being anchored at the bottom left corner, as build() does.
        ui_kit::rectOf(gameObject()).anchoredPosition = Vec2{p.x, p.y} / canvas->scaleFactor();
    }
};

void build(Scene& s) {
    RenderSettings& rs = RenderSystem::of(s).settings();
    rs.skyTop = Color::hex(0x9fd8f5);
    rs.skyBottom = rs.fogColor = Color::hex(0xfdf1dc);
    rs.fog = false;
    GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({40, 30, 0});
    sun.addComponent<Light>();

    // Rounds up so that a part-filled last row still counts: 35 skins in 5 columns give 39 / 5 = 7
    // rows.
    const int rows = (kSkinCount + kColumns - 1) / kColumns;
    GameObject& cam = s.createObject("Main Camera");
    cam.setTag(Camera::kMainCameraTag);
    cam.transform().setPosition({0, -0.25f, -27});
    Camera& lens = cam.addComponent<Camera>();
    lens.fieldOfView = 42;
    Canvas& canvas = createCanvas(s);

    for (const SkinInfo& skin : skinTable()) {
        int id = int(skin.skin), col = id % kColumns, row = id / kColumns;
        // Centres the grid on the origin: columns run from x = -4.3 to 4.3, and with 7 rows y runs
        // from 7.35 down to -7.35. Id 7 falls in column 2, row 1.
        Vec3 at{(float(col) - (kColumns - 1) / 2.0f) * kSpacingX, ((rows - 1) / 2.0f - float(row)) * kSpacingY, 0};
        GameObject* ball = standSkin(s, skin.skin, at);
        // A skin without a model gets no name, and its cell stays empty because places come from
        // the id.
        if (!ball) continue;
        GameObject& tag = ui_kit::box(s, skin.name, canvas.rectTransform().transform(), {{0, 0}, {0.5f, 1}, {}, {200, 40}});
        ui_kit::label(tag, skin.name, 26, ui_kit::kInk).outlineWidth = 0;
        NameTag& follow = tag.addComponent<NameTag>();
        follow.target = &ball->transform();
        follow.camera = &lens;
        follow.canvas = &canvas;
    }
}

} // namespace

void registerSkinSheet(SceneManager& scenes) { scenes.registerScene(kSkinSheetScene, build); }

} // namespace bb
