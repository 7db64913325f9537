#pragma once
// Names the builder field an object was copied from ("block", "metal", "wheelTemplate", ...),
// so tools and tests can tell placed objects apart without knowing their templates.
#include <string_view>

#include "engine/scene/component.h"

namespace bb {

class PlacedBy : public Component {
public:
    explicit PlacedBy(std::string_view s) : source(s) {}
    /// Always a string literal.
    std::string_view source;
};

} // namespace bb
