#pragma once
// The banner that tells the player, once, that progress cannot be saved and why (a full disk, a
// read-only data folder). Play goes on from the record in memory meanwhile (record_keeper.h).
#include <string_view>

#include "engine/scene/component.h"

namespace bb {

class GameObject;
class Scene;
class Text;
class Transform;

class SaveWarning : public Behaviour {
  public:
    /// The pill with the message; down until a save fails.
    Ref<GameObject> banner;
    Ref<Text> message;

    void Update() override;
};

/// The note for a write that failed with `error` (an errno), in `language` (English, or one of
/// the Chinese names the text tables use).
const char* saveFailureText(int error, std::string_view language);

/// Builds the banner on `canvas`, above the screens.
SaveWarning& buildSaveWarning(Scene& scene, Transform& canvas);

} // namespace bb
