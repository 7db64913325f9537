#pragma once
// The home tower's scene ("LV10"): a column of decorative pieces that grows by one for every
// gift box bought, wooden disks above it that the ball smashes from below, and the way back to
// the levels through a portal.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "game/home/gift_box.h"

namespace bb {

struct AudioClip;
class GameObject;
struct Material;
class Text;
class Transform;
class TowerBoxController;

/// A height mark of the column: once the column's top reaches `y`, the pieces come from
/// `newTowerPieces`.
struct homeCheckpoint {
    float y = 0;
    std::vector<const Template*> newTowerPieces;
};

class HomeBehavior : public Behaviour {
public:
    /// The scene's controller.
    static Ref<HomeBehavior> home;
    /// Height of the column's top.
    static float towerHeight;
    /// The box whose purchase button was shown last (the button buys it).
    static Ref<TowerBoxController> shownBox;
    static constexpr float kTowerBase = 4.5f;
    /// A box is not offered while the column's top is within this (units) of the next disk.
    static constexpr float kDiskClearance = 14;

    std::vector<const Template*> towerPieces;
    std::vector<homeCheckpoint> checkpoints;
    int homeCheckpointIndex = 0;
    /// Lowest first.
    std::vector<Ref<GameObject>> woodDisks;
    const Template* giftBox = nullptr;
    std::vector<std::shared_ptr<Material>> giftBoxMaterials, giftLaceMaterials;
    Ref<Text> coinText;
    Ref<GameObject> portal;
    std::shared_ptr<AudioClip> woodCrackSound, woodBreakSound;
    /// The screen's purchase button, given to every box.
    PurchaseButton purchaseButton;
    /// The controller's fade to black (required: the scene connects it).
    std::function<void(std::function<void()>)> fadeToBlack;

    void Start() override;
    void OnDestroy() override;

    /// Adds a piece made from template `index` of the current set; returns it.
    GameObject* CreateTowerPiece(int index);
    /// A new gift box on the column, or none while a disk is in the way.
    GameObject* CreateGiftBox();
    /// The exit button: back to the levels.
    void ExitHome();
    /// The end of the exit: the next level, in "main".
    void LoadMain();

    /// The flight's rule for the lowest unbroken disk: the ball at `ball` flying at `speed`
    /// cracks it (and bounces back) or breaks it.
    void hitDisk(Transform& ball, Vec3& speed);
    /// The lowest unbroken disk; null when all are broken.
    GameObject* nextDisk() const;

    void saveState();
    /// The coin text shows the balance.
    void showCoins();
    /// A dust puff on the column's top.
    void puffDust(const Template* dust);
    /// Drops a new box onto the column (a disk broke while one was wanted).
    void dropGiftBox();

private:
    /// Instantiates template `t` on the column's top and raises the top by its height.
    GameObject* stack(const Template& t);
    void passCheckpoints();
    Routine exitRoutine();
    Routine dropRoutine();
};

} // namespace bb
