#pragma once
// The looks of the skins, one dressing function per skin name, grouped as the shop's pages are.
#include <span>

namespace bb {

struct SkinKit;

struct SkinLook {
    const char* name;
    void (*dress)(SkinKit&);
};

std::span<const SkinLook> animalLooks();
std::span<const SkinLook> fruitLooks();
std::span<const SkinLook> sportLooks();
std::span<const SkinLook> specialLooks();
std::span<const SkinLook> humanLooks();

} // namespace bb
