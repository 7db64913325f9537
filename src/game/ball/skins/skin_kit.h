#pragma once
// What a skin's model is made with: the ball's rolling body, the face that follows the body
// without rolling (ears, snouts and markings stay upright beside the blinking eyes), and a few
// helpers to dress both.
#include <memory>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace bb {

class BallScript;
class GameObject;
class Scene;

struct SkinKit {
    Scene& scene;
    BallScript& ball;
    /// The body: rolls with the ball; patterns and seams go here.
    GameObject& body;
    /// Turned toward the game's camera, like the eyes; -z looks out of the picture, +y is up.
    GameObject& face;

    /// The body's look: a texture on white, or a plain colour.
    void paintBody(std::shared_ptr<Texture> texture);
    void tintBody(Color c);
    void shapeBody(std::shared_ptr<Mesh> mesh);
    /// Makes the body see-through with `material` in place of its own.
    void dressBody(std::shared_ptr<Material> material);
    void hideEyes();
    /// Moves both eyes by `offset`, in the face's frame.
    void moveEyes(Vec3 offset);

    /// A part under `parent`, placed, turned (Euler degrees) and scaled.
    GameObject& part(GameObject& parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vec3 at,
                     Vec3 size = Vec3::one(), Vec3 euler = {});
    /// A part standing on the body's surface in `parent`'s frame, its +y pointing out: `yaw`
    /// degrees from -z toward +x, `pitch` degrees up, `lift` units beyond the surface, `spin`
    /// degrees about its own +y.
    GameObject& onSurface(GameObject& parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                          float yaw, float pitch, Vec3 size, float lift = 0, float spin = 0);
};

/// One shared material per colour, so parts of one colour draw together.
std::shared_ptr<Material> paint(Color c);
/// The direction `yaw` degrees from -z toward +x and `pitch` degrees up.
Vec3 surfaceDirection(float yaw, float pitch);

} // namespace bb
