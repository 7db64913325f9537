/*
 * Runs the title overlay and builds its logo and settings button. Show decides between the
 * cross-promotion and the logo from the attempt number, the level number and the HUD's boss
 * caption. The promotion answers through a callback that may find the menu hidden or gone, so it
 * checks both. HideForJump and SettingsTapped are the two ways the menu leaves the screen here.
 */
#include "game/ui/menu_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/records/game_data.h"
#include "game/services/quorbit.h"
#include "engine/ui/button.h"
#include "game/ui/game_view.h"
#include "game/ui/settings_icons.h"
#include "game/ui/settings_view.h"
#include "game/ui/ui_kit.h"
#include "game/ui/view_root.h"

namespace bb {

using namespace ui_kit;

Ref<MenuView> MenuView::instance;

void MenuView::Awake() {
    instance = this;
    ViewScript::Awake();
}

void MenuView::OnDestroy() {
    // Leaves instance alone when a newer menu has already taken it over.
    if (instance.get() == this) instance.reset();
    ViewScript::OnDestroy();
}

void MenuView::Start() {
    xPromoHidden = false;
    Show();
}

void MenuView::hidePromo() {
    Quorbit::HideCrossPromo();
    xPromoHidden = true;
    if (logo) logo->setActive(true);
}

void MenuView::Show() {
    GameView* hud = GameView::instance.get();
    // The promotion is asked for on attempts 1, 3, 5 and so on, and only with a HUD whose boss
    // caption is not showing. In every other case the logo way is taken.
    if (GameData::data.attempt % 2 == 1 && hud && !(hud->bossTxt && hud->bossTxt->activeSelf())) {
        // The callback can outlive the menu, so it holds a Ref and not the bare this.
        Ref<MenuView> self = this;
        Quorbit::ShowCrossPromo([self] {
            MenuView* m = self.get();
            if (!m) return;
            // The logo gives way only once the promotion reports back, so the title is not left
            // empty while waiting.
            if (m->logo) m->logo->setActive(false);
            // The player may have jumped or opened the settings in the meantime; the promotion is
            // then taken down again.
            if (!m->active) m->hidePromo();
        });
    } else {
        // Switches the logo on, so the level rule below has to come after it: level 20 keeps the
        // logo, level 21 loses it.
        hidePromo();
    }
    // The logo belongs to the first level of every ten.
    if (GameData::data.level % 10 != 0 && logo) logo->setActive(false);
    ViewScript::Show();
}

void MenuView::HideForJump() {
    Hide();
    // Called directly and not through hidePromo, which would also switch the logo back on.
    Quorbit::HideCrossPromo();
    xPromoHidden = true;
}

void MenuView::SettingsTapped() {
    SettingsView* settings = SettingsView::instance.get();
    // Checked before hiding, so that without a settings screen the menu stays up.
    if (!settings) return;
    Hide();
    settings->Show();
}

namespace {

// The gear in the top-left corner, below the level bar.
GameObject& buildSettingsButton(Scene& s, Transform& parent, MenuView& view) {
    GameObject& go = box(s, "settingsButton", parent, {{0, 1}, {0.5f, 0.5f}, {110, -360}, {130, 130}});
    button(s, go, Color::white(), 65).onClick.addListener([self = Ref<MenuView>(&view)] {
        if (MenuView* m = self.get()) m->SettingsTapped();
    });
    settings_icons::gear(s, go.transform(), kInk, Color::white()).transform().setLocalScale({0.85f, 0.85f, 1});
    return go;
}

// The game's mark: the title over a ball with a beak.
GameObject& buildLogo(Scene& s, Transform& parent) {
    GameObject& logo = box(s, "logo", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {900, 420}});
    GameObject& ball = box(s, "ball", logo.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {190, 190}});
    GameObject& ballShadow =
        box(s, "shadow", ball.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {200, 200}});
    disc(ballShadow, kShade).feather = 14;
    GameObject& body = fill(s, "body", ball.transform());
    Image& b = disc(body, kGold);
    b.outlineWidth = 10;
    b.outlineColor = Color::white();
    // A square set on the ball's right edge and turned 45 degrees. Half its diagonal is about 44,
    // so with the offset of -6 the corner reaches roughly 38 past the ball, a little less for the
    // rounding.
    GameObject& beak = box(s, "beak", ball.transform(), {{1, 0.5f}, {0.5f, 0.5f}, {-6, -6}, {62, 62}});
    rounded(beak, kOrange, 10);
    beak.transform().setLocalEulerAngles({0, 0, 45});
    GameObject& eye = box(s, "eye", ball.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {30, 30}, {44, 44}});
    disc(eye, Color::white());
    GameObject& pupil = box(s, "pupil", eye.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {6, 0}, {22, 22}});
    disc(pupil, kInk);
    GameObject& title =
        box(s, "title", logo.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {900, 170}});
    Text& t = label(title, "BEAKBALL", 150);
    t.outlineWidth = 12;
    t.outlineColor = Color(0.12f, 0.1f, 0.3f, 0.9f);
    t.shadowOffset = {0, -14};
    return logo;
}

} // namespace

MenuView& buildMenuView(Scene& s, Transform& canvas) {
    return buildViewRoot<MenuView>(s, canvas, "MenuView",
                                   [&s](MenuView& view, Transform& c) {
                                       view.logo = &buildLogo(s, c);
                                       view.settingsButton = &buildSettingsButton(s, c, view);
                                   });
}

} // namespace bb
