// Built only with the developer windows (BEAKBALL_DEV_TOOLS), which bring Dear ImGui.
#ifdef BEAKBALL_DEV_TOOLS
#include "app/creatives_manager_window.h"

#include <imgui.h>

#include <array>
#include <string>

#include "engine/devgui/dev_gui.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/records/game_data.h"
#include "game/rules/custom_cohort.h"
#include "game/rules/game_info.h"
#include "game/rules/skins.h"
#include "game/services/quorbit.h"
#include "game/ui/debug_menu.h"

namespace bb {

namespace {

constexpr const char* kVersion = "1.0";
constexpr float kReferenceWidth = 420; // the window is laid out for a screen this wide
const ImVec4 kCurrentLevel{1, 0.92156863f, 0.015686275f, 1};

// Explicit widths are in the window's own units; the interface scale makes them pixels.
float u(float units) { return units * ImGui::GetIO().FontGlobalScale; }

// Draws one button per level and marks the current one. Buttons count from 1 while
// GameData::data.level counts from 0, so level 4 lights button 5.
void levelButtons(DebugMenuScript& menu) {
    ImGui::TextUnformatted("Select level:");
    for (int k = 1; k <= DebugMenuScript::kLevelButtons; ++k) {
        // Taken once, before the button: should selectLevel change the level, a second test at the
        // pop could disagree with the pushes and leave the style stack unbalanced.
        bool current = GameData::data.level == k - 1;
        if (current) ImGui::PushStyleColor(ImGuiCol_Button, kCurrentLevel);
        if (current) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 1));
        std::string label = std::to_string(k);
        if (ImGui::Button(label.c_str(), ImVec2(u(32), 0))) menu.selectLevel(k);
        if (current) ImGui::PopStyleColor(2);
        if (k % 10 != 0) ImGui::SameLine();
    }
}

void cohortButton(DebugMenuScript& menu) {
    ImGui::TextUnformatted("A/B testing:");
    std::optional<std::string> cohort = Quorbit::GetPlayerCohort();
    std::string label = cohort ? "Cohort: " + *cohort : "Select Cohort";
    if (ImGui::Button(label.c_str())) menu.selectCohort();
}

void coins(DebugMenuScript& menu) {
    std::string text = "Coins: " + GameData::data.coins.get_str();
    ImGui::TextUnformatted(text.c_str());
    // A fixed offset keeps the button in place as the count gains digits.
    ImGui::SameLine(u(110));
    if (ImGui::Button("+1000 coins", ImVec2(u(100), 0))) menu.addCoins();
}

void skins(DebugMenuScript& menu) {
    ImGui::TextUnformatted("Skin:");
    const auto& names = DebugMenuScript::kSkinNames;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string name(names[i]);
        const SkinInfo* worn = findSkin(GameData::data.skinID);
        bool selected = worn && name == worn->name;
        if (ImGui::Selectable(name.c_str(), selected, 0, ImVec2(u(100), 0))) menu.pickSkin(names[i]);
        if (i % 3 != 2) ImGui::SameLine();
    }
    ImGui::NewLine();
    if (ImGui::Button("Reset Skins", ImVec2(u(100), 0))) menu.resetSkins();
}

// Lays the six theme colours out three to a row in columns 135 units wide, with the label at the
// column's start and the field 58 units in: Stroke, at index 1, has its field at 193, and the
// label after it starts at 270.
void colorFields(DebugMenuScript& menu) {
    ImGui::Checkbox("Override Colors", &GameData::data.overrideColors);
    const std::array<std::pair<const char*, ThemeField>, 6> fields = {
        {{"Ball", ThemeField::Ball}, {"Stroke", ThemeField::Stroke}, {"Fog", ThemeField::Fog},
         {"Ground", ThemeField::Ground}, {"Sky", ThemeField::Sky}, {"Tree", ThemeField::Tree}}};
    for (size_t i = 0; i < fields.size(); ++i) {
        auto [label, field] = fields[i];
        ImGui::TextUnformatted(label);
        ImGui::SameLine(u(float(i % 3) * 135 + 58));
        // string::copy adds no terminator, so the zeroed seventh byte ends the text; the same
        // buffer size limits typing to six hex digits.
        char text[7] = {};
        menu.colorStrings[size_t(field)].copy(text, 6);
        ImGui::SetNextItemWidth(u(70));
        // The ## prefix hides the label, while the name after it gives each field an ID of its
        // own.
        std::string id = std::string("##") + label;
        // InputText returns true on each edit, so setColorField also receives unfinished text such
        // as FF8.
        if (ImGui::InputText(id.c_str(), text, sizeof text,
                             ImGuiInputTextFlags_CharsHexadecimal | ImGuiInputTextFlags_CharsUppercase))
            menu.setColorField(field, text);
        if (i % 3 != 2) ImGui::SameLine(u(float(i % 3 + 1) * 135));
    }
}

void drawMenu(Engine& engine, DevGui& dev) {
    // Looked up, not searched for: a search walked every object of the level each frame.
    DebugMenuScript* menu = DebugMenuScript::shown.get();
    if (!menu || &menu->scene() != engine.scenes().active()) return;
    if (menu->gameObject().isDestroying() || !menu->gameObject().activeInHierarchy()) return;
    // While the cohort choice is open the main window is left out, and cohortChanged is called
    // once per frame instead.
    if (menu->isShowingCohortMenu) {
        menu->cohortChanged();
        return;
    }
    dev.setScale(float(engine.input().screen().width) / kReferenceWidth);
    const float a = float(engine.input().screen().width) / kReferenceWidth;
    // The condition places the window only as it appears, so dragging it later is not undone.
    // windowRect is in units of the 420-wide layout, so a screen 840 wide doubles its position.
    ImGui::SetNextWindowPos(ImVec2(menu->windowRect.x * a, menu->windowRect.y * a), ImGuiCond_Appearing);
    ImGui::Begin("Creatives Manager", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    std::string title = std::string(gameTitle()) + " v" + kVersion;
    ImGui::TextUnformatted(title.c_str());
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - u(20));
    // Remembered here and acted on after End, so that Begin stays paired and the sections below
    // still draw from an open menu.
    bool closed = ImGui::Button("X", ImVec2(u(20), u(20)));
    levelButtons(*menu);
    cohortButton(*menu);
    coins(*menu);
    skins(*menu);
    colorFields(*menu);
    ImGui::End();
    if (closed) menu->close();
}

void drawCohortMenu() {
    if (!Quorbit::IsCohortDebugMenuShown()) return;
    ImGui::Begin("Cohorts", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::Button("(none)")) Quorbit::PickCohortFromDebugMenu(std::nullopt);
    // Relies on the enum running without gaps from 0 to InfiniteLastPoke; a value added after that
    // one gets no button until this bound moves.
    for (int i = 0; i <= int(CustomCohortType::InfiniteLastPoke); ++i) {
        std::string name(cohortTypeName(CustomCohortType(i)));
        if (ImGui::Button(name.c_str())) Quorbit::PickCohortFromDebugMenu(name);
    }
    for (const char* name : {"LevelG1", "LevelG1EdgyTower", "NewLevels", "SpreadOutLevels"})
        if (ImGui::Button(name)) Quorbit::PickCohortFromDebugMenu(std::string(name));
    if (ImGui::Button("Cancel")) Quorbit::CloseCohortDebugMenu();
    ImGui::End();
}

} // namespace

// The callback keeps references, so engine and dev must outlive its registration. The cohort menu
// has a draw call of its own because drawMenu can return early.
void addCreativesManagerWindow(Engine& engine, DevGui& dev) {
    dev.addWindow([&engine, &dev] {
        drawMenu(engine, dev);
        drawCohortMenu();
    });
}

} // namespace bb

#endif // BEAKBALL_DEV_TOOLS
