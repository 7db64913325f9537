/*
 * Registers a scene for each world index and gives them all one builder. The builder draws its
 * colours from a single theme and spreads them over the sky, the fog, the ground and the column.
 * The index picks just the world's template, the water mode and the ambient sound, so two viewers
 * differ in nothing else.
 */
#include "game/scenes/world_viewer.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/audio/ambient_audio.h"
#include "game/rules/level_rules.h"
#include "game/objects/ground_behaviour.h"
#include "game/objects/level_looks.h"
#include "game/objects/worlds/more_worlds.h"
#include "game/objects/worlds/world_ambience.h"
#include "game/rules/my_constants.h"
#include "game/records/theme.h"

namespace bb {

namespace {

constexpr float kEyeHeight = 14;

void addColumn(Scene& s, const Theme& theme) {
    GameObject& column = s.createObject("Column");
    // Half of the box's height of 80, which puts the column's foot at y 0.
    column.transform().setPosition({0, 40, 6});
    column.addComponent<MeshRenderer>(primitives::box({5, 80, 5}), buildingMaterial()).tint = theme.treeColor;
}

void build(Scene& s, int world) {
    Theme theme(MyConstants::colors[0]);
    GameObject& sun = s.createObject("Directional Light");
    sun.transform().setEulerAngles({40, 30, 0});
    sun.addComponent<Light>();
    GameObject& cam = s.createObject("Main Camera");
    cam.setTag(Camera::kMainCameraTag);
    cam.transform().setPosition({4, kEyeHeight, -15.7f});
    cam.transform().setEulerAngles({5, -13.5f, 0});
    cam.addComponent<Camera>();

    RenderSettings& rs = RenderSystem::of(s).settings();
    SkyColors sky = skyColors(theme.skyColor);
    rs.skyTop = sky.top;
    // The fog takes the sky's lower colour, so that distant things fade into the horizon and not
    // into a band of another colour.
    rs.skyBottom = rs.fogColor = sky.bottom;
    groundMaterial()->color = theme.groundColor;

    if (GameObject* ground = addGround(s))
        ground->getComponent<GroundBehaviour>()->setWaterMode(world == int(MoreWorlds::WaterWorld));
    // A world whose template is not registered still gives a scene, with the ground and the column
    // alone.
    if (const Template* t = s.engine().resources().findTemplate(worlds::path(worldName(world))))
        s.instantiate(*t, Vec3::zero(), Quat::identity());
    addColumn(s, theme);
    ensureAmbientAudio(s.engine());
    if (AmbientAudio* ambient = AmbientAudio::Instance()) ambient->PlayAudio(world);
}

} // namespace

void registerWorldViewers(SceneManager& scenes) {
    // The index is captured by value because the builder outlives this loop.
    for (int i = 0; i < kWorldCount; ++i)
        scenes.registerScene(std::string(kWorldViewerPrefix) + worldName(i), [i](Scene& s) { build(s, i); });
}

} // namespace bb
