#pragma once
// A list of callbacks that controls invoke (a button's click); listeners can be removed by id.
#include <functional>
#include <utility>
#include <vector>

namespace bb {

class UiEvent {
public:
    using Id = int;
    /// Adds `fn`; returns an id for removeListener.
    Id addListener(std::function<void()> fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void removeListener(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    /// Calls every listener; listeners added or removed meanwhile take effect next time.
    void invoke() const {
        auto copy = listeners_;
        for (const Entry& e : copy)
            e.fn();
    }

private:
    struct Entry {
        Id id;
        std::function<void()> fn;
    };
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
};

} // namespace bb
