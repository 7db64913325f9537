#pragma once
// The shop tutorial: the first time the player can afford a skin, a ring and a caption lead them
// step by step through the shop, each stage waiting for its own button: open the shop, unlock a
// skin, wear it, close the shop. Until the last stage the stick does nothing.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_event.h"

namespace bb {

class Button;
class GameObject;
class Scene;
class ShopView;

/// Each stage object carries one, with the stage's `overlay` and the button that ends the stage.
class ShopTutorialView : public Behaviour {
public:
    static Ref<ShopTutorialView> instance;
    /// The stage the tutorial is at; it outlives the scenes of one run of the game.
    static int stageIndex;
    std::vector<Ref<GameObject>> stages;
    Ref<GameObject> overlay;
    Ref<Button> buttonToPress;
    float scaleTo = 1;
    bool tutorialActive = false;

    void Start() override;
    void OnDestroy() override;
    void StartTutorial();
    void EndTutorial();
    void Bounce();
    /// Puts the tutorial under way with this stage leading, unless one already is: the
    /// first-play hint goes, and the stick waits.
    void takeLead();
    /// A tutorial is under way: the stick waits.
    static bool isRunning();
    /// The tutorial leads the player through the shop and has not yet come to its close button,
    /// so the shop stays open: closed midway, it would leave the stick waiting with no hint.
    static bool keepsShopOpen();

private:
    /// The overlay of the stage the tutorial is at, if any.
    GameObject* currentOverlay() const;
    UiEvent::Id listener_ = 0;
    Tween tween_;
};

/// Starts the tutorial (at the stage reached so far) when the player has not finished it, owns
/// only the plain ball and has the coins for the first skin, or has begun it already.
class ShopTutorialCue : public Behaviour {
public:
    std::vector<Ref<GameObject>> stages;
    Ref<ShopView> shop;
    void Start() override;
};

/// The four stages over the menu's shop button, the unlock button, the first skin the unlock
/// button buys and the shop's close button.
void buildShopTutorial(Scene& scene, GameObject& menuShopButton, ShopView& shop);

} // namespace bb
