#pragma once
// Where mixed sound goes: the platform's audio output, or nowhere.
//
// The device is an engine service (engine.setService<AudioDevice>(...)). The null device keeps
// time by mixing into a scratch buffer each frame, so clips still end and isPlaying stays true to
// life headless or on a machine without sound. Opening the real device never fails the game: it
// falls back to the null device and logs why.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace bb {

class Engine;

class AudioDevice {
  public:
    explicit AudioDevice(int sampleRate) : mixer_(sampleRate) {}
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioMixer& mixer() { return mixer_; }
    /// False for the null device.
    virtual bool isOutput() const = 0;
    /// Once per frame with the unscaled frame time (seconds); real devices pull on their own thread.
    virtual void update(float unscaledSeconds) { (void)unscaledSeconds; }

  protected:
    AudioMixer mixer_;
};

class NullAudioDevice : public AudioDevice {
  public:
    explicit NullAudioDevice(int sampleRate = 48000) : AudioDevice(sampleRate) {}
    bool isOutput() const override { return false; }
    /// Mixes and discards as many frames as `unscaledSeconds` holds.
    void update(float unscaledSeconds) override;

  private:
    double pendingFrames_ = 0;
    std::vector<float> scratch_;
};

/// The platform's output (SDL; 48 kHz stereo float, or the rate the device offers), or the null
/// device when none opens. Defined by the desktop backend.
std::shared_ptr<AudioDevice> openSdlAudioDevice(int sampleRate = 48000);

/// The engine's device; installs a null device when there is none yet.
AudioDevice& audioDevice(Engine& engine);

} // namespace bb
