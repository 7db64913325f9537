#pragma once
// "skins": every skin's ball on one page, five to a row, each with its name: the contact sheet
// for judging the models side by side (--scene skins --screenshot sheet.png).
namespace bb {

class SceneManager;

inline constexpr const char* kSkinSheetScene = "skins";

void registerSkinSheet(SceneManager& scenes);

} // namespace bb
