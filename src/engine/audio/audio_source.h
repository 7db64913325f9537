#pragma once
// A component that plays clips through the engine's audio device.
//
// play() restarts the source's clip; playOneShot() layers independent sounds that share the
// source's volume, pitch and mute. Muting keeps the sound running silently, so unmuting resumes
// in step. Disabling or destroying the source stops everything it plays. A deferred clip is
// prepared when it is played on a device that sounds.
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace bb {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    /// Starts `clip` when the source wakes.
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool mute() const { return mute_; }
    void setMute(bool m);
    bool loop() const { return loop_; }
    void setLoop(bool l);

    /// Plays `clip` from the start (replacing what play() started before).
    void play();
    /// Stops the clip and every one-shot.
    void stop();
    /// Plays `c` once on top of whatever plays, at `volumeScale` x the source's volume.
    void playOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    /// The clip or a one-shot is sounding.
    bool isPlaying() const;
    /// Seconds into the clip started by play().
    float time() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        AudioMixer::VoiceId id;
        float scale;
    };
    /// The device's mixer, brought up to the engine's clock.
    AudioMixer* mixer() const;
    void prepare(AudioClip* c) const;
    VoiceParams params(float scale, bool loops) const;
    void refresh();

    float volume_ = 1, pitch_ = 1;
    bool mute_ = false, loop_ = false;
    AudioMixer::VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace bb
