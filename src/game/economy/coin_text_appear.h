#pragma once
// The coin counter of the HUD pops on every coin collected: the state its "pop" trigger reaches
// carries this behaviour, which writes the new total and plays a coin sound.
#include <memory>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "engine/anim/state_behaviour.h"
#include "engine/scene/object.h"

namespace bb {

class Animator;
struct AudioClip;

class CoinTextAppear : public StateBehaviour {
public:
    /// The state machine of the in-level coin counter; the HUD sets it when it builds the
    /// counter (an object with a `Text`, its `Animator` and optionally an `AudioSource`).
    static Ref<Animator> counter;
    /// The coin sounds, one picked at random per pop; a synthesised coin when left empty.
    static std::vector<std::shared_ptr<AudioClip>> coinsfx;

    /// Fires "pop" on the counter, if there is one.
    static void pop();
    /// What the counter shows for a total: the coin icon and the abbreviated amount.
    static std::string counterText(const mpz_class& total);

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
};

} // namespace bb
