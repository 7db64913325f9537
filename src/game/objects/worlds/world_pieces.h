#pragma once
// Scenery more than one world uses (clouds, mountains, hills, rocks, trees), and the builders
// of the eleven worlds, each filling the root of its template.
#include "game/objects/worlds/world_kit.h"

namespace bb {

class GameObject;

namespace worlds {

// ---- shared pieces; each makes a new mesh, so a world keeps the ones it uses
Piece cloud();
/// Jittered cone standing on the ground, 1 unit wide and tall; a `cap` colour tops it.
Piece mountain(Color body, Color cap);
/// Low round hill, 1 unit wide, sitting on the ground.
Piece hill(Color c);
Piece rock(Color c);
/// Pine of three tiers, about 7 units tall; the `snow` colour lies on every tier.
Piece pine(Color leaves, Color snow);
/// Round-topped tree, about 6 units tall.
Piece roundTree(Color leaves, Color trunk);
/// Lollipop on a white stick, about 7 units tall: a disc of two rings facing -z.
Piece lollipop(Color outer, Color inner);
/// Red and white striped cane, about 8 units tall.
Piece candyCane(Color stripe);
/// Low glazed ring lying on the ground, 4 units across.
Piece donut(Color glaze);
/// Cupcake with a cream swirl and a cherry, about 4 units tall.
Piece cupcake(Color cup, Color cream);

/// The room's measures, units: the back wall's face, the side walls' faces, the walls' height,
/// and the tall windows on the back wall (centres across, centre height, pane size).
namespace room {
inline constexpr float kBack = 105, kLeft = -105, kRight = 75, kHeight = 420;
inline constexpr float kWindowX[] = {-70, -25, 20};
inline constexpr float kWindowY = 70, kWindowWidth = 26, kWindowHeight = 70;
} // namespace room

/// The shell of a giant room the tower stands in: a tiled floor over the ground, a back and two
/// side walls with a skirting board, tall windows that glow, and picture frames up the walls.
struct RoomLook {
    Color floorA, floorB; ///< the floor's alternating tiles
    int floorAcross = 18, floorDeep = 16;
    Color wall, skirting, window, frame;
    Finish windowFinish = Finish::Glow;
};
void addRoom(GameObject& root, const RoomLook& look);

/// Specks drifting down around the camera wherever it climbs (snow, petals, dust, bubbles when
/// `rise` is set).
struct Specks {
    Color a, b;
    float size = 0.25f; ///< world units
    float rate = 40;    ///< per second
    bool rise = false;
};
void addSpecks(GameObject& root, const Specks& specks);
/// Ground cover of a world with its own soil (snow, sand, rock) over the level's ground: faceted
/// like the water, in two close colours.
void addTerrain(GameObject& root, Color a, Color b);

// ---- placing many
/// Clouds drifting at heights `yMin` to `yMax`, all over the sky the climb passes.
void addClouds(GameObject& root, Scatter& rnd, int count, float yMin, float yMax,
               Color tint = Color::white());
/// A ring of big pieces on the horizon, `zMin` to `zMax` deep, `size` units wide each.
void addBackdrop(GameObject& root, Scatter& rnd, const Piece& piece, int count, float zMin, float zMax,
                 Vec3 size, Color tint = Color::white());
/// `count` copies of `piece` on the ground in view, scaled `scaleMin` to `scaleMax`.
void scatterOnGround(GameObject& root, Scatter& rnd, const char* name, const Piece& piece, int count,
                     float zMin, float zMax, float scaleMin, float scaleMax, Color tint = Color::white(),
                     bool sway = false);

// ---- the worlds
void buildCandyWorld(GameObject& root);
void buildForestWorld(GameObject& root);
void buildWinterWorld(GameObject& root);
void buildWaterWorld(GameObject& root);
void buildInHouseWorld(GameObject& root);
void buildSeaWorld(GameObject& root);
void buildSciFiWorld(GameObject& root);
void buildDesertWorld(GameObject& root);
void buildCandyHouseWorld(GameObject& root);
void buildSamuraiWorld(GameObject& root);
void buildSciFiHouseWorld(GameObject& root);

} // namespace worlds
} // namespace bb
