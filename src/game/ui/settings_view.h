#pragma once
// The settings screen, opened from the title menu's gear: sound and vibration switches (saved at
// once), the publisher's privacy settings when consent rules apply to the player, and in
// development builds the button that opens the developer menu. Closing it brings the title
// menu back.
#include <functional>

#include "game/ui/view_script.h"

namespace bb {

class Scene;
class Transform;

class SettingsView : public ViewScript {
  public:
    static Ref<SettingsView> instance;
    Ref<GameObject> SoundButton, VibrateButton, PrivacyButton, CMButton;
    /// The icon states; one of each pair is shown.
    Ref<GameObject> soundOn, soundOff, vibrateOn, vibrateOff;
    /// Opens the developer menu.
    std::function<void()> debugMenu;

    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    void Hide() override;

    void soundTapped();
    void vibrateTapped();
    void PrivacyPolicyButtonTapped();
    void CMButtonTapped();

    /// True while the screen is up (the ball's stick then ignores the pointer).
    static bool isOpen();

  private:
    void showIcons();
};

SettingsView& buildSettingsView(Scene& scene, Transform& canvas);

} // namespace bb
