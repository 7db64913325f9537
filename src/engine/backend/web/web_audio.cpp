// Web Audio output: a script processor pulls mixed frames from the mixer on the page's thread.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/backend/platform.h"
#include "engine/backend/web/web_page.h"
#include "engine/log/log.h"

namespace bb {

namespace {

// A script processor takes only powers of two from 256 to 16384 here; smaller blocks lower the
// delay but leave less time to mix.
constexpr int kBlockFrames = 1024; // about 21 ms at 48 kHz

class WebAudioDevice;
// The device the page's audio callback renders from. It does not own it: the constructor sets it
// and the destructor clears it.
WebAudioDevice* device = nullptr;

// Returns the context's real sample rate, or 0 when the browser has no Web Audio.
EM_JS(int, openAudioJs, (int sampleRate, int blockFrames), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    let context;
    try {
        // Throws when the browser does not support the rate; the fallback then takes the device's
        // own, which the mixer must use.
        context = new Context({sampleRate: sampleRate});
    } catch (e) {
        context = new Context();
    }
    const node = context.createScriptProcessor(blockFrames, 0, 2);
    node.onaudioprocess = (event) => {
        const out = event.outputBuffer;
        const frames = out.length;
        const at = _bbRenderWebAudio(frames) >> 2;
        const left = out.getChannelData(0), right = out.getChannelData(1);
        for (let i = 0; i < frames; ++i) {
            // The mixer interleaves left and right, so frame 3 is read from floats 6 and 7 after
            // the start. `at` counts floats, hence the byte address shifted by 2.
            left[i] = HEAPF32[at + 2 * i];
            right[i] = HEAPF32[at + 2 * i + 1];
        }
    };
    node.connect(context.destination);
    Module.beakballAudio = context;
    return context.sampleRate;
});

EM_JS(void, closeAudioJs, (), {
    if (Module.beakballAudio) Module.beakballAudio.close();
    Module.beakballAudio = null;
});

EM_JS(void, resumeAudioJs, (), {
    const context = Module.beakballAudio;
    if (context && context.state !== "running") context.resume().catch(() => {});
});

class WebAudioDevice : public AudioDevice {
public:
    explicit WebAudioDevice(int rate) : AudioDevice(rate) { device = this; }
    ~WebAudioDevice() override {
        // The page's context is closed first; a callback still arriving after `device` is cleared
        // gets silence.
        closeAudioJs();
        device = nullptr;
    }
    bool isOutput() const override { return true; }

    // The returned buffer holds two floats per frame and stays valid until the next call; the page
    // copies it at once.
    float* render(int frames) {
        buffer_.resize(size_t(frames) * 2);
        mixer_.render(buffer_.data(), frames);
        return buffer_.data();
    }

private:
    std::vector<float> buffer_;
};

} // namespace

// Called from JavaScript alone, so KEEPALIVE stops the linker from dropping it.
extern "C" EMSCRIPTEN_KEEPALIVE float* bbRenderWebAudio(int frames) {
    static float silence[2 * 16384] = {};
    return device && frames <= 16384 ? device->render(frames) : silence;
}

std::shared_ptr<AudioDevice> platform::openAudioDevice(int sampleRate) {
    // The context opens before the device exists, because the device needs the actual rate. Blocks
    // requested in between are silent.
    int rate = web::inBrowser() ? openAudioJs(sampleRate, kBlockFrames) : 0;
    if (rate <= 0) {
        logWarning("audio: no Web Audio here; sound is off");
        return std::make_shared<NullAudioDevice>(sampleRate);
    }
    auto output = std::make_shared<WebAudioDevice>(rate);
    logInfo("audio: Web Audio at " + std::to_string(rate) + " Hz");
    return output;
}

void platform::web::unlockAudio() { resumeAudioJs(); }

} // namespace bb
