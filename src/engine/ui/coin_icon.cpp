/*
 * Paints the coin texel by texel, layering colours by distance from the centre, with a one-texel
 * ramp at each boundary.
 */
#include "engine/ui/coin_icon.h"

#include <algorithm>
#include <cmath>

#include "engine/math/color.h"

namespace bb {

namespace {
// Coverage of a disc edge at signed distance `d` (texels, negative inside).
float edge(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }
} // namespace

std::shared_ptr<Texture> makeCoinIcon(int size) {
    auto t = Texture::create(size, size, 0xffffff00u);
    // For 128 texels the centre is 63.5 and the radius 63, which leaves room for the soft outer
    // edge inside the texture.
    const float c = (size - 1) / 2.0f, r = size / 2.0f - 1;
    const Color rim = Color::rgb8(214, 140, 18), face = Color::rgb8(255, 200, 40);
    const Color inner = Color::rgb8(255, 222, 90), shine = Color::rgb8(255, 246, 200);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy);
            Color col = lerp(rim, face, edge(d - r * 0.86f));
            // The absolute distance from 0.62 r makes a ring instead of a disc, reaching 0.035 r
            // to each side, about 2.2 texels at r = 63.
            col = lerp(col, rim, edge(std::fabs(d - r * 0.62f) - r * 0.035f));
            col = lerp(col, inner, edge(d - r * 0.58f) * 0.8f);
            // A highlight towards the top-left, as if lit from above.
            float hx = dx + r * 0.3f, hy = dy - r * 0.35f;
            col = lerp(col, shine, edge(std::sqrt(hx * hx + hy * hy) - r * 0.18f) * 0.7f);
            uint8_t* p = t->pixel(x, y);
            p[0] = uint8_t(std::lround(col.r * 255));
            p[1] = uint8_t(std::lround(col.g * 255));
            p[2] = uint8_t(std::lround(col.b * 255));
            // Only alpha cuts the outer disc; texels beyond it keep the rim colour, so filtering
            // brings in no foreign colour at the edge.
            p[3] = uint8_t(std::lround(edge(d - r) * 255));
        }
    t->version = 1;
    return t;
}

} // namespace bb
