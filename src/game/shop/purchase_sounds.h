#pragma once
// The shop's purchase sounds: three bright "ka-chings" (a drawer's clack, then a bell chord), each
// on its own chord so that one purchase after another does not sound the same.
#include <memory>
#include <vector>

#include "game/audio/sound_synth.h"

namespace bb {

struct AudioClip;

inline constexpr int kPurchaseSoundCount = 3;

/// The samples of purchase sound `variant` (0 .. kPurchaseSoundCount - 1).
SynthClip synthesizePurchaseSound(int variant);
/// The clips, made once and on first play (never on a silent device).
const std::vector<std::shared_ptr<AudioClip>>& purchaseClips();

} // namespace bb
