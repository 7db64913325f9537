#include "game/ui/localization.h"

#include "engine/app/app_info.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/rules/my_constants.h"

namespace bb {

std::string_view systemLanguage(Engine* engine) {
    AppInfo* app = engine ? engine->service<AppInfo>() : nullptr;
    switch (app ? app->language() : Language::English) {
    case Language::ChineseSimplified:
        return MyConstants::kChineseSimplified;
    case Language::ChineseTraditional:
        return MyConstants::kChineseTraditional;
    default:
        return MyConstants::kEnglish;
    }
}

std::string localized(std::string_view key) {
    return std::string(MyConstants::i18n(key, systemLanguage(Engine::currentOrNull())));
}

void Localization::Start() {
    if (auto* t = gameObject().getComponent<Text>()) t->text = localized(key);
}

} // namespace bb
