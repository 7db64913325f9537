/*
 * Holds three pairs of vertex and fragment shaders, for meshes, the sky and the UI. The mesh pair
 * carries positions and normals in world space, so the light direction and eye position must be
 * given there too. The sky pair reads no attributes: vertex ids 0, 1 and 2 become (-1,-1), (3,-1)
 * and (-1,3), which cover the target. UI positions start at the lower left corner, as (0,0) maps
 * to (-1,-1). Within a pair the `v_` names and types must agree, and `#version` must stay on the
 * first line of each string.
 */
#pragma once
// Shader sources in GLSL ES 3.00, so the same text runs on WebGL 2.
namespace bb::gl_shaders {

// Meshes: every draw is instanced; the model matrix and a tint come per instance.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_tint;
uniform mat4 u_viewProj;
uniform float u_vertexColors;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // The cofactor matrix keeps normals right under non-uniform scale.
    mat3 m = mat3(model);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    v_normal = cof * a_normal * sign(dot(m[0], cross(m[1], m[2])));
    v_uv = a_uv;
    v_color = mix(vec4(1.0), a_color, u_vertexColors) * i_tint;
    v_world = world.xyz;
    gl_Position = u_viewProj * world;
}
)";

// u_toLight must have unit length, since only the normal is normalized here. A surface facing the
// light gets lambert 1, one edge-on to it 0.25 / 1.25 = 0.2, and from a dot product of -0.25 down
// it is 0. u_lit at 0 skips the light but still adds the emission. With fog from 25 to 150, a
// fragment 87.5 away is half fogged; the 1e-4 floor avoids a division by zero when start and end
// are equal. Alpha is left out of both light and fog.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform float u_lit;
uniform vec3 u_emission;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_fogColor;
uniform vec3 u_fog; // start, end, on
uniform vec3 u_eye;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
out vec4 o_color;
void main() {
    vec4 albedo = u_color * v_color * texture(u_texture, v_uv);
    vec3 n = normalize(v_normal);
    // Soft lambert: light wraps a little past the terminator, so shadowed sides keep their hue.
    float lambert = clamp((dot(n, u_toLight) + 0.25) / 1.25, 0.0, 1.0);
    vec3 light = u_ambient + u_lightColor * lambert;
    vec3 rgb = mix(albedo.rgb, albedo.rgb * light, u_lit) + u_emission;
    // Per fragment: big triangles (the ground) would bend the fog if it were interpolated.
    float fog = u_fog.z * clamp((distance(v_world, u_eye) - u_fog.x) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0);
    o_color = vec4(mix(rgb, u_fogColor, fog), albedo.a);
}
)";

// The sky: one triangle over the whole target at the far plane, bottom colour to top colour.
inline constexpr const char* kSkyVertex = R"(#version 300 es
out float v_height;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    v_height = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// u_horizon must stay below 1, because the height is divided by 1 - u_horizon. With a horizon of
// 0.4, heights up to 0.4 take the bottom colour, 0.7 is an even mix and 1 is the top colour. The
// noise spans half an 8-bit step either way and depends only on the pixel, so the pattern does not
// flicker between frames.
inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
uniform vec3 u_top;
uniform vec3 u_bottom;
uniform float u_horizon; // height of the horizon on the target, 0..1
in float v_height;
out vec4 o_color;
void main() {
    // The bottom colour reaches up to the horizon, where far fogged ground meets it seamlessly.
    float t = smoothstep(0.0, 1.0, clamp((v_height - u_horizon) / (1.0 - u_horizon), 0.0, 1.0));
    // A little noise hides the bands a slow gradient shows in 8 bits.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
    o_color = vec4(mix(u_bottom, u_top, t) + noise / 255.0, 1.0);
}
)";

// UI triangles in window pixels.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A one-channel texture is sampled as (r, 0, 0, 1), so without the switch its shapes would come
// out as opaque red and black. With it, a vertex colour of (1, 0.5, 0, 1) and r = 0.5 give (1,
// 0.5, 0, 0.5).
inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform bool u_alphaOnly; // a one-channel texture: white with that alpha (the text atlas)
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = v_color * (u_alphaOnly ? vec4(1.0, 1.0, 1.0, t.r) : t);
}
)";

} // namespace bb::gl_shaders
