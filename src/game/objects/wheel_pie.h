#pragma once
// One coloured slice of a wheel, with its number label drawn as text in the world: a fan of
// triangles from the wheel's centre out to its rim, one per whole degree, plus a part-degree
// triangle at either end.
// Slices are made when a wheel is built, never while a level is played.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class GameObject;
class Mesh;
struct Material;

class WheelPie : public Behaviour {
public:
    /// What the label shows.
    struct Label {
        std::string text;
        Color color = Color::white();
        float fontSize = 0;
    };

    int v = 0;
    /// The slice's radius, wheel units.
    float size = 10;
    std::vector<Vec3> vertices;
    std::vector<uint32_t> triangles;
    std::shared_ptr<Mesh> mesh;
    /// Copied and coloured for each slice.
    std::shared_ptr<Material> templateMaterial;
    /// The number label's object, turned and placed along the slice's bisector; may be absent.
    Ref<GameObject> textMesh;
    Label label;
    /// Degrees of the slice's bisector.
    float tangle = 0;
    /// The point and axis the label is turned about.
    Vec3 tpoint, tdir{0, 0, 1};

    /// Builds the slice from `from` to `to` degrees (0 points to -x, 90 to +y) of `value`,
    /// coloured `c`, of radius `pieSize`. Needs at least one whole degree inside the range;
    /// a narrower slice is logged and left empty.
    void Generate(float from, float to, int value, Color c, float pieSize);
    /// The point of the rim at `deg` degrees, in the slice's own space.
    Vec3 getVec(float deg) const;

    /// The label of a slice of `value`: "J" in red from 100 up, nothing at 0 or below, else
    /// the number in white.
    static Label labelFor(int value, float size);

private:
    void placeLabel(float from, float to);
};

} // namespace bb
