#include "game/objects/tree_log.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bb {

void TreeLog::Generate(int branchs, float h, float rotSpeed, float startAngle, float angleInterval,
                       TreeLogCollisionType collideType, bool destroyWhenPoke, bool destroyWhenBallPass) {
    rotateSpeed = rotSpeed;
    height = h;
    branchCount = branchs;
    collisionType = collideType;
    // An untagged log is an ordinary surface to the stick.
    if (!destroyWhenPoke) gameObject().setTag("Untagged");
    if (branchs > 0 && !treeBranchTemplate) {
        logError("could not load from resources: tree branch");
        return;
    }
    auto* own = gameObject().getComponent<BreakableTreeLog>();
    for (int i = 0; i < branchs; ++i) {
        GameObject* branch = scene().instantiate(*treeBranchTemplate, &transform());
        if (!branch) continue;
        if (auto* tb = branch->getComponent<TreeBranch>()) tb->collisionType = collideType;
        // Only killing branches keep the template's tag; the others must not read as deadly.
        if (collisionType != TreeLogCollisionType::Kill) branch->setTag("Untagged");
        if (auto* bt = branch->getComponent<BreakableTreeLog>()) {
            bt->destroyWhenBallPass = destroyWhenBallPass;
            if (own) own->branches.push_back(bt);
        }
        Transform& t = branch->transform();
        t.setLocalScale({1, 3, 1 / height});
        t.setLocalEulerAngles({0, startAngle + float(i) * angleInterval, 0});
        t.setLocalPosition({0, 0, 0});
    }
}

} // namespace bb
