/*
 * Builds the settings panel in code and runs its two switches. buildSettingsView has buildViewRoot
 * make the screen's root, and wire fills it with buttons, keeps references to them in the view and
 * attaches the tap handlers. A handler flips a flag in the shared GameData::data, redraws the
 * icons from that flag and saves the record. The view finds itself through a static instance, set
 * in Awake and cleared in OnDestroy. Hide is the way back to the title menu, so the close button
 * and the developer button both end in it.
 */
#include "game/ui/settings_view.h"

#include "engine/app/app_info.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/haptic.h"
#include "game/audio/sound_switch.h"
#include "game/records/game_data.h"
#include "game/records/record_keeper.h"
#include "game/services/quorbit.h"
#include "game/ui/menu_view.h"
#include "game/ui/settings_icons.h"
#include "game/ui/ui_kit.h"
#include "game/ui/view_root.h"

namespace bb {

using namespace ui_kit;

Ref<SettingsView> SettingsView::instance;

void SettingsView::Awake() {
    instance = this;
    Ref<SettingsView> self = this;
    // The callback holds a Ref instead of a bare this, so an answer that arrives after the view is
    // destroyed finds null and does nothing.
    Quorbit::RequestGdprApplicability([self](bool applicable) {
        if (SettingsView* view = self.get(); view && view->PrivacyButton) view->PrivacyButton->setActive(applicable);
    });
    ViewScript::Awake();
}

void SettingsView::OnDestroy() {
    // Only the registered view clears the slot; if a newer one has taken it over, destroying the
    // old one must not unregister it.
    if (instance.get() == this) instance.reset();
    ViewScript::OnDestroy();
}

bool SettingsView::isOpen() {
    SettingsView* view = instance.get();
    return view && view->active;
}

void SettingsView::Show() {
    // The developer button is for development builds only.
    auto* app = engine().service<AppInfo>();
    // With no AppInfo service the build counts as a release one and the button stays hidden.
    if (CMButton) CMButton->setActive(app && app->isDevelopmentBuild());
    ViewScript::Show();
    Quorbit::HideCrossPromo();
    // Reads the flags again at each opening, so the icons match a setting that was changed while
    // the screen was closed.
    showIcons();
    if (SoundButton) SoundButton->setActive(true);
    if (VibrateButton) VibrateButton->setActive(true);
}

// Only closing an open screen brings the menu back; the hide at creation leaves it alone.
void SettingsView::Hide() {
    // Read before the base Hide runs, because the test below needs the state the screen had on
    // entry.
    bool wasOpen = active;
    ViewScript::Hide();
    if (MenuView* menu = MenuView::instance.get(); menu && wasOpen) menu->Show();
}

// Both icons of a pair exist all the time and this picks one: with soundMuted true, soundOn goes
// off and soundOff comes on.
void SettingsView::showIcons() {
    const GameData& d = GameData::data;
    if (soundOn) soundOn->setActive(!d.soundMuted);
    if (soundOff) soundOff->setActive(d.soundMuted);
    if (vibrateOn) vibrateOn->setActive(!d.hapticsMuted);
    if (vibrateOff) vibrateOff->setActive(d.hapticsMuted);
}

// A switch is saved at once: a player who mutes the game and closes it expects silence next time.
void SettingsView::soundTapped() {
    GameData::data.soundMuted = !GameData::data.soundMuted;
    // The flag is flipped first, so the audio switch and the icons both get the new value.
    applySoundSwitch(engine(), GameData::data.soundMuted);
    showIcons();
    saveRecord(engine());
}

void SettingsView::vibrateTapped() {
    GameData::data.hapticsMuted = !GameData::data.hapticsMuted;
    showIcons();
    // The flag already holds its new value here, so the buzz comes only when vibration has just
    // been turned on, as a sample of it.
    if (!GameData::data.hapticsMuted) Vibrate(engine());
    saveRecord(engine());
}

void SettingsView::PrivacyPolicyButtonTapped() { Quorbit::ShowGDPRSettings(); }

void SettingsView::CMButtonTapped() {
    // Calling an empty std::function throws, hence the test. Hide then also shows the title menu,
    // since the screen was open.
    if (debugMenu) debugMenu();
    Hide();
}

namespace {

// An icon of about 100 units becomes about 140, which fits the 220-unit round buttons.
constexpr float kIconScale = 1.4f;

GameObject& enlarged(GameObject& icon) {
    icon.transform().setLocalScale({kIconScale, kIconScale, 1});
    return icon;
}

const Color kPanel = Color::rgb8(250, 247, 240);

// `at` is measured from the parent's centre. A radius of half the diameter makes ui_kit's button
// turn the face into a true circle.
Button& roundButton(Scene& s, Transform& parent, const char* name, Vec2 at, Color c, float diameter = 220) {
    GameObject& go = box(s, name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, at, {diameter, diameter}});
    return button(s, go, c, diameter / 2);
}

// Half the height as radius gives round ends: 420 by 110 gets radius 55. The caption is added
// after the button's face so that it draws over it; at height 110 its font size is 46.2.
Button& pillButton(Scene& s, Transform& parent, const char* name, Vec2 at, Vec2 size, Color c, const char* text) {
    GameObject& go = box(s, name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, at, size});
    Button& b = button(s, go, c, size.y / 2);
    GameObject& caption = fill(s, "label", go.transform());
    label(caption, text, size.y * 0.42f);
    return b;
}

void wire(SettingsView& view, Scene& s, Transform& root) {
    // The dimmed level behind takes the taps that miss the panel.
    GameObject& dim = fill(s, "dim", root);
    // Shapes from ui_kit ignore taps unless told otherwise. The panel's own face stays that way,
    // so a tap on a blank part of it also ends here.
    rect(dim, Color(0, 0, 0, 0.45f)).raycastTarget = true;
    GameObject& panel = box(s, "panel", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {780, 760}});
    pill(s, panel, kPanel, 60);
    Transform& p = panel.transform();
    Ref<SettingsView> self = &view;
    // Turns a member function into a listener. The Ref is resolved at each tap, so a listener that
    // outlives the view does nothing.
    auto call = [self](void (SettingsView::*f)()) {
        return [self, f] {
            if (SettingsView* v = self.get()) (v->*f)();
        };
    };

    GameObject& title = box(s, "title", p, {{0.5f, 1}, {0.5f, 1}, {0, -40}, {120, 120}});
    // The panel's own colour is passed as paper, so the gear's hole looks cut through. The phone
    // icons get their button's orange for the same reason.
    settings_icons::gear(s, title.transform(), kInk, kPanel);

    Button& sound = roundButton(s, p, "SoundButton", {-170, 70}, kBlue);
    view.SoundButton = &sound.gameObject();
    view.soundOn = &enlarged(settings_icons::speaker(s, sound.gameObject().transform(), true, Color::white()));
    view.soundOff = &enlarged(settings_icons::speaker(s, sound.gameObject().transform(), false, Color::white()));
    sound.onClick.addListener(call(&SettingsView::soundTapped));

    Button& vibrate = roundButton(s, p, "VibrateButton", {170, 70}, kOrange);
    view.VibrateButton = &vibrate.gameObject();
    view.vibrateOn = &enlarged(settings_icons::phone(s, vibrate.gameObject().transform(), true, Color::white(), kOrange));
    view.vibrateOff = &enlarged(settings_icons::phone(s, vibrate.gameObject().transform(), false, Color::white(), kOrange));
    vibrate.onClick.addListener(call(&SettingsView::vibrateTapped));

    Button& privacy = pillButton(s, p, "PrivacyButton", {0, -150}, {420, 110}, kGreen, "Privacy");
    view.PrivacyButton = &privacy.gameObject();
    privacy.gameObject().setActive(false); // until the facade says consent rules apply
    privacy.onClick.addListener(call(&SettingsView::PrivacyPolicyButtonTapped));

    Button& developer = pillButton(s, p, "CMButton", {0, -290}, {520, 100}, kInk, "Creatives Manager");
    view.CMButton = &developer.gameObject();
    developer.onClick.addListener(call(&SettingsView::CMButtonTapped));

    // The panel reaches 390 units to the right of its centre and 380 up. A disc of radius 60
    // centred at 330, 330 touches the right edge and stands 10 units above the top.
    Button& close = roundButton(s, p, "CloseButton", {330, 330}, kRed, 120);
    for (float degrees : {45.0f, -45.0f}) {
        GameObject& bar = box(s, "x", close.gameObject().transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64, 14}});
        bar.transform().setLocalEulerAngles({0, 0, degrees});
        rounded(bar, Color::white(), 7);
    }
    close.onClick.addListener(call(&SettingsView::Hide));
}

} // namespace

// debugMenu is left empty here; until the owner sets it on the returned view, the developer button
// only closes the screen.
SettingsView& buildSettingsView(Scene& s, Transform& canvas) {
    return buildViewRoot<SettingsView>(s, canvas, "SettingsView",
                                       [&s](SettingsView& view, Transform& c) { wire(view, s, c); });
}

} // namespace bb
