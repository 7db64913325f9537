/*
 * Writes the coin total and plays a coin sound each time the counter's state machine enters the
 * state carrying this behaviour. The text is worked out on entry from the banked coins plus the
 * level's, so a payment has to be added before `pop` is fired. The counter reference and the clip
 * list are static and shared by all scenes.
 */
#include "game/economy/coin_text_appear.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth_presets.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/economy/economy_keys.h"
#include "game/levels/level_context.h"
#include "game/levels/level_random.h"
#include "game/records/game_data.h"
#include "game/rules/coin_number_handler.h"

namespace bb {

Ref<Animator> CoinTextAppear::counter;
std::vector<std::shared_ptr<AudioClip>> CoinTextAppear::coinsfx;

void CoinTextAppear::pop() {
    if (Animator* a = counter.get()) a->setTrigger(coin_counter_param::pop);
}

std::string CoinTextAppear::counterText(const mpz_class& total) {
    return "<sprite=0>" + CoinNumberHandler::AbbreviateCoinValue(total).coinText;
}

namespace {
// The controller's sound source when it has one, else the counter's own.
AudioSource& soundSource(GameObject& counterObject) {
    if (GameObject* controller = LevelContext::of(counterObject.scene()).controller.get())
        if (auto* s = controller->getComponent<AudioSource>()) return *s;
    if (auto* s = counterObject.getComponent<AudioSource>()) return *s;
    return counterObject.addComponent<AudioSource>();
}
} // namespace

void CoinTextAppear::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    GameObject& go = animator.gameObject();
    if (auto* text = go.getComponent<Text>())
        text->text = counterText(GameData::data.coins + GameData::data.levelCoins);
    // Done once, as the static list keeps the clip afterwards. It also ensures that the random
    // index below has at least one clip to pick.
    if (coinsfx.empty()) coinsfx.push_back(AudioClip::deferred("coin", [] { return synthCoin(); }));
    soundSource(go).playOneShot(coinsfx[size_t(levelRandom().range(0, int(coinsfx.size())))]);
}

} // namespace bb
