#pragma once
// Level description records: a pack of reusable block sequences and the levels stacked from them.
// Plain data; the tower builder turns a Level into scene objects.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace bb {

enum class BlockType : int32_t {
    BaseBlock = 0,
    Metal = 1,
    DeathMetal = 2,
    Crate = 3,
    TargetBlock = 4,
    Gap = 5,
    Checkpoint = 6,
    Glass = 7,
    MovingBase = 8,
    Path = 9,
    TowerPath = 10,
    Blocker = 11,
};

enum class AdOnType : int32_t { MovingCoin = 0, Coin = 1, Wheel = 2, Target = 3, OvalWheel = 4, MovingRing = 5, Ring = 6 };

/// How the phases of a column of moving rings are chosen.
enum class OffsetType : int32_t { normal = 0, random = 1, alternate = 2 };

enum class BranchType : int32_t { None = 0, BranchCube = 1, BranchLeaf = 2 };

struct Block {
    BlockType type = BlockType::BaseBlock;
    /// Copies stacked; 0 counts as 1 (and is rewritten so), negative places nothing.
    int32_t repeatNum = 1;
    float speed = 0;
    float timeOffset = 0;
    float offsetX = 0;
    float size = 1;
    float curviness = 5;

    Block() = default;
    explicit Block(BlockType t) : type(t) {}

    /// Height one copy adds to a stack, in units.
    float GetHeight() const;
};

struct AdOn {
    AdOnType type = AdOnType::MovingCoin;
    /// x: world x; y: height above the start of the sequence.
    Vec2 pos;
    OffsetType offsetType = OffsetType::normal;
    float timeOffset = 0;
    float height = 0;
    float speed = 0;
    float scale = 2;

    AdOn() = default;
    AdOn(AdOnType t, Vec2 p, float h) : type(t), pos(p), height(h) {}
    /// A copy keeps only the type, position and height; the rest takes the defaults.
    AdOn(const AdOn& src) : type(src.type), pos(src.pos), height(src.height) {}
    AdOn& operator=(const AdOn& src) {
        *this = AdOn(src.type, src.pos, src.height);
        return *this;
    }
    AdOn(AdOn&&) = default;
    AdOn& operator=(AdOn&&) = default;
};

struct BlockSequence {
    std::string title;
    std::vector<Block> blockList;
    float difficulty = 0;
    float probability = 0;
    float probabilityTo = 0;
    std::vector<AdOn> adOnList;

    /// Sum of the blocks' heights times their counts; rewrites a count of 0 to 1 on the way.
    float GetHeight();
    bool ContainsBlockType(BlockType type) const;
    bool ContainsAdOn(AdOnType type) const;
};

struct Level {
    /// Indices into the pack's sequenceList, bottom to top.
    std::vector<int32_t> sequences;
    bool bossLevel = false;
    bool bonusLevel = false;
    bool fallingLevel = false;
    bool showLegs = true;
    float scale = 1;
    BranchType branchType = BranchType::None;
};

struct LevelPack {
    std::vector<BlockSequence> sequenceList;
    std::vector<Level> levels;
};

} // namespace bb
