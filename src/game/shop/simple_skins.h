#pragma once
// A shelf of skin models: each ShowSkin puts the next skin's display ball ("SimpleSkins/" + its
// name) on the next free slot. The showroom's slides are such a shelf.
#include <utility>
#include <vector>

#include "engine/random/random.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace bb {

class Resources;
class Transform;

class SimpleSkins : public Behaviour {
public:
    std::vector<Ref<Transform>> skinSlots;
    int nextSlot = 0;
    static Random rng;

    /// The display ball of skin `sid` on the next slot; nothing (logged) when the slots are full
    /// or the skin is unknown.
    void ShowSkin(int sid);
    /// Fisher-Yates from the end, drawing from `rng`.
    template <class T> static void Shuffle(std::vector<T>& list) {
        for (int k = int(list.size()); k >= 2; --k) std::swap(list[size_t(rng.range(0, k))], list[size_t(k - 1)]);
    }
};

/// "SimpleSkins/" + name for every skin: its ball as a still picture (see displaySkin).
void registerSimpleSkinTemplates(Resources& resources);

} // namespace bb
