/*
 * Builds the home tower's screen in code and shows the coin balance on it. buildHomeTowerGui puts
 * the controller on a full-size root, adds the counter and the two buttons under that root, and
 * hands the coin text and the purchase button to the home object. The button handlers hold no
 * pointers of their own: on a click they look up the current home or the shown box through
 * HomeBehavior's static references.
 */
#include "game/ui/home_tower_gui.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/home/home_behaviour.h"
#include "game/records/game_data.h"
#include "game/rules/coin_number_handler.h"
#include "game/ui/safe_coin_txt.h"
#include "game/ui/save_warning.h"
#include "game/ui/ui_kit.h"

namespace bb {

using namespace ui_kit;

void HomeTowerGUIController::Start() {
    // The counter is built with a 0 in it, and this puts the abbreviated balance in its place. It
    // runs once, so this controller does not follow later changes of the balance.
    if (coinTxt) coinTxt->text = "<sprite=0>" + CoinNumberHandler::AbbreviateCoinValue(GameData::data.coins).coinText;
}

namespace {

Text& coinCounter(Scene& s, Transform& root, HomeTowerGUIController& gui) {
    GameObject& panel = box(s, "coinPanel", root, {{1, 1}, {1, 1}, {-28, -28}, {330, 92}});
    pill(s, panel, Color(0, 0, 0, 0.32f), 46);
    panel.addComponent<SafeCoinTxt>();
    GameObject& txt = box(s, "coinTxt", panel.transform(), {{1, 1}, {1, 1}, {-14, -4}, {290, 84}});
    Text& t = label(txt, "<sprite=0>0", 58, kGold);
    t.style.align = TextAlign::Left;
    t.outlineColor = Color(0.35f, 0.2f, 0, 0.6f);
    gui.coinTxt = &t;
    return t;
}

// A round button in the top-left corner with a door and an arrow leaving it.
void exitButton(Scene& s, Transform& root) {
    GameObject& go = box(s, "exit", root, {{0, 1}, {0, 1}, {40, -40}, {120, 120}});
    // The corner radius of 60 is half the 120 side, which makes the button a circle.
    Button& b = button(s, go, kRed, 60);
    GameObject& door = box(s, "door", go.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {-12, 0}, {40, 60}});
    rounded(door, Color::white(), 6);
    GameObject& arrow = box(s, "arrow", go.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {22, 0}, {60, 60}});
    label(arrow, "\u2192", 52).outlineWidth = 0;
    b.onClick.addListener([] {
        if (HomeBehavior* home = HomeBehavior::home.get()) home->ExitHome();
    });
}

// The green pill with a coin and the price; hidden until a box is poked.
PurchaseButton purchaseButton(Scene& s, Transform& root) {
    GameObject& go = box(s, "purchaseButton", root, {{0, 0}, {0.5f, 0.5f}, {0, 0}, {330, 110}});
    Button& b = button(s, go, kGreen, 55);
    GameObject& icon = box(s, "icon", go.transform(), {{0, 0.5f}, {0.5f, 0.5f}, {56, 0}, {64, 64}});
    Image& coin = disc(icon, kGold);
    GameObject& txt = box(s, "caption", go.transform(), {{0, 0.5f}, {0, 0.5f}, {96, 0}, {220, 90}});
    Text& caption = label(txt, "", 44);
    caption.style.align = TextAlign::Left;
    b.onClick.addListener([] {
        // The box is looked up at the moment of the click, so one button serves whichever box is
        // shown; with no box shown the press does nothing.
        if (TowerBoxController* shown = HomeBehavior::shownBox.get()) shown->Purchase();
    });
    go.setActive(false);
    // The cast gives null if the button's target graphic is not an Image.
    return {&go, dynamic_cast<Image*>(b.targetGraphic.get()), &coin, &caption};
}

} // namespace

HomeTowerGUIController& buildHomeTowerGui(Scene& s, Transform& canvas, HomeBehavior& home) {
    GameObject& root = fill(s, "HomeTowerGUI", canvas);
    auto& gui = root.addComponent<HomeTowerGUIController>();
    // The same text is now reached two ways: through home's coinText and through the controller's
    // coinTxt, which coinCounter sets and Start writes to.
    home.coinText = &coinCounter(s, root.transform(), gui);
    exitButton(s, root.transform());
    home.purchaseButton = purchaseButton(s, root.transform());
    buildSaveWarning(s, canvas);
    return gui;
}

} // namespace bb
