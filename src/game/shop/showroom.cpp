/*
 * Builds a scene with one turning model per skin and pages a camera along them. The build function
 * lays the models out along x and records, for each one, where the camera and the caption strip
 * must stand. Paging then only picks an entry of that list and applies it, so camera, caption and
 * counter change together. The slot models turn by themselves, whichever slide is in view.
 */
#include "game/shop/showroom.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/rules/skins.h"
#include "game/shop/simple_skins.h"
#include "game/ui/ui_kit.h"

namespace bb {

using namespace ui_kit;

namespace {
constexpr float kSlideGap = 6, kCaptionWidth = 1080;
} // namespace

void Silhouette::Update() {
    // Scaling by the frame time makes the turn independent of the frame rate: at 50 degrees a
    // second a full turn takes 7.2 seconds.
    angle += engine().time().deltaTime * speed * (CCW ? 1 : -1);
    while (angle >= 360) angle -= 360;
    Vec3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, angle, e.z});
}

// Applies the first slide at once; until then the counter holds the empty text it was built with.
void Showroom::Start() { show(); }

void Showroom::Update() {
    Input& in = engine().input();
    if (in.keyDown(Key::Right)) ChangeSlide(1);
    if (in.keyDown(Key::Left)) ChangeSlide(-1);
}

void Showroom::ChangeSlide(int step) {
    int n = int(slides.size());
    if (n == 0) return;
    // The second modulo is needed because C++ keeps the sign of a negative remainder: with 5
    // slides, stepping -1 from 0 gives -1, then 4, then 4. The index thus stays within the list
    // that show() reads unchecked.
    currentSlide = ((currentSlide + step) % n + n) % n;
    show();
}

void Showroom::show() {
    if (slides.empty()) return;
    Vec2 slide = slides[size_t(currentSlide)];
    if (showroomCamera) {
        Vec3 p = showroomCamera->position();
        // Only x changes, so the height and distance chosen in build() survive paging.
        showroomCamera->setPosition({slide.x, p.y, p.z});
    }
    if (slidesContainer) slidesContainer->anchoredPosition.x = slide.y;
    if (slideNumber) slideNumber->text = std::to_string(currentSlide + 1) + "/" + std::to_string(slides.size());
}

namespace {

void build(Scene& s) {
    RenderSettings& rs = RenderSystem::of(s).settings();
    rs.skyTop = Color::hex(0x8f7fe8);
    rs.skyBottom = rs.fogColor = Color::hex(0xffd9ec);
    rs.fog = false;
    s.createObject("Sun").addComponent<Light>().transform().setEulerAngles({40, 30, 0});
    GameObject& cam = s.createObject("Main Camera");
    cam.setTag(Camera::kMainCameraTag);
    cam.transform().setPosition({0, 0.3f, -7.5f});
    cam.addComponent<Camera>().fieldOfView = 40;

    Canvas& canvas = createCanvas(s);
    Transform& root = canvas.rectTransform().transform();
    GameObject& strip = box(s, "slides", root, {{0.5f, 0.2f}, {0.5f, 0.5f}, {}, {kCaptionWidth, 160}});
    GameObject& number = box(s, "slideNumber", root, {{0.5f, 1}, {0.5f, 1}, {0, -60}, {400, 90}});
    Showroom& show = s.createObject("Showroom").addComponent<Showroom>();
    show.showroomCamera = &cam.transform();
    show.slidesContainer = strip.getComponent<RectTransform>();
    show.slideNumber = &label(number, "", 64);

    // The slides are a shelf: one turning slot per skin, filled in the table's order.
    SimpleSkins& shelf = s.createObject("Shelf").addComponent<SimpleSkins>();
    for (const SkinInfo& skin : skinTable()) {
        // Read before this skin's entry is pushed, so the size is the skin's own index.
        float i = float(show.slides.size());
        Vec3 at{i * kSlideGap, 0, 0};
        GameObject& slot = s.createObject(std::string("slot ") + skin.name);
        slot.transform().setPosition(at);
        slot.addComponent<Silhouette>();
        // The slot must be on the shelf before ShowSkin, which fills the next free one.
        shelf.skinSlots.emplace_back(&slot.transform());
        shelf.ShowSkin(int(skin.skin));
        // Captions are centred half a width in from the strip's left edge, hence the 0.5. For
        // index 2 the caption lies 2160 right of the strip's middle, and the slide's y of -2160
        // brings it back to the centre, while the camera goes to x = 12.
        GameObject& caption = box(s, skin.name, strip.transform(), {{0, 0.5f}, {0.5f, 0.5f}, {(i + 0.5f) * kCaptionWidth, 0}, {kCaptionWidth, 160}});
        label(caption, skin.name, 96);
        show.slides.push_back({at.x, -i * kCaptionWidth});
    }
}

} // namespace

void registerShowroom(SceneManager& scenes) { scenes.registerScene(kShowroomScene, build); }

} // namespace bb
