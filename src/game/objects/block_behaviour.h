#pragma once
// An ordinary or glass block: on its first frame it picks one of three ways of breaking, and it
// bursts into those pieces when the ball leaves it far below or shatters it from underneath.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class GameObject;
class Transform;
struct Block;

class BlockBehaviour : public Behaviour {
public:
    /// The whole block (hidden when it breaks).
    Ref<GameObject> cube;
    /// The three alternative piece sets, inactive until the block breaks.
    std::vector<Ref<GameObject>> pieces1, pieces2, pieces3;
    /// The set chosen on the first frame.
    std::vector<Ref<GameObject>> pieces;
    /// Holds the visible parts; may be absent.
    Ref<Transform> parts;
    /// The description the tower builder made this block from, if any.
    const Block* blockData = nullptr;

    void Start() override;

    /// The ball has climbed far above: the pieces are pushed down and out (explosion force 800,
    /// radius 25, from 5 above the centre).
    void crumble();
    /// The ball broke it from below: the pieces fly (explosion force 1000 at full strength,
    /// upward modifier 5, each with a random tumble).
    void shatter();

private:
    /// Hides the cube and shows the pieces as free bodies pushed from the block's centre.
    void breakApart(float force, float radius, float upwardsModifier, bool tumble);
};

} // namespace bb
