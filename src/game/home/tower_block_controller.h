#pragma once
// One decorative piece of the home tower's column. A bought piece first floats, large and
// sparkling, above the gift box it came from, then shrinks down into its slot on the column.
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class GameObject;

class TowerBlockController : public Behaviour {
public:
    /// The visible child; its box collider gives the piece's size.
    Ref<GameObject> towerPiece;
    /// Shown while the piece floats.
    Ref<GameObject> particleEffect;
    /// The child's local scale when made.
    Vec3 initialSize;
    /// The piece's slot on the column.
    Vec3 endPos;

    void Awake() override;
    /// Floats at `startPos`, growing to its preview size over 1.75 s.
    void Appear(Vec3 startPos);
    /// Moves into its slot and back to its own size over 0.75 s.
    void GrowToSize();

    /// Height (units) of the piece: the collider's z size times the child's z scale.
    float height() const;
    /// The child's preview scale: per axis 5 x (collider size x local scale), kept in [26, 28].
    static Vec3 previewScale(Vec3 colliderSize, Vec3 localScale);
};

} // namespace bb
