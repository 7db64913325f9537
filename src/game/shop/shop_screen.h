#pragma once
// The shop's look: a soft panel over the dimmed level with the page title, the coin balance, the
// carousel of pages with rounded boxes, the arrows, the close button and the unlock button; and
// the shop button on the title menu.
#include <memory>

namespace bb {

class AnimatorController;
class Scene;
class ShopView;
class Transform;

/// Paints the coin icon the shop shows, so that the first level does not pay for it.
void makeShopCoinIcon();

/// Builds the shop on `canvas`, hidden, with its button under `menu` (the title menu's visuals).
ShopView& buildShopView(Scene& scene, Transform& canvas, Transform& menu);

/// The shop button's graph: one state, "Idle", in which it breathes.
std::shared_ptr<const AnimatorController> shopButtonController();

} // namespace bb
