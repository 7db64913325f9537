/*
 * Tests derive from this fixture, place rectangles with box(), then call frame() to step the
 * engine by a sixtieth of a second and read the results through ui(). The default window gives one
 * canvas unit per pixel.
 */
#pragma once
// An engine with one empty scene, a screen size and a root canvas, for UI tests.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace bb::test {

struct UiFixture : ::testing::Test {
    Engine engine;
    Canvas* canvas = nullptr;
    explicit UiFixture(int width = 1080, int height = 1920) {
        // The screen size is set before the scene and canvas exist, and the scene is loaded at
        // once because scene() is needed on the next line.
        engine.input().setScreen({width, height, 300});
        engine.scenes().registerScene("ui", [](Scene&) {});
        engine.scenes().loadSceneNow("ui");
        canvas = &createCanvas(scene());
    }
    Scene& scene() { return engine.scene(); }
    UiSystem& ui() { return scene().system<UiSystem>(); }
    void frame() { engine.frame(1.0f / 60); }
    /// A child rectangle of `parent` (the canvas when null).
    RectTransform& box(const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size,
                       RectTransform* parent = nullptr) {
        GameObject& go = createUiObject(scene(), name, parent ? &parent->transform() : &canvas->transform());
        RectTransform& r = *go.getComponent<RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        return r;
    }
    // The release is only queued here; the caller must run another frame() for it to take effect.
    void tap(Vec2 p) {
        engine.input().queuePointer({PointerEvent::Type::Down, p});
        frame();
        engine.input().queuePointer({PointerEvent::Type::Up, p});
    }
};

} // namespace bb::test
