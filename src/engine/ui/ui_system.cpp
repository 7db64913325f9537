/*
 * Walks the canvases' object trees in draw order, and uses that one walk both to paint and to find
 * what lies under the pointer, so hit tests see the same transforms, clips and group state as
 * painting. walk() orders the root canvases and walkObject() recurses, handing enabled graphics to
 * a visitor. routePointer() carries a press across frames as the pressed handler, the drag target
 * and whether the drag has begun, until endGesture() clears them. Handlers are held as Ref and
 * checked again after callbacks, since a callback may destroy them.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_overlay.h"
#include "engine/ui/font_library.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace bb {

UiSystem::UiSystem(Scene& scene) : scene_(scene), engine_(scene.engine()) {}

UiSystem::~UiSystem() = default;

void UiSystem::addCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.emplace_back(&c);
}

void UiSystem::removeCanvas(Canvas& c) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

FontLibrary& UiSystem::fonts() {
    if (FontLibrary* f = engine_.service<FontLibrary>()) return *f;
    return engine_.setService(std::make_shared<FontLibrary>());
}

void UiSystem::walk(const Visitor& fn) {
    // Drops references to canvases that are gone, as the loop below dereferences every entry.
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> order;
    for (auto& c : canvases_)
        // A nested canvas is drawn with the tree it sits in.
        if (c->isActiveAndEnabled() && !c->gameObject().isDestroying() && !c->rectTransform().parentRect())
            order.push_back(c.get());
    // Stable, so canvases with equal sortOrder keep the order they were added in, later ones on
    // top.
    std::stable_sort(order.begin(), order.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : order) {
        float s = c->scaleFactor();
        walkObject(c->gameObject(), Affine2::scaling({s, s}), {}, std::nullopt, s, fn);
    }
}

// `group` and `clip` are passed by value, so what an object adds reaches its own subtree but not
// its siblings. An inactive object, or one without a RectTransform, ends the walk for everything
// below it.
void UiSystem::walkObject(GameObject& go, const Affine2& parentToWindow, GroupState group,
                          std::optional<Rect> clip, float scale, const Visitor& fn) {
    if (!go.activeSelf() || go.isDestroying()) return;
    RectTransform* rt = go.getComponent<RectTransform>();
    if (!rt) return;
    const Affine2 toWindow = parentToWindow * rt->localToParent();
    for (CanvasGroup* g : go.getComponents<CanvasGroup>())
        if (g->enabled()) group = group.under(*g);
    // Nested masks can only narrow the clip. It is set before the graphics are visited, so a mask
    // also clips the graphics on its own object.
    if (RectMask* m = go.getComponent<RectMask>(); m && m->enabled()) {
        Rect r = toWindow.applyBounds(rt->rect());
        clip = clip ? Rect::intersect(*clip, r) : r;
    }
    // An object's own graphics come before its children's, so children paint over their parent.
    for (Graphic* g : go.getComponents<Graphic>())
        if (g->isActiveAndEnabled())
            fn({*g, PaintContext{toWindow, group.alpha, scale, nullptr}, clip, group});
    for (Transform* child : go.transform().children())
        walkObject(child->gameObject(), toWindow, group, clip, scale, fn);
}

Graphic* UiSystem::raycast(Vec2 p) {
    // Each hit replaces the one before, so the graphic painted last wins.
    Graphic* top = nullptr;
    walk([&](const Visit& v) {
        if (!v.graphic.raycastTarget || !v.group.blocksRaycasts) return;
        if (v.clip && !v.clip->contains(p)) return;
        if (v.ctx.toWindow.singular()) return;
        // Tested in the graphic's own space, so a rotated graphic is hit by its true shape and not
        // by its window bounds.
        if (v.graphic.rectTransform().rect().contains(v.ctx.toWindow.inverse().apply(p))) top = &v.graphic;
    });
    return top;
}

PointerHandler* UiSystem::findHandler(Vec2 p, bool dragOnly) {
    Graphic* g = raycast(p);
    if (!g) return nullptr;
    for (Transform* t = &g->transform(); t; t = t->parent()) {
        for (PointerHandler* h : t->gameObject().getComponents<PointerHandler>())
            if (h->isActiveAndEnabled() && (!dragOnly || h->handlesDrag())) return h;
        // The climb stops at the first object outside the UI layout, after its own handlers have
        // been tried.
        if (!t->gameObject().getComponent<RectTransform>()) break;
    }
    return nullptr;
}

PointerHandler* UiSystem::handlerAt(Vec2 p) { return findHandler(p, false); }

PointerHandler* UiSystem::dragHandlerAt(Vec2 p) { return findHandler(p, true); }

// A twentieth of an inch, but at least 10 pixels: 400 dpi gives 20, while 160 dpi would give 8 and
// is raised to 10.
float UiSystem::dragThreshold() const { return std::max(10.0f, engine_.input().screen().dpi * 0.05f); }

void UiSystem::endGesture(Vec2 p) {
    // The state is copied and cleared before the callbacks run, so one that queries this system
    // finds the gesture already over.
    Ref<PointerHandler> pressed = pressed_, dragTarget = dragTarget_;
    bool dragging = dragging_;
    releasedThisFrame_ = pressed || dragTarget;
    pressed_.reset();
    dragTarget_.reset();
    dragging_ = false;
    if (dragging && dragTarget) dragTarget->onEndDrag({pressPosition_, p, {}});
    if (pressed) pressed->onPointerUp(handlerAt(p) == pressed.get());
}

void UiSystem::routePointer() {
    releasedThisFrame_ = false;
    Input& in = engine_.input();
    const Vec2 p = in.pointerPosition();
    if (in.pointerPressedThisFrame() && in.pointerDown()) {
        PointerHandler* h = handlerAt(p);
        PointerHandler* d = dragHandlerAt(p);
        // A handler that is not interactable takes no press, and the press does not pass on to
        // another handler further up.
        pressed_ = h && h->isInteractable() ? h : nullptr;
        dragTarget_ = d && d->isInteractable() ? d : nullptr;
        dragging_ = false;
        pressPosition_ = lastPosition_ = p;
        if (pressed_ || dragTarget_) in.consumePointerDown();
        if (pressed_) pressed_->onPointerDown();
    }
    if (!pressed_ && !dragTarget_) return;
    if (dragTarget_ && !dragging_ && (p - pressPosition_).length() >= dragThreshold()) {
        dragging_ = true;
        // Dragging something else, such as a list around a button, cancels the press without a
        // click. When one handler is both, it stays pressed through the drag.
        if (pressed_ && pressed_ != dragTarget_) {
            Ref<PointerHandler> cancelled = pressed_;
            pressed_.reset();
            cancelled->onPointerUp(false);
        }
        if (dragTarget_) dragTarget_->onBeginDrag({pressPosition_, p, {}});
    }
    if (dragging_ && dragTarget_ && p != lastPosition_) {
        // lastPosition_ starts at the press, so the first delta covers the whole distance moved
        // since then.
        dragTarget_->onDrag({pressPosition_, p, p - lastPosition_});
        lastPosition_ = p;
    }
    if (in.pointerUp() || !in.pointerHeld())
        endGesture(p);
    else if (pressed_)
        pressed_->onPressedOver(handlerAt(p) == pressed_.get());
}

void UiSystem::earlyUpdate() {
    UiOverlay* overlay = engine_.service<UiOverlay>();
    if (overlay) overlay->beginFrame(engine_);
    if (overlay && overlay->wantsPointer() && engine_.input().pointerPressedThisFrame())
        engine_.input().consumePointerDown();
    // Comes after the overlay's turn, so a press the overlay wants has already been consumed.
    routePointer();
}

void UiSystem::paintCanvases() {
    UiPainter painter(drawList_);
    FontLibrary& f = fonts();
    walk([&](const Visit& v) {
        PaintContext ctx = v.ctx;
        ctx.fonts = &f;
        painter.setClip(v.clip);
        v.graphic.paint(painter, ctx);
    });
}

void UiSystem::lateUpdate() {
    drawList_.clear();
    if (!engine_.headless()) paintCanvases();
    // The developer windows run their buttons here, so they go on even when nothing is drawn.
    if (UiOverlay* overlay = engine_.service<UiOverlay>()) overlay->endFrame(drawList_);
}

} // namespace bb
