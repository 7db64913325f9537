/*
 * Builds the text table for three languages once and looks texts up in it. kTexts is the single
 * source: buildLocalizations spreads each row over the three language maps, so they all hold the
 * same keys. localizations keeps the result for the rest of the run, and i18n returns views into
 * it.
 */
#include "game/rules/my_constants.h"

#include "engine/log/log.h"

namespace bb {

namespace {

using TextRow = MyConstants::TextRow;

// "XX?" and "XXXXXXXXXXXXXXX" are the shipped Chinese texts of those two keys.
constexpr TextRow kTexts[] = {
    {"best", "best", "最佳", "最佳"},
    {"continue", "Continue?", "复活?", "復活?"},
    {"claim", "claim", "XX?", "XX?"},
    {"pressButtonToClaimCoins", "press button to claim coins", "XXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXX"},
    {"retry", "tap to restart", "点击重新开始", "點擊重新開始"},
    {"good", "Good", "好", "好"},
    {"great", "Great", "很好", "很好"},
    {"perfect", "Perfect", "完美", "完美"},
    {"insane", "Insane", "哇", "哇"},
    {"clear", " ", "过关了!", "過關了!"},
    {"lastpoke", "Last Poke", "最后一刺", "最後一刺"},
    {"boss", "Boss Level!", "头目关卡!", "頭目關卡!"},
    {"tricky", "Tricky Level!", "极难关卡!", "極難關卡!"},
    {"animals", "Animals", "动物", "動物"},
    {"fruit", "Fruit", "水果", "水果"},
    {"sports", "Sports", "体育", "體育"},
    {"skip", "Skip", "跳过关卡?", "跳過關卡?"},
    {"unlock", "Unlock", "解锁", "解鎖"},
};

MyConstants::LocalizationTable buildLocalizations() {
    MyConstants::LocalizationTable table;
    // References into a std::map stay valid when more entries are added, so all three can be taken
    // before any is filled.
    auto& en = table[std::string(MyConstants::kEnglish)];
    auto& hans = table[std::string(MyConstants::kChineseSimplified)];
    auto& hant = table[std::string(MyConstants::kChineseTraditional)];
    for (const TextRow& row : kTexts) {
        // emplace keeps the earlier text if a key is repeated in kTexts.
        en.emplace(row.key, row.english);
        hans.emplace(row.key, row.simplified);
        hant.emplace(row.key, row.traditional);
    }
    return table;
}

} // namespace

const MyConstants::LocalizationTable& MyConstants::localizations() {
    static const LocalizationTable table = buildLocalizations();
    return table;
}

std::string_view MyConstants::i18n(std::string_view key, std::string_view systemLanguage) {
    const LocalizationTable& table = localizations();
    auto language = table.find(systemLanguage);
    // Only a missing language falls back to English, whose map buildLocalizations creates in every
    // case, so the iterator can be dereferenced below. A missing key is not retried in English.
    if (language == table.end()) language = table.find(kEnglish);
    auto text = language->second.find(key);
    if (text == language->second.end()) {
        logError("i18n: no text for key \"" + std::string(key) + "\"");
        // This view refers to the caller's characters, not to the table, so it lasts only as long
        // as they do.
        return key;
    }
    return text->second;
}

} // namespace bb
