#pragma once
// GPU copies of meshes and textures, made on first use and refreshed when their version
// changes. Copies nobody drew for a while, or whose texture is gone, are freed.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace bb {

struct GlMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
};

class GlResources {
public:
    /// Attribute slots 4..8 take the per-instance data; see the mesh shader.
    static constexpr GLuint kInstanceSlot = 4;

    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    /// The mesh's vertex array, uploaded if new or changed.
    const GlMesh& mesh(const Mesh& m);
    /// The texture's GL name, uploaded if new or changed; a plain white one for null.
    GLuint texture(const std::shared_ptr<Texture>& t);
    GLuint white() const { return white_; }
    /// Frees what is no longer used; call once a frame.
    void sweep();

private:
    struct GlTexture {
        std::weak_ptr<Texture> owner;
        GLuint name = 0;
        uint32_t version = 0;
    };
    void upload(const Mesh& m, GlMesh& g);
    void upload(const Texture& t, GLuint name);

    std::unordered_map<uint64_t, GlMesh> meshes_;
    std::unordered_map<const Texture*, GlTexture> textures_;
    GLuint white_ = 0;
    uint64_t frame_ = 0;
};

} // namespace bb
