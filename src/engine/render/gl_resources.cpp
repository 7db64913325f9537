/*
 * Turns meshes and textures into GL objects and keeps them in two maps, meshes keyed by id and
 * textures by address. A lookup through mesh() or texture() finds or adds the entry, runs the
 * matching upload when the entry is new or its version differs, and hands back GL names. Mesh
 * lookups also stamp the entry with frame_, which sweep() advances and compares to find idle ones.
 * The constructor, the destructor and these calls issue GL commands, so the same context has to be
 * current for all of them.
 */
#include "engine/render/gl_resources.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bb {
namespace {

// One interleaved vertex, 36 bytes: 12 for the position, 12 for the normal, 8 for the uv and 4 for
// the colour. The attribute pointers set in upload must match these field types and counts.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
uint8_t toByte(float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); }

} // namespace

GlResources::GlResources() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps; with only level 0 present the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
    for (auto& [id, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vertices);
        glDeleteBuffers(1, &g.indices);
    }
    for (auto& [ptr, t] : textures_) glDeleteTextures(1, &t.name);
    glDeleteTextures(1, &white_);
}

// The returned reference survives later insertions into the map, but not a sweep that erases the
// entry.
const GlMesh& GlResources::mesh(const Mesh& m) {
    auto [it, fresh] = meshes_.try_emplace(m.id());
    GlMesh& g = it->second;
    if (fresh) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertices);
        glGenBuffers(1, &g.indices);
    }
    // A new entry starts at version 0, which a mesh's own version may equal, so `fresh` is tested
    // too.
    if (fresh || g.version != m.version) upload(m, g);
    g.lastUsed = frame_;
    return g;
}

void GlResources::upload(const Mesh& m, GlMesh& g) {
    std::vector<Vertex> v(m.positions.size());
    // An optional array counts only if it has one element per position; otherwise each vertex gets
    // the default: normal up, uv zero, colour white.
    bool hasN = m.normals.size() == v.size(), hasUv = m.uvs.size() == v.size(), hasC = m.colors.size() == v.size();
    for (size_t i = 0; i < v.size(); ++i) {
        Vec3 p = m.positions[i], n = hasN ? m.normals[i] : Vec3::up();
        Vec2 uv = hasUv ? m.uvs[i] : Vec2{};
        Color c = hasC ? m.colors[i] : Color::white();
        v[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}};
    }
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute pointers made below.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Divisor 1 advances these slots once per instance instead of once per vertex. Four hold the
    // matrix columns and one the tint.
    for (GLuint k = 0; k < 5; ++k) {
        glEnableVertexAttribArray(kInstanceSlot + k);
        glVertexAttribDivisor(kInstanceSlot + k, 1);
    }
    // Unbinding keeps a later index buffer binding from replacing the one recorded here.
    glBindVertexArray(0);
    g.version = m.version;
}

// Binds the texture only when it uploads, so a caller cannot count on the result being bound.
GLuint GlResources::texture(const std::shared_ptr<Texture>& t) {
    if (!t) return white_;
    auto [it, fresh] = textures_.try_emplace(t.get());
    GlTexture& g = it->second;
    // Another texture now lives where a freed one did.
    if (!fresh && g.owner.lock() != t) {
        // Setting `fresh` forces a new name and an upload even if both textures have the same
        // version number.
        glDeleteTextures(1, &g.name);
        fresh = true;
    }
    if (fresh) {
        g.owner = t;
        glGenTextures(1, &g.name);
    }
    if (fresh || g.version != t->version) {
        upload(*t, g.name);
        g.version = t->version;
    }
    t->gpuHandle = g.name;
    t->gpuVersion = t->version;
    return g.name;
}

void GlResources::upload(const Texture& t, GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    const bool alpha = t.channels == 1;
    // If the byte count does not fit the size, storage is still allocated but its contents stay
    // undefined. A 64 x 64 four-channel image needs 16384 bytes.
    bool sized = t.pixels.size() == size_t(t.width) * size_t(t.height) * size_t(alpha ? 1 : 4);
    const void* data = sized ? t.pixels.data() : nullptr;
    // Rows are tightly packed. With the default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, std::max(t.width, 1), std::max(t.height, 1), 0,
                 alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, data);
    GLint filter = t.filterLinear ? GL_LINEAR : GL_NEAREST;
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlResources::sweep() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh last used at frame 10 is 290 frames old at frame 300 and stays; at frame 360 it
        // is 350 old and goes. If it is drawn again later, mesh() uploads it anew.
        if (frame_ - it->second.lastUsed > 300) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertices);
            glDeleteBuffers(1, &it->second.indices);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Textures carry no frame stamp: an idle one keeps its GL copy as long as its owner lives.
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace bb
