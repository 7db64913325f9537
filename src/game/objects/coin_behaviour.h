#pragma once
// A coin in front of the structure; the builder sets whether it swings and its provisional worth.
#include <gmpxx.h>

#include "engine/scene/component.h"

namespace bb {

class CoinBehaviour : public Behaviour {
public:
    bool moving = false;
    /// Seconds of phase of the swing.
    float offset = 0;
    mpz_class value = 0;
};

} // namespace bb
