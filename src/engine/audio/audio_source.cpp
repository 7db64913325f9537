/*
 * Turns the source's settings into voices on the device's mixer. The source remembers voice ids
 * only: main_ for the clip started by play(), and oneShots_ for layered sounds, each with its own
 * scale. Setters store a value and then call refresh(), which sends the new parameters to the
 * voices still playing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace bb {

AudioMixer* AudioSource::mixer() const {
    AudioDevice& d = audioDevice(engine());
    d.sync(engine().time().unscaledTime);
    return &d.mixer();
}

// Deferred clips are made only for a device that sounds.
void AudioSource::prepare(AudioClip* c) const {
    if (c && audioDevice(engine()).isOutput()) c->prepare();
}

// Only negative volumes are cut off here, so a one-shot scale above 1 can lift the result above 1.
VoiceParams AudioSource::params(float scale, bool loops) const {
    return {mute_ ? 0.0f : std::max(0.0f, volume_ * scale), std::max(0.0f, pitch_), loops};
}

void AudioSource::refresh() {
    AudioMixer* m = mixer();
    if (main_) m->set(main_, params(1, loop_));
    // Ended one-shots are dropped first, so the list does not keep dead ids.
    std::erase_if(oneShots_, [m](const OneShot& s) { return !m->isPlaying(s.id); });
    for (const OneShot& s : oneShots_)
        m->set(s.id, params(s.scale, false));
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    refresh();
}

void AudioSource::setPitch(float p) {
    // Stored as given; params() raises a negative pitch to 0 on the way to the mixer.
    pitch_ = p;
    refresh();
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    refresh();
}

void AudioSource::setLoop(bool l) {
    loop_ = l;
    refresh();
}

void AudioSource::play() {
    AudioMixer* m = mixer();
    if (main_) m->stop(main_);
    // Must come before the mixer's play(), which refuses an unprepared clip. The old voice fades
    // out while the new one starts.
    prepare(clip.get());
    main_ = m->play(clip, params(1, loop_));
}

void AudioSource::stop() {
    AudioMixer* m = mixer();
    if (main_) m->stop(main_);
    main_ = 0;
    for (const OneShot& s : oneShots_)
        m->stop(s.id);
    oneShots_.clear();
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    AudioMixer* m = mixer();
    std::erase_if(oneShots_, [m](const OneShot& s) { return !m->isPlaying(s.id); });
    prepare(c.get());
    // A refused clip returns 0 and is not recorded.
    if (AudioMixer::VoiceId id = m->play(std::move(c), params(volumeScale, false)))
        oneShots_.push_back({id, volumeScale});
}

bool AudioSource::isPlaying() const {
    AudioMixer* m = mixer();
    if (main_ && m->isPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [m](const OneShot& s) { return m->isPlaying(s.id); });
}

float AudioSource::time() const { return main_ ? mixer()->position(main_) : 0; }

void AudioSource::Awake() {
    if (playOnAwake && clip) play();
}

void AudioSource::OnDisable() { stop(); }

void AudioSource::OnDestroy() { stop(); }

} // namespace bb
