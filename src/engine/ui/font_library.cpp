/*
 * Maps font files, picks the first face that has a code point and rasterises glyphs into one alpha
 * atlas when they are first asked for. glyph() looks in glyphs_; on a miss it has place() find
 * room, bakes the bitmap and stores the result. Room is handed out from left to right along
 * shelves, with shelfX_, shelfY_ and shelfH_ as the shared cursor. Boxes, advances and kerning are
 * in ems, so callers scale them by the font size.
 */
#include "engine/ui/font_library.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log/log.h"
#include "engine/ui/coin_icon.h"

namespace bb {

namespace {
// The atlas starts small and doubles while glyphs do not fit; at the largest it starts over.
constexpr int kFirstAtlasSize = 512, kLargestAtlasSize = 2048;
// Empty texels kept on each side of a glyph, so that filtering at its border does not pick up a
// neighbour.
constexpr int kPadding = 1;
// The upper bound must stay below 256, because glyph() packs the bake size into the low 8 bits of
// its key.
constexpr int kMinBake = 6, kMaxBake = 160;

// A font file mapped read-only: only the tables and glyphs used are ever read in.
class MappedFile {
public:
    // On any failure data_ stays null, which callers have to check before reading.
    explicit MappedFile(const std::string& path) {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                data_ = static_cast<const unsigned char*>(p);
                size_ = size_t(st.st_size);
            }
        }
        // The mapping outlives the descriptor, so it can be closed at once.
        close(fd);
    }
    ~MappedFile() {
        if (data_) munmap(const_cast<unsigned char*>(data_), size_);
    }
    // A copy would unmap the same pages a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
};
} // namespace

// stb_truetype's info points into the mapped bytes, so the mapping has to live as long as the face
// does.
struct FontLibrary::Face {
    explicit Face(const std::string& path) : file(path) {}
    MappedFile file;
    stbtt_fontinfo info{};
    float emScale = 1; ///< font units to ems
};

std::vector<std::string> FontLibrary::defaultFontPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
}

FontLibrary::FontLibrary(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        auto face = std::make_unique<Face>(path);
        // An unmapped file gets -1 as well, so it takes the same skip path as one that is not a
        // font.
        int offset = face->file.data() ? stbtt_GetFontOffsetForIndex(face->file.data(), 0) : -1;
        if (offset < 0 || !stbtt_InitFont(&face->info, face->file.data(), offset)) {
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
    atlas_ = Texture::createAlpha(kFirstAtlasSize, kFirstAtlasSize);
    sprites_.push_back(Sprite::of(makeCoinIcon()));
}

// Defined here because destroying the unique_ptrs needs the complete Face type.
FontLibrary::~FontLibrary() = default;

int FontLibrary::faceFor(uint32_t cp) const {
    // Glyph index 0 is the font's missing glyph, so any other index means the face has the
    // character.
    for (size_t i = 0; i < faces_.size(); ++i)
        if (stbtt_FindGlyphIndex(&faces_[i]->info, int(cp)) != 0) return int(i);
    return -1;
}

float FontLibrary::advance(uint32_t cp) const {
    if (faces_.empty()) return 0.5f;
    // A code point that no face has uses face 0, where its lookup gives glyph 0, the missing box.
    int f = std::max(0, faceFor(cp));
    const Face& face = *faces_[size_t(f)];
    int adv, lsb;
    stbtt_GetGlyphHMetrics(&face.info, stbtt_FindGlyphIndex(&face.info, int(cp)), &adv, &lsb);
    return adv * face.emScale;
}

float FontLibrary::kerning(uint32_t left, uint32_t right) const {
    int f = faceFor(left);
    // Glyph indices mean nothing in another face, so pairs from two faces get no kerning.
    if (f < 0 || faceFor(right) != f) return 0;
    const Face& face = *faces_[size_t(f)];
    int k = stbtt_GetGlyphKernAdvance(&face.info, stbtt_FindGlyphIndex(&face.info, int(left)),
                                      stbtt_FindGlyphIndex(&face.info, int(right)));
    return k * face.emScale;
}

int FontLibrary::bakeSizeFor(float pixelSize) {
    // Rounds to a whole size within the limits: 14.4 bakes at 14 and 300 at 160.
    return std::clamp(int(std::lround(pixelSize)), kMinBake, kMaxBake);
}

// Divides by the atlas size of this moment, so coordinates worked out before a later glyph() call
// makes the atlas grow no longer match.
Rect FontLibrary::uvOf(const Glyph& g) const {
    return {float(g.x) / atlas_->width, float(g.y) / atlas_->height, float(g.w) / atlas_->width,
            float(g.h) / atlas_->height};
}

// Glyphs handed out earlier are void after this: clearing the map destroys the entries that
// references point to, and their texels are wiped.
void FontLibrary::reset() {
    logWarning("font atlas full; baking glyphs again");
    glyphs_.clear();
    std::fill(atlas_->pixels.begin(), atlas_->pixels.end(), uint8_t(0));
    atlas_->version++;
    shelfX_ = shelfY_ = shelfH_ = 0;
}

// Twice the size, the glyphs where they were (texel positions do not move; their texture
// coordinates are worked out when drawn).
bool FontLibrary::grow() {
    if (atlas_->width >= kLargestAtlasSize) return false;
    auto bigger = Texture::createAlpha(atlas_->width * 2, atlas_->height * 2);
    for (int y = 0; y < atlas_->height; ++y)
        std::copy_n(atlas_->pixel(0, y), atlas_->width, bigger->pixel(0, y));
    // The Texture object itself stays and only its contents change, so holders of atlas() see the
    // larger image.
    atlas_->width = bigger->width;
    atlas_->height = bigger->height;
    atlas_->pixels = std::move(bigger->pixels);
    atlas_->version++;
    return true;
}

bool FontLibrary::fits(int w, int h) const {
    if (w + 2 * kPadding > atlas_->width || h + 2 * kPadding > atlas_->height) return false;
    // A glyph too wide for the rest of the shelf is tested on the next one: at width 512 and
    // shelfX_ 500, a 20-wide glyph needs 22 texels and moves on.
    int y = shelfX_ + w + 2 * kPadding > atlas_->width ? shelfY_ + shelfH_ : shelfY_;
    return y + h + 2 * kPadding <= atlas_->height;
}

bool FontLibrary::place(int w, int h, int& x, int& y) {
    // Fails only when the atlas can grow no further, and then leaves the shelf cursor untouched.
    while (!fits(w, h))
        if (!grow()) return false;
    if (shelfX_ + w + 2 * kPadding > atlas_->width) {
        shelfY_ += shelfH_;
        shelfX_ = shelfH_ = 0;
    }
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w + 2 * kPadding;
    shelfH_ = std::max(shelfH_, h + 2 * kPadding);
    return true;
}

// The reference points into glyphs_ and holds until a later call has to reset the atlas, so copy
// the glyph if it must last longer.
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
            // A glyph that does not fit even an empty atlas is stored as empty, so it is not tried
            // again until the next reset.
            if (!place(w, h, ax, ay)) return glyphs_[key] = g;
        }
        std::vector<unsigned char> bitmap(size_t(w) * h);
        stbtt_MakeGlyphBitmap(&face.info, bitmap.data(), w, h, w, scale, scale, index);
        // The bitmap's rows run top-down; the atlas's bottom-up.
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                *atlas_->pixel(ax + c, ay + h - 1 - r) = bitmap[size_t(r) * w + c];
        atlas_->version++;
        // stb_truetype's box has y pointing down, so the values are negated and swapped: y0 = -20
        // and y1 = 5 at bake 25 give bottom -0.2 and top 0.8.
        g = {ax, ay, w, h, x0 / float(bake), -y1 / float(bake), x1 / float(bake), -y0 / float(bake)};
    }
    return glyphs_[key] = g;
}

void FontLibrary::setInlineSprite(int index, Sprite sprite) {
    if (index < 0) return;
    // May move the stored sprites, so pointers from inlineSprite() must not be kept across this
    // call.
    if (size_t(index) >= sprites_.size()) sprites_.resize(size_t(index) + 1);
    sprites_[size_t(index)] = std::move(sprite);
}

const Sprite* FontLibrary::inlineSprite(int index) const {
    if (index < 0 || size_t(index) >= sprites_.size() || !sprites_[size_t(index)].texture) return nullptr;
    return &sprites_[size_t(index)];
}

} // namespace bb
