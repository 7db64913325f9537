/*
 * Keeps a list of voices and sums them into stereo output. The control calls look a voice up by id
 * under the mutex and change only its parameters or its stopping flag. The effect comes later,
 * when render() or skip() advances positions, moves gains toward their targets, marks ended voices
 * finished and erases them before releasing the lock. A stopped voice therefore stays in the list
 * until one of those two runs.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace bb {

namespace {
// Counted in output frames, so the fade time follows the device rate: from 1 to 0 takes 256
// frames, 5.3 ms at 48000 Hz.
constexpr float kSlewPerFrame = 1.0f / 256;
}

// Length and rate are checked only on a ready clip; one still being made is accepted and waits
// silently in mixVoice().
AudioMixer::VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, VoiceParams params) {
    // A deferred clip nobody prepared would never sound (the null device does not make them).
    if (!clip || clip->unprepared() || (clip->ready() && (clip->frames() == 0 || clip->sampleRate <= 0))) return 0;
    std::lock_guard lock(mutex_);
    // Incrementing first makes the first id 1, which leaves 0 free to mean refused.
    Voice v{++lastId_, std::move(clip), params};
    v.gain = std::max(0.0f, params.volume) * master_; // clips start on their own envelope
    voices_.push_back(std::move(v));
    return lastId_;
}

// The caller must hold mutex_, and the pointer is good only until voices_ next changes.
const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioMixer::set(VoiceId id, VoiceParams params) {
    std::lock_guard lock(mutex_);
    // An unknown id is ignored, so callers may pass ids of voices that have already ended.
    if (Voice* v = const_cast<Voice*>(find(id))) v->params = params;
}

void AudioMixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = const_cast<Voice*>(find(id))) v->stopping = true;
}

bool AudioMixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v && !v->finished && !v->stopping;
}

float AudioMixer::position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    // Position counts clip frames, so the clip's own rate converts it: 24000 frames at 48000 Hz is
    // 0.5 s, whatever the pitch.
    return v && v->clip->ready() ? float(v->position / v->clip->sampleRate) : 0;
}

size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void AudioMixer::setMasterVolume(float v) {
    std::lock_guard lock(mutex_);
    master_ = std::max(0.0f, v);
}

void AudioMixer::setSampleRate(int rate) {
    std::lock_guard lock(mutex_);
    // The rate divides every step, so zero or less is ignored.
    if (rate > 0) sampleRate_ = rate;
}

// Adds to `out` instead of overwriting it; the caller clears the buffer and holds the mutex.
void AudioMixer::mixVoice(Voice& v, float* out, int frames) {
    const AudioClip& c = *v.clip;
    if (!c.ready()) { // still being made: wait at the start, silent
        // Nothing has sounded yet, so a stop needs no fade and ends the voice at once.
        v.finished = v.stopping;
        return;
    }
    const size_t n = c.frames();
    const int ch = c.channels;
    // Clip frames per output frame: a 44100 Hz clip at pitch 2 on a 48000 Hz device steps 1.8375.
    const double step = std::max(0.0f, v.params.pitch) * double(c.sampleRate) / sampleRate_;
    const float target = v.stopping ? 0.0f : std::max(0.0f, v.params.volume) * master_;
    // Linear interpolation between neighbouring frames; past the end reads silence (or wraps).
    auto sample = [&](size_t frame, int channel) -> float {
        if (frame >= n) {
            if (!v.params.loop) return 0;
            frame %= n;
        }
        // A mono clip feeds both sides from channel 0.
        return c.samples[frame * size_t(ch) + size_t(std::min(channel, ch - 1))];
    };
    for (int i = 0; i < frames; ++i) {
        if (v.position >= double(n)) {
            if (!v.params.loop) {
                v.finished = true;
                return;
            }
            // Keeping the remainder holds the loop in time: 1000.5 in a 1000-frame clip becomes
            // 0.5, not 0.
            v.position = std::fmod(v.position, double(n));
        }
        v.gain = v.gain < target ? std::min(target, v.gain + kSlewPerFrame)
                                 : std::max(target, v.gain - kSlewPerFrame);
        // Only a stopping voice ends at zero gain; a silent one keeps advancing.
        if (v.stopping && v.gain <= 0) {
            v.finished = true;
            return;
        }
        size_t i0 = size_t(v.position);
        float t = float(v.position - double(i0));
        for (int side = 0; side < 2; ++side) {
            float s = sample(i0, side) + (sample(i0 + 1, side) - sample(i0, side)) * t;
            out[i * 2 + side] += s * v.gain;
        }
        v.position += step;
    }
}

void AudioMixer::skip(double frames) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.clip->ready()) {
            v.finished = v.stopping;
            continue;
        }
        const double n = double(v.clip->frames());
        v.position += std::max(0.0f, v.params.pitch) * double(v.clip->sampleRate) / sampleRate_ * frames;
        // Nobody hears skipped time, so a stopping voice ends without its fade, and below the gain
        // jumps straight to its target.
        if (v.stopping || (v.position >= n && !v.params.loop))
            v.finished = true;
        else if (v.position >= n)
            v.position = std::fmod(v.position, n);
        v.gain = v.stopping ? 0.0f : std::max(0.0f, v.params.volume) * master_;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

void AudioMixer::render(float* out, int frames) {
    // mixVoice() only adds, so this clear must come first; with no voices it leaves silence.
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (!v.finished) mixVoice(v, out, frames);
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

} // namespace bb
