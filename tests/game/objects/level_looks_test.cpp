// Everything a level places shows on screen, except the carriers that only hold other pieces.
#include <set>
#include <string>

#include "../levels/level_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/levels/path_builder.h"
#include "game/records/game_data.h"
#include "game/rules/my_constants.h"

using namespace bb;
using bb::test::LevelWorld;

// Walks over what each level placed and looks for a renderer in the object or its children. Path
// pieces need a second check, because their own renderers are switched off and their triangles are
// drawn from combined meshes.
TEST(LevelLooks, PlacedObjectsAreDrawn) {
    const size_t kPieceTriangles = PieceGeometry::kIndices / 3;
    const std::set<std::string_view> carriers = {"movingBlock", "dropTowerTemplate", "thepath"};
    for (int level : {0, 5, 9, 21, 28, 30, 38, 40, 45, 50}) {
        LevelWorld w(level, "RotateTreeLog");
        w.building().SetupLevel();
        // Adds a tree log by hand, so that one is covered at each level whatever its layout
        // contains.
        w.building().generateTreeLog(0, 6, 2, 3, 90, 0, 5, TreeLogCollisionType::Kill, true, false);
        for (PlacedBy* p : w.scene().findObjectsOfType<PlacedBy>(true)) {
            if (carriers.count(p->source)) continue;
            bool drawn = !p->gameObject().getComponentsInChildren<MeshRenderer>(true).empty();
            EXPECT_TRUE(drawn) << p->source << " on level " << level;
        }
        // Path pieces are drawn through their path's combined meshes, every triangle of them.
        size_t pieceTriangles = 0, combinedTriangles = 0;
        for (PlacedBy* p : w.scene().findObjectsOfType<PlacedBy>(true))
            if (p->source == "towerSegment" || p->source == "roadSegment") {
                // A piece that kept its own renderer would be drawn twice, once alone and once in
                // the combined mesh.
                EXPECT_FALSE(p->gameObject().getComponent<MeshRenderer>()->enabled()) << "level " << level;
                pieceTriangles += kPieceTriangles;
            }
        for (GameObject* go : w.scene().rootObjects()) {
            if (go->name() != "pathMesh") continue;
            auto* r = go->getComponent<MeshRenderer>();
            // One material belongs to each submesh, so the two counts have to match.
            EXPECT_EQ(r->mesh->subMeshCount(), 3);
            EXPECT_EQ(r->materials.size(), 3u);
            combinedTriangles += r->mesh->indices.size() / 3;
        }
        // Equality catches both a piece left out of the combined meshes and one added twice.
        EXPECT_EQ(combinedTriangles, pieceTriangles) << "level " << level;
    }
}

TEST(LevelLooks, TheStructureTakesTheTreeColour) {
    LevelWorld w(3);
    w.building().SetupLevel();
    EXPECT_EQ(w.building().buildingMat->color, MyConstants::colors[3][1]);
    // Compares pointers, not colours: the blocks share one material, so changing its colour
    // changes them together.
    for (GameObject* b : w.placed("block"))
        EXPECT_EQ(b->getComponentInChildren<MeshRenderer>()->material(), w.building().buildingMat.get());
    LevelWorld custom(3);
    // Set before SetupLevel, which picks the colour. The theme of entry 7 then wins although the
    // level is still 3.
    GameData::data.overrideColors = true;
    GameData::data.overrideTheme = Theme(MyConstants::colors[7]);
    custom.building().SetupLevel();
    EXPECT_EQ(custom.building().buildingMat->color, MyConstants::colors[7][1]);
    // GameData is shared by the tests in this process, so the override must not outlive this one.
    GameData::data = GameData::fresh();
}
