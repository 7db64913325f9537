// The lookdev frame as a player sees it: the 3D scene with the UI texts over it.
#include <gtest/gtest.h>

#include <set>

#include "app/lookdev_ui.h"
#include "engine/render/lookdev/lookdev_scene.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/render/offscreen_gl.h" // the tests' offscreen helper

using namespace bb;
using namespace bb::test;

namespace {

Text* findText(Scene& scene, std::string_view content) {
    for (Text* t : scene.findObjectsOfType<Text>())
        if (t->text == content) return t;
    return nullptr;
}

// Near-white pixels in a window rectangle.
int whitePixels(const PixelImage& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x)
            if (colorDistance(pixelColor(img, x, y), Color::white()) < 0.1f) ++n;
    return n;
}

} // namespace

TEST(LookdevUiPicture, ChineseTextDrawsRealGlyphs) {
    SKIP_WITHOUT_OFFSCREEN_GL();
    Engine engine;
    lookdev::setUiHook(addLookdevUi);
    lookdev::registerScene(engine.scenes());
    engine.scenes().loadSceneNow(lookdev::kSceneName);
    OffscreenFrame frame(engine, 540, 960);
    frame.render(2);
    frame.ui = &engine.scene().findSystem<UiSystem>()->drawList();
    PixelImage img = frame.render(1);
    lookdev::setUiHook(nullptr);

    Text* chinese = findText(engine.scene(), "\xE7\x82\xB9\xE5\x87\xBB\xE5\xBC\x80\xE5\xA7\x8B");
    ASSERT_NE(chinese, nullptr);
    Rect r = chinese->gameObject().getComponent<RectTransform>()->windowRect();
    // Four characters centred in the rectangle, each about one em wide.
    float em = chinese->fittedFontSize() * float(img.height) / 1920.0f;
    float left = r.center().x - 2 * em;
    std::set<int> counts;
    for (int i = 0; i < 4; ++i) {
        int n = whitePixels(img, int(left + float(i) * em), int(r.y), int(left + float(i + 1) * em), int(r.yMax()));
        EXPECT_GT(n, int(em * em * 0.05f)) << "character " << i << " drew nothing";
        counts.insert(n);
    }
    // Missing glyphs would all be the same empty box; real ones differ in shape.
    EXPECT_GE(counts.size(), 3u);
}
