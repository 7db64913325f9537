#include "game/shop/shop_tutorial_view.h"

#include <cmath>
#include <string>

#include "engine/math/mathf.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/records/game_data.h"
#include "game/records/record_keeper.h"
#include "game/services/quorbit.h"
#include "game/shop/shop_rules.h"
#include "game/shop/shop_view.h"
#include "game/shop/skin_box.h"
#include "game/shop/skin_picker.h"
#include "game/ui/localization.h"
#include "game/ui/tutorial_view.h"
#include "game/ui/ui_kit.h"

namespace bb {

using namespace ui_kit;

Ref<ShopTutorialView> ShopTutorialView::instance;
int ShopTutorialView::stageIndex = 0;

void ShopTutorialView::Start() {
    takeLead();
    StartTutorial();
}

void ShopTutorialView::takeLead() {
    if (TutorialView* first = TutorialView::instance.get(); first && first->gameObject().activeSelf()) {
        first->gameObject().setActive(false);
        // Its hint may have paused the game; taken away, it must not leave it paused.
        engine().time().timeScale = 1;
    }
    if (!instance) {
        Quorbit::HideCrossPromo();
        tutorialActive = true;
        instance = this;
    }
}

void ShopTutorialView::OnDestroy() {
    if (instance.get() == this) instance.reset();
    Behaviour::OnDestroy();
}

bool ShopTutorialView::isRunning() {
    ShopTutorialView* t = instance.get();
    return t && t->tutorialActive;
}

bool ShopTutorialView::keepsShopOpen() {
    ShopTutorialView* t = instance.get();
    return isRunning() && stageIndex > 0 && stageIndex < int(t->stages.size()) - 1;
}

GameObject* ShopTutorialView::currentOverlay() const {
    if (stageIndex < 0 || stageIndex >= int(stages.size()) || !stages[size_t(stageIndex)]) return nullptr;
    auto* stage = stages[size_t(stageIndex)]->getComponent<ShopTutorialView>();
    return stage ? stage->overlay.get() : nullptr;
}

void ShopTutorialView::StartTutorial() {
    if (GameObject* o = currentOverlay()) {
        o->setActive(true);
        tween_.kill();
        tween_ = tween::scale(o->transform(), scaleTo, 1.5f).setEase(Ease::OutBack).setUnscaled().onComplete([self = Ref<ShopTutorialView>(this)] {
            if (ShopTutorialView* t = self.get()) t->Bounce();
        });
    }
    if (Button* b = buttonToPress.get()) listener_ = b->onClick.addListener([self = Ref<ShopTutorialView>(this)] {
        if (ShopTutorialView* t = self.get()) t->EndTutorial();
    });
}

void ShopTutorialView::Bounce() {
    if (GameObject* o = currentOverlay())
        tween_ = tween::scale(o->transform(), scaleTo + 0.3f, 0.5f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo).setUnscaled();
}

void ShopTutorialView::EndTutorial() {
    if (Button* b = buttonToPress.get()) b->onClick.removeListener(listener_);
    tween_.kill();
    if (stageIndex < 0 || stageIndex >= int(stages.size())) return;
    // The stage goes whole, its caption with its overlay.
    if (GameObject* finished = stages[size_t(stageIndex)].get()) finished->setActive(false);
    stageIndex += 1;
    if (stageIndex < int(stages.size())) {
        if (GameObject* next = stages[size_t(stageIndex)].get()) next->setActive(true);
        return;
    }
    if (ShopTutorialView* first = instance.get()) first->tutorialActive = false;
    tutorialActive = false;
    GameData::data.finishedShopTutorial = true;
    saveRecord(engine());
    for (const Ref<GameObject>& s : stages)
        if (s) s->setActive(false);
}

void ShopTutorialCue::Start() {
    const GameData& d = GameData::data;
    ShopView* view = shop.get();
    if (d.finishedShopTutorial || !view || ShopTutorialView::stageIndex >= int(stages.size())) return;
    bool begun = ShopTutorialView::stageIndex > 0;
    bool firstSkinAffordable = view->skins == std::vector<int>{0} && d.coins >= shop_rules::priceList(0).front();
    if (!begun && !firstSkinAffordable) return;
    GameObject* stage = stages[size_t(ShopTutorialView::stageIndex)].get();
    if (!stage) return;
    stage->setActive(true);
    // A stage resumed inside the closed shop has its first frame only when the shop opens; the
    // tutorial runs, and holds the stick, from now.
    if (auto* lead = stage->getComponent<ShopTutorialView>()) lead->takeLead();
}

namespace {

/// Where a stage's caption sits from its button, and how wide its bubble is.
struct CaptionPlace {
    Vec2 offset;
    float width;
};

constexpr int kBeads = 24;

/// The point at `fraction` of the way round a squircle hugging a rectangle of size `size`
/// centred on the origin: |x / a|^4 + |y / b|^4 = 1, with a and b half the size.
Vec2 aroundPoint(Vec2 size, float fraction) {
    float angle = fraction * 2 * kPi, c = std::cos(angle), s = std::sin(angle);
    auto root = [](float v) { return std::copysign(std::sqrt(std::fabs(v)), v); };
    return {size.x / 2 * root(c), size.y / 2 * root(s)};
}

/// A stage beside `target` (its sibling, drawn over it): a ring of gold beads round the target that
/// grows in and pulses, and a caption in a white bubble.
ShopTutorialView& buildStage(Scene& s, Button& target, const char* textKey, CaptionPlace at) {
    RectTransform& t = rectOf(target.gameObject());
    Transform* parent = target.transform().parent();
    GameObject& stage = box(s, std::string("shopTutorial ") + textKey, *parent,
                            {t.anchorMin, t.pivot, t.anchoredPosition, t.sizeDelta});
    stage.setActive(false);
    ShopTutorialView& view = stage.addComponent<ShopTutorialView>();
    view.buttonToPress = &target;

    // The ring: gold beads round the button, which grow in and then pulse outwards.
    Vec2 around = t.sizeDelta + Vec2{48, 48};
    GameObject& ring = box(s, "overlay", stage.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, around});
    for (int i = 0; i < kBeads; ++i) {
        GameObject& bead = box(s, "bead", ring.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, aroundPoint(around, float(i) / kBeads), {22, 22}});
        Image& b = disc(bead, kGold);
        b.outlineWidth = 4;
        b.outlineColor = Color::white();
    }
    ring.transform().setLocalScale(Vec3::one() * 0.4f);
    ring.setActive(false);
    view.overlay = &ring;

    GameObject& bubble = box(s, "caption", stage.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, at.offset, {at.width, 110}});
    Image& b = pill(s, bubble, Color::white(), 55);
    b.outlineWidth = 6;
    b.outlineColor = kGold;
    Text& words = label(fill(s, "text", bubble.transform()), localized(textKey), 46, kInk);
    words.outlineWidth = 0;
    return view;
}

} // namespace

void buildShopTutorial(Scene& s, GameObject& menuShopButton, ShopView& shop) {
    std::vector<ShopTutorialView*> views;
    if (auto* open = menuShopButton.getComponent<Button>()) views.push_back(&buildStage(s, *open, "shoptutorial1", {{0, 200}, 760}));
    if (Button* unlock = shop.unlockButton.get()) views.push_back(&buildStage(s, *unlock, "shoptutorial2", {{0, 200}, 620}));
    // The first box the unlock button buys when only the plain ball is unlocked.
    SkinGrid* first = shop.grids.empty() ? nullptr : shop.grids.front().get();
    for (const Ref<SkinBox>& box : first ? first->boxes : std::vector<Ref<SkinBox>>{})
        if (box && box->id != 0) {
            if (auto* tap = box->gameObject().getComponent<Button>())
                views.push_back(&buildStage(s, *tap, "shoptutorial3", {{0, -200}, 640}));
            break;
        }
    if (SkinPicker* picker = shop.picker.get(); picker && picker->closeButton)
        views.push_back(&buildStage(s, *picker->closeButton, "shoptutorial4", {{220, -120}, 500}));

    std::vector<Ref<GameObject>> stages;
    for (ShopTutorialView* v : views) stages.emplace_back(&v->gameObject());
    for (ShopTutorialView* v : views) {
        v->stages = stages;
        v->scaleTo = 1;
    }
    ShopTutorialCue& cue = s.createObject("ShopTutorial").addComponent<ShopTutorialCue>();
    cue.stages = stages;
    cue.shop = &shop;
}

} // namespace bb
