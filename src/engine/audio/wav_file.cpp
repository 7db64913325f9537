/*
 * Writes a 44-byte header followed by the clip's samples as 16-bit integers, all through one
 * little-endian helper.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace bb {

namespace {

// Shifting gives the same bytes on any machine: 0x1234 in two bytes is 34, then 12.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xff));
}

} // namespace

std::string encodeWav(const AudioClip& clip) {
    constexpr int kBytesPerSample = 2;
    const auto channels = uint32_t(std::max(clip.channels, 1));
    const auto rate = uint32_t(clip.sampleRate);
    const auto dataBytes = uint32_t(clip.samples.size() * kBytesPerSample);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and this field: 44 - 8 = 36 bytes plus the data.
    putLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4); // the format chunk's size
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, channels, 2);
    putLittleEndian(out, rate, 4);
    // Bytes per second: 48000 Hz mono gives 96000.
    putLittleEndian(out, rate * channels * kBytesPerSample, 4);
    putLittleEndian(out, channels * kBytesPerSample, 2);
    putLittleEndian(out, 8 * kBytesPerSample, 2);
    out += "data";
    putLittleEndian(out, dataBytes, 4);
    for (float s : clip.samples) {
        // Scaling by 32767 keeps both ends within int16_t; -1 becomes -32767.
        auto v = int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        putLittleEndian(out, uint16_t(v), 2);
    }
    return out;
}

} // namespace bb
