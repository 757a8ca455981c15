// The canvas's turned edges: raw linen wrapped round the stretcher.
#pragma vertex common/mesh.vert
#include "presentation/gallery.glsl"

in vec3 v_position;
in vec3 v_normal;
in vec2 v_uv;
out vec4 fragment;

void main() {
    vec3 n = normalize(v_normal);
    vec2 weave = v_uv * vec2(260.0, 260.0);
    float threads = 0.5 + 0.25 * sin(weave.x * 3.14159) + 0.25 * sin(weave.y * 3.14159);
    vec3 linen = vec3(0.78, 0.72, 0.6) * (0.88 + 0.12 * threads) * (0.94 + 0.06 * noise(v_uv * 40.0));
    fragment = vec4(toScreen(linen * matteLight(v_position, n, 1.0)), 1.0);
}
