/*
 * Builds clips either from finished samples or from a stored function that prepare() runs later.
 * The future making_ marks that the work has started, while ready_ tells readers that the samples
 * may be used.
 */
#include "engine/audio/audio_clip.h"

namespace bb {

std::shared_ptr<AudioClip> AudioClip::mono(std::string name, int sampleRate, std::vector<float> samples) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sampleRate = sampleRate;
    c->channels = 1;
    c->samples = std::move(samples);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::deferred(std::string name, std::function<std::shared_ptr<AudioClip>()> make) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->make_ = std::move(make);
    c->ready_.store(false, std::memory_order_relaxed);
    return c;
}

// A clip being made is waited for: the worker writes into it.
AudioClip::~AudioClip() {
    if (making_.valid()) making_.wait();
}

void AudioClip::prepare() {
    if (!unprepared()) return;
    auto make = [this] {
        // A null result leaves the samples empty, yet the clip still becomes ready.
        if (std::shared_ptr<AudioClip> made = make_()) {
            sampleRate = made->sampleRate;
            channels = made->channels;
            samples = std::move(made->samples);
        }
        // Stored last with release order, so a thread that sees true through ready() also sees the
        // rate, channels and samples.
        ready_.store(true, std::memory_order_release);
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The browser build has no threads: the clip is made at once.
    std::promise<void> done;
    make();
    done.set_value();
    making_ = done.get_future();
#else
    making_ = std::async(std::launch::async, make);
#endif
}

void AudioClip::makeNow() {
    prepare();
    // wait() keeps the future valid; get() would empty it, and unprepared() would turn true again.
    if (making_.valid()) making_.wait();
}

} // namespace bb
