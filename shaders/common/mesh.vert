#include "common/scene.glsl"

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec2 uv2;

out vec3 v_position;  // world
out vec3 v_normal;    // world, not unit length
out vec2 v_uv;
out vec2 v_uv2;

void main() {
    v_position = (u_model * vec4(position, 1.0)).xyz;
    v_normal = mat3(u_model) * normal;
    v_uv = uv;
    v_uv2 = uv2;
    gl_Position = u_viewProjection * vec4(v_position, 1.0);
}
