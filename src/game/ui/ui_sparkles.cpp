/*
 * Builds a ring of small diamond sparks and animates it from the unscaled clock. buildSparkles
 * places the sparks once as children of one canvas-filling object; the component on that object
 * then turns it and sets each child's size and opacity every frame. A spark's look follows from
 * the time and its child index, so only the stop flag and the common fade are stored.
 */
#include "game/ui/ui_sparkles.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_kit.h"

namespace bb {

using namespace ui_kit;

void UiSparkles::Update() {
    float dt = engine().time().unscaledDeltaTime;
    float t = float(engine().time().unscaledTime);
    // At 3 per second the fade goes from 1 to 0 in a third of a second; the clamp keeps the alpha
    // from going negative.
    if (stopped_) fade_ = std::max(0.0f, fade_ - dt * 3);
    Transform& ring = transform();
    ring.setLocalEulerAngles({0, 0, std::fmod(t * spin, 360.0f)});
    for (int i = 0; i < ring.childCount(); ++i) {
        Transform& spark = *ring.child(i);
        // Each spark twinkles at its own phase.
        float twinkle = 0.5f + 0.5f * std::sin(t * 5 + float(i) * 1.7f);
        // Scale swings between 0.5 and 1.2, while the alpha below swings between 0.35 and 1 before
        // the fade.
        spark.setLocalScale(Vec3::one() * (0.5f + 0.7f * twinkle));
        if (auto* img = spark.gameObject().getComponent<Image>())
            img->color.a = fade_ * (0.35f + 0.65f * twinkle);
    }
}

void UiSparkles::stop() { stopped_ = true; }

UiSparkles& buildSparkles(Scene& s, Transform& parent, int count, float radius) {
    GameObject& ring = fill(s, "sparkles", parent);
    for (int i = 0; i < count; ++i) {
        float a = float(i) / float(count) * 2 * kPi;
        // Alternate big gold and small white sparks, on a slightly uneven ellipse.
        bool big = i % 2 == 0;
        float r = radius * (big ? 1.0f : 0.82f);
        GameObject& spark = box(s, "spark", ring.transform(),
                                {{0.5f, 0.5f},
                                 {0.5f, 0.5f},
                                 {std::cos(a) * r * 1.35f, std::sin(a) * r},
                                 {big ? 34.0f : 22.0f, big ? 34.0f : 22.0f}});
        Image& img = rounded(spark, big ? kGold : Color::white(), big ? 6 : 4);
        img.feather = 3;
        spark.transform().setLocalEulerAngles({0, 0, 45});
    }
    return ring.addComponent<UiSparkles>();
}

} // namespace bb
