#pragma once
// "showroom": a presentation viewer for the desktop, one skin per slide, turning slowly; the
// arrow keys page through the slides and wrap round at either end (--scene showroom).
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class RectTransform;
class SceneManager;
class Text;

inline constexpr const char* kShowroomScene = "showroom";

/// Turns its object about y at `speed` degrees a second, keeping the angle below 360.
class Silhouette : public Behaviour {
public:
    float speed = 50;
    bool CCW = true;
    float angle = 0;
    void Update() override;
};

class Showroom : public Behaviour {
public:
    Ref<Transform> showroomCamera;
    Ref<RectTransform> slidesContainer;
    Ref<Text> slideNumber;
    /// Per slide: x is the camera's x, y the container's local x.
    std::vector<Vec2> slides;
    int currentSlide = 0;

    void Start() override;
    void Update() override;
    /// Moves by `step` slides, wrapping round at either end.
    void ChangeSlide(int step);

private:
    void show();
};

void registerShowroom(SceneManager& scenes);

} // namespace bb
