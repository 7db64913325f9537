#pragma once
// The primary pointer (finger or left mouse button), a few keys and the screen's facts.
//
// Backends and scripts queue events; each frame starts by applying them, so a press and a
// release in one frame both show as "this frame". Window pixels have their origin at the
// bottom-left, y up.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace bb {

enum class Key { Escape, Space, Return, Backspace, Delete, Home, End, Tab, Left, Right, Up, Down, F1, F2, F3, F11, D, R, S, LeftAlt, Count };

struct PointerEvent {
    enum class Type { Down, Move, Up } type = Type::Down;
    Vec2 position; ///< window pixels, origin bottom-left
};

/// A pointer event due at a frame (frame numbers as Time::frameCount).
struct ScriptedPointer {
    int frame = 0;
    PointerEvent event;
};

struct Screen {
    int width = 1080, height = 1920; ///< pixels
    float dpi = 300;                 ///< dots per inch; 300 when the device does not say
};

class Input {
public:
    // ---- what the game reads
    /// The pointer went down this frame (and no UI control took the press).
    bool pointerDown() const { return pressed_ && !consumed_; }
    bool pointerHeld() const { return held_; }
    bool pointerUp() const { return released_; }
    Vec2 pointerPosition() const { return position_; }
    bool keyDown(Key k) const { return keys_[int(k)].pressed; }
    bool keyHeld(Key k) const { return keys_[int(k)].held; }
    bool keyUp(Key k) const { return keys_[int(k)].released; }
    const Screen& screen() const { return screen_; }
    /// Text typed this frame (UTF-8), for text fields.
    const std::string& typedText() const { return typed_; }
    /// The raw press, before UI took it.
    bool pointerPressedThisFrame() const { return pressed_; }
    /// UI calls this when a press landed on a control, so the game does not see it as a tap.
    void consumePointerDown() { consumed_ = true; }

    // ---- what backends and scripts feed
    void queuePointer(PointerEvent e) { queued_.push_back(e); }
    void queueKey(Key k, bool down) { queuedKeys_.push_back({k, down}); }
    void queueText(std::string_view utf8) { queuedText_ += utf8; }
    /// The backend's screen; a pinned dpi outlasts it.
    void setScreen(Screen s) {
        screen_ = s;
        if (pinnedDpi_) screen_.dpi = *pinnedDpi_;
    }
    /// Keeps `dpi` whatever the backend reports (a replay drags the inches it was recorded with);
    /// none lets the backend's own through again.
    bool dpiPinned() const { return pinnedDpi_.has_value(); }
    void pinDpi(std::optional<float> dpi) {
        pinnedDpi_ = dpi;
        setScreen(screen_);
    }
    /// Events to feed at their frames, e.g. a replay or a bot's plan. Replaces any earlier script.
    void setScript(std::vector<ScriptedPointer> script);
    /// Sees every pointer event as it is applied, with its frame number (for recording).
    void setRecorder(std::function<void(int frame, const PointerEvent&)> recorder) { recorder_ = std::move(recorder); }

    /// Applies what is due; the Engine calls it at the start of each frame.
    void beginFrame(int frame);

private:
    struct KeyState {
        bool held = false, pressed = false, released = false;
    };
    struct QueuedKey {
        Key key;
        bool down;
    };
    void apply(int frame, const PointerEvent& e);

    bool held_ = false, pressed_ = false, released_ = false, consumed_ = false;
    Vec2 position_;
    KeyState keys_[int(Key::Count)];
    Screen screen_;
    std::optional<float> pinnedDpi_;
    std::vector<PointerEvent> queued_;
    std::vector<QueuedKey> queuedKeys_;
    std::string typed_, queuedText_;
    std::vector<ScriptedPointer> script_;
    size_t scriptNext_ = 0;
    std::function<void(int, const PointerEvent&)> recorder_;
};

} // namespace bb
