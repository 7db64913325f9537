// The purchase sounds: each is a short, clean "ka-ching" of its own.
#include <gtest/gtest.h>

#include <cmath>

#include "game/shop/purchase_sounds.h"

using namespace bb;

TEST(PurchaseSounds, EachVariantIsAShortCleanSoundOfItsOwn) {
    std::vector<std::vector<float>> made;
    for (int v = 0; v < kPurchaseSoundCount; ++v) {
        SynthClip c = synthesizePurchaseSound(v);
        EXPECT_NEAR(c.seconds(), 0.7f, 0.01f);
        float peak = 0;
        for (float s : c.samples) peak = std::fmax(peak, std::fabs(s));
        // The loudest sample must lie within 0.001 of 0.8, so a clip that is too quiet fails as
        // well.
        EXPECT_NEAR(peak, 0.8f, 1e-3f) << "normalised, never clipping";
        EXPECT_LT(std::fabs(c.samples.front()) + std::fabs(c.samples.back()), 1e-3f) << "no click at either end";
        // Compares with the variants made so far: variant 2 is held against 0 and 1, which covers
        // each pair once.
        for (const auto& other : made) EXPECT_NE(other, c.samples) << "variant " << v;
        made.push_back(c.samples);
    }
}
