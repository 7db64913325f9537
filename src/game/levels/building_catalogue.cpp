// Building: the designed layouts, one entry per layout number (see docs/levels.md).
// H is the entry's height; "coins a-b at x" columns step by 3.
//
// Index: Catalogue (shared pieces: opening A, tail B, ending C, path towers, the mover runs of
// the boss layouts) | hasCatalogueEntry | runCatalogueEntry: layouts 0-23, 25-46, then the
// later boss layouts 49-199, then the default entry.
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "game/flow/game_behaviour.h"
#include "game/levels/building.h"
#include "game/levels/level_random.h"
#include "game/levels/path_builder.h"
#include "game/objects/key_lock_gate.h"

namespace bb {

using puzzle::Gate;
using puzzle::Key;
using puzzle::Lock;

namespace {

// Builds each designed level as a list of placement calls at fixed heights. runCatalogueEntry
// binds a Catalogue to the builder and its GameBehaviour, sends a layout without an entry to the
// default, and runs a single switch case. The helpers hold pieces that layouts share and write
// straight into the same Building state, such as height and the boss and branch flags. An entry
// must set height before any call that reads it, and a call that reads maxY must follow the pieces
// that raise it. The Finishing argument carries an entry's other results back to the caller.
struct Catalogue {
    Building& b;
    GameBehaviour& gb;

    void coins(float a, float c, float x = 0) { b.generateObject(b.coinTemplate, a, c, 3, x); }
    void coinAt(float x, float y) { b.generateObject(b.coinTemplate, {x, y, -0.5f}); }
    // Each leg is tested on its own, so a scene that has one leg, or none, can still run the
    // entries that call this.
    void legsOff() {
        if (gb.leg1) gb.leg1->setActive(false);
        if (gb.leg2) gb.leg2->setActive(false);
    }
    // The flag is or-ed in, so a plain boss() after boss(true) leaves trickyLevel on. Neither flag
    // is cleared here.
    void boss(bool tricky = false) {
        b.bossLevel = true;
        b.trickyLevel = b.trickyLevel || tricky;
    }
    // Every call takes one draw from levelRandom. Adding, dropping or reordering calls therefore
    // shifts the later draws from that generator and changes the rest of a seeded level.
    float randomPhase() { return levelRandom().range(0.0f, 2 * kPi); }
    // Gives null, after logging, when no builder exists. Callers have to test the result and still
    // finish the parts of the level that need no path.
    static PathBuilder* pathBuilder() {
        if (!PathBuilder::pb) logError("no path builder in the scene; the path is left out");
        return PathBuilder::pb.get();
    }

    // The size s goes to the metal pieces alone; the target at 55 keeps its own size. Layout 17
    // passes 0.9 to suit its thin column, while the full-width layouts pass 3.
    void openingA(float s) {
        b.generateMetal(20, 4, s);
        b.generateMetal(26, 4, s);
        b.generateDeathMetal(32, 4, s);
        b.generateMetal(38, 5, s);
        b.generateMetal(44, 5, s);
        b.generateDeathMetal(51, 6, s);
        b.generateTarget(55);
        b.generateDeathMetal(59, 6, s);
    }
    // Continues above openingA, whose last piece is at 59. The mixed stretches stop short of the
    // targets at 125, 195 and 265 and resume 5 to 7 units above them. The last stretch runs to
    // 320, so the entry needs a height above that; both users set 350.
    void tailB(float s) {
        b.generateMetalsAndDeathMetals(70, 120, 6, 8, 4, s);
        b.generateTarget(125);
        b.generateMetalsAndDeathMetals(132, 190, 6, 8, 4, s);
        b.generateTarget(195);
        b.generateMetalsAndDeathMetals(200, 260, 6, 8, 4, s);
        b.generateTarget(265);
        b.generateMetalsAndDeathMetals(270, 320, 6, 8, 4, s);
    }
    // The column at the end runs up to b.height, so the entry must assign height before this call.
    // With a height left over from elsewhere the column would end at the wrong place. The highest
    // piece sits at 155, and both users set 200.
    void endingC() {
        b.generateCheckpoint(75);
        b.generateMetal(95, 25);
        for (float y : {82, 86, 90, 94, 98, 102, 106}) b.generateDestructable(y);
        b.generateMetal(155, 10);
        b.generateMetal(135, 10);
        b.generateBase(-4, b.height);
    }
    // Builds a solid foot up to top, then a curved tower from there. Callers choose top plus
    // length to meet the closing column they add afterwards: layout 36 uses 5 + 90 = 95 and starts
    // its cap at 95, while layout 31 uses 10 + 200 = 210 and caps from 205, an overlap of 5.
    void pathTower(float top, float length, float curviness, float width) {
        b.generateBase(-4, top);
        if (PathBuilder* pb = pathBuilder()) {
            // The path starts at maxY, which is read after the foot is placed. The path must be
            // generated before CreateTower builds along it. Without a builder both steps are
            // skipped, but the foot and the flags below are still set.
            pb->GenerateTowerPath({0, b.maxY, 3.5f}, length, curviness);
            pb->CreateTower(width);
        }
        legsOff();
        b.noBranch = true;
        gb.straightCamera = true;
    }
    // 44, 54, 109, 139, 159: two runs of movers with random phases between solid ends.
    void moverRuns(float step, float span, bool pieces) {
        // Movers start every step units and are span units tall, so the opening between two of
        // them is step - span: 7 and 4 leave 3, 7 and 3 leave 4. A step of zero or less would
        // never leave the loops. With a step of 7 the runs hold seven movers (16 to 58) and eight
        // (70 to 119).
        b.height = 200;
        base(pieces, -4, 10);
        for (float y = 16; y < 60; y += step) b.generateMovingBase(y, y + span, randomPhase());
        for (float y = 70; y < 120; y += step) b.generateMovingBase(y, y + span, randomPhase());
        base(pieces, 140, b.height);
        boss();
        b.noBranch = true;
    }
    // 59, 129: movers stepping sideways out and back.
    void sidewaysRuns(bool pieces) {
        // Height comes first because the closing column ends at it.
        b.height = 140;
        base(pieces, -4, 10);
        float x = 0;
        // Height and side offset advance together: the movers start at 16, 23 and so on to 58,
        // with x going 0, 2 and so on to 12.
        for (float y = 16; y < 60; y += 7, x += 2) b.generateMovingBase(y, y + 4, 0, x);
        // The first loop leaves x at 14, so it is set again. The way back starts at 10 for y = 65
        // and reaches -2 for y = 107.
        x = 10;
        for (float y = 65; y < 109; y += 7, x -= 2) b.generateMovingBase(y, y + 4, 0, x);
        base(pieces, 115, b.height);
        boss();
        b.noBranch = true;
    }
    // 89, 94, 199: three long movers.
    void longMovers(bool pieces) {
        // The three movers meet end to end at 50 and 100 and touch the solid columns at 10 and
        // 150, so the structure has no open stretch. Only the middle one gets an offset, a quarter
        // of 2 pi, which sets it apart from both neighbours.
        b.height = 200;
        base(pieces, -4, 10);
        b.generateMovingBase(10, 50);
        b.generateMovingBase(50, 100, kPi / 2);
        b.generateMovingBase(100, 150);
        base(pieces, 150, b.height);
        boss();
        b.regularBranch = true;
    }
    // 49, 74, 79, 179.
    void towerClimb(float width) {
        // The path tower is 10 + 200 = 210 high, equal to height, and the column from 205 covers
        // its last five units. pathTower has already set noBranch and switched the legs off, so
        // nothing of that is repeated here.
        b.height = 210;
        pathTower(10, 200, 8, width);
        coins(50, 80);
        coins(150, 180);
        b.generateBase(205, b.height);
        boss();
    }
    // Lets one layout serve in two forms. Entries that ask for pieces also set f.keep in
    // runCatalogueEntry, as do those that call generateBasePieceByPiece directly.
    void base(bool pieces, float startY, float endY) {
        if (pieces)
            b.generateBasePieceByPiece(startY, endY);
        else
            b.generateBase(startY, endY);
    }
    // Key and gate are created first so that their pointers are ready to be stored in the lock.
    // Only the lock is dereferenced, so it alone is tested; the key or the gate may be null when
    // its template is absent, and the lock then receives that null.
    void keyLockGate(float keyX, float keyY, float lockY, float gateY) {
        Key* key = b.generateKey(keyX, keyY);
        Gate* gate = b.generateGate(0, gateY);
        Lock* lock = b.generateLock(0, lockY);
        if (lock) {
            lock->gate = gate;
            lock->key = key;
        }
    }
};

} // namespace

// Must agree with the switch in runCatalogueEntry. A case added there but not accepted here is
// never reached, because the layout is turned into -1 first. Layouts 24, 47 and 48 are examples
// without an entry.
bool Building::hasCatalogueEntry(int layout) {
    if (layout >= 0 && layout <= 46) return layout != 24;
    switch (layout) {
    case 49: case 50: case 54: case 59: case 64: case 69: case 74: case 79: case 84: case 89: case 94: case 99:
    case 100: case 109: case 119: case 129: case 139: case 149: case 159: case 169: case 179: case 189: case 199:
        return true;
    default: return false;
    }
}

void Building::runCatalogueEntry(int layout, Finishing& f) {
    Catalogue c{*this, gb()};
    // A reference, not a copy: the cases assign height after this line, and H has to show the new
    // value. A copy would still hold the height from before the entry ran.
    const float& H = height;
    // No case is labelled -1, so it lands in default. Layout 24, for instance, builds the 350 high
    // default level.
    switch (hasCatalogueEntry(layout) ? layout : -1) {
    case 0:
        height = 150;
        generateMetals(20, 90, 5, 10, 2);
        generateTargets(100, 101, 10, 20);
        generateMetals(110, 140, 5, 10, 2);
        generateBase(-4, H);
        break;
    case 1:
        height = 200;
        generateTargets(50, 80, 10, 20);
        generateMetals(90, 140, 5, 10, 2);
        generateTargets(150, 180, 10, 20);
        generateBase(-4, H);
        break;
    case 2:
        height = 200;
        generateMetalAndTargets(20, 150, 4, 5);
        generateBase(-4, H);
        break;
    case 3:
    case 22:
        height = 200;
        generateMetals(20, 150, 6, 8, 4);
        c.coins(10, 25);
        c.coins(50, 60);
        generateMovingCoins(100, 130, 0);
        generateBase(-4, H);
        break;
    case 4:
        height = 200;
        generateMetals(20, 50, 6, 8, 4);
        generateBase(-4, 100);
        generateTargets(75, 76, 10, 20);
        generateBase(115, 150);
        generateBase(165, 200);
        break;
    case 5:
        height = 150;
        generateBase(-4, 10);
        // The first crate sits at 9.5, half a unit below the top of the foot at 10. Eight crates
        // fill 9.5 to 44.5 and the tower's pieces start at 50, running up to H.
        generateDropTower(9.5f, 49.5f, H, 0);
        generateMovingCoins(50, 100, 0);
        c.legsOff();
        break;
    case 6:
        height = 250;
        generateMetalAndTargets(20, 150, 4, 5);
        generateTargets(160, 220, 10, 20);
        generateBase(-4, H);
        break;
    case 7:
        height = 200;
        generateBase(-4, 55);
        generateMovingBase(60, 70);
        generateBase(85, 125);
        generateMovingBase(130, 140);
        generateBase(155, H);
        // Tree logs (only for the cohort that has them) fill the open stretches: logs to climb
        // on with branches the ball slips through, then branches that kill.
        generateTreeLog(71, 84, 3, 4, 120, 40, 30, TreeLogCollisionType::NoBlock, false, false);
        // This log run spans 154 - 141 = 13 units, which generateTreeLog cuts into three logs of 4
        // and one of 1. It fills the opening between the mover ending at 140 and the column
        // starting at 155.
        generateTreeLog(141, 154, 1, 4, 0, 90, 25, TreeLogCollisionType::Kill, true, false);
        break;
    case 8:
        height = 150;
        generateMetals(25, 50, 5, 10, 2);
        generateBase(-4, 55);
        // Leaves 55 to 75 open for the logs placed next, which cover 56 to 74: four logs of 4
        // units and a remainder of 2.
        generateBase(75, H);
        // Logs whose branches knock a rising ball back, bursting when poked.
        generateTreeLog(56, 74, 2, 4, 180, 45, 40, TreeLogCollisionType::Block, true, false);
        generateCheckpoint(77);
        generateDeathMetal(85, 6);
        generateCheckpoint(95);
        for (float y : {105, 108, 111}) generateDestructable(y);
        generateTarget(125);
        generateTarget(135);
        break;
    case 9:
        height = 200;
        generateCheckpoint(15);
        generateTarget(20);
        generateDestructables(25, 50);
        generateMetals(55, 80, 3, 4, 2);
        generateMetals(95, 120, 3, 4, 2);
        generateCheckpoint(135);
        generateTarget(140);
        generateDestructables(145, 170);
        generateBase(-4, H);
        break;
    case 10:
        height = 300;
        c.openingA(3);
        generateMetals(80, 200, 6, 8, 4);
        generateBase(-4, H);
        c.coins(250, 280);
        break;
    case 11:
        height = 200;
        generateDeathMetal(20, 20);
        generateDeathMetal(55, 20);
        generateMetal(85, 25);
        generateCheckpoint(100);
        generateDestructables(105, 155);
        generateTarget(110);
        generateBase(-4, H);
        break;
    case 12:
        height = 200;
        generateTarget(14);
        generateMovingCoins(20, 50, 0);
        generateDeathMetal(35, 20);
        c.endingC();
        break;
    case 13:
        height = 280;
        c.openingA(3);
        generateMetalsAndDeathMetals(70, 120, 6, 10, 4);
        generateTarget(125);
        generateMetalsAndDeathMetals(132, 190, 6, 10, 4);
        generateTarget(195);
        generateMetalsAndDeathMetals(200, 260, 6, 10, 4);
        generateBase(-4, H);
        break;
    case 14:
        height = 200;
        generateMetals(20, 50, 6, 8, 4);
        generateBasePieceByPiece(-4, 100);
        generateTargets(75, 76, 10, 20);
        generateBasePieceByPiece(115, 150);
        generateBasePieceByPiece(165, 200);
        c.boss();
        // Set in each entry whose columns are built piece by piece; a new entry of that kind
        // should follow the same pattern.
        f.keep = true;
        break;
    case 15:
        height = 200;
        generateBase(-4, 50);
        generateWheel({-5.5f, 65, 5.4f}, 30, 2);
        generateWheel({5.5f, 85, 5.4f}, -30, 2);
        generateBase(100, H);
        c.coins(95, 170, -1);
        c.coins(95, 170, 1);
        generateTarget(110);
        break;
    case 16:
        height = 150;
        generateBase(-4, 10);
        generateWheel({0, 25, 5.4f}, 100, 2);
        generateBase(40, 50);
        // The stacks chain: each one starts its crates half a unit below the end of the tower
        // beneath it. Here one crate at 49.5 carries pieces at 55 to 59, the tower ends at 60, and
        // the next crate sits at 59.5. Moving one end height means moving the next start with it.
        generateDropTower(49.5f, 54.5f, 60, 0);
        generateDropTower(59.5f, 64.5f, 70, 0);
        generateDropTower(69.5f, 74.5f, 80, 0);
        generateDropTower(79.5f, 89.5f, 100, 0);
        generateDropTower(99.5f, 119.5f, 150, 0);
        generateMovingCoins(50, 100, 0);
        c.legsOff();
        break;
    case 17:
        height = 350;
        c.openingA(0.9f);
        c.tailB(0.9f);
        // The column is 0.75 wide instead of the default 2.5, and branchx drops from 3 to the same
        // 0.75 so that the two stay matched.
        generateBase(-4, H, 0.75f);
        branchx = 0.75f;
        c.legsOff();
        break;
    case 18: {
        height = 400;
        generateBase(-4, 5);
        for (float y = 7; y < 50; y += 2) generateBase(y, y + 1);
        // t is the thickness of the next slab and also the gap after it, and d is the direction in
        // which t changes. From 50 the slabs are 50-51, 52-54, 56-59 and 62-66, then t falls again
        // through 3 and 2 to 1 at 80, where the pattern repeats.
        float t = 1, d = 1;
        for (float y = 50; y < 150;) {
            generateBase(y, y + t);
            // The direction is turned before t is advanced, which keeps t within 1 to 4. Without
            // the turn at 1, t would reach zero and y would stop advancing.
            if (t >= 4) d = -1;
            else if (t <= 1) d = 1;
            y += 2 * t;
            t += d;
        }
        for (float y = 150; y < 225; y += 4) generateBase(y, y + 2);
        for (float y = 225; y < 300; y += 6) generateBase(y, y + 3);
        for (float y = 300; y <= 399; y += 8) generateBase(y, y + 2);
        break;
    }
    case 19:
        height = 200;
        generateBasePieceByPiece(-4, 55);
        generateMovingBase(60, 70);
        generateBasePieceByPiece(85, 125);
        generateMovingBase(130, 140);
        generateBasePieceByPiece(155, H);
        c.boss();
        f.keep = true;
        break;
    case 20:
        height = 100;
        generateBase(-10, 8);
        generateTarget(6);
        generateBase(74, H);
        break;
    case 21:
        height = 150;
        generateBase(-10, 15);
        generateWheel({0, 32, 5.4f}, 60, 2);
        generateWall(47, 9);
        generateWheel({0, 62, 5.4f}, 60, 2);
        for (Vec2 p : {Vec2{-8, 47}, Vec2{-6, 45}, Vec2{-4, 43}, Vec2{8, 47}, Vec2{6, 45}, Vec2{4, 43}}) c.coinAt(p.x, p.y);
        c.coins(70, 80);
        generateBase(77, H);
        break;
    case 23:
        height = 200;
        generateBase(-10, 8);
        generateTarget(6);
        for (float y = 25; y < 73; y += 4) generateDestructable(y);
        generateTarget(76);
        generateCheckpoint(72);
        // This short column stands in the open stretch so that the checkpoint at 72 and the target
        // at 76 have something solid at their height. Breakable pieces run below it from 25 to 69
        // and above it from 90 to 138.
        generateBase(72, 77);
        for (float y = 90; y < 140; y += 4) generateDestructable(y);
        generateBase(146, H);
        break;
    case 25:
        height = 200;
        generateBase(-4, 200);
        generateStillRings(10, 40, 0);
        generateCheckpoint(50);
        generateTarget(59);
        for (float y = 78; y < 126; y += 4) generateDestructable(y);
        generateCheckpoint(129);
        generateMovingRings(150, 180, false, false, 3);
        break;
    case 26:
        height = 200;
        generateBase(-4, 8);
        generateTarget(6);
        generateBase(74, H);
        generateMovingRings(80, 110, true, false, 3);
        generateTarget(125);
        c.coins(160, 190);
        break;
    case 27:
        height = 100;
        generateBase(-4, 100);
        generateMovingRings(20, 30, false, true, 3);
        generateDeathMetal(30, 25);
        gb().annoyingRingsLevel = true;
        break;
    case 28:
        height = 170;
        generateBase(-4, 10);
        // Four short metal towers at 9.5, 19.5, 29.5 and 39.5, each on a single crate. A tower
        // ends at y + 10.5, so the next crate, at y + 10, starts half a unit below that end. The
        // first tower after the loop continues the chain at 49.5.
        for (float y = 9.5f; y < 49; y += 10) generateDropTower(y, y + 5, y + 10.5f, 1);
        generateDropTower(49.5f, 79.5f, 95, 0);
        generateDropTower(94.5f, 104.5f, 115, 2);
        generateDropTower(114.5f, 124.5f, 135, 2);
        generateDropTower(134.5f, 144.5f, H, 0);
        c.legsOff();
        break;
    case 29:
        height = 500;
        // The slabs thin out with height: the step grows from 2 to 10 and then 12 before the solid
        // top at 300. The blocks at 150-158 and 250-258 break the pattern to back the checkpoints
        // at 155 and 255.
        generateBase(-4, 5);
        for (float y = 7; y < 50; y += 2) generateBase(y, y + 1);
        for (float y = 50; y < 150; y += 10) generateBase(y, y + 2);
        generateCheckpoint(155);
        generateBase(150, 158);
        for (float y = 160; y < 250; y += 12) generateBase(y, y + 2);
        generateCheckpoint(255);
        generateBase(250, 258);
        for (float y = 260; y < 300; y += 4) generateBase(y, y + 1);
        generateDeathMetal(350, 20);
        for (float y : {342, 346, 350, 354, 358, 362}) generateDestructable(y);
        generateBase(300, H);
        c.boss();
        break;
    case 30:
        height = 160;
        c.pathTower(10, 150, 5, 1.5f);
        generateStillRings(50, 80, 0);
        generateBase(155, H);
        break;
    case 31:
        height = 210;
        c.pathTower(10, 200, 5, 1.35f);
        c.coins(50, 80);
        c.coins(150, 180);
        generateBase(205, H);
        break;
    case 32:
        height = 150;
        generateBase(-4, 10);
        generateVaryingDropTower(9.5f, 99.5f, H, 0, 0);
        c.legsOff();
        break;
    case 33:
        height = 270;
        generateBase(-4, 10);
        generateOvalWheel({0, 30, 5.4f}, 100, 1.5f);
        // The columns between the wheels stand at x = 3 and x = -3, while the wheels stay centred
        // at 0.
        generateBase(50, 100, 2.5f, 3);
        generateOvalWheel({0, 120, 5.4f}, 80, 1.5f);
        generateBase(140, 200, 2.5f, -3);
        generateOvalWheel({0, 220, 5.4f}, 120, 1.5f);
        generateBase(240, H);
        regularBranch = true;
        break;
    case 34:
        height = 200;
        generateBase(-4, 10);
        for (float y = 16; y < 60; y += 5) generateMovingBase(y, y + 4, c.randomPhase());
        for (float y = 70; y < 120; y += 5) generateMovingBase(y, y + 4, c.randomPhase());
        generateBase(140, H);
        c.boss();
        noBranch = true;
        break;
    case 35:
        height = 160;
        generateBase(-4, 10);
        generateVaryingDropTower(9.5f, 49.5f, 70, 1, 2);
        // Starts from maxY because varying crates overshoot the nominal end. In the first stack
        // the sizes 1 to 9 put the last crate at 45.5, the tower begins at 50.5 and its top piece
        // at 69.5 raises maxY to 70. This stack then starts at 70 and aims for 120.
        generateVaryingDropTower(maxY, maxY + 50, H, 2, 0);
        c.legsOff();
        break;
    case 36:
        height = 100;
        c.pathTower(5, 90, 5, 2);
        generateStillRings(50, 80, 0);
        generateBase(95, H);
        break;
    case 37:
        height = 200;
        for (float y : {12, 16, 20, 24, 28, 32}) generateDestructable(y);
        generateTarget(16);
        generateDeathMetal(45, 20);
        generateTarget(72);
        c.endingC();
        break;
    case 38:
        height = 100;
        generateBase(-25, 15);
        generateWall(15, 9);
        gb().underwater = true;
        c.legsOff();
        generateWheel({4, -40, 5.4f}, 60, 2);
        generateWheel({15, -57, 5.4f}, -75, 2);
        generateWheel({24, -38, 5.4f}, 80, 2);
        // The second column stands at x = 24. The branch offset, the target, the moving coins and
        // f.S all repeat that 24, so they have to change together.
        generateBase(-23, H, 2.5f, 24);
        branchOffset = {24, 25, 0};
        generateTarget(15, 24, 6);
        generateMovingCoins(20, 50, 24);
        // The limit lies below the lowest wheel, whose centre is at -57.
        gb().underwaterDeathY = -75;
        f.S = 24;
        break;
    case 39:
        height = 150;
        generateBase(-4, 10);
        // y is an int, so y / 2 drops the half before the conversion: y = 16, 19, 22 and 25 give
        // offsets 8, 9, 11 and 12. Making y a float would change the timing of the movers.
        for (int y = 16; y < 130; y += 3) generateMovingBase(float(y), float(y + 2), float(y / 2));
        generateBase(140, H);
        c.boss();
        noBranch = true;
        break;
    case 40:
        height = 180;
        generateBase(-4, 180);
        generateRotatingRings(30, 0, 1, 4, 11, 40);
        generateRotatingRings(70, 0, 2, 4, 11, 40);
        generateRotatingRings(130, 0, 3, 4, 11, 40);
        c.coins(100, 125);
        break;
    case 41:
        height = 200;
        generateBase(-4, 200);
        generateRotatingRings(30, 0, 3, 4, 11, 40);
        generateMetalsAndDeathMetals(60, 140, 6, 8, 2);
        generateRotatingRings(150, 0, 3, 4, 11, 40);
        break;
    case 42:
        height = 240;
        generateBase(-4, 240);
        generateTarget(20);
        generateRotatingRings(30, 0, 15, 4, 4, 40);
        c.coins(100, 120);
        generateTarget(130);
        generateRotatingRings(140, 0, 15, 4, 4, 40);
        break;
    case 43:
        height = 200;
        generateBase(-4, 200);
        // Three twisted stacks with the rings 1.1 apart: 5 rings from 30 to 34.4, 10 from 45 to
        // 54.9 and 20 from 80 to 100.9. The negative step of the middle stack makes it twist the
        // other way.
        generateRotatingRings(30, 0, 5, 1.1f, 4, 40);
        generateRotatingRings(45, 0, 10, 1.1f, -3, 40);
        generateRotatingRings(80, 0, 20, 1.1f, 2, 40);
        c.coins(110, 140);
        generateTarget(145);
        for (float y = 150; y <= 190; y += 4) generateDestructable(y);
        break;
    case 44:
    case 139: c.moverRuns(7, 4, false); break;
    case 45:
        height = 70;
        generateBase(-4, 70);
        c.keyLockGate(0, 20, 28, 35);
        c.coins(40, 60);
        break;
    case 46: {
        height = 130;
        generateBase(-4, 23);
        generateMovingBase(25, 30);
        generateBase(32, 50, 5);
        // The key is kept in a local until the lock exists further up the level. It may be null,
        // which is harmless because it is only stored.
        Key* key = generateKey(-2, 35);
        c.coinAt(0, 35);
        c.coinAt(2, 35);
        generateWheel({0, 60, 5.38f}, 30, 1.5f);
        generateBase(70, 130);
        Lock* lock = generateLock(0, 80);
        Gate* gate = generateGate(0, 85);
        if (lock) {
            lock->gate = gate;
            lock->key = key;
        }
        c.coins(100, 120);
        break;
    }
    case 49: c.towerClimb(1.25f); break;
    case 50: {
        height = 130;
        generateBase(-4, 50);
        generateMetals(20, 40, 4, 7, 2);
        generateMovingRings(20, 40, true, false, 3);
        // Without a path builder the second column still stands where the path would end.
        Vec3 p{0, maxY, 8.5f + 32};
        if (PathBuilder* pb = c.pathBuilder()) {
            pb->GeneratePath({0, maxY, 8.5f});
            pb->CreatePath();
            // The far column is placed from the path's end point, so pointAtTime can be read only
            // after CreatePath.
            p = pb->path->pointAtTime(1);
        }
        place(checkpointTorusTemplate, "checkpointTorusTemplate", {0, maxY, 0});
        // Starts 5 units below the path's end so that the column reaches under it, and 6.5 behind
        // it in z. The metals and targets that follow use the same z, or they would stand away
        // from the column.
        generateBase(p.y - 5, H, 2.5f, p.x, p.z + 6.5f);
        generateStillRings(85, 120, p.z);
        generateMetalsAndDeathMetals(50, 70, 6, 8, 4, 3, p.z + 6.5f);
        generateTarget(75, 0, p.z + 6.5f);
        generateMetalsAndDeathMetals(80, 120, 6, 8, 4, 3, p.z + 6.5f);
        noBranch = true;
        c.legsOff();
        // Equals the column's z less the default column z of 6. With the fallback point, p.z is
        // 40.5, the column is at 47 and U becomes 41.
        f.U = p.z + 0.5f;
        break;
    }
    case 54:
    case 159: c.moverRuns(7, 3, false); break;
    case 59: c.sidewaysRuns(false); break;
    case 64:
    case 169:
        height = 200;
        generateBase(-4, 15);
        generateWheel({0, 30, 5.4f}, 50, 2);
        // Columns and wheels narrow as the level rises, with columns of 2, 1.5 and 1 and wheels of
        // 2, 1.75 and 1.5, while the wheels speed up from 50 to 100.
        generateBase(45, 55, 2);
        generateWheel({0, 75, 5.4f}, 70, 1.75f);
        generateBase(95, 120, 1.5f);
        c.coins(100, 125);
        generateWheel({0, 145, 5.4f}, 100, 1.5f);
        generateBase(170, H, 1);
        c.boss();
        break;
    case 69:
        height = 150;
        generateBase(-10, 8);
        generateTarget(6);
        generateBase(76, H);
        generateTarget(82);
        generateCheckpoint(84);
        generateDeathMetal(110, 40);
        c.boss(true);
        break;
    case 74:
    case 79:
    case 179: c.towerClimb(1); break;
    case 84:
    case 189:
        height = 200;
        generateBase(-4, 10);
        generateOvalWheel({0, 30, 5.4f}, 100, 1.5f);
        // The sign of the speed alternates from wheel to wheel, so neighbours turn in opposite
        // directions.
        generateOvalWheel({0, 60, 5.4f}, -100, 1.5f);
        generateOvalWheel({3, 90, 5.4f}, 140, 1.5f);
        generateOvalWheel({-3, 120, 5.4f}, -165, 1.3f);
        generateBase(150, H);
        regularBranch = true;
        c.boss();
        break;
    case 89: c.longMovers(false); break;
    case 94:
    case 199:
        c.longMovers(true);
        f.keep = true;
        break;
    case 99:
        height = 110;
        generateBase(-4, 10);
        generateMovingBase(16, 21);
        generateMovingBase(58, 63);
        generateBase(73, H);
        c.boss(true);
        break;
    case 100:
        // Same columns and movers as layout 19, with targets added beside the first two columns
        // and without the boss flag.
        height = 200;
        generateBasePieceByPiece(-4, 55);
        generateMovingBase(60, 70);
        generateTarget(25);
        generateTarget(35);
        generateBasePieceByPiece(85, 125);
        for (float y : {95, 105, 112}) generateTarget(y);
        generateMovingBase(130, 140);
        generateBasePieceByPiece(155, H);
        f.keep = true;
        break;
    case 109:
        c.moverRuns(7, 3, true);
        f.keep = true;
        break;
    case 119:
        height = 200;
        generateBase(-4, 15);
        generateTrickyWheel({0, 30, 5.4f}, 1.5f, 2);
        generateBase(45, 65, 1.5f, 4);
        generateTrickyWheel({0, 85, 5.4f}, 1.5f, 2);
        generateBase(105, 130, 1.5f, -4);
        // The coins are moved to x = -3 because the column at this height stands at -4 instead of
        // the centre.
        c.coins(100, 125, -3);
        generateTrickyWheel({0, 160, 5.4f}, 1.5f, 2);
        generateBase(170, H, 1);
        regularBranch = true;
        c.boss();
        break;
    case 129:
        c.sidewaysRuns(true);
        f.keep = true;
        break;
    case 149: {
        height = 140;
        float offset = 0;
        // Fifteen wide movers from 10 to 94, each a quarter turn ahead of the one below, so the
        // fifth is back in phase with the first.
        for (float y = 10; y < 100; y += 6, offset += kPi / 2) generateMovingBase(y, y + 5, offset, 0, 12);
        generateBase(-4, 10);
        generateWall(100, 17);
        generateBase(100, H, 2.5f, 14);
        gb().bigLevel = true;
        f.S = 10;
        regularBranch = true;
        break;
    }
    default:
        // The full-width version of layout 17: the same opening and tail with size 3 and a default
        // column. It must stay buildable without special scene state, since any layout without an
        // entry ends here.
        height = 350;
        c.openingA(3);
        c.tailB(3);
        generateBase(-4, H);
        break;
    }
}

} // namespace bb
