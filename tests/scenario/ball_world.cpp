/*
 * Builds a tagged box collider and lists it in boxes, so a test can switch it off later.
 */
#include "ball_world.h"

#include "engine/physics/collider.h"

namespace bb::test {

GameObject& BallWorld::addBox(const Box& b) {
    GameObject& go = engine.scene().createObject("block");
    go.setTag(b.tag);
    go.transform().setPosition(b.centre);
    go.transform().setLocalScale(b.size);
    go.addComponent<BoxCollider>();
    boxes.emplace_back(&go);
    return go;
}

} // namespace bb::test
