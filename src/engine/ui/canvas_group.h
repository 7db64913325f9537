#pragma once
// Opacity and interaction switches for a whole UI subtree (screens fade through one of these).
#include "engine/scene/component.h"

namespace bb {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;            ///< 0..1, multiplies every graphic below
    bool interactable = true;   ///< false: controls below ignore presses (and let them through)
    bool blocksRaycasts = true; ///< false: graphics below are invisible to presses
    bool ignoreParentGroups = false;
};

/// What the groups above a graphic allow, combined down the tree.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// This state further restricted by `g` (a group on a child object).
    GroupState under(const CanvasGroup& g) const;
};

/// The combined state of the enabled groups on `go` and its ancestors.
GroupState groupStateOf(GameObject& go);

} // namespace bb
