#include "game/economy/bonus_rewards.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/ball/ball_stage.h"
#include "game/economy/chance_coin.h"
#include "game/economy/coin_text_appear.h"
#include "game/economy/economy_keys.h"
#include "game/economy/level_clear.h"
#include "game/economy/reward_stage.h"
#include "game/levels/level_context.h"
#include "game/levels/level_flow.h"
#include "game/objects/bonus_block.h"
#include "game/records/game_data.h"

namespace bb {

namespace {

// Where the HUD shows its coin counter until it is there: the top-right corner, as fractions of
// the picture.
constexpr Vec2 kCounterCorner{0.84f, 0.955f};

// The coins land on the counter's left edge, half way down from its pivot: (x - w, y - h / 2).
std::optional<Vec2> counterWindowPoint() {
    Animator* counter = CoinTextAppear::counter.get();
    if (auto* rect = counter ? counter->gameObject().getComponent<RectTransform>() : nullptr) {
        Vec2 pivot = rect->windowPivot();
        Rect box = rect->windowRect();
        return Vec2{pivot.x - box.width, pivot.y - box.height / 2};
    }
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return Vec2{kCounterCorner.x * float(camera->pixelWidth()),
                kCounterCorner.y * float(camera->pixelHeight())};
}

const std::vector<std::shared_ptr<AudioClip>>& coinClips() {
    static const std::vector<std::shared_ptr<AudioClip>> clips = coinLadderClips();
    return clips;
}

// The level's sounds play on the controller's source.
AudioSource& soundsOf(Scene& scene) {
    Ref<GameObject> controller = LevelContext::of(scene).controller;
    GameObject& holder = controller ? *controller : scene.createObject("LevelSounds");
    if (auto* s = holder.getComponent<AudioSource>()) return *s;
    return holder.addComponent<AudioSource>();
}

} // namespace

void bankLevelCoins(GameData& d) {
    d.coins += d.levelCoins;
    d.levelCoins = 0;
}

void installBonusRewards(Scene& scene, BallStage& stage) {
    LevelContext::of(scene).levelReward = LevelReward(chance_coins::templates(scene.engine().resources()));
    RewardStage& rewards = scene.system<RewardStage>();
    rewards.sounds = &soundsOf(scene);
    rewards.coinsfx = coinClips();
    // The screens may have filled these in already; what they left empty gets the stand-ins.
    if (!rewards.counterPoint) rewards.counterPoint = counterWindowPoint;
    if (!rewards.levelDone)
        rewards.levelDone = [&scene] {
            bankLevelCoins(GameData::data);
            if (LevelFlow* flow = LevelContext::of(scene).flow) flow->next();
        };
    Ref<Animator> end = &scene.createObject("LevelEnd").addComponent<Animator>(levelEndController());
    stage.finalPoke = [](const StickHit& hit) { return hit.collider ? pokeBonusBlock(*hit.collider) : 0; };
    stage.levelCompleted = [end] {
        if (Animator* a = end.get()) a->setTrigger(level_end_param::dropping);
    };
}

} // namespace bb
