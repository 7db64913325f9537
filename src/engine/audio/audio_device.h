#pragma once
// Where mixed sound goes: the platform's audio output, or nowhere.
//
// The device is an engine service (engine.setService<AudioDevice>(...)). The null device follows
// the engine's unscaled clock instead of a sound card (sources catch it up whenever they are
// used), so clips still end and isPlaying stays true to life headless or on a machine without
// sound. Opening the real device never fails the game: it falls back to the null device and logs
// why.
#include <memory>
#include <string>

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
    /// Brings playback up to the engine's unscaled time (seconds); real devices play on their own
    /// thread and ignore it.
    virtual void sync(double unscaledTime) { (void)unscaledTime; }

protected:
    AudioMixer mixer_;
};

class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000) : AudioDevice(sampleRate) {}
    bool isOutput() const override { return false; }
    /// Moves the voices on by the time since the last call (the first call only starts the clock).
    void sync(double unscaledTime) override;

private:
    double clock_ = -1;
};

/// The engine's device; installs a null device when there is none yet.
AudioDevice& audioDevice(Engine& engine);

} // namespace bb
