#pragma once
// Mixes playing clips into interleaved stereo float frames.
//
// The game thread starts, changes and stops voices; the device's thread calls render(). One
// mutex guards the voices; it is held only while a buffer is mixed. Gain changes and stops slew
// (at most 1/256 of full scale per frame, about 5 ms) so they never click.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace bb {

struct VoiceParams {
    float volume = 1; ///< linear gain, >= 0
    float pitch = 1;  ///< playback-rate factor (resampled), >= 0
    bool loop = false;
};

class AudioMixer {
public:
    using VoiceId = uint32_t; ///< 0 is never a voice
    explicit AudioMixer(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    /// Starts `clip` from its beginning; returns 0 for an empty clip.
    VoiceId play(std::shared_ptr<const AudioClip> clip, VoiceParams params);
    void set(VoiceId id, VoiceParams params);
    /// Fades the voice out and ends it; isPlaying is false from now on.
    void stop(VoiceId id);
    bool isPlaying(VoiceId id) const;
    /// Seconds into the clip (0 for unknown voices).
    float position(VoiceId id) const;
    size_t voiceCount() const;

    void setMasterVolume(float v);
    int sampleRate() const { return sampleRate_; }
    /// The device's actual rate, once it is known.
    void setSampleRate(int rate);

    /// Writes `frames` stereo frames (left, right) into `out`, replacing what was there.
    void render(float* out, int frames);
    /// Moves every voice on by `frames` output frames without mixing (time passing unheard).
    void skip(double frames);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0; ///< clip frames
        float gain = 0;      ///< current, slewing toward the target
        bool stopping = false;
        bool finished = false;
    };
    const Voice* find(VoiceId id) const;
    void mixVoice(Voice& v, float* out, int frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId lastId_ = 0;
    int sampleRate_;
    float master_ = 1;
};

} // namespace bb
