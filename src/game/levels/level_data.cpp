/*
 * Measures block sequences and searches them by block or add-on type.
 */
#include "game/levels/level_data.h"

#include <algorithm>

namespace bb {

// Only crates scale with size: a crate of size 2 is 10 high.
float Block::GetHeight() const {
    switch (type) {
    case BlockType::Metal:
    case BlockType::DeathMetal:
    case BlockType::Checkpoint: return 0;
    case BlockType::Crate: return size * 5;
    case BlockType::Blocker: return 3;
    default: return 1;
    }
}

// Three base blocks and one crate of size 1 give 3 + 5 = 8. Negative counts are skipped, so they
// never lower the sum.
float BlockSequence::GetHeight() {
    float h = 0;
    for (Block& b : blockList) {
        if (b.repeatNum == 0) b.repeatNum = 1;
        if (b.repeatNum > 0) h += b.GetHeight() * float(b.repeatNum);
    }
    return h;
}

bool BlockSequence::ContainsBlockType(BlockType t) const {
    return std::any_of(blockList.begin(), blockList.end(), [t](const Block& b) { return b.type == t; });
}

bool BlockSequence::ContainsAdOn(AdOnType t) const {
    return std::any_of(adOnList.begin(), adOnList.end(), [t](const AdOn& a) { return a.type == t; });
}

} // namespace bb
