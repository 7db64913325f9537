#pragma once
// A sound as PCM samples made in code (the game ships no sound files).
//
// A deferred clip is made only when a device that sounds first plays it (prepare()), on a worker
// thread (at once where there are none): its voice waits, silent, at its start until the
// samples are there. On the null device (headless, no sound card) it is never made and plays
// nothing, so sounds nobody hears cost nothing.
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace bb {

struct AudioClip {
    std::string name;
    int sampleRate = 48000;     ///< frames per second
    int channels = 1;           ///< 1 (mono) or 2 (interleaved left, right)
    std::vector<float> samples; ///< -1..1; read them only once ready()

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    /// Length in seconds.
    float length() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0; }
    /// A mono clip from samples.
    static std::shared_ptr<AudioClip> mono(std::string name, int sampleRate, std::vector<float> samples);

    /// A clip that takes the rate, channels and samples of the clip `make` returns, once it is
    /// first prepared.
    static std::shared_ptr<AudioClip> deferred(std::string name, std::function<std::shared_ptr<AudioClip>()> make);
    AudioClip() = default;
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    /// The samples are there (always, unless deferred and not made yet).
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    /// Deferred and not started yet: it would never sound unless prepared.
    bool unprepared() const { return make_ && !making_.valid(); }
    /// Starts making a deferred clip on a worker thread (once); nothing for a ready one.
    void prepare();
    /// Prepares the clip and waits until it is made (for tools that need the samples now).
    void makeNow();

private:
    std::function<std::shared_ptr<AudioClip>()> make_;
    std::future<void> making_;
    std::atomic<bool> ready_{true};
};

} // namespace bb
