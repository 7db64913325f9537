#pragma once
// The title overlay that is up until the ball's first jump: the logo, and the publisher's
// cross-promotion on odd attempts.
#include "game/ui/view_script.h"

namespace bb {

class Scene;
class Transform;

class MenuView : public ViewScript {
  public:
    static Ref<MenuView> instance;
    Ref<GameObject> logo;
    /// The gear that opens the settings screen.
    Ref<GameObject> settingsButton;
    bool xPromoHidden = false;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Show() override;
    /// The first jump of an attempt: the menu goes, with the cross-promotion.
    void HideForJump();
    /// The gear: the settings screen comes up in the menu's place.
    void SettingsTapped();

  private:
    void hidePromo();
};

MenuView& buildMenuView(Scene& scene, Transform& canvas);

} // namespace bb
