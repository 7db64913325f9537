/*
 * Draws frames with OpenGL ES 3: instanced meshes and skies from render lists, then UI batches,
 * then a copy to the window if one is needed. A frame runs beginFrame, drawList per camera,
 * drawUi, endFrame. Screen lists must come before the first drawUi, because the multisampled scene
 * is resolved only once a frame. Impl's buffers set the path: scene resolves into final, final is
 * blitted to the window, and with neither present framebuffer 0 is drawn to directly. GL state
 * carries over between calls, so the order of state changes matters.
 */
#include "engine/render/gl_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_resources.h"
#include "engine/render/gl_shaders.h"

namespace bb {
namespace {

// A framebuffer of renderbuffers (or, for a camera's target, of a texture).
struct Framebuffer {
    // For a camera's texture target `color` stays 0, so release() leaves the texture itself alone.
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    bool hasDepth = false;

    void release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        *this = {};
    }
    // Needs the framebuffer bound and width, height and samples set beforehand. Zero samples gives
    // plain storage, which has to match the colour attachment for the framebuffer to be complete.
    void makeDepth() {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    /// Colour (and depth) renderbuffers of this size; remade only when something changed.
    void ensure(int w, int h, int s, bool withDepth = true) {
        // An early return leaves the framebuffer binding as it was, while a rebuild changes it, so
        // callers bind what they need afterwards.
        if (fbo && w == width && h == height && s == samples && withDepth == hasDepth) return;
        release();
        width = w;
        height = h;
        samples = s;
        hasDepth = withDepth;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        if (withDepth) makeDepth();
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) logError("render: screen framebuffer is incomplete");
    }
};

struct TextureTarget {
    // Tells a live texture from a new one that was given the same address, without keeping it
    // alive.
    std::weak_ptr<Texture> owner;
    GLuint texture = 0;
    Framebuffer fb;
};

// Asked of the depth attachment rather than with glGetIntegerv(GL_DEPTH_BITS), which makes Mesa's
// software renderer bring 1.4 MiB more of its code in.
int windowDepthBits() {
    // GL_DEPTH names an attachment of the default framebuffer, so framebuffer 0 must be bound
    // here. The size may only be asked for when the attachment exists.
    GLint type = GL_NONE, bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    return bits;
}

} // namespace

struct GlRenderer::Impl {
    bool toWindow = false;
    bool ok = false;
    GraphicsDevice device = GraphicsDevice::None;
    GlProgram mesh, sky, ui;
    GlResources resources;
    // `scene` exists only while multisampling; `final` holds the single-sampled picture that gets
    // the UI and is read back.
    Framebuffer scene, final;
    // Keyed by address, which can be reused after a texture dies; bindTarget checks the owner for
    // that reason.
    std::unordered_map<const Texture*, TextureTarget> targets;
    GLuint emptyVao = 0, instanceBuffer = 0, uiVao = 0, uiVertices = 0, uiIndices = 0;
    // Cleared by beginFrame and set by the first resolve, so that a later one cannot copy the
    // scene over UI already drawn.
    bool resolved = false;
    bool errorLogged = false;
    int maxSamples = 0;
    // A frame without multisampling is then drawn straight into the window: a final buffer and
    // its copy into the window would cost both buffers' memory and, on a software renderer, the
    // copy's own shader (about 4.5 MiB at 540 x 960).
    bool windowHasDepth = false;

    void bindTarget(const RenderList& list, int& w, int& h);
    void drawSky(const RenderList& list);
    void setFrameUniforms(const RenderList& list);
    void setMaterial(const Material& m);
    void resolve(int w, int h);
};

// Needs a current GL context. The first program that fails stops the building of the rest and
// leaves `ok` false, which makes drawList and drawUi draw nothing; the buffers are made
// regardless.
GlRenderer::GlRenderer(bool toWindow) : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    d.toWindow = toWindow;
    d.ok = d.mesh.build("mesh", gl_shaders::kMeshVertex, gl_shaders::kMeshFragment) &&
           d.sky.build("sky", gl_shaders::kSkyVertex, gl_shaders::kSkyFragment) &&
           d.ui.build("ui", gl_shaders::kUiVertex, gl_shaders::kUiFragment);
    glGetIntegerv(GL_MAX_SAMPLES, &d.maxSamples);
    if (toWindow) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        d.device = graphicsDeviceFromName(name ? name : "");
        // Asked before this constructor binds any framebuffer, while the window's own is expected
        // to be current.
        d.windowHasDepth = windowDepthBits() >= 16;
    }
    glGenVertexArrays(1, &d.emptyVao);
    glGenBuffers(1, &d.instanceBuffer);
    glGenVertexArrays(1, &d.uiVao);
    glGenBuffers(1, &d.uiVertices);
    glGenBuffers(1, &d.uiIndices);
    glBindVertexArray(d.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.uiVertices);
    // The index buffer binding is stored in the bound vertex array, so this has to come after
    // uiVao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.uiIndices);
    auto stride = GLsizei(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);
}

GraphicsDevice GlRenderer::graphicsDevice() const { return impl_->device; }

// The context must still be current here. Target framebuffers go with their depth buffers, but the
// textures they drew into are not deleted.
GlRenderer::~GlRenderer() {
    Impl& d = *impl_;
    d.scene.release();
    d.final.release();
    for (auto& [p, t] : d.targets) t.fb.release();
    glDeleteVertexArrays(1, &d.emptyVao);
    glDeleteVertexArrays(1, &d.uiVao);
    glDeleteBuffers(1, &d.instanceBuffer);
    glDeleteBuffers(1, &d.uiVertices);
    glDeleteBuffers(1, &d.uiIndices);
}

bool GlRenderer::ready() const { return impl_->ok; }

// Sizes below 1 are raised to 1, so a minimised window still gets valid buffers.
void GlRenderer::beginFrame(int width, int height) {
    Renderer::beginFrame(std::max(width, 1), std::max(height, 1));
    Impl& d = *impl_;
    d.resources.sweep();
    // Only quality 0 multisamples: a limit of 8 gives 4 samples, a limit of 2 gives 2.
    int samples = quality() == 0 ? std::min(4, d.maxSamples) : 0;
    // With multisampling the scene's depth lives in the multisampled buffer; the final one only
    // takes the resolved colour and the UI, which tests no depth.
    if (samples == 0 && d.toWindow && d.windowHasDepth) d.final.release();
    else d.final.ensure(width_, height_, 0, samples == 0);
    if (samples > 0) d.scene.ensure(width_, height_, samples);
    else d.scene.release();
    // With both buffers released the two ids are 0, which binds the window itself.
    glBindFramebuffer(GL_FRAMEBUFFER, d.scene.fbo ? d.scene.fbo : d.final.fbo);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // glClear obeys the depth mask, and drawUi leaves it off; without this the depth would keep
    // last frame's values.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    d.resolved = false;
}

// Binds the list's texture, or the screen buffer if it has none. `w` and `h` come in as the screen
// size and change only for a texture.
void GlRenderer::Impl::bindTarget(const RenderList& list, int& w, int& h) {
    if (!list.target) {
        glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo ? scene.fbo : final.fbo);
        return;
    }
    const Texture* key = list.target.get();
    TextureTarget& t = targets[key];
    GLuint tex = resources.texture(list.target);
    // The framebuffer is rebuilt when the address belongs to another texture, the GL texture was
    // replaced or the size changed; otherwise it would go on drawing into the old attachment.
    if (t.owner.lock() != list.target || t.texture != tex || t.fb.width != list.target->width ||
        t.fb.height != list.target->height) {
        t.fb.release();
        t.owner = list.target;
        t.texture = tex;
        t.fb.width = std::max(list.target->width, 1);
        t.fb.height = std::max(list.target->height, 1);
        glGenFramebuffers(1, &t.fb.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fb.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        // Works on the framebuffer bound just above and takes its size from t.fb, so both must be
        // set by now.
        t.fb.makeDepth();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.fb.fbo);
    w = t.fb.width;
    h = t.fb.height;
}

// Paints the whole target before any mesh, with depth writes off so that everything drawn later
// covers it. drawList turns the depth test back on afterwards, and setMaterial sets the depth mask
// per batch.
void GlRenderer::Impl::drawSky(const RenderList& list) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // The last frame's batches may have left back faces culled with either winding.
    glDisable(GL_CULL_FACE);
    glUseProgram(sky.id());
    const Color& top = list.settings.skyTop;
    const Color& bottom = list.settings.skyBottom;
    glUniform3f(sky.uniform("u_top"), top.r, top.g, top.b);
    glUniform3f(sky.uniform("u_bottom"), bottom.r, bottom.g, bottom.b);
    glUniform1f(sky.uniform("u_horizon"), list.horizon);
    // No attributes are read: the vertex shader has to place the three vertices from their index
    // alone.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::Impl::setFrameUniforms(const RenderList& list) {
    glUseProgram(mesh.id());
    // Rightmost applies first: world to view, then view to clip.
    Mat4 vp = list.projection * list.view;
    glUniformMatrix4fv(mesh.uniform("u_viewProj"), 1, GL_FALSE, vp.data());
    glUniform3f(mesh.uniform("u_eye"), list.eye.x, list.eye.y, list.eye.z);
    // The list holds the direction the light travels; the shader takes the opposite one.
    Vec3 toLight = -list.lightDirection;
    glUniform3f(mesh.uniform("u_toLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(mesh.uniform("u_lightColor"), list.lightColor.r, list.lightColor.g, list.lightColor.b);
    const RenderSettings& s = list.settings;
    glUniform3f(mesh.uniform("u_ambient"), s.ambient.r, s.ambient.g, s.ambient.b);
    glUniform3f(mesh.uniform("u_fogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b);
    // Texture unit 0, the one setMaterial binds to.
    glUniform1i(mesh.uniform("u_texture"), 0);
}

// Expects the mesh program in use, as setFrameUniforms leaves it. Each branch sets its state both
// ways, so nothing leaks in from the previous batch.
void GlRenderer::Impl::setMaterial(const Material& m) {
    glUniform4f(mesh.uniform("u_color"), m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1f(mesh.uniform("u_lit"), m.unlit ? 0.0f : 1.0f);
    glUniform1f(mesh.uniform("u_vertexColors"), m.vertexColors ? 1.0f : 0.0f);
    glUniform3f(mesh.uniform("u_emission"), m.emission.r, m.emission.g, m.emission.b);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources.texture(m.mainTexture));
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    if (m.blended()) {
        glEnable(GL_BLEND);
        // Additive adds colour times alpha and keeps the target's alpha: 1.0 at alpha 0.5 over 0.2
        // gives 0.7. The other mode accumulates coverage: alpha 0.5 over 0.5 gives 0.75.
        if (m.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still depth tested but write no depth, so they do not hide what is
        // drawn behind them later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlRenderer::drawList(const RenderList& list) {
    Impl& d = *impl_;
    if (!d.ok) return;
    int w = width_, h = height_;
    d.bindTarget(list, w, h);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    // Must precede the clears below, which skip depth while the mask is off.
    glDepthMask(GL_TRUE);
    if (list.clearMode == ClearMode::SolidColor) {
        glClearColor(list.background.r, list.background.g, list.background.b, list.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Colour is kept for both other modes; the sky then paints over all of it, while DepthOnly
        // leaves the earlier cameras' picture.
        glClear(GL_DEPTH_BUFFER_BIT);
        if (list.clearMode == ClearMode::Sky) d.drawSky(list);
    }
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a later batch can draw again over the same surface.
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    d.setFrameUniforms(list);
    const RenderSettings& s = list.settings;
    glBindBuffer(GL_ARRAY_BUFFER, d.instanceBuffer);
    // One upload serves all batches; each picks its range through firstInstance.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.instances.size() * sizeof(InstanceData)), list.instances.data(),
                 GL_STREAM_DRAW);
    for (const DrawBatch& b : list.batches) {
        const Material& m = *b.material;
        d.setMaterial(m);
        // Clockwise is the front. A mirroring transform reverses the winding, so the front face is
        // swapped to keep culling the right side.
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        glUniform3f(d.mesh.uniform("u_fog"), s.fogStart, s.fogEnd, s.fog && m.fog ? 1.0f : 0.0f);
        const GlMesh& g = d.resources.mesh(*b.mesh);
        glBindVertexArray(g.vao);
        // glVertexAttribPointer records the buffer bound at the time, so the instance buffer has
        // to be bound before the pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, d.instanceBuffer);
        auto stride = GLsizei(sizeof(InstanceData));
        // OpenGL ES 3.0 has no draw call with a first instance, so the attribute pointers are
        // moved instead: firstInstance 10 starts ten InstanceData further in.
        size_t base = size_t(b.firstInstance) * sizeof(InstanceData);
        // A matrix attribute takes four slots, one per 16-byte column; the tint follows in the
        // fifth.
        for (GLuint k = 0; k < 4; ++k)
            glVertexAttribPointer(GlResources::kInstanceSlot + k, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + offsetof(InstanceData, model) + k * 16));
        glVertexAttribPointer(GlResources::kInstanceSlot + 4, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
        SubMesh sm = b.mesh->subMesh(b.subMesh);
        // The offset is in bytes and indices are 32-bit: firstIndex 36 starts at byte 144.
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sm.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(size_t(sm.firstIndex) * 4), GLsizei(b.instanceCount));
        ++stats_.drawCalls;
        stats_.instances += int(b.instanceCount);
        // 36 indices drawn for 10 instances count as 120 triangles.
        stats_.triangles += int(sm.indexCount / 3 * b.instanceCount);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Copies the multisampled colour into `final` once a frame and leaves `final` bound for the UI.
// Without multisampling there is nothing to copy and only the binding changes. Later calls in the
// frame return without binding anything.
void GlRenderer::Impl::resolve(int w, int h) {
    if (resolved) return;
    resolved = true;
    if (scene.fbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, final.fbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, final.fbo);
}

void GlRenderer::drawUi(const UiDrawList& list) {
    Impl& d = *impl_;
    // Runs even when there is no UI to draw, so the scene is in its final buffer either way.
    d.resolve(width_, height_);
    if (!d.ok || list.batches.empty()) return;
    glViewport(0, 0, width_, height_);
    // Without a depth test the batch order alone decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(d.ui.id());
    glUniform2f(d.ui.uniform("u_screen"), float(width_), float(height_));
    glUniform1i(d.ui.uniform("u_texture"), 0);
    const GLint alphaOnly = d.ui.uniform("u_alphaOnly");
    glBindVertexArray(d.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.uiVertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.uiIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& b : list.batches) {
        // A clip width of zero or less means unclipped. glScissor counts from the bottom-left, in
        // framebuffer pixels.
        if (b.clip[2] > 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.clip[0], b.clip[1], b.clip[2], b.clip[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, d.resources.texture(b.texture));
        // One-channel textures are flagged to the shader; a batch without a texture is not.
        glUniform1i(alphaOnly, b.texture && b.texture->channels == 1);
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(b.firstIndex) * 4));
        ++stats_.drawCalls;
    }
    // The scissor would also cut the copy to the window in endFrame.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlRenderer::endFrame() {
    Impl& d = *impl_;
    // Does the work only in frames where drawUi was not called.
    d.resolve(width_, height_);
    // Said once: a broken call tends to repeat every frame.
    if (GLenum e = glGetError(); e != GL_NO_ERROR && !d.errorLogged) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%x", unsigned(e));
        logError(std::string("render: OpenGL error ") + code);
        d.errorLogged = true;
    }
    // When `final` is absent the frame was drawn straight into the window and needs no copy.
    if (d.toWindow && d.final.fbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.final.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void GlRenderer::finish() { glFinish(); }

// Returns RGBA bytes, bottom row first, or an empty image when the frame went straight to the
// window. With multisampling `final` is filled by the resolve, so call this after endFrame.
PixelImage GlRenderer::readPixels() {
    Impl& d = *impl_;
    PixelImage img;
    if (!d.final.fbo) return img;
    img.width = d.final.width;
    img.height = d.final.height;
    img.pixels.resize(size_t(img.width) * img.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.final.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    return img;
}

} // namespace bb
