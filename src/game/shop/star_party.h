#pragma once
// The burst of stars when a skin is unlocked: stars start round the box's border, fly outward,
// fall and shrink away. They move in unscaled time, so a paused game does not freeze them.
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class RectTransform;

class StarParticle : public Behaviour {
public:
    Vec3 pos, move;
    float scale = 1, speed = 1;
    bool onlyUp = false;

    /// Starts star `index` of `amount` on the border of `r`, in the units of `r` times `scale`.
    void Init(RectTransform& r, int index, int amount, float scale, float maxSpeed);
    /// pos1 + (pos2 - pos1) * (p - p1) / (p2 - p1).
    static Vec3 GetPos(Vec3 pos1, Vec3 pos2, float p1, float p2, float p);
    void Update() override;

private:
    void place();
    float age_ = 0, starScale_ = 1;
};

class StarParty : public Behaviour {
public:
    int amount = 20;
    float maxSpeed = 1, size = 1;
    /// Where the stars are made, and the rectangle they burst from.
    Ref<Transform> parentTRN;
    Ref<RectTransform> partyTRN;

    void Show();
};

} // namespace bb
