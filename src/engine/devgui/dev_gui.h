#pragma once
// Developer windows with Dear ImGui, drawn over everything through the UI's draw list.
//
// installDevGui makes one the engine's DevGui and its UiOverlay; the scene's UiSystem
// then calls beginFrame before Update (feeding the pointer and keys from Input) and endFrame after
// LateUpdate, which runs the registered windows and appends ImGui's triangles to the frame's
// UiDrawList. Between the two, any ImGui call may be made. A press that lands on a developer
// window does not reach the game or the other UI.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/ui_overlay.h"

struct ImGuiContext;

namespace bb {

class Engine;

class DevGui final : public UiOverlay {
public:
    /// `fontPath`: a TrueType file for the windows (ImGui's own font when it cannot be read).
    explicit DevGui(const std::string& fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                    float fontPixels = 18);
    ~DevGui() override;
    DevGui(const DevGui&) = delete;
    DevGui& operator=(const DevGui&) = delete;

    using WindowId = int;
    /// Adds a function that draws windows with ImGui calls once per frame.
    WindowId addWindow(std::function<void()> draw);
    void removeWindow(WindowId id);
    /// Typed text for the focused field (UTF-8); the platform backend feeds it.
    void addInputText(const std::string& utf8);
    /// Scales fonts and spacing (e.g. for a phone's dense screen).
    void setScale(float scale);

    /// Starts an ImGui frame from the engine's input, screen and unscaled time.
    void beginFrame(Engine& engine) override;
    /// Runs the windows, finishes the frame and appends its triangles to `out`.
    void endFrame(UiDrawList& out) override;
    /// The pointer is over (or dragging) a developer window.
    bool wantsPointer() const override;
    /// An ImGui texture id for one of our textures (for ImGui::Image).
    void* textureId(const std::shared_ptr<Texture>& texture);

private:
    void convert(UiDrawList& out);

    ImGuiContext* context_ = nullptr;
    std::shared_ptr<Texture> fontTexture_;
    std::unordered_map<void*, std::shared_ptr<Texture>> textures_;
    std::vector<std::pair<WindowId, std::function<void()>>> windows_;
    WindowId lastId_ = 0;
    float displayHeight_ = 0;
    bool inFrame_ = false;
    float scale_ = 1;
};

/// Makes a DevGui the engine's developer windows and its UI overlay.
DevGui& installDevGui(Engine& engine);

} // namespace bb
