// Typing into a developer window's text field through the desktop backend: SDL's click, text and
// key events (as a keyboard in a real window sends them) reach the focused ImGui field.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <string>

#include "engine/backend/platform.h"
#include "engine/devgui/dev_gui.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

using namespace bb;

namespace {

// Holds the engine, one canvas scene and an ImGui window whose text field edits the field array in
// place, so a test reads the result straight from that buffer.
struct DevField : ::testing::Test {
    Engine engine;
    char field[16] = "63B0CD";

    void SetUp() override {
        // SDL reads this variable when its video subsystem starts, so it has to be set before the
        // window opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!platform::openWindow({})) GTEST_SKIP() << "SDL's offscreen video driver has no GL ES 3.0 context here";
        engine.scenes().registerScene("ui", [](Scene& s) { createCanvas(s); });
        engine.scenes().loadSceneNow("ui");
        installDevGui(engine).addWindow([this] {
            ImGui::SetNextWindowPos(ImVec2(20, 20));
            ImGui::SetNextWindowSize(ImVec2(300, 120));
            ImGui::Begin("Colours");
            ImGui::SetCursorPos(ImVec2(10, 50));
            ImGui::SetNextItemWidth(200);
            ImGui::InputText("Ball", field, sizeof field);
            ImGui::End();
        });
        step();
    }
    // GoogleTest runs this after a skipped SetUp too, so closeWindow is also called when
    // openWindow failed.
    void TearDown() override { platform::closeWindow(); }

    void push(SDL_Event e) { SDL_PushEvent(&e); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(platform::pollEvents(engine.input()));
            engine.frame(1.0f / 60);
        }
    }
    // A click at window pixels (top-left origin), as the mouse sends it.
    void click(int x, int y) {
        SDL_Event e{};
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        // SDL_Event is a union whose members all begin with the type, so changing the type alone
        // turns the same press into its release.
        e.type = SDL_MOUSEBUTTONDOWN;
        push(e);
        step(2);
        e.type = SDL_MOUSEBUTTONUP;
        push(e);
        step(2);
    }
    void type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        push(e);
        step();
    }
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.key.keysym.sym = code;
        e.type = SDL_KEYDOWN;
        push(e);
        step();
        e.type = SDL_KEYUP;
        push(e);
        step();
    }
};

} // namespace

TEST_F(DevField, TextTypedIntoAClickedFieldLandsThereAndTheEditingKeysWork) {
    type("X");
    EXPECT_STREQ(field, "63B0CD") << "nothing is focused yet";
    // The window sits at (20, 20) and the field at (10, 50) inside it, so the field starts at (30,
    // 70) and the click falls 30 pixels right of that corner and 10 below it.
    click(60, 80); // the cursor lands inside the text
    // Where the click puts the cursor depends on glyph widths; End makes it certain that six
    // backspaces clear all six characters.
    key(SDLK_END);
    for (int i = 0; i < 6; ++i) key(SDLK_BACKSPACE);
    type("FF0000");
    type("7");
    key(SDLK_BACKSPACE);
    EXPECT_STREQ(field, "FF0000");
    // Home and Delete take off the first F, leaving F0000, and the A then goes in at the front.
    key(SDLK_HOME);
    key(SDLK_DELETE);
    type("A");
    EXPECT_STREQ(field, "AF0000");
}
