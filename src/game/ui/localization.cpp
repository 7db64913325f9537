/*
 * Finds display texts by key in the language the application reports. localized asks
 * systemLanguage for the language name, looks in the small table here first and falls back to the
 * game's own table in MyConstants. The Localization component uses the same lookup to fill its
 * label.
 */
#include "game/ui/localization.h"

#include "engine/app/app_info.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/rules/my_constants.h"

namespace bb {

namespace {

using ScreenText = MyConstants::TextRow;

// Texts the screens add to the game's table: hints of our own.
constexpr ScreenText kScreenTexts[] = {
    {"bonushint", "Pull down, let go, then tap to poke a crate!", "下拉、松手,再点击刺破木箱!",
     "下拉、鬆手,再點擊刺破木箱!"},
    {"claimcoins", "Claim coins", "领取金币", "領取金幣"},
    {"specials", "Specials", "特别", "特別"},
    {"shoptutorial1", "You have coins! Open the shop", "你有金币了!打开商店", "你有金幣了!打開商店"},
    {"shoptutorial2", "Unlock a new ball", "解锁一个新球", "解鎖一個新球"},
    {"shoptutorial3", "Tap it to play with it", "点一下就能用它玩", "點一下就能用它玩"},
    {"shoptutorial4", "Close the shop and play!", "关闭商店,开始玩吧!", "關閉商店,開始玩吧!"},
};

// Gives null for a key that is not in this table, which sends localized on to the game's table.
const ScreenText* screenText(std::string_view key) {
    for (const ScreenText& t : kScreenTexts)
        if (key == t.key) return &t;
    return nullptr;
}

} // namespace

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
    // The table here wins over MyConstants for a key found in both. For example, "claimcoins" in
    // traditional Chinese gives "領取金幣" without asking MyConstants.
    std::string_view language = systemLanguage(Engine::currentOrNull());
    if (const ScreenText* t = screenText(key))
        return language == MyConstants::kChineseSimplified    ? t->simplified
               : language == MyConstants::kChineseTraditional ? t->traditional
                                                              : t->english;
    return std::string(MyConstants::i18n(key, language));
}

void Localization::Start() {
    // Runs once, so key must be set before Start, and a later change of key or language does not
    // reach the label.
    if (auto* t = gameObject().getComponent<Text>()) t->text = localized(key);
}

} // namespace bb
