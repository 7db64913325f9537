/*
 * Folds the enabled groups on an object and its ancestors into one state.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/scene/game_object.h"

namespace bb {

GroupState GroupState::under(const CanvasGroup& g) const {
    if (g.ignoreParentGroups) return {g.alpha, g.interactable, g.blocksRaycasts};
    return {alpha * g.alpha, interactable && g.interactable, blocksRaycasts && g.blocksRaycasts};
}

GroupState groupStateOf(GameObject& go) {
    std::vector<GameObject*> chain;
    for (Transform* t = &go.transform(); t; t = t->parent())
        chain.push_back(&t->gameObject());
    GroupState s;
    // Goes from the root down, because a group that ignores its parents discards what was gathered
    // so far: alphas 0.5 then 0.8 give 0.4, or 0.8 if the second ignores parents.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (CanvasGroup* g : (*it)->getComponents<CanvasGroup>())
            if (g->enabled()) s = s.under(*g);
    return s;
}

} // namespace bb
