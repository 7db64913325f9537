#pragma once
// The "NEW HIGH SCORE" banner of the failed screen: it grows in, bounces, rocks from side to
// side and shrinks away (at once when the player taps), then brings up the continue button and
// the tap-to-restart caption.
#include <memory>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace bb {

struct AudioClip;
class AudioSource;
class GameObject;
class Text;

class HighScoreText : public Behaviour {
  public:
    Ref<Text> text;
    Vec3 scaleTo = Vec3::one() * 1.15f;
    /// Euler angles (degrees) the banner rocks to and back from.
    Vec3 rotateTo{0, 0, 6};
    /// Its first child carries the sparkles.
    Ref<GameObject> particles;
    Ref<GameObject> tapToRestart, continueButton;
    std::shared_ptr<AudioClip> highScoreSfx;
    Ref<AudioSource> sfxSource;
    bool hasFinished = false;
    /// The running scale animation (the grow, then the bounce).
    Tween scaling;

    void Start() override;
    void Bounce();
    void ReverseRotation();
    void Shrink();
    void Deactivate();
};

} // namespace bb
