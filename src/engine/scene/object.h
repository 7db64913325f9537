#pragma once
// Liveness tokens and checked weak references.
//
// Anything kept across frames that may be destroyed is held through a Ref: it reads as empty once
// its object has been destroyed, so no raw pointer outlives a frame.
#include <cstdint>
#include <memory>

namespace bb {

/// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

/// Base of scene objects and components: an id and a liveness token.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return id_; }
    bool alive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

protected:
    void markDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
    uint64_t id_;
};

/// Checked weak reference to anything with a `lifeToken()`; empty once the target is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : life_(p ? p->lifeToken() : nullptr), ptr_(p) {}
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    std::shared_ptr<LifeToken> life_;
    T* ptr_ = nullptr;
};

} // namespace bb
