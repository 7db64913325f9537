/*
 * The logic behind a debug menu and the hidden area that opens it. A long press on the area, or
 * the settings screen's hook, calls openDebugMenu, which makes at most one menu and passes it the
 * caller's actions. The menu edits the shared GameData directly: level, coins, skin and theme
 * override. Choosing a level or closing saves the record first and then loads the scene that fits
 * the stored level.
 */
#include "game/ui/debug_menu.h"

#include <charconv>

#include "engine/app/app_info.h"
#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_areas.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/haptic.h"
#include "game/records/game_data.h"
#include "game/records/record_keeper.h"
#include "game/rules/skins.h"
#include "game/services/quorbit.h"
#include "game/ui/settings_view.h"
#include "game/ui/ui_kit.h"

namespace bb {

namespace {

constexpr int kCoinsButton = 1000;
constexpr float kDevelopmentHold = 1, kPlayerHold = 7; // seconds
// One 8-bit step in a single channel is about 0.000015 squared, far above this, so only float
// noise counts as the same colour.
constexpr float kSameColor = 1e-10f;                   // squared distance of the four channels

// Six digits without "#", alpha dropped; 0.5 becomes 127.5 + 0.5 = 128, written "80".
std::string hexOf(Color c) {
    auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// Returns a reference so that one switch serves both reading and writing a field. Tree leaves the
// switch and shares the final return.
Color& themeColor(Theme& t, ThemeField f) {
    switch (f) {
    case ThemeField::Ball:
        return t.ballColor;
    case ThemeField::Stroke:
        return t.strokeColor;
    case ThemeField::Fog:
        return t.fogColor;
    case ThemeField::Ground:
        return t.groundColor;
    case ThemeField::Sky:
        return t.skyColor;
    case ThemeField::Tree:
        break;
    }
    return t.treeColor;
}

void loadLevelScene(Engine& engine) { engine.scenes().loadScene(DebugMenuScript::sceneFor(GameData::data.level)); }

} // namespace

// Takes "#" and 3, 4, 6 or 8 hex digits, with alpha 1 when none is given; anything else is
// nullopt.
std::optional<Color> parseHtmlColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    std::string_view digits = text.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + n, value, 16);
    // from_chars stops quietly at the first bad digit, so the end is checked too: "12G456" would
    // otherwise pass as 12.
    if (ec != std::errc{} || end != digits.data() + n) return std::nullopt;
    const bool shortForm = n <= 4;
    const int channels = shortForm ? int(n) : int(n / 2);
    const int bits = shortForm ? 4 : 8;
    float c[4] = {0, 0, 0, 1};
    for (int i = 0; i < channels; ++i) {
        // The first digit is the highest: "#F80" gives 15, 8 and 0, and times 17 these become 255,
        // 136 and 0.
        unsigned v = (value >> (bits * (channels - 1 - i))) & ((1u << bits) - 1);
        c[i] = shortForm ? float(v * 17) / 255 : float(v) / 255;
    }
    return Color(c[0], c[1], c[2], c[3]);
}

const char* DebugMenuScript::sceneFor(int level) { return level % 10 == 4 ? "Bonus_New" : "main"; }

void DebugMenuScript::Start() {
    windowRect = {10, 80, 240, 400};
    GameData& d = GameData::data;
    // Ground's text stands for all six: if it is already filled, none is overwritten.
    if (!colorStrings[size_t(ThemeField::Ground)].empty()) return;
    Theme theme = d.overrideTheme.value_or(Theme{});
    for (ThemeField f : {ThemeField::Ball, ThemeField::Stroke, ThemeField::Fog, ThemeField::Ground, ThemeField::Sky,
                         ThemeField::Tree})
        colorStrings[size_t(f)] = hexOf(themeColor(theme, f));
}

// Buttons count from 1 and stored levels from 0, so button 5 stores level 4 and loads "Bonus_New".
void DebugMenuScript::selectLevel(int k) {
    if (k < 1 || k > kLevelButtons) return;
    GameData::data.level = k - 1;
    saveRecord(engine());
    loadLevelScene(engine());
}

// Notes the cohort before the cohort menu opens, for cohortChanged to compare against.
void DebugMenuScript::selectCohort() {
    currentCohort = Quorbit::GetPlayerCohort();
    isShowingCohortMenu = true;
    Quorbit::ShowCohortDebugMenu();
}

bool DebugMenuScript::cohortChanged() {
    if (!isShowingCohortMenu || Quorbit::GetPlayerCohort() == currentCohort) return false;
    // Cleared first, so one change is reported and reloads the scene once.
    isShowingCohortMenu = false;
    scene().destroy(gameObject());
    loadLevelScene(engine());
    return true;
}

// Changes only the running data; selectLevel and close call saveRecord.
void DebugMenuScript::addCoins() { GameData::data.coins += kCoinsButton; }

// Picking a name also makes it the player's skin: the ball shows it at once and keeps it.
void DebugMenuScript::pickSkin(std::string_view name) {
    const SkinInfo* found = nullptr;
    for (const SkinInfo& info : skinTable())
        if (name == info.name) found = &info;
    if (!found) {
        logWarning("Skin with name \"" + std::string(name) + "\" not found");
        return;
    }
    if (actions.unlockSkin) actions.unlockSkin(int(found->skin));
    // Set before rebuildBall runs, so the rebuild can read the new skin.
    GameData::data.skinID = int(found->skin);
    if (actions.rebuildBall) actions.rebuildBall();
}

void DebugMenuScript::resetSkins() {
    if (actions.resetSkins) actions.resetSkins();
}

void DebugMenuScript::setColorField(ThemeField field, const std::string& text) {
    // The text is kept even when it does not parse, so a half-typed colour stays in its field
    // while the theme is untouched.
    colorStrings[size_t(field)] = text;
    std::optional<Color> c = parseHtmlColor("#" + text);
    if (!c) return;
    GameData& d = GameData::data;
    // The first valid colour creates the override; its other fields start from the default Theme.
    if (!d.overrideTheme) d.overrideTheme = Theme{};
    Color& target = themeColor(*d.overrideTheme, field);
    float dr = c->r - target.r, dg = c->g - target.g, db = c->b - target.b, da = c->a - target.a;
    if (dr * dr + dg * dg + db * db + da * da >= kSameColor) target = *c;
}

void DebugMenuScript::close() {
    saveRecord(engine());
    loadLevelScene(engine());
    scene().destroy(gameObject());
}

Ref<DebugMenuScript> DebugMenuScript::shown;

void openDebugMenu(Scene& scene, const DebugMenuActions& actions) {
    // An open menu stays as it is, with the actions it was first given.
    if (scene.findObjectOfType<DebugMenuScript>()) return;
    DebugMenuScript& menu = scene.createObject("DebugMenu").addComponent<DebugMenuScript>();
    menu.actions = actions;
    DebugMenuScript::shown = &menu;
}

// Without an AppInfo service the longer player hold applies.
float TriggerDebugMenu::holdSeconds() const {
    auto* app = engine().service<AppInfo>();
    return app && app->isDevelopmentBuild() ? kDevelopmentHold : kPlayerHold;
}

void TriggerDebugMenu::pressed() { pressedAt_ = engine().time().time; }

// The press counts while it is held on the area; lifting it or sliding off cancels.
void TriggerDebugMenu::Update() {
    // A negative time means no press is being counted.
    if (pressedAt_ < 0) return;
    const Input& input = engine().input();
    auto* rect = gameObject().getComponent<RectTransform>();
    // With no RectTransform there is no area to slide off, so only lifting cancels.
    if (!input.pointerHeld() || (rect && !rect->containsWindowPoint(input.pointerPosition()))) {
        pressedAt_ = -1;
        return;
    }
    if (engine().time().time - pressedAt_ >= holdSeconds()) {
        // Reset before opening, so one long hold opens the menu once.
        pressedAt_ = -1;
        ShowDebugMenu();
    }
}

void TriggerDebugMenu::ShowDebugMenu() {
    Vibrate(engine());
    openDebugMenu(scene(), actions);
}

void installDebugMenu(Scene& s, Transform& canvas, const DebugMenuActions& actions) {
    using namespace ui_kit;
    GameObject& area = box(s, "TriggerDebugMenu", canvas, {{1, 1}, {1, 1}, {0, -140}, {160, 160}});
    // Fully transparent, yet still a raycast target, so the corner takes touches without being
    // seen.
    rect(area, Color(0, 0, 0, 0)).raycastTarget = true;
    auto& trigger = area.addComponent<TriggerDebugMenu>();
    trigger.actions = actions;
    // The listener holds a Ref, and checks it, rather than a bare pointer to the trigger.
    area.addComponent<PointerDownArea>().onPointerDownEvent.addListener([self = Ref<TriggerDebugMenu>(&trigger)] {
        if (TriggerDebugMenu* t = self.get()) t->pressed();
    });
    // The scene is still being built, so the screen has not woken yet: it is found, not asked.
    if (SettingsView* settings = s.findObjectOfType<SettingsView>(true))
        settings->debugMenu = [&s, actions] { openDebugMenu(s, actions); };
}

} // namespace bb
