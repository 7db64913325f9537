#pragma once
// The templates the level builders copy, registered under resource paths "Level/<field>".
#include <string>

namespace bb {

class GameObject;
class Resources;

namespace level_templates {
/// Resource path of the template a builder field holds: "Level/" + field.
inline std::string path(const std::string& field) { return "Level/" + field; }
/// Ordinary block variants ("block0" ...) and reward tiers of the in-level coin ("coin0" ...).
inline constexpr int kBlockVariants = 3;
inline constexpr int kCoinTiers = 8;
/// The layer the landing ray ignores: coins, keys, rings, gates and the like.
inline constexpr int kIgnorePokeLayer = 8;
} // namespace level_templates

/// Gives the controller's finish line its look and its shimmer.
void dressFinishLine(GameObject& finishLine);

/// Adds every level template to `resources` (replacing older ones of the same path).
void registerLevelTemplates(Resources& resources);

} // namespace bb
