#pragma once
// The balls of every skin: the plain ball's parts (stick, eyes, trail, flame), dressed by the
// skin's look and driven by the skin's own ball script.
#include <string>

#include "engine/scene/template.h"

namespace bb {

class Resources;

/// The ball template of the skin called `name`; the plain ball for a name without a look.
Template skinBallTemplate(const std::string& name);
/// Whether a look exists for the skin called `name`.
bool hasSkinLook(const std::string& name);
/// Adds the ball template of every skin with a look ("Balls/" + name).
void registerSkinTemplates(Resources& resources);

} // namespace bb
