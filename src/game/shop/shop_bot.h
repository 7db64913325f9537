#pragma once
// A bot that shops as a player would, through the input layer: it opens the shop from the title
// menu, buys the next skin of the page when the coins reach its price, wears the newest skin it
// owns and closes the shop (--autoplay-shop; with --autoplay the level bot plays on after it).
namespace bb {

class Engine;
class GameObject;

class ShopBot {
public:
    explicit ShopBot(Engine& engine) : engine_(engine) {}
    /// Queues this frame's pointer events; call before each frame.
    void beforeFrame();
    /// Its last tap let go as well.
    bool done() const { return step_ == Step::Done && !releasePending_; }

private:
    enum class Step { Open, Buy, Wear, Close, Done };
    /// Presses `target` now and lets go on the next frame, then waits `pause` frames.
    void tap(GameObject& target, int pause);
    void next(Step s) { step_ = s; }

    Engine& engine_;
    Step step_ = Step::Open;
    int wait_ = 10; ///< frames before the next look; the first lets the scene settle
    bool releasePending_ = false;
    float releaseX_ = 0, releaseY_ = 0;
};

} // namespace bb
