#include "game/ui/boss_text_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/ui/localization.h"

namespace bb {

namespace {
Text* wordOf(GameObject& go) {
    if (auto* t = go.getComponent<Text>()) return t;
    return go.getComponentInChildren<Text>(true);
}

float byte(float channel) {
    // nearbyint rounds half to even in the default rounding mode.
    return float(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f)) / 255.0f;
}
} // namespace

Color trickyColor(double time) {
    double hue = std::fmod(time * 0.5, 1.0);
    Color c = hsvToRgb(float(hue), 1, 1);
    return {byte(c.r), byte(c.g), byte(c.b), 1};
}

void BossTextBehaviour::Start() {
    if (Text* t = wordOf(gameObject()))
        t->text = localized(isLastPoke ? "lastpoke" : isTricky ? "tricky" : "boss");
}

void BossTextBehaviour::Update() {
    Text* t = wordOf(gameObject());
    if (!t) return;
    double time = engine().time().time;
    if (isTricky) t->color = trickyColor(time);
    // The light sweeps round the letters: the shadow follows a turning light angle.
    float angle = float(time * 4);
    float len = t->style.fontSize * 0.07f;
    t->shadowOffset = {std::cos(angle) * len, -std::fabs(std::sin(angle)) * len - len * 0.5f};
}

} // namespace bb
