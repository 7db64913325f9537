// Building: which layout a level gets, and the finishing every designed layout shares.
#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/levels/level_context.h"
#include "game/levels/building.h"
#include "game/levels/level_random.h"
#include "game/objects/bonus_block.h"
#include "game/objects/coin_behaviour.h"
#include "game/records/game_data.h"
#include "game/rules/level_rules.h"
#include "game/rules/custom_cohort.h"
#include "game/rules/level_reward.h"
#include "game/rules/my_constants.h"

namespace bb {

namespace {

// Scene objects here are optional, so a missing one is skipped instead of dereferenced. moveTo
// follows the same rule.
void setActive(const Ref<GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

// With no final tower segment the object stays at the root, where it already stands.
void attachTo(const Ref<GameObject>& go, const Ref<GameObject>& segment) {
    if (go) go->transform().setParent(segment ? &segment->transform() : nullptr);
}

void moveTo(const Ref<GameObject>& go, Vec3 p) {
    if (go) go->transform().setPosition(p);
}

} // namespace

// A manual level uses the layout with its own number; the others draw one at random. With 40
// unique levels, 39 and 44 are manual, while 40 fails the first two tests and turns on the last.
// That last test reads the saved level, not the argument, so a remapped number still counts as
// manual when the saved level ends in 4.
bool Building::IsManualLevel(int uniqueLevels, int level) const {
    if (level < uniqueLevels) return true;
    if (uniqueLevels < level && level <= 99 && level % 5 == 4) return true;
    for (int l : {50, 109, 119, 129, 139, 149, 159, 169, 179, 189, 199})
        if (level == l) return true;
    return GameData::data.level % 10 == 4;
}

// Layouts from 14 up that end in 4 or 9 are allowed only when the saved level also ends in 4 or 9.
// Layout 19 can thus be drawn on level 104 but not on level 103.
bool Building::IsValidLevel(int nextLevel) const {
    return nextLevel <= 13 || nextLevel % 5 != 4 || GameData::data.level % 5 == 4;
}

// Redraws until the layout is allowed, so the number of values taken from levelRandom varies.
// Layout 38 is never returned. The loop needs a limit that leaves some allowed layout to draw;
// layouts 0 to 13 always pass.
int Building::GetRandomLevel(int levelRangeLimit) {
    int r = 0;
    do {
        r = levelRandom().range(0, levelRangeLimit);
    } while (r == 38 || !IsValidLevel(r));
    return r;
}

// Stretches the designed layouts over more levels by shifting the number down and filling the
// breaks with random earlier layouts. Level 12 gives 10, 25 gives 20, 40 gives 30 and 55 gives 40.
// Levels ending in 4 or 9 keep their number, whatever range they fall in.
int Building::SpreadOutUniqueLevels(int, int level) {
    if (level < 10 || level == 38 || level % 5 == 4) return level;
    if (level <= 11) return GetRandomLevel(10);
    if (level <= 21) return level - 2;
    if (level <= 24) return GetRandomLevel(20);
    if (level <= 34) return level - 5;
    if (level <= 39) return GetRandomLevel(30);
    // The shift by 10 would give 38 here, the layout kept for level 38 itself.
    if (level == 48) return GetRandomLevel(38);
    if (level <= 49) return level - 10;
    if (level <= 54) return GetRandomLevel(40);
    return level - 15;
}

// The override needs both its flag and a theme; otherwise the palette picks the colour. SetupLevel
// passes the remapped level, so the colour follows that number.
Color Building::treeColor(int level) {
    const GameData& d = GameData::data;
    if (d.overrideColors && d.overrideTheme) return d.overrideTheme->treeColor;
    return Theme(MyConstants::colors[size_t(MyConstants::paletteIndex(level))]).treeColor;
}

bool Building::decorationStage() const {
    int gap = level().decorLevelGap;
    return GameData::data.level % gap == gap - 1;
}

// The reward tiers the scene offers are the level coin templates it has.
int Building::rewardIndex() const { return LevelReward(int(levelCoinTemplates.size())).FetchRewardIndex(); }

// The amount is taken one place below the fetched index, with 0 staying at 0: index 3 reads amount
// 2. generateLevel uses the index unshifted for the coin template.
void Building::SetCoinValue(CoinBehaviour& coin) {
    LevelReward reward(int(levelCoinTemplates.size()));
    int i = reward.FetchRewardIndex();
    coin.value = reward.GetRewardAmounts()[size_t(i > 0 ? i - 1 : 0)];
}

void Building::SetupLevel() {
    LevelContext& g = level();
    const GameData& d = GameData::data;
    bool spreadOut = isSpreadOutLevelsCohort(g.cohort);
    int uniqueLevels = spreadOut || isNewLevelsCohort(g.cohort) ? 47 : 40;
    // From here n is the remapped number and d.level the saved one. They differ only in the
    // spread-out cohort, and the tests below use both on purpose of their own.
    int n = d.level;
    if (spreadOut) n = SpreadOutUniqueLevels(uniqueLevels, n);
    if (IsManualLevel(uniqueLevels, n)) {
        if (d.level % 10 != 4 && !d.goToBonusLevel) generateLevel(n);
    } else {
        int r = GetRandomLevel(uniqueLevels);
        // The draw above still happens on this level, so the random sequence advances as on other
        // random levels.
        if (d.level == 790) r = 1;
        generateLevel(r);
    }
    if (buildingMat) buildingMat->color = treeColor(n);
    // Runs after generateLevel because the legs follow the final bonusY. At bonusY 20 the scale is
    // 24.45 and the centre 7.75; the centre rises by half of what the scale gains, so a mesh one
    // unit tall keeps its foot in place.
    for (const Ref<GameObject>& leg : {g.leg1, g.leg2})
        if (leg) leg->transform().setLocalScale({0.5f, bonusY + 4.45f, 0.5f});
    moveTo(g.leg1, {-2, bonusY * 0.5f - 2.25f, 6});
    moveTo(g.leg2, {2, bonusY * 0.5f - 2.25f, 6});
    // Must come after generateLevel, since finishLevel can switch the finish line on again.
    if (n % 10 == 4) {
        setActive(g.finishLine, false);
        setActive(g.confettiCone1, false);
        setActive(g.confettiCone2, false);
    }
}

// Resets the values a layout builds on, lets the catalogue entry place its objects and fill the
// Finishing, then hands that to finishLevel. Without coin templates the pointers stay null, as
// there is nothing to index.
void Building::generateLevel(int layout) {
    LevelContext& g = level();
    const Template* coin =
        levelCoinTemplates.empty() ? nullptr : levelCoinTemplates[size_t(rewardIndex())];
    coinTemplate = movingCoinTemplate = coin;
    branchx = GameData::data.level >= 2 * g.decorLevelGap ? 2 : 3;
    branchOffset = {};
    maxY = 0;
    Finishing f;
    builtLayout = layout;
    runCatalogueEntry(layout, f);
    finishLevel(f);
}

void Building::finishLevel(const Finishing& f) {
    LevelContext& g = level();
    // Has to precede generateBranches, and overrides the level-based branchx from generateLevel.
    if (regularBranch) branchx = 3;
    generateBranches();
    // Orders the blocks bottom to top. Empty references count as height 0, and blocks at equal
    // height keep their placing order.
    std::stable_sort(g.blocks.begin(), g.blocks.end(), [](const Ref<GameObject>& a, const Ref<GameObject>& b) {
        float ya = a ? a->transform().position().y : 0, yb = b ? b->transform().position().y : 0;
        return ya < yb;
    });
    if (!f.keep) g.blocks.clear();
    int level = GameData::data.level;
    // Set after the branches are generated but before goalY, so the goal and all that is placed
    // below use 200.
    if (level == 19) maxY = 200;
    g.goalY = maxY;
    moveTo(g.goal, {f.S, maxY, f.U});
    moveTo(g.finishLine, {f.S, maxY, f.U + 3.4f});
    bool chestLevel = decorationStage();
    if (chestLevel) {
        bool early = level <= 10;
        g.homeTower = early ? place(homeTowerTemplate, "homeTowerTemplate", {f.S, height + 0.5f, 103.5f},
                                    Quat::euler(0, 180, 0))
                            : place(homeTowerTemplateShorter, "homeTowerTemplateShorter",
                                    {f.S, height + 0.5f, 66.45f}, Quat::euler(0, 180, 0));
    }
    moveTo(giftPlatform, {f.S, maxY - 0.5f, f.U + 10});
    // The bonus column starts at the goal's height. On chest levels bonusY stays there; otherwise
    // stackBonusColumn raises it, and SetupLevel sizes the legs by the result.
    bonusY = maxY;
    // A missing first leg counts as an inactive one. With an active leg, nothing is hung under the
    // final tower segment.
    bool attach = !(g.leg1 && g.leg1->activeSelf());
    if (chestLevel) {
        // Both cases put the chest at maxY: with maxY 30 the platform is at 29.5 and the chest
        // half a unit higher.
        Vec3 at = giftPlatform ? giftPlatform->transform().position() : Vec3{f.S, maxY - 0.5f, f.U + 10};
        g.theChest = place(chestTemplate, "chestTemplate", at + Vec3{0, 0.5f, 0}, Quat::euler(0, 180, 0));
        setActive(g.theChest, false);
        if (attach)
            for (const Ref<GameObject>& go : {g.goal, g.theChest, giftPlatform}) attachTo(go, finalTowerSegment);
        setActive(g.finishLine, false);
        setActive(g.confettiCone1, false);
        setActive(g.confettiCone2, false);
        return;
    }
    stackBonusColumn(f, attach);
    setActive(giftPlatform, false);
    // The goal stays active and in position, only shrunk to nothing.
    if (g.goal) g.goal->transform().setLocalScale({0, 0, 0});
    setActive(g.finishLine, true);
    // The same choice as LevelContext::exitPortal, so the portal placed here is the one the ball
    // leaves through. The other portal is not moved.
    const Ref<GameObject>& portal = leavesThroughNewPortal(level) ? g.portalNew : g.portal;
    if (attach)
        for (const Ref<GameObject>& go : {g.finishLine, g.goal, portal, g.confettiCone1, g.confettiCone2})
            attachTo(go, finalTowerSegment);
    moveTo(g.confettiCone1, {f.S - 2.65f, maxY + 0.5f, f.U + 4});
    moveTo(g.confettiCone2, {f.S + 2.65f, maxY + 0.5f, f.U + 4});
    moveTo(portal, {f.S, maxY, f.U});
}

// Picks one pattern, from the first 4 below level 10, and stacks its rows upward. Patterns,
// heights and values share the indices b and i, so those tables must keep matching shapes.
void Building::stackBonusColumn(const Finishing& f, bool attachToTower) {
    int count = GameData::data.level < 10 ? 4 : int(MyConstants::bonusPatterns.size());
    size_t b = size_t(levelRandom().range(0, count));
    std::span<const int> patterns = MyConstants::bonusPatterns[b];
    for (size_t i = 0; i < patterns.size(); ++i) {
        float h = MyConstants::bonusHeights[b][i];
        int v = patterns[i];
        // A negative entry places no block but still takes up its height, leaving a gap.
        if (v >= 0) {
            GameObject* go = place(bonusBlockTemplate, "bonusBlockTemplate", {f.S, bonusY + h, f.U + 6});
            if (go) {
                if (auto* bonus = go->getComponent<BonusBlock>()) {
                    if (bonus->cube) bonus->cube->transform().setLocalScale({2.5f, h, 2.5f});
                    bonus->blockColor = MyConstants::bonusColors[size_t(v)];
                    bonus->numCoins = MyConstants::bonusValues[b][i];
                }
                if (attachToTower) attachTo(go, finalTowerSegment);
            }
        }
        // Each row is 2h tall with its block at the middle: from bonusY 30 with h 1.5, the block
        // sits at 31.5 and the next row starts at 33.
        bonusY += 2 * h;
    }
}

} // namespace bb
