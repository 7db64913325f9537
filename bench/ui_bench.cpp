// How long building a HUD-sized UI draw list takes, and mixing a busy moment of sound.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/synth_presets.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_library.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace bb;

// One frame runs before the timed loop, so each iteration times only lateUpdate() on the same
// thirty badges, each an image with a stretched text child.
static void BM_HudDrawList(benchmark::State& state) {
    Engine engine;
    engine.scenes().registerScene("hud", [](Scene& s) {
        Canvas& c = createCanvas(s);
        for (int i = 0; i < 30; ++i) {
            GameObject& go = createUiObject(s, "badge", &c.transform());
            // Badges lie on a diagonal: i = 0 at (-300, -600), i = 29 at (280, 560).
            go.getComponent<RectTransform>()->anchoredPosition = {float(i * 20 - 300), float(i * 40 - 600)};
            Image& img = go.addComponent<Image>();
            img.shape = i % 2 ? ImageShape::Circle : ImageShape::RoundedRect;
            GameObject& label = createUiObject(s, "label", &go.transform());
            label.getComponent<RectTransform>()->stretch();
            Text& t = label.addComponent<Text>();
            // The numbers run from 1000 to 2073 (29 * 37 = 1073), so the labels differ but each
            // has four digits.
            t.text = "<sprite=0> " + std::to_string(1000 + i * 37);
            // Ten of the thirty labels, i = 0, 3, ... 27, get an outline.
            t.outlineWidth = i % 3 == 0 ? 3.0f : 0.0f;
        }
    });
    engine.scenes().loadSceneNow("hud");
    engine.frame(1.0f / 60);
    UiSystem& ui = engine.scene().system<UiSystem>();
    for (auto _ : state) {
        ui.lateUpdate();
        benchmark::DoNotOptimize(ui.drawList().vertices.data());
    }
    state.counters["vertices"] = double(ui.drawList().vertices.size());
}
BENCHMARK(BM_HudDrawList);

// Every engine (every scenario test) loads its fonts once.
static void BM_LoadFonts(benchmark::State& state) {
    for (auto _ : state) {
        // Made inside the loop, so every iteration loads afresh; destroying the library is timed
        // too.
        FontLibrary fonts;
        benchmark::DoNotOptimize(fonts.atlas().get());
    }
}
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMillisecond);

static void BM_MixSixteenVoices(benchmark::State& state) {
    AudioMixer mixer(48000);
    auto clips = {synthPop(), synthBoing(), synthWoosh(), synthCoin()};
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        state.PauseTiming();
        // From an empty mixer, four clips join per pass until sixteen voices play, so the first
        // three passes mix fewer. Looping keeps voices from running out, and the pause keeps the
        // refill out of the timing.
        if (mixer.voiceCount() < 16)
            for (const auto& c : clips)
                mixer.play(c, {.volume = 0.5f, .pitch = 1.2f, .loop = true});
        state.ResumeTiming();
        mixer.render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixSixteenVoices);

BENCHMARK_MAIN();
