/*
 * Checks that an ImGui window added to the engine is drawn over the game's UI and takes the
 * pointer presses that land on it. The fixture adds one window with a button, and each frame()
 * both applies queued pointer events and rebuilds the UI draw list that the tests read. ImGui
 * measures from the top left and the engine from the bottom left of a screen 1920 high, so
 * positions are flipped on the way in and out.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/devgui/dev_gui.h"
#include "engine/ui/ui_fixture.h"

using namespace bb;

namespace {

struct DevWindows : bb::test::UiFixture {
    // Initialised after the UiFixture base, whose engine it needs, and before the constructor body
    // that adds the window.
    DevGui& dev = installDevGui(engine);
    int pressed = 0;
    DevWindows() {
        dev.addWindow([this] {
            ImGui::SetNextWindowPos(ImVec2(10, 80));
            ImGui::SetNextWindowSize(ImVec2(240, 400));
            ImGui::Begin("Creatives Manager");
            ImGui::SetCursorPos(ImVec2(20, 40));
            if (ImGui::Button("+1000 coins", ImVec2(150, 40))) ++pressed;
            ImGui::End();
        });
        frame(); // ImGui learns where its windows are one frame later
    }
    /// ImGui's top-left window coordinates to ours.
    Vec2 at(float x, float y) const { return {x, 1920 - y}; }
};

} // namespace

TEST_F(DevWindows, DrawsAfterTheUiWithItsFontAtlas) {
    const UiDrawList& dl = ui().drawList();
    ASSERT_FALSE(dl.batches.empty());
    EXPECT_NE(dl.batches.back().texture, nullptr) << "ImGui's font atlas maps to one of our textures";
    EXPECT_GT(dl.batches.back().texture->width, 0);
    for (const UiBatch& b : dl.batches) {
        for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
            const UiVertex& v = dl.vertices[dl.indices[i]];
            // The window covers rows 80 to 480 from the top, which is 1440 to 1840 from the
            // bottom, with one pixel of slack at each end.
            ASSERT_GE(v.y, 1920 - 480 - 1) << "flipped to a bottom-left origin";
            ASSERT_LE(v.y, 1920 - 80 + 1);
        }
        EXPECT_GE(b.clip[1], 0) << "scissors are flipped too";
        EXPECT_LE(b.clip[1] + b.clip[3], 1920);
    }
}

TEST_F(DevWindows, WindowTakesPressesOverItOnly) {
    // The button spans (30, 120) to (180, 160) in ImGui's coordinates, so this press falls on it.
    engine.input().queuePointer({PointerEvent::Type::Down, at(100, 140)});
    frame();
    EXPECT_FALSE(engine.input().pointerDown()) << "a press on the developer window is not a tap";
    engine.input().queuePointer({PointerEvent::Type::Up, at(100, 140)});
    frame();
    EXPECT_EQ(pressed, 1);
    // The window ends at x = 250, so a press at x = 700 goes through to the game.
    engine.input().queuePointer({PointerEvent::Type::Down, at(700, 1500)});
    frame();
    EXPECT_TRUE(engine.input().pointerDown());
    engine.input().queuePointer({PointerEvent::Type::Up, at(700, 1500)});
    frame();
}

TEST_F(DevWindows, RemovedWindowsStopDrawing) {
    size_t withWindow = ui().drawList().indices.size();
    dev.removeWindow(1);
    frame();
    EXPECT_LT(ui().drawList().indices.size(), withWindow);
}
