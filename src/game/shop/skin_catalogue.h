#pragma once
// The skins by value: their names, which are also their resource names.
#include <string>

namespace bb {

inline constexpr int kSkinCount = 35;
/// The skin's name ("Ball", "Cat", ... "RobotScout"); empty outside 0..34.
std::string skinName(int id);

} // namespace bb
