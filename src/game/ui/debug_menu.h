#pragma once
// The developer menu, "Creatives Manager", for test and marketing captures: jump to any of the
// first 80 levels, switch the cohort through the publisher's cohort menu, add coins, pick and
// reset skins, and override the six theme colours. The window itself is drawn by the app's
// developer interface (app/creatives_manager_window.cpp); this is what its controls do.
// It opens from a hidden area held for 1 s in development builds (7 s otherwise) or from the
// settings screen's developer button.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace bb {

class Scene;
class Transform;

/// What the menu asks of the rest of the game.
struct DebugMenuActions {
    std::function<void()> rebuildBall;         ///< the ball again, in the selected skin
    std::function<void(int skin)> unlockSkin;  ///< the shop's unlock (`ShopView::UnlockSkin`)
    std::function<void()> resetSkins;          ///< the shop's reset (`ShopView::ResetSkins`)
};

/// The six override colours in the order of their fields.
enum class ThemeField { Ball, Stroke, Fog, Ground, Sky, Tree };

class DebugMenuScript : public Behaviour {
  public:
    static constexpr int kLevelButtons = 80;
    /// The menu open now, if any: the developer window draws it without searching the scene.
    static Ref<DebugMenuScript> shown;
    /// The names in the skin grid, three to a row.
    static constexpr std::array<std::string_view, 14> kSkinNames = {
        "Ball", "RobotGuardian", "RobotScout", "Spike", "Crystal", "Disco", "Cat",
        "Fox",  "GrumpyCat",     "MrGreen",    "Panda", "Penguin", "Pig",   "Sheep"};

    Rect windowRect{10, 80, 240, 400};
    bool isShowingCohortMenu = false;
    std::optional<std::string> currentCohort;
    /// Six hexadecimal digits each (red, green, blue), in ThemeField order.
    std::array<std::string, 6> colorStrings;
    DebugMenuActions actions;

    void Start() override;

    /// Level button `k` (1..80): the level k - 1, saved, then its scene.
    void selectLevel(int k);
    /// The cohort button: the publisher's cohort menu; a change reloads the scene.
    void selectCohort();
    /// While the cohort menu is up: a changed cohort closes the window and reloads. True then.
    bool cohortChanged();
    void addCoins();
    /// A name of the grid: unlocked, worn and the ball rebuilt; an unknown name is logged.
    void pickSkin(std::string_view name);
    void resetSkins();
    /// A colour field's text: parsed as "#" + text; a new colour replaces the override's.
    void setColorField(ThemeField field, const std::string& text);
    /// "X": saves, reloads and closes.
    void close();

    /// The scene a level opens in: "Bonus_New" for bonus levels, else "main".
    static const char* sceneFor(int level);
};

/// A colour written "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; none for anything else.
std::optional<Color> parseHtmlColor(std::string_view text);

/// Makes the menu (once) in the scene.
void openDebugMenu(Scene& scene, const DebugMenuActions& actions);

/// The hidden area that opens the menu when held.
class TriggerDebugMenu : public Behaviour {
  public:
    DebugMenuActions actions;
    /// Seconds the press must last: 1 in development builds, 7 otherwise.
    float holdSeconds() const;
    void pressed();
    void Update() override;
    /// One vibration, then the menu.
    void ShowDebugMenu();

  private:
    double pressedAt_ = -1;
};

/// The trigger area (top-right corner, invisible) and the settings screen's developer button.
void installDebugMenu(Scene& scene, Transform& canvas, const DebugMenuActions& actions);

} // namespace bb
