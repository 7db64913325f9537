/*
 * Checks the Random generator: repeatable sequences, saved states, integer and float ranges, and
 * random points and rotations. Exact values are compared where the sequence must stay fixed.
 * Elsewhere many draws from a fixed seed are checked against bounds and averages, so a run gives
 * the same result each time. The test of the float range's ends works backwards from a wanted
 * output to a state that produces it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/random/random.h"

using namespace bb;

namespace {

// Takes the generator by reference, so each call moves it on by n draws and later draws continue
// from there.
std::vector<std::uint32_t> draw(Random& r, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.nextU32());
    return out;
}

} // namespace

TEST(Random, SameSeedSameSequenceAndStateResumes) {
    Random a(1234), b(99);
    b.setSeed(1234);
    EXPECT_EQ(draw(a, 50), draw(b, 50));

    Random c(1235);
    EXPECT_NE(draw(a, 8), draw(c, 8));

    // Saving mid-sequence and restoring later repeats what followed the save.
    Random::State saved = a.state();
    auto expected = draw(a, 20);
    // Another seed and a few draws take the generator off its path, so only the restored state can
    // explain the match below.
    a.setSeed(7);
    draw(a, 3);
    a.setState(saved);
    EXPECT_EQ(draw(a, 20), expected);
}

TEST(Random, SequenceIsPinnedAcrossPlatforms) {
    // The generator is pure integer arithmetic; these values must never change, or seeded
    // levels would be built differently on another platform or after a refactor.
    Random r(1234);
    EXPECT_EQ(draw(r, 4), (std::vector<std::uint32_t>{2745262699u, 2527431456u, 130831659u, 1562225585u}));
    r.setSeed(0);
    EXPECT_EQ(r.range(0, 1000), 870);
}

TEST(Random, AllZeroStateIsReplacedBySeedZero) {
    Random r, zeroSeeded(0);
    // An all-zero xoshiro state maps to itself and would give zero forever, so it has to be
    // replaced when it is set.
    r.setState(Random::State{});
    EXPECT_EQ(r.state(), zeroSeeded.state());
    EXPECT_NE(r.nextU32(), 0u);
}

TEST(Random, IntRangeExcludesMaximum) {
    struct Case { int min, max; };
    Random r(5);
    for (Case c : {Case{0, 4}, Case{-3, 2}, Case{10, 11}}) {
        // The spans hold 4, 5 and 1 values. With 2000 draws each value should turn up, so the size
        // of the set shows that none is left out, the minimum included.
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
}

TEST(Random, IntRangeWithEmptyOrReversedSpanReturnsMinimum) {
    Random r(5);
    auto before = r.state();
    EXPECT_EQ(r.range(3, 3), 3);
    // For integers a reversed span yields the first argument, unlike the float version, which
    // draws between the two ends.
    EXPECT_EQ(r.range(7, -2), 7);
    EXPECT_EQ(r.state(), before) << "an empty range draws nothing";
}

TEST(Random, IntRangeSpanningAllIntsDoesNotOverflow) {
    Random r(11);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span is 2^32 - 1, which does not fit an int, so the width must not be computed in
        // signed arithmetic.
        int v = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        // Seeing both signs shows that the draws reach across zero and do not stick to one half.
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeStaysWithinInclusiveEnds) {
    Random r(8);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
    // The two start at opposite ends so that draws pull them apart. Among 20000 uniform draws the
    // smallest is expected near 0.00005, far inside the 0.001 limit.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float f = r.range(-0.5f, 0.5f);
        ASSERT_GE(f, -0.5f);
        ASSERT_LE(f, 0.5f);
        float reversed = r.range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(Random, FloatRangeReachesBothEndsExactly) {
    // The extreme raw outputs come once in 2^24 draws, so build states that give them next.
    // xoshiro128**'s output is rotl(s1 * 5, 7) * 9, which inverts with the odd inverses mod 2^32.
    auto inverse = [](std::uint32_t x) {
        std::uint32_t inv = x;
        // Newton's method for an inverse mod 2^32. For odd x the start value is right in the low 3
        // bits and each pass doubles that: 6, 12, 24, 48. An even x has no inverse.
        for (int i = 0; i < 5; ++i) inv *= 2 - x * inv;
        return inv;
    };
    auto stateGiving = [&](std::uint32_t out) {
        // Undoes the output steps in reverse: first the factor 9, then the left rotation by 7 with
        // a right one, then the factor 5.
        std::uint32_t a = out * inverse(9);
        std::uint32_t rotated = (a >> 7) | (a << 25);
        // The result goes into the second word, which alone decides the next output. The 1 in the
        // first word keeps the state from being all zero.
        return Random::State{{1, rotated * inverse(5), 0, 0}};
    };
    struct Case { std::uint32_t raw; float expected; };
    // The lowest eight bits do not count: 0x000000FF still gives the exact minimum, and with all
    // bits set the result is the exact maximum.
    for (Case c : {Case{0x000000FFu, -7.25f}, Case{0xFFFFFFFFu, 19.5f}}) {
        Random r;
        r.setState(stateGiving(c.raw));
        // The raw value is checked on a copy so that r still has that draw ahead of it.
        Random copy = r;
        ASSERT_EQ(copy.nextU32(), c.raw);
        EXPECT_EQ(r.range(-7.25f, 19.5f), c.expected);
    }
}

TEST(Random, UnitShapesHaveTheirLengthsAndAreUniform) {
    Random r(42);
    const int n = 40000;
    int sphereInner = 0, circleInner = 0;
    Vec3 sphereMean, surfaceMean, turnedMean;
    for (int i = 0; i < n; ++i) {
        Vec3 in = r.insideUnitSphere();
        ASSERT_LE(in.magnitude(), 1.0f + 1e-6f);
        // The comparison adds 1 or 0, which counts the points within half the radius.
        sphereInner += in.magnitude() <= 0.5f;
        // Dividing each sample by n while adding makes the sum the mean once the loop ends.
        sphereMean += in / n;

        Vec3 on = r.onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        surfaceMean += on / n;

        Vec2 c = r.insideUnitCircle();
        ASSERT_LE(c.length(), 1.0f + 1e-6f);
        circleInner += c.length() <= 0.5f;

        Quat q = r.rotation();
        ASSERT_NEAR(dot(q, q), 1.0f, 1e-5f);
        turnedMean += (q * Vec3::forward()) / n;
    }
    // Uniform in volume: a ball of half the radius holds an eighth; a disc of half the radius a quarter.
    EXPECT_NEAR(sphereInner / double(n), 1.0 / 8, 0.01);
    EXPECT_NEAR(circleInner / double(n), 1.0 / 4, 0.01);
    // Directions without bias cancel out. For 40000 unit vectors the mean is typically about 1/200
    // = 0.005 long, so 0.02 leaves room for chance.
    for (Vec3 mean : {sphereMean, surfaceMean, turnedMean}) EXPECT_LT(mean.magnitude(), 0.02f);
}
