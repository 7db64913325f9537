/*
 * Turns one named sound into a WAV file of a chosen length. The command sorts its words into
 * options and positional names, looks the sound up, loops it into an excerpt, writes that excerpt
 * and measures it. A bad command line goes through `usage` and ends with 2 before anything is
 * written; a failed write ends with 1.
 */
#include "app/commands/render_audio_command.h"

#include <cstdio>
#include <ostream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_levels.h"
#include "engine/audio/wav_file.h"
#include "engine/storage/atomic_file.h"
#include "game/audio/theme_song.h"
#include "game/flow/game_behaviour.h"
#include "game/records/xml_number_text.h"
#include "game/objects/worlds/world_ambience.h"

namespace bb {

namespace {

constexpr float kDefaultSeconds = 20;
constexpr int kMaxSeconds = 600;

// Names match exactly. "song" is tested before the worlds, and null means that no sound has the
// name.
std::shared_ptr<AudioClip> namedClip(const std::string& name) {
    if (name == "song") return themeSong();
    for (int i = 0; i < kWorldCount; ++i)
        if (name == worldName(i)) return worlds::ambienceClip(i);
    return nullptr;
}

std::string decibels(float level) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dBFS", double(toDecibels(level)));
    return text;
}

// Returns the exit status, so a caller can print the help and leave in one `return usage(...)`.
int usage(std::ostream& err, const std::string& message) {
    err << message << "\nusage: beakball tool render-audio NAME FILE [--seconds S]\n"
        << "  NAME is \"song\" or a world's name:";
    for (int i = 0; i < kWorldCount; ++i) err << " " << worldName(i);
    err << "\n";
    return 2;
}

} // namespace

int runRenderAudioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> words;
    float seconds = kDefaultSeconds;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--seconds") {
            words.push_back(args[i]);
            continue;
        }
        // A missing value becomes nullopt and so gets the same message as a bad one.
        auto s = i + 1 < args.size() ? parseXmlInt(args[i + 1]) : std::nullopt;
        if (!s || *s < 1 || *s > kMaxSeconds)
            return usage(err, "--seconds needs a whole number from 1 to " + std::to_string(kMaxSeconds));
        seconds = float(*s);
        ++i;
    }
    if (words.size() != 2) return usage(err, "give a NAME and a FILE");
    std::shared_ptr<AudioClip> clip = namedClip(words[0]);
    // The clip is made before `loopedExcerpt` reads it.
    if (clip) clip->makeNow();
    if (!clip) return usage(err, "no sound named \"" + words[0] + "\"");
    std::shared_ptr<AudioClip> excerpt = loopedExcerpt(*clip, seconds);
    if (!writeFileAtomically(words[1], encodeWav(*excerpt))) {
        err << "could not write " << words[1] << "\n";
        return 1;
    }
    // The figures describe the looped excerpt as written, not the source clip.
    AudioLevels levels = measureLevels(*excerpt);
    out << words[0] << ": " << seconds << " s, peak " << decibels(levels.peak) << ", rms " << decibels(levels.rms)
        << ", quietest 0.5 s " << decibels(levels.quietestRms) << ", clipped samples " << levels.clippedSamples
        << "\n";
    return 0;
}

} // namespace bb
