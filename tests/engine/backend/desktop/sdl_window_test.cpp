// The desktop backend's events, on SDL's offscreen video driver (no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/backend/platform.h"
#include "engine/runtime/engine.h"

using namespace bb;

namespace {

// Opens a real backend window without a display; tests push raw SDL events and then look at the
// engine's Input or at what pollEvents returns.
struct SdlWindowFixture : ::testing::Test {
    Engine engine;
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!platform::openWindow({})) GTEST_SKIP() << "SDL's offscreen video driver has no GL ES 3.0 context here";
    }
    void TearDown() override { platform::closeWindow(); }
    Input& input() { return engine.input(); }

    // SDL_PushEvent wants a pointer to a non-const event, so a copy is pushed and the caller's
    // event can be changed and used again.
    void push(const SDL_Event& e) {
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
    }
    // The which argument names the mouse: 0 stands for an ordinary one, while SDL_TOUCH_MOUSEID
    // marks the mouse events SDL makes up from touches.
    void mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // Finger coordinates are fractions of the window from its top-left corner, unlike the mouse's
    // pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // Feeds what was pushed and runs a frame so that the input applies it.
    void step() {
        EXPECT_TRUE(platform::pollEvents(input()));
        engine.frame(1.0f / 60);
    }
};

} // namespace

TEST_F(SdlWindowFixture, MouseIsTheFingerWithTheOriginAtTheBottomLeft) {
    // The positions expected below are worked out from this size, so a different drawable stops
    // the test here.
    platform::PixelSize d = platform::drawableSize();
    ASSERT_EQ(d.width, 540);
    ASSERT_EQ(d.height, 960);
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    step();
    EXPECT_TRUE(input().pointerDown());
    // SDL counts rows from the top and the engine from the bottom: 960 - 20 = 940.
    EXPECT_EQ(input().pointerPosition(), Vec2(10, 940));
    EXPECT_EQ(input().screen().width, 540);
    // The expected dpi is the height over 6, which is 160 here.
    EXPECT_FLOAT_EQ(input().screen().dpi, 960.0f / 6);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 180;
    push(move);
    step();
    EXPECT_TRUE(input().pointerHeld());
    // pointerDown holds just for the frame of the press, while pointerHeld lasts until the
    // release.
    EXPECT_FALSE(input().pointerDown());
    EXPECT_EQ(input().pointerPosition(), Vec2(10, 780)); // a downward drag lowers y

    mouseButton(SDL_MOUSEBUTTONUP, 10, 180);
    step();
    EXPECT_TRUE(input().pointerUp());
    EXPECT_FALSE(input().pointerHeld());
}

TEST_F(SdlWindowFixture, FirstFingerDrivesThePointerAndTouchMouseEchoesAreIgnored) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    // The echo is pushed after the finger and at another place, so if it were applied the pointer
    // would leave the finger's position.
    mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_TOUCH_MOUSEID);
    step();
    EXPECT_TRUE(input().pointerDown());
    // Half of 540 is 270; a quarter of 960 is 240 from the top, which is 720 from the bottom.
    EXPECT_EQ(input().pointerPosition(), Vec2(270, 720));

    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f); // a second finger changes nothing
    finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f);
    step();
    EXPECT_EQ(input().pointerPosition(), Vec2(270, 720));
    // Lifting the second finger must not release the pointer, which still belongs to finger 7.
    finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    step();
    EXPECT_TRUE(input().pointerHeld());

    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    step();
    EXPECT_TRUE(input().pointerUp());
    // The release brings its own position: the finger was last seen at 720 and lifts at 480.
    EXPECT_EQ(input().pointerPosition(), Vec2(270, 480));
}

TEST_F(SdlWindowFixture, KeysMapToEngineKeysAndQuitEndsTheLoop) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_r;
    push(key);
    step();
    EXPECT_TRUE(input().keyDown(Key::R));
    key.type = SDL_KEYUP;
    push(key);
    step();
    EXPECT_TRUE(input().keyUp(Key::R));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Polled directly, because step() expects pollEvents to return true.
    EXPECT_FALSE(platform::pollEvents(input()));
}

TEST_F(SdlWindowFixture, MinimisingIsGoingToTheBackgroundAndRestoringComesBack) {
    std::vector<bool> pauses;
    auto windowEvent = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
        // The callback gets true on going to the background and false on coming back.
        platform::pollEvents(input(), [&](bool paused) { pauses.push_back(paused); });
    };
    windowEvent(SDL_WINDOWEVENT_RESTORED); // un-maximising is not a return from the background
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    // Four events give two calls: the first restore has no minimise before it, and the second
    // minimise changes nothing.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}
