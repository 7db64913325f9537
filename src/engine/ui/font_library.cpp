#include "engine/ui/font_library.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/log/log.h"
#include "engine/ui/coin_icon.h"

namespace bb {

namespace {
constexpr int kAtlasSize = 2048;
constexpr int kPadding = 1;
constexpr int kMinBake = 6, kMaxBake = 160;

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<unsigned char> data(size_t(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
    if (!in) data.clear();
    return data;
}

// White everywhere, transparent: filtering at glyph edges then blends toward white, not black.
void clearAtlas(Texture& t) {
    static constexpr uint8_t kTexel[4] = {255, 255, 255, 0};
    const size_t row = size_t(t.width) * 4;
    for (size_t i = 0; i < row; i += 4)
        std::copy_n(kTexel, 4, &t.pixels[i]);
    for (int y = 1; y < t.height; ++y)
        std::copy_n(t.pixels.data(), row, &t.pixels[size_t(y) * row]);
}
} // namespace

struct FontLibrary::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 1; ///< font units to ems
};

std::vector<std::string> FontLibrary::defaultFontPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
}

FontLibrary::FontLibrary(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        auto face = std::make_unique<Face>();
        face->data = readFile(path);
        int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
            logWarning("font not usable, texts use the other fonts: " + path);
            continue;
        }
        face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1);
        faces_.push_back(std::move(face));
    }
    if (faces_.empty())
        logError("no font could be loaded; texts will not show");
    else {
        int a, d, g;
        stbtt_GetFontVMetrics(&faces_[0]->info, &a, &d, &g);
        float s = faces_[0]->emScale;
        metrics_ = {a * s, d * s, g * s};
    }
    atlas_ = std::make_shared<Texture>();
    atlas_->width = atlas_->height = kAtlasSize;
    atlas_->pixels.resize(size_t(kAtlasSize) * kAtlasSize * 4);
    clearAtlas(*atlas_);
    sprites_.push_back(Sprite::of(makeCoinIcon()));
}

FontLibrary::~FontLibrary() = default;

int FontLibrary::faceFor(uint32_t cp) const {
    for (size_t i = 0; i < faces_.size(); ++i)
        if (stbtt_FindGlyphIndex(&faces_[i]->info, int(cp)) != 0) return int(i);
    return -1;
}

float FontLibrary::advance(uint32_t cp) const {
    if (faces_.empty()) return 0.5f;
    int f = std::max(0, faceFor(cp));
    const Face& face = *faces_[size_t(f)];
    int adv, lsb;
    stbtt_GetGlyphHMetrics(&face.info, stbtt_FindGlyphIndex(&face.info, int(cp)), &adv, &lsb);
    return adv * face.emScale;
}

float FontLibrary::kerning(uint32_t left, uint32_t right) const {
    int f = faceFor(left);
    if (f < 0 || faceFor(right) != f) return 0;
    const Face& face = *faces_[size_t(f)];
    int k = stbtt_GetGlyphKernAdvance(&face.info, stbtt_FindGlyphIndex(&face.info, int(left)),
                                      stbtt_FindGlyphIndex(&face.info, int(right)));
    return k * face.emScale;
}

int FontLibrary::bakeSizeFor(float pixelSize) {
    return std::clamp(int(std::lround(pixelSize)), kMinBake, kMaxBake);
}

Rect FontLibrary::uvOf(const Glyph& g) const {
    return {float(g.x) / atlas_->width, float(g.y) / atlas_->height, float(g.w) / atlas_->width,
            float(g.h) / atlas_->height};
}

void FontLibrary::reset() {
    logWarning("font atlas full; baking glyphs again");
    glyphs_.clear();
    std::fill(atlas_->pixels.begin(), atlas_->pixels.end(), uint8_t(0));
    for (size_t i = 0; i < atlas_->pixels.size(); i += 4)
        atlas_->pixels[i] = atlas_->pixels[i + 1] = atlas_->pixels[i + 2] = 255;
    shelfX_ = shelfY_ = shelfH_ = 0;
}

bool FontLibrary::place(int w, int h, int& x, int& y) {
    if (w + 2 * kPadding > atlas_->width || h + 2 * kPadding > atlas_->height) return false;
    if (shelfX_ + w + 2 * kPadding > atlas_->width) {
        shelfY_ += shelfH_;
        shelfX_ = shelfH_ = 0;
    }
    if (shelfY_ + h + 2 * kPadding > atlas_->height) return false;
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w + 2 * kPadding;
    shelfH_ = std::max(shelfH_, h + 2 * kPadding);
    return true;
}

const FontLibrary::Glyph& FontLibrary::glyph(uint32_t cp, float pixelSize) {
    const int bake = bakeSizeFor(pixelSize);
    const uint64_t key = (uint64_t(cp) << 8) | uint64_t(bake);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    if (faces_.empty()) return glyphs_[key] = g;
    const Face& face = *faces_[size_t(std::max(0, faceFor(cp)))];
    const int index = stbtt_FindGlyphIndex(&face.info, int(cp));
    const float scale = face.emScale * float(bake);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&face.info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        int ax, ay;
        if (!place(w, h, ax, ay)) {
            reset();
            if (!place(w, h, ax, ay)) return glyphs_[key] = g;
        }
        std::vector<unsigned char> bitmap(size_t(w) * h);
        stbtt_MakeGlyphBitmap(&face.info, bitmap.data(), w, h, w, scale, scale, index);
        // The bitmap's rows run top-down; the atlas's bottom-up.
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                atlas_->pixel(ax + c, ay + h - 1 - r)[3] = bitmap[size_t(r) * w + c];
        atlas_->version++;
        g = {ax, ay, w, h, x0 / float(bake), -y1 / float(bake), x1 / float(bake), -y0 / float(bake)};
    }
    return glyphs_[key] = g;
}

void FontLibrary::setInlineSprite(int index, Sprite sprite) {
    if (index < 0) return;
    if (size_t(index) >= sprites_.size()) sprites_.resize(size_t(index) + 1);
    sprites_[size_t(index)] = std::move(sprite);
}

const Sprite* FontLibrary::inlineSprite(int index) const {
    if (index < 0 || size_t(index) >= sprites_.size() || !sprites_[size_t(index)].texture) return nullptr;
    return &sprites_[size_t(index)];
}

} // namespace bb
