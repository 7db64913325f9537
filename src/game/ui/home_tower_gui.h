#pragma once
// The home tower's screen: the coin balance, the exit button, and the purchase button that
// floats over a poked gift box.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class HomeBehavior;
class Scene;
class Text;
class Transform;

class HomeTowerGUIController : public Behaviour {
public:
    Ref<Text> coinTxt;
    /// Shows the balance.
    void Start() override;
};

/// Builds the screen under `canvas` and gives `home` its coin text and purchase button.
HomeTowerGUIController& buildHomeTowerGui(Scene& scene, Transform& canvas, HomeBehavior& home);

} // namespace bb
