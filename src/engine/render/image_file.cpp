/*
 * Checks a picture's size, copies it upside down with full alpha and passes the copy to
 * stb_image_write.
 */
#include "engine/render/image_file.h"

#include <stb_image_write.h>

#include <vector>

#include "engine/log/log.h"

namespace bb {

bool savePng(const std::string& path, const PixelImage& image) {
    // The cast widens the whole product, so it is not computed in int. A buffer longer than needed
    // is accepted.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() < size_t(image.width) * image.height * 4) {
        logError("screenshot: nothing was drawn, " + path + " not written");
        return false;
    }
    // PNG rows run top to bottom; the screen's alpha is not part of the picture.
    size_t row = size_t(image.width) * 4;
    std::vector<uint8_t> flipped(image.pixels.size());
    for (int y = 0; y < image.height; ++y) {
        // With a height of 3, y = 0 reads row 2 and y = 2 reads row 0.
        const uint8_t* src = &image.pixels[size_t(image.height - 1 - y) * row];
        uint8_t* dst = &flipped[size_t(y) * row];
        for (size_t i = 0; i < row; i += 4) {
            dst[i] = src[i];
            dst[i + 1] = src[i + 1];
            dst[i + 2] = src[i + 2];
            dst[i + 3] = 255;
        }
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, flipped.data(), int(row))) {
        logError("screenshot: could not write " + path);
        return false;
    }
    return true;
}

} // namespace bb
