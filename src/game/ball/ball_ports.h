#pragma once
// How the ball reaches the scene around it. A port is a required connection: the scene's
// assembly connects one handler to it, and a test of the real gameplay scenes checks that
// every port is connected, so none can be left out unnoticed. An event is a notification any
// number of listeners hear, each added on its own, so no listener has to keep another's.
#include <functional>
#include <utility>
#include <vector>

namespace bb {

class PortBase {
public:
    const char* name() const { return name_; }
    virtual bool connected() const = 0;

protected:
    explicit PortBase(const char* name) : name_(name) {}
    ~PortBase() = default;

private:
    const char* name_;
};

/// Every port of an owner, in declaration order.
using PortList = std::vector<const PortBase*>;

template <class Signature> class Port;

template <class R, class... Args> class Port<R(Args...)> final : public PortBase {
public:
    using Handler = std::function<R(Args...)>;
    /// Lists itself in its owner's `ports` under `name`.
    Port(PortList& ports, const char* name) : PortBase(name) { ports.push_back(this); }
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    /// Connects `handler`, replacing the one before.
    Port& operator=(Handler handler) {
        handler_ = std::move(handler);
        return *this;
    }
    bool connected() const override { return bool(handler_); }
    explicit operator bool() const { return connected(); }
    R operator()(Args... args) const { return handler_(std::forward<Args>(args)...); }

private:
    Handler handler_;
};

template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;
    void listen(Listener l) { listeners_.push_back(std::move(l)); }
    void operator()(Args... args) const {
        for (const Listener& l : listeners_) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace bb
