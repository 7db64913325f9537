#include "game/shop/skin_prize.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/economy/bonus_crates.h"
#include "game/economy/economy_keys.h"
#include "game/shop/shop_view.h"

namespace bb {

void ShowSkin::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
    startPos = a.transform().position();
    targetPos = startPos + Vec3{0, 1, 0};
    dur = kRiseSeconds;
}

void ShowSkin::OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) {
    float t = std::clamp(s.normalizedTime / dur, 0.0f, 1.0f);
    Transform& tr = a.transform();
    tr.setLocalScale(Vec3::one() * (2 * t));
    tr.setRotation(Quat::euler({0, float(a.engine().time().time) * kTurnSpeed, 0}));
    tr.setPosition(startPos + (targetPos - startPos) * t);
}

std::shared_ptr<const AnimatorController> skinHolderController() {
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("skinHolder");
        m->addTrigger(skin_holder_param::show);
        AnimatorLayer& l = m->addLayer(skin_holder_state::layer);
        AnimatorState& hidden = l.addState(skin_holder_state::hidden);
        // One second of state time is one unit, so the rise reads its seconds straight off.
        AnimatorState& show = l.addState(skin_holder_state::show, 1).addBehaviour<ShowSkin>();
        l.addTransition(hidden, show).whenTrigger(skin_holder_param::show);
        return m;
    }();
    return c;
}

namespace {
const Vec3 kPrizeLift{0, 0.6f, 0}; // in the holder's frame, which grows to twice the size
} // namespace

void installSkinPrize(BonusCrateMovement& ring, ShopView& shop) {
    const auto* prizes = ring.engine().service<SkinPrizeSwitch>();
    if (!prizes || !prizes->on) return;
    GameObject* prize = shop.getRandomLocked();
    if (!prize) return; // every skin is unlocked: the crates pay coins
    GameObject& holder = ring.scene().createObject("skinHolder");
    holder.transform().setLocalScale(Vec3{});
    prize->transform().setParent(&holder.transform(), false);
    // Above the crate's middle, so that the ball that struck it does not hide the prize.
    prize->transform().setLocalPosition(kPrizeLift);
    holder.addComponent<Animator>(skinHolderController());
    ring.skinHolder = &holder;
    ring.unlockSkin = true;
    Ref<ShopView> s = &shop;
    ring.unlockFromBonus = [s] {
        if (ShopView* view = s.get()) view->unlockFromBonus();
    };
}

} // namespace bb
