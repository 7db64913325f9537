#pragma once
// One box of the shop's pages (a skin's icon, locked or selectable) and a page of nine.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace bb {

class Image;
class RectTransform;
class ShopView;
class StarParty;

class SkinBox : public Behaviour {
public:
    int id = 0;
    bool locked = true, selected = false;
    Ref<Image> skinImage, lockedImage, selectedImage, doorLockImage, silhouetteImage;
    Ref<GameObject> buttonUnlockVideo;
    /// The skin's silhouette camera, stood once while the box shows the silhouette.
    Ref<GameObject> silhouetteObj;
    Ref<StarParty> party;
    Ref<ShopView> shop;

    void Init(bool selected, bool locked);
    void Show();
    void ResetSilhouette();
    void Select(int skinID);
    void Unlock();
    void Bounce();
    void Click();
    void OnClickUnlockVideoButton();

private:
    Tween bounce_;
};

class SkinGrid : public Behaviour {
public:
    std::vector<Ref<SkinBox>> boxes;
    bool gridCompleted = false;
    /// True once: the first time it is asked after all its boxes were unlocked.
    bool GetGridCompleted();
};

} // namespace bb
