#pragma once
// Fixed labels in the player's language, and the lookup every screen uses for its texts.
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace bb {

class Engine;

/// The display text of `key` in the language of the running application (English without one).
std::string localized(std::string_view key);
/// The language name the text tables use for the application's language.
std::string_view systemLanguage(Engine* engine);

/// Translates its own text element on its first frame.
class Localization : public Behaviour {
  public:
    std::string key;
    void Start() override;
};

} // namespace bb
