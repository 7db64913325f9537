/*
 * Keeps a moving average of the frame rate and switches between two quality levels by it. Start()
 * picks the first level from the graphics device and the saved wait, and Update() moves it from
 * then on. GameData::data.fpsChangeNum carries the wait across scenes: each drop adds to it, and
 * going back up needs it at zero or below. addFrameRateTuning() builds the canvas, text and tuner,
 * while startLowOnSoftware() also works without a tuner.
 */
#include "game/audio/optimize_fps.h"

#include <cstdio>
#include <string>

#include "engine/app/app_info.h"
#include "engine/app/app_settings.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/records/game_data.h"

namespace bb {

namespace {
constexpr float kWeight = 0.02f;     // of each new frame in the average
constexpr int kTextEvery = 20;       // frames between rewrites of the text
constexpr int kSoftwareWait = 50;    // scene starts before a software device may try high again
constexpr int kDropWait = 10;        // scene starts added after each drop
constexpr int kHigh = 0, kLow = 1;   // quality levels

std::string fpsLine(float fps, bool high) {
    char text[32];
    std::snprintf(text, sizeof text, "FPS: %.1f %s", double(fps), high ? "H" : "L");
    return text;
}
} // namespace

Ref<OptimizeFPS> OptimizeFPS::instance;

void OptimizeFPS::Awake() {
    if (!instance) instance = this;
}

void OptimizeFPS::OnDestroy() {
    // Only the registered tuner clears the reference, so destroying a second one leaves the first
    // in place.
    if (instance.get() == this) instance.reset();
}

void OptimizeFPS::setQuality(int level) {
    if (auto* settings = engine().service<AppSettings>()) settings->setQualityLevel(level);
}

void OptimizeFPS::Start() {
    auto* renderer = engine().service<Renderer>();
    GraphicsDevice device = renderer ? renderer->graphicsDevice() : GraphicsDevice::None;
    tuning_ = device != GraphicsDevice::None;
    if (device == GraphicsDevice::Hardware) {
        // After a drop the high quality waits out its scene starts, even in a new scene.
        isHighEnd = GameData::data.fpsChangeNum <= 0;
        setQuality(isHighEnd ? kHigh : kLow);
    } else if (startLowOnSoftware(engine())) {
        isHighEnd = false;
        logInfo("Not a hardware GL renderer, change to low end quality");
        GameData::data.fpsChangeNum = kSoftwareWait;
    }
    auto* info = engine().service<AppInfo>();
    if (info && info->isDevelopmentBuild()) showFPS = true;
    // The starting value shows at once: a paused game (the first-play tutorial) counts no frames.
    if (Text* text = fpsText.get()) {
        if (showFPS) text->text = fpsLine(fps, isHighEnd);
        else text->gameObject().setActive(false);
    }
}

void OptimizeFPS::Update() {
    float dt = engine().time().deltaTime;
    // A paused frame has no duration; it would divide by zero below, so it counts for nothing.
    if (dt <= 0) return;
    ++counter;
    // One slow frame hardly shows: from 60, a frame of 0.05 s (20 per second) gives 0.98 * 60 +
    // 0.02 * 20 = 59.2. At a steady 20 it takes 35 frames to fall below 40.
    fps = (1 - kWeight) * fps + kWeight * (1 / dt);
    if (counter >= kTextEvery && showFPS) {
        if (Text* text = fpsText.get()) text->text = fpsLine(fps, isHighEnd);
        counter = 0;
    }
    if (!tuning_) return;
    // Between the two thresholds the level stays as it is, so a rate hovering around 50 does not
    // flip it back and forth.
    if (isHighEnd && fps < lowerThreshold) {
        isHighEnd = false;
        setQuality(kLow);
        logInfo("LOW end fps:" + std::to_string(fps));
        GameData::data.fpsChangeNum += kDropWait;
    } else if (!isHighEnd && fps > higherThreshold && GameData::data.fpsChangeNum <= 0) {
        isHighEnd = true;
        setQuality(kHigh);
        logInfo("high end fps:" + std::to_string(fps));
    }
}

// The result tells what the renderer is, not that the level was set: without AppSettings it is
// still true.
bool startLowOnSoftware(Engine& engine) {
    auto* renderer = engine.service<Renderer>();
    if (!renderer || renderer->graphicsDevice() != GraphicsDevice::Software) return false;
    if (auto* settings = engine.service<AppSettings>()) settings->setQualityLevel(kLow);
    return true;
}

void addFrameRateTuning(Scene& scene) {
    Canvas& canvas = createCanvas(scene, "FPS", 1000);
    GameObject& go = createUiObject(scene, "fpsText", &canvas.gameObject().transform());
    auto& rect = *go.getComponent<RectTransform>();
    // Anchors and pivot all sit in the top-left corner, so the position below is an inset of 24 to
    // the right and 24 down.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.anchoredPosition = {24, -24};
    rect.sizeDelta = {420, 60};
    auto& text = go.addComponent<Text>();
    text.style.fontSize = 40;
    text.style.align = TextAlign::Left;
    text.style.wrap = false;
    text.outlineWidth = 3;
    auto& tuner = canvas.gameObject().addComponent<OptimizeFPS>();
    tuner.fpsText = &text;
}

} // namespace bb
