/*
 * Keeps the light registered with its scene's RenderSystem while it is enabled.
 */
#include "engine/render/light.h"

#include "engine/render/render_system.h"
#include "engine/scene/scene.h"

namespace bb {

void Light::OnEnable() { RenderSystem::of(scene()).add(this); }
void Light::OnDisable() { RenderSystem::of(scene()).remove(this); }

} // namespace bb
