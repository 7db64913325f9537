#pragma once
// How a surface is shaded. Materials are shared by pointer: renderers with the same mesh and
// material are drawn together in one instanced call.
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace bb {

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
/// From here on, surfaces are drawn back to front after the opaque ones.
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

struct Material {
    std::string name;
    Color color = Color::white();
    /// Multiplies the colour; null: plain white.
    std::shared_ptr<Texture> mainTexture;
    /// Multiplies the colour by the mesh's vertex colours.
    bool vertexColors = false;
    /// Colour as it is, with no light (fog still applies unless `fog` is off).
    bool unlit = false;
    /// Alpha blending; the surface is drawn back to front after the opaque ones.
    bool transparent = false;
    /// Additive blending (sparks, glows); implies drawing with the transparent surfaces.
    bool additive = false;
    /// Added to the shaded colour (before fog): a surface that glows brighter and dimmer.
    Color emission = Color::black();
    bool fog = true;
    bool doubleSided = false;
    /// Order of drawing; -1 picks Geometry or Transparent from the flags.
    int renderQueue = -1;

    int queue() const {
        if (renderQueue >= 0) return renderQueue;
        return transparent || additive ? RenderQueue::Transparent : RenderQueue::Geometry;
    }
    bool blended() const { return transparent || additive || queue() >= RenderQueue::Transparent; }

    static std::shared_ptr<Material> create(Color c, std::string name = {}) {
        auto m = std::make_shared<Material>();
        m->color = c;
        m->name = std::move(name);
        return m;
    }
};

} // namespace bb
