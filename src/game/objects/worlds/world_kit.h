#pragma once
// The pieces worlds are built from: small flat-shaded meshes assembled from primitives with
// their colours baked into the vertices, drawn with a few shared materials, so that every copy
// of a piece (all the pines of a forest) draws in one instanced call whatever its tint.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace bb {

class GameObject;
struct Material;
class Mesh;

namespace worlds {

/// One primitive of a piece, placed in the piece's own space.
struct Part {
    std::shared_ptr<Mesh> mesh;
    Color color = Color::white();
    Vec3 position;
    Vec3 scale = Vec3::one();
    Vec3 euler;       ///< degrees
    float jitter = 0; ///< units of random displacement of the corners (rocks, hills)
};

/// Merges `parts` into one flat-shaded mesh with vertex colours.
std::shared_ptr<Mesh> assemble(const std::vector<Part>& parts);

enum class Finish {
    Lit,     ///< sun and ambient light
    Glow,    ///< unlit: glowing strips, lamps, water sparkle
    Sky,     ///< lit but never fogged: clouds and planets stay bright against the sky
    SkyGlow, ///< unlit and never fogged: the sun, stars
};

/// The material every piece of `finish` shares (vertex colours times tint).
const std::shared_ptr<Material>& kitMaterial(Finish finish);

struct Piece {
    std::shared_ptr<Mesh> mesh;
    Finish finish = Finish::Lit;
};

/// A child of `parent` showing `piece` at `position`, turned `yaw` degrees about y.
GameObject& place(GameObject& parent, const char* name, const Piece& piece, Vec3 position, float yaw = 0,
                  Vec3 scale = Vec3::one(), Color tint = Color::white());

/// A small deterministic generator for scattering scenery: a world looks the same every time
/// and never draws from the level's seeded sequence.
class Scatter {
  public:
    explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    /// Uniform in [min, max].
    float range(float min, float max);
    /// A ground point seen by the play camera, `zMin` to `zMax` deep, off the tower's lane;
    /// `widen` stretches the sideways spread past the picture's edges.
    Vec3 inView(float zMin, float zMax, float widen = 1.2f);
    /// Picks one of `n`.
    int pick(int n) { return int(range(0, float(n) - 0.001f)); }

  private:
    uint32_t state_;
};

/// A flat water (or meadow) sheet of `width` x `depth` units in the xz plane, facing up, split
/// into `cells` x `cells` squares whose faces alternate between `a` and `b`.
std::shared_ptr<Mesh> sheet(float width, float depth, int cells, Color a, Color b);

/// A floor of `across` x `deep` flat tiles, `width` x `depth` units in the xz plane, facing up,
/// coloured `a` and `b` like a chequer board.
std::shared_ptr<Mesh> tiles(float width, float depth, int across, int deep, Color a, Color b);

/// Colour `c` lightened (t > 0) toward white or darkened (t < 0) toward black.
Color shade(Color c, float t);

} // namespace worlds
} // namespace bb
