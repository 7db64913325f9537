/*
 * Turns a string into a textured mesh and keeps the result for equal labels. placeGlyphs lays out
 * the line, copyGlyphs puts the glyphs side by side in one texture, and glyphQuads makes a quad
 * for each; the column stored with a glyph ties the last two together, since it tells where its
 * texels start. makeLook runs these steps and works out the scale, and showWorldLabel hands the
 * finished look to the label's renderer.
 */
#include "game/objects/world_label.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text_layout.h"

namespace bb {

namespace {

constexpr float kBakePixels = 96;  // pixels per em the glyphs are copied at
constexpr int kPad = 2;            // texels around each glyph, so filtering stays inside it
constexpr float kFill = 0.9f;      // of the rectangle the text may fill
constexpr float kLargestEm = 2.4f; // world units: tall blocks keep the column's lettering even

struct PlacedGlyph {
    FontLibrary::Glyph glyph;
    Vec2 pen;
    int column = 0; // where the glyph starts in the label's texture
};

// The glyphs of one line of text laid out at one unit per em, centred on the origin.
std::vector<PlacedGlyph> placeGlyphs(FontLibrary& fonts, const std::string& text, Vec2& size) {
    // A font size of 1 lets makeLook turn em units into world units with a single factor.
    TextStyle style{.fontSize = 1, .wrap = false, .richText = false};
    TextLayout layout = layoutText(text, style, Rect{-500, -50, 1000, 100}, fonts);
    size = layout.size;
    std::vector<PlacedGlyph> out;
    int column = kPad;
    for (const TextItem& item : layout.items) {
        // Sprites, spaces and empty glyphs take no room in the texture; the gaps they leave in the
        // line are already in the other glyphs' pens.
        if (item.sprite >= 0 || item.isSpace()) continue;
        FontLibrary::Glyph g = fonts.glyph(item.codepoint, kBakePixels);
        if (g.empty()) continue;
        out.push_back({g, item.pen, column});
        // A first glyph 40 texels wide starts at column 2 and the next at 46, with a pad on either
        // side of each.
        column += g.w + 2 * kPad;
    }
    return out;
}

std::shared_ptr<Texture> copyGlyphs(const FontLibrary& fonts, const std::vector<PlacedGlyph>& glyphs) {
    int width = kPad, height = 1;
    for (const PlacedGlyph& p : glyphs) {
        width = std::max(width, p.column + p.glyph.w + kPad);
        height = std::max(height, p.glyph.h + 2 * kPad);
    }
    // The colour stays white throughout and only alpha is copied below, so filtered edges do not
    // darken and the material's colour tints the text.
    auto tex = Texture::create(width, height, 0xffffff00u); // white, clear
    const Texture& atlas = *fonts.atlas();
    for (const PlacedGlyph& p : glyphs)
        for (int y = 0; y < p.glyph.h; ++y)
            for (int x = 0; x < p.glyph.w; ++x)
                tex->pixel(p.column + x, kPad + y)[3] = atlas.alphaAt(p.glyph.x + x, p.glyph.y + y);
    return tex;
}

std::shared_ptr<Mesh> glyphQuads(const std::vector<PlacedGlyph>& glyphs, const Texture& tex, float scale) {
    auto mesh = Mesh::create();
    for (const PlacedGlyph& p : glyphs) {
        const FontLibrary::Glyph& g = p.glyph;
        float x0 = (p.pen.x + g.left) * scale, x1 = (p.pen.x + g.right) * scale;
        float y0 = (p.pen.y + g.bottom) * scale, y1 = (p.pen.y + g.top) * scale;
        // The texture coordinates cover the glyph's own texels without the padding, and row kPad
        // goes to the quad's bottom edge.
        float u0 = float(p.column) / float(tex.width), u1 = float(p.column + g.w) / float(tex.width);
        float v0 = float(kPad) / float(tex.height), v1 = float(kPad + g.h) / float(tex.height);
        // Taken before the corners are added, so the triangles point at this glyph's four
        // vertices.
        auto base = uint32_t(mesh->positions.size());
        const Vec3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
        const Vec2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
        for (int k = 0; k < 4; ++k) {
            mesh->positions.push_back(corners[k]);
            mesh->normals.push_back({0, 0, -1});
            mesh->uvs.push_back(uvs[k]);
        }
        mesh->addTriangle(base, base + 1, base + 2);
        mesh->addTriangle(base, base + 2, base + 3);
    }
    mesh->recalculateBounds();
    return mesh;
}

struct Look {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

Look makeLook(FontLibrary& fonts, const std::string& text, Color color, Vec2 size) {
    Vec2 textSize;
    std::vector<PlacedGlyph> glyphs = placeGlyphs(fonts, text, textSize);
    // Text with nothing to draw, such as spaces alone, gives a look without a mesh, which
    // showWorldLabel remembers and does not show.
    if (glyphs.empty() || textSize.x <= 0 || textSize.y <= 0) return {};
    // Text of 2 by 1 in a rectangle of 4 by 1 is limited by its height: the smaller ratio is 1,
    // and the scale is 0.9. The cap matters only when the fit comes out above 2.4.
    float scale = std::min(kFill * std::min(size.x / textSize.x, size.y / textSize.y), kLargestEm);
    std::shared_ptr<Texture> tex = copyGlyphs(fonts, glyphs);
    auto material = Material::create(color, "worldLabel");
    material->mainTexture = tex;
    material->transparent = true;
    material->unlit = true;
    return {glyphQuads(glyphs, *tex, scale), std::move(material)};
}

} // namespace

void showWorldLabel(GameObject& label, const std::function<FontLibrary&()>& fonts, const std::string& text,
                    Color color, Vec2 size) {
    using Key = std::tuple<std::string, float, float, float, float, float, float>;
    // Looks stay until the program ends. The colour and size must match exactly, so a slightly
    // different size makes another look.
    static std::map<Key, Look> made;
    Key key{text, color.r, color.g, color.b, color.a, size.x, size.y};
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, makeLook(fonts(), text, color, size)).first;
    if (!it->second.mesh) return;
    auto* renderer = label.getComponent<MeshRenderer>();
    if (!renderer) renderer = &label.addComponent<MeshRenderer>();
    renderer->mesh = it->second.mesh;
    renderer->setMaterial(it->second.material);
}

} // namespace bb
