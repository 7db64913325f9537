#pragma once
// The sound bed of each world, synthesised once: wind over open land (with birds, chimes or a
// desert's dry gusts), waves by the water, a room's hum with its clock or music box, and the
// hum and beeps of the space worlds. Every clip loops seamlessly enough for a bed of noise.
#include <memory>

namespace bb {

struct AudioClip;
class Engine;

namespace worlds {

/// The looping ambience of world `index` (0..10); null outside.
std::shared_ptr<AudioClip> ambienceClip(int index);

} // namespace worlds

/// The ambient sound object, a looping source with every world's clip and loudness, made in the
/// persistent scene unless one lives already.
void ensureAmbientAudio(Engine& engine);

} // namespace bb
