// SDL's audio output: a callback on SDL's audio thread pulls mixed frames from the mixer.
#include <SDL.h>

#include <string>

#include "engine/audio/audio_device.h"
#include "engine/backend/platform.h"
#include "engine/log/log.h"

namespace bb {

namespace {

class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(int sampleRate) : AudioDevice(sampleRate) {}
    ~SdlAudioDevice() override {
        if (device_) SDL_CloseAudioDevice(device_);
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool isOutput() const override { return true; }

    /// Opens the default output; false (with a log line) when there is none.
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio unavailable: ");
        subsystem_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = mixer_.sampleRate();
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 512; // about 11 ms at 48 kHz: short enough for taps to feel immediate
        want.callback = &SdlAudioDevice::callback;
        want.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (!device_) return fail("no audio output device: ");
        mixer_.setSampleRate(have.freq);
        SDL_PauseAudioDevice(device_, 0);
        logInfo("audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
                " at " + std::to_string(have.freq) + " Hz");
        return true;
    }

private:
    static void callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        self->mixer_.render(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2));
    }
    bool fail(const char* what) {
        logWarning(std::string(what) + SDL_GetError() + "; sound is off");
        return false;
    }

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
};

} // namespace

std::shared_ptr<AudioDevice> platform::openAudioDevice(int sampleRate) {
    auto device = std::make_shared<SdlAudioDevice>(sampleRate);
    if (device->open()) return device;
    return std::make_shared<NullAudioDevice>(sampleRate);
}

} // namespace bb
