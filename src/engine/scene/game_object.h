#pragma once
// A named node of the scene: a Transform, a tag, a layer, an active flag and owned components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace bb {

class GameObject : public Object {
public:
    /// Made by Scene::createObject; not meant to be constructed directly.
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    /// The tag every object starts with.
    static constexpr const char* kUntagged = "Untagged";
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    /// 0..31; physics filters and cameras use it.
    int layer() const { return layer_; }
    void setLayer(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    /// True from the moment Destroy was asked until the object is gone.
    bool isDestroying() const { return destroying_; }

    template <class T, class... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    /// Depth-first over this object and its descendants.
    template <class T> T* getComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        visit([&](GameObject& g) {
            if (!found && (includeInactive || g.activeInHierarchy())) found = g.getComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        visit([&](GameObject& g) {
            if (includeInactive || g.activeInHierarchy())
                for (T* t : g.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// This object, then its ancestors.
    template <class T> T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls `f` on this object and its descendants, depth-first, while it returns true.
    template <class F> bool visit(F&& f) {
        if (!f(*this)) return false;
        for (size_t i = 0; i < transform_.children().size(); ++i)
            if (!transform_.children()[i]->gameObject().visit(f)) return false;
        return true;
    }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> c);

    Scene& scene_;
    Transform transform_;
    std::string name_;
    std::string tag_ = kUntagged;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace bb
