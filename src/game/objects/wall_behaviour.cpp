#include "game/objects/wall_behaviour.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/game_object.h"
#include "game/ball/ball_script.h"
#include "game/objects/level_ball.h"

namespace bb {

void WallBehaviour::Start() {
    if (auto* box = gameObject().getComponent<BoxCollider>()) minY = box->bounds().min.y;
}

void WallBehaviour::OnCollisionEnter(const Collision& collision) {
    // Only the ball rebounds: falling debris touching the wall must not knock it about.
    BallScript* ball = theBall();
    if (!ball || !collision.gameObject) return;
    if (collision.gameObject->getComponentInParent<BallScript>() != ball) return;
    rebound(minY - 0.6f);
}

} // namespace bb
