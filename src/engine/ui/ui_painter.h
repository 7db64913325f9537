#pragma once
// Appends textured, coloured triangles to a UiDrawList, starting a batch whenever the texture or
// the scissor changes. Positions are window pixels; colours use straight (not premultiplied) alpha.
#include <memory>
#include <optional>
#include <span>

#include "engine/math/color.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_draw_list.h"

namespace bb {

class UiPainter {
public:
    explicit UiPainter(UiDrawList& out) : out_(out) {}

    /// Scissor for what follows, window pixels; nullopt for none.
    void setClip(std::optional<Rect> windowClip) { clip_ = windowClip; }
    /// Texture for what follows; null draws plain white.
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

    /// A quad given counter-clockwise.
    void quad(const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color color);
    /// A convex polygon (counter-clockwise). Edge i runs from point i to i + 1; edges flagged in
    /// `softEdge` get a fringe `fringe` pixels wide that fades to transparent: one pixel
    /// anti-aliases them, more blurs them (soft shadows and glows).
    void convex(std::span<const Vec2> pos, std::span<const Vec2> uv, std::span<const uint8_t> softEdge,
                Color color, float fringe = 1);

private:
    struct Rgba8 {
        uint8_t r, g, b, a;
    };
    static Rgba8 rgba8(Color c);
    uint32_t vertex(Vec2 p, Vec2 uv, Rgba8 c);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    void ensureBatch();

    UiDrawList& out_;
    std::shared_ptr<Texture> texture_;
    std::optional<Rect> clip_;
};

} // namespace bb
