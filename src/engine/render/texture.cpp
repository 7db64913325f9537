/*
 * Allocates CPU-side images, either RGBA filled with one colour or a single zeroed alpha byte a
 * texel.
 */
#include "engine/render/texture.h"

namespace bb {

std::shared_ptr<Texture> Texture::create(int w, int h, uint32_t rgba) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->pixels.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < t->pixels.size(); i += 4) {
        // The colour is packed with red in the top byte and alpha in the lowest: 0xff000080 is red
        // at alpha 128.
        t->pixels[i] = uint8_t(rgba >> 24);
        t->pixels[i + 1] = uint8_t(rgba >> 16);
        t->pixels[i + 2] = uint8_t(rgba >> 8);
        t->pixels[i + 3] = uint8_t(rgba);
    }
    return t;
}

std::shared_ptr<Texture> Texture::createAlpha(int w, int h) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->channels = 1;
    t->pixels.assign(size_t(w) * h, 0);
    return t;
}

} // namespace bb
