#pragma once
// The gift boxes on top of the home tower's column. The ball pokes one, its purchase button
// shows above it, and buying it opens it in a short sequence that adds a random piece to the
// column and drops the next box.
#include <memory>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace bb {

struct AudioClip;
class GameObject;
class Image;
class Text;
class Transform;

/// The screen button that buys the box whose button is shown; one per home scene.
struct PurchaseButton {
    Ref<GameObject> button;
    Ref<Image> image, icon;
    Ref<Text> text;
    /// The button's size in the scene (a box's button pops in to it).
    Vec3 scale = Vec3::one();
};

class TowerBoxController : public Behaviour {
public:
    /// The first gift box that started in the scene; it drops later boxes.
    static Ref<TowerBoxController> controller;
    /// A box should be dropped when the next disk breaks; true when the application starts.
    static bool needsGiftBox;
    /// The platform the ball stands on while a box opens; the ball's next landing shrinks it.
    static Ref<GameObject> platformInstance;
    /// Next congratulation sound; kept across scene loads, 0 when the application starts.
    static int congratulationIndex;

    /// The price as decimal text, and abbreviated.
    std::string purchasePrice, abbreviatedPrice;
    Ref<GameObject> purchaseButton;
    Ref<Image> purchaseButtonImage, purchaseButtonIcon;
    Ref<Text> purchaseButtonText;
    Vec3 purchaseButtonScaleTo = Vec3::one();
    /// Alpha of the button while the coins do not reach the price.
    float minButtonTransparency = 0.4f;
    Ref<GameObject> box, lace, giftBox;
    const Template* platform = nullptr;
    const Template* dustEffect = nullptr;
    std::shared_ptr<AudioClip> buttonSound, bounceSound, clinkSound;
    std::vector<std::shared_ptr<AudioClip>> congratulationsSounds;
    bool poked = false, purchased = false;
    /// The piece this box gave.
    Ref<GameObject> towerPiece;

    void Start() override;
    /// While poked the button follows the box on the screen.
    void Update() override;
    void Poked();
    void Unpoked();
    /// The purchase button's tap: ignored while the coins do not reach the price, and once bought.
    void Purchase();
    /// A disk broke while a box was wanted: the next box falls onto the column.
    void DropNewGiftBox();

    mpz_class price() const;

    /// The newest box's fall onto the column: from nothing and 10 above, bouncing in over 1.1 s.
    static void fallIn(GameObject& box);
    /// The bounce and the dust puff as this box lands after its fall.
    void landed();

private:
    Routine opening();
    void hideButton();
    /// Turns a new piece half round at once, then half round more over 2 s.
    static void spinHalfTurns(Transform& child);
    Vec2 buttonWindowPoint() const;
    void setButtonAlpha(float a);
};

/// When its state is left, the box's ribbon is hidden.
class laceUntying : public StateBehaviour {
public:
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

/// The lid lifts off and tips over.
class BoxLidLook : public StateBehaviour {
public:
    void OnStateUpdate(Animator& g, const AnimatorStateInfo& state, int layer) override;
};

namespace gift_box {
/// Measures of the box, units: the body's width and height (its origin is at its foot), the lid.
inline constexpr float kWidth = 5, kHeight = 2.6f, kLidHeight = 0.7f;
inline constexpr int kBoxColours = 6, kLaceColours = 6;
} // namespace gift_box

/// The box's machine: closed --"OpenBox"--> untie (laceUntying) --exit--> open (BoxLidLook).
std::shared_ptr<const AnimatorController> giftBoxController();
/// The gift box (its materials are set when it is placed), the ball's platform and the dust.
Template giftBoxTemplate();
const Template& giftPlatformTemplate();
const Template& dustPuffTemplate();

} // namespace bb
