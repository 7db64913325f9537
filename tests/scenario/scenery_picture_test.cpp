// The scenery beside the play, rendered offscreen over real levels: the meadow behind the goal
// (placed by the tower builder, so for a "LevelG" cohort) with its trees or its waterfall. With BEAKBALL_PICTURE_DIR
// set the pictures are written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../engine/render/offscreen_gl.h"
#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/image_file.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_behaviour.h"
#include "game/objects/generate_plants.h"
#include "game/records/game_data.h"
#include "game/services/quorbit.h"
#include "game_in_folder.h"

using namespace bb;
using namespace bb::test;

namespace {

constexpr int kW = 540, kH = 960;

struct SceneryPicture : ::testing::Test, GameInFolder {
    std::unique_ptr<OffscreenFrame> frame;

    void open(int level) {
        QuorbitConfig config;
        config.cohort = "LevelG1";
        Quorbit::configure(config);
        frame = std::make_unique<OffscreenFrame>(engine, kW, kH);
        openAt(level);
        frame->render(3);
    }
    PixelImage shoot(int frames, const char* name) {
        PixelImage img = frame->render(frames);
        if (const char* out = std::getenv("BEAKBALL_PICTURE_DIR"))
            savePng(std::string(out) + "/" + name + ".png", img);
        return img;
    }
    // The camera taken off the ball and put where it looks at `target` from `from`.
    void look(Vec3 from, Vec3 target) {
        GameObject* cam = engine.scene().findWithTag("MainCamera");
        ASSERT_TRUE(cam);
        if (auto* a = cam->getComponent<Animator>()) a->setEnabled(false);
        cam->transform().setPosition(from);
        cam->transform().setRotation(Quat::lookRotation(target - from));
    }
    GeneratePlants& meadow() {
        GeneratePlants* m = engine.scene().findObjectOfType<GeneratePlants>();
        EXPECT_TRUE(m) << "the tower builder places the meadow";
        return *m;
    }
    static int count(const PixelImage& img, bool (*test)(Color)) {
        int n = 0;
        for (int y = 0; y < img.height; y += 3)
            for (int x = 0; x < img.width; x += 3) n += test(pixelColor(img, x, y));
        return n;
    }
};

bool leafy(Color c) { return c.g > c.r + 0.12f && c.g > c.b + 0.12f; }
bool watery(Color c) { return c.b > 0.75f && c.r < 0.55f && c.g > 0.55f; }

} // namespace

TEST_F(SceneryPicture, TheMeadowBehindTheGoalWithItsTrees) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    open(9); // the tower builder places the meadow on the last level of each five
    Vec3 m = meadow().transform().position();
    look(m + Vec3{0, 16, -34}, m + Vec3{0, 0, 8});
    PixelImage img = shoot(2, "meadow_trees");
    EXPECT_GT(count(img, leafy), 3000) << "grass, flowers and trees";
    for (auto& t : meadow().trees) EXPECT_TRUE(t->activeInHierarchy());
}

TEST_F(SceneryPicture, TheWaterfallPoursIntoPlaceAtTheBloom) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    open(19);
    Vec3 m = meadow().transform().position();
    look(m + Vec3{0, 14, -36}, m + Vec3{0, 6, 12});
    GameObject& fall = *meadow().waterfall;
    float raised = fall.transform().position().y;
    fall.setActive(true); // as the ball's bloom at the goal does
    PixelImage img = shoot(125, "meadow_waterfall");
    EXPECT_NEAR(fall.transform().position().y, raised - 25, 0.5f) << "slid down into place (the goal settles a little)";
    EXPECT_FALSE(meadow().pool->activeInHierarchy()) << "no pool for LevelG cohorts";
    EXPECT_GT(count(img, watery), 800);
}
