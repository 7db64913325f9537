#include "game/audio/music_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/audio/theme_song.h"

namespace bb {

namespace {
constexpr float kStartDelay = 5;   // seconds of game time after the first frame
constexpr float kFadeStep = 0.05f; // seconds of game time between volume steps
constexpr float kFadeGain = 0.005f;
} // namespace

void MusicManager::Start() { startRoutine(startLater()); }

Routine MusicManager::startLater() {
    co_await WaitForSeconds{kStartDelay};
    PlaySong();
}

void MusicManager::PlaySong() {
    // The song takes a moment to make, so it is made when it is first played, not at start-up.
    if (songs.empty()) songs.push_back(themeSong());
    AudioSource* source = audioSource.get();
    if (!source || songs.empty() || !songs.front()) return;
    source->clip = songs.front();
    source->play();
    startRoutine(fadeIn());
}

Routine MusicManager::fadeIn() {
    AudioSource* source = audioSource.get();
    float volume = 0;
    source->setVolume(volume);
    while (volume < 1) {
        co_await WaitForSeconds{kFadeStep};
        if (!(source = audioSource.get())) co_return;
        volume += kFadeGain;
        source->setVolume(volume < 1 ? volume : 1);
    }
}

void ensureMusic(Engine& engine) {
    Scene& persistent = engine.scenes().persistent();
    if (persistent.findObjectOfType<MusicManager>(true)) return;
    GameObject& go = persistent.createObject("Music");
    auto& source = go.addComponent<AudioSource>();
    source.setLoop(true);
    auto& music = go.addComponent<MusicManager>();
    music.audioSource = &source;
}

} // namespace bb
