/*
 * Runs a Dear ImGui context of its own and turns what it draws into the engine's UI draw list.
 * Windows are registered as callbacks; beginFrame feeds size, time and input to ImGui, and
 * endFrame runs the callbacks, renders and appends the result through convert. endFrame does
 * nothing unless beginFrame came first. ImGui works on one global current context, so the methods
 * that call it switch to this one and restore the previous one afterwards. ImGui's y grows
 * downward and the engine's upward, so positions, clips and texture rows are flipped.
 */
#include "engine/devgui/dev_gui.h"

#include <imgui.h>

#include <algorithm>
#include <fstream>

#include "engine/runtime/engine.h"

namespace bb {

namespace {
// Switches ImGui to this instance's context for the scope.
struct ContextScope {
    ImGuiContext* previous;
    explicit ContextScope(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(c);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous); }
};

// Used twice: the constructor tells ImGui at which index each key is found, and beginFrame writes
// the key states at those same indices.
constexpr std::pair<ImGuiKey, Key> kKeys[] = {
    {ImGuiKey_Tab, Key::Tab},      {ImGuiKey_LeftArrow, Key::Left}, {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},   {ImGuiKey_DownArrow, Key::Down}, {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Delete, Key::Delete}, {ImGuiKey_Home, Key::Home},     {ImGuiKey_End, Key::End},
    {ImGuiKey_Enter, Key::Return}, {ImGuiKey_Escape, Key::Escape},  {ImGuiKey_Space, Key::Space},
};
} // namespace

DevGui::DevGui(const std::string& fontPath, float fontPixels) {
    // Switched by hand rather than with ContextScope, because the new context must be created
    // first.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // window placement is not worth a file in the player's folder
    // Promises that convert adds each command's vertex offset, which lets one draw list exceed the
    // reach of 16-bit indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    for (auto [imguiKey, key] : kKeys)
        io.KeyMap[imguiKey] = int(key);
    // Tested beforehand because ImGui asserts on a font file it cannot open.
    if (std::ifstream(fontPath).good())
        io.Fonts->AddFontFromFileTTF(fontPath.c_str(), fontPixels);
    else
        io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // ImGui's atlas is white with the glyphs' coverage as alpha, which an alpha-only texture draws
    // alike at a quarter of the size.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    fontTexture_ = Texture::createAlpha(w, h);
    // ImGui's rows run top-down and its v grows downward; ours run bottom-up (v is flipped in convert).
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels + size_t(y) * w, size_t(w), fontTexture_->pixel(0, h - 1 - y));
    fontTexture_->version = 1;
    io.Fonts->SetTexID(textureId(fontTexture_));
    // The glyphs are built: ImGui's copy of the atlas and of the font file are not needed again.
    io.Fonts->ClearTexData();
    io.Fonts->ClearInputData();
    ImGui::StyleColorsDark();
    ImGui::SetCurrentContext(previous);
}

DevGui::~DevGui() { ImGui::DestroyContext(context_); }

// Ids count upward and are not handed out again, so an old id cannot remove a newer window.
DevGui::WindowId DevGui::addWindow(std::function<void()> draw) {
    windows_.emplace_back(++lastId_, std::move(draw));
    return lastId_;
}

void DevGui::removeWindow(WindowId id) {
    std::erase_if(windows_, [id](const auto& w) { return w.first == id; });
}

void DevGui::addInputText(const std::string& utf8) {
    ContextScope scope(context_);
    ImGui::GetIO().AddInputCharactersUTF8(utf8.c_str());
}

void DevGui::setScale(float scale) {
    ContextScope scope(context_);
    // ScaleAllSizes multiplies the current sizes, so only the ratio is applied: going from 2 to 3
    // multiplies by 1.5. The font scale is absolute. A scale of 0 must not be passed, as the next
    // call divides by it.
    ImGui::GetStyle().ScaleAllSizes(scale / scale_);
    ImGui::GetIO().FontGlobalScale = scale;
    scale_ = scale;
}

// The texture's address serves as the id that ImGui carries through its draw commands; convert
// looks it up again.
void* DevGui::textureId(const std::shared_ptr<Texture>& texture) {
    void* id = texture.get();
    textures_[id] = texture;
    return id;
}

void DevGui::beginFrame(Engine& engine) {
    ContextScope scope(context_);
    // ImGui does not allow a second NewFrame while one is open, so a frame that endFrame did not
    // finish is closed and its content dropped.
    if (inFrame_) ImGui::EndFrame();
    const Input& in = engine.input();
    ImGuiIO& io = ImGui::GetIO();
    displayHeight_ = float(in.screen().height);
    io.DisplaySize = ImVec2(float(in.screen().width), displayHeight_);
    // Unscaled time keeps the windows responsive when game time is slowed or stopped. ImGui needs
    // a positive step, hence 1/60 when none has passed.
    io.DeltaTime = engine.time().unscaledDeltaTime > 0 ? engine.time().unscaledDeltaTime : 1.0f / 60;
    Vec2 p = in.pointerPosition();
    io.MousePos = ImVec2(p.x, displayHeight_ - p.y);
    // A tap pressed and released within one frame is no longer held, but still shows as a press
    // for that frame.
    io.MouseDown[0] = in.pointerHeld() || in.pointerPressedThisFrame();
    for (auto [imguiKey, key] : kKeys)
        io.KeysDown[int(key)] = in.keyHeld(key);
    if (!in.typedText().empty()) io.AddInputCharactersUTF8(in.typedText().c_str());
    ImGui::NewFrame();
    inFrame_ = true;
}

bool DevGui::wantsPointer() const {
    ContextScope scope(context_);
    // ImGui works this out in NewFrame, so the answer belongs to the latest beginFrame.
    return ImGui::GetIO().WantCaptureMouse;
}

void DevGui::endFrame(UiDrawList& out) {
    if (!inFrame_) return;
    ContextScope scope(context_);
    // Walks a copy, so a callback may add or remove windows. One added shows next frame; one
    // removed may still draw in this one.
    for (auto& [id, draw] : std::vector(windows_))
        draw();
    ImGui::Render();
    inFrame_ = false;
    convert(out);
}

void DevGui::convert(UiDrawList& out) {
    const ImDrawData* data = ImGui::GetDrawData();
    // There is no draw data before the first render.
    if (!data) return;
    const float h = displayHeight_;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // `out` may already hold vertices, so each list's indices are shifted by the count before
        // it: with 100 present, index 5 becomes 105.
        const uint32_t base = uint32_t(out.vertices.size());
        for (const ImDrawVert& v : list->VtxBuffer)
            out.vertices.push_back({v.pos.x, h - v.pos.y, v.uv.x, 1 - v.uv.y,
                                    uint8_t(v.col >> IM_COL32_R_SHIFT), uint8_t(v.col >> IM_COL32_G_SHIFT),
                                    uint8_t(v.col >> IM_COL32_B_SHIFT), uint8_t(v.col >> IM_COL32_A_SHIFT)});
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            UiBatch b;
            auto it = textures_.find(cmd.TextureId);
            // An unknown id leaves the batch's texture at its default.
            if (it != textures_.end()) b.texture = it->second;
            b.firstIndex = uint32_t(out.indices.size());
            b.indexCount = cmd.ElemCount;
            const ImVec4& c = cmd.ClipRect;
            // ImGui gives left, top, right, bottom; the batch takes left, bottom, width, height.
            // With h 960, (10, 20, 110, 70) becomes 10, 890, 100, 50. Width and height are kept at
            // 1 or more.
            b.clip[0] = int(c.x);
            b.clip[1] = int(h - c.w);
            b.clip[2] = std::max(1, int(c.z - c.x));
            b.clip[3] = std::max(1, int(c.w - c.y));
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                out.indices.push_back(base + cmd.VtxOffset + list->IdxBuffer[int(cmd.IdxOffset + i)]);
            out.batches.push_back(b);
        }
    }
}

DevGui& installDevGui(Engine& engine) {
    auto dev = std::make_shared<DevGui>();
    // One object is registered under two types: as the overlay the engine draws, and as DevGui for
    // code that adds windows. The first call copies the pointer, as the second moves it.
    engine.setService<UiOverlay>(dev);
    return engine.setService(std::move(dev));
}

} // namespace bb
