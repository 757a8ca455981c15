// A round control over the presentation: the view behind it, softened and darkened, as frosted glass.
#pragma vertex common/mesh.vert
#pragma blend alpha
#include "common/scene.glsl"

uniform sampler2D _ui_texture;  // a quarter-size picture of the view
uniform float _screenWidth, _screenHeight;
uniform float _a;      // opacity
uniform float _scale;  // how far the softening reaches, in screen fractions times ten
uniform float u_size;  // the control's side, world units; its corner (pivot) is at the object's origin

in vec3 v_position;
out vec4 fragment;

void main() {
    vec2 at = gl_FragCoord.xy / vec2(_screenWidth, _screenHeight);
    vec3 sum = vec3(0.0);
    float reach = _scale * 0.1;
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j) sum += texture(_ui_texture, at + vec2(i, j) * reach * 0.25).rgb;
    vec3 glass = mix(sum / 25.0, vec3(0.07, 0.07, 0.08), 0.6);
    vec2 local = (inverse(u_model) * vec4(v_position, 1.0)).xy / max(u_size, 1e-6) + 0.5;
    float edge = length(local) / 0.5;
    float alpha = 1.0 - smoothstep(0.94, 1.0, edge);
    float rim = smoothstep(0.86, 0.92, edge) * alpha * 0.35;
    fragment = vec4(glass + rim, alpha * _a * 0.85);
}
