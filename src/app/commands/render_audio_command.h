#pragma once
// `beakball tool render-audio NAME FILE [--seconds S]`: writes the game's song ("song") or a
// world's ambience (the world's name, e.g. "ForestWorld") as a WAV file, looping it to S seconds
// (20 unless given), and prints its loudness figures.
#include <iosfwd>
#include <string>
#include <vector>

namespace bb {

/// `args` are the words after "render-audio". Exit status: 0 written, 1 the file could not be
/// written, 2 a bad command line.
int runRenderAudioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace bb
