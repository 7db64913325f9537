#pragma once
// A template is a named factory that builds a fresh, already wired object tree.
#include <functional>
#include <string>

namespace bb {

class GameObject;
class Scene;

struct Template {
    std::string name;
    /// Builds the tree in `scene` and returns its root.
    std::function<GameObject&(Scene&)> build;
    explicit operator bool() const { return bool(build); }
};

} // namespace bb
