#pragma once
// The home tower as a level shows it behind a chest level's goal: a stone keep with a gatehouse
// whose two doors swing open for the ball, stairs inside, and a bridge out to the chest
// platform. Two heights: tall for the first visit, short afterwards.
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace bb {

class GameObject;

/// The gatehouse's doors, each hinged at its outer edge; the roll into the tower swings them.
class TowerPivotContainer : public Behaviour {
public:
    Ref<GameObject> doorL, doorR;
};

namespace home_tower_model {
/// Where the doors stand in front of the tower's centre (units along its front), tall and short:
/// the roll reaches them as they open.
inline constexpr float kTallDoorDepth = 29.5f, kShortDoorDepth = 35.5f;
/// Distance from the tower's centre back to the chest platform, so the bridge reaches it.
inline constexpr float kTallBridgeEnd = 92, kShortBridgeEnd = 55;
} // namespace home_tower_model

/// The tall (`tall`) or short home tower, its front facing +z (the builder turns it round).
Template homeTowerTemplate(bool tall);

} // namespace bb
