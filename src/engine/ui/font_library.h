#pragma once
// The UI's fonts: a bold Latin face first and a CJK face for every glyph the first lacks, with
// glyphs rasterised on demand (stb_truetype) into one shared alpha-only atlas texture that
// starts at 512 x 512 and doubles, up to 2048 x 2048, as glyphs are added.
//
// Glyphs are baked at the whole pixel size they are drawn at (crisp, one texel per pixel). A
// text's transform scale is not part of that size, so texts that pop or grow through a tween
// reuse their glyphs; very large texts scale the largest bake.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/rect.h"
#include "engine/ui/sprite.h"

namespace bb {

class FontLibrary {
public:
    /// DejaVu Sans Bold, then Droid Sans Fallback (Chinese).
    static std::vector<std::string> defaultFontPaths();
    /// Loads the faces in order; a missing or unreadable file is logged once and skipped.
    explicit FontLibrary(const std::vector<std::string>& paths = defaultFontPaths());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Vertical metrics of the first face, per em (multiply by the font size).
    struct Metrics {
        float ascent = 0.8f, descent = -0.2f, lineGap = 0;
    };
    const Metrics& metrics() const { return metrics_; }
    size_t faceCount() const { return faces_.size(); }
    /// Index of the face that draws `codepoint` (first that has it), or -1.
    int faceFor(uint32_t codepoint) const;
    /// Horizontal advance in ems (a missing glyph advances like the first face's missing box).
    float advance(uint32_t codepoint) const;
    /// Kerning between two glyphs in ems (0 across faces).
    float kerning(uint32_t left, uint32_t right) const;

    /// A glyph in the atlas. The box is relative to the pen on the baseline, in ems, y up.
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0; ///< atlas texels (y from the bottom)
        float left = 0, bottom = 0, right = 0, top = 0;
        bool empty() const { return w == 0 || h == 0; }
    };
    /// The glyph baked for text drawn at `pixelSize` pixels per em.
    const Glyph& glyph(uint32_t codepoint, float pixelSize);
    /// The bake size (pixels per em) used for text drawn at `pixelSize` pixels per em.
    static int bakeSizeFor(float pixelSize);
    /// Texture coordinates of a glyph in the atlas.
    Rect uvOf(const Glyph& g) const;
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }

    /// Sprites for "<sprite=N>"; index 0 is the coin icon unless replaced.
    void setInlineSprite(int index, Sprite sprite);
    const Sprite* inlineSprite(int index) const;

private:
    struct Face;
    bool fits(int w, int h) const;
    bool grow();
    bool place(int w, int h, int& x, int& y);
    void reset();

    std::vector<std::unique_ptr<Face>> faces_;
    Metrics metrics_;
    std::shared_ptr<Texture> atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    std::vector<Sprite> sprites_;
};

} // namespace bb
