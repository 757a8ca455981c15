// The icons of the presentation's buttons, drawn as shapes: 0 back, 1 less light, 2 more light.
#pragma vertex common/mesh.vert
#pragma blend alpha
#include "common/scene.glsl"

uniform int u_icon;
uniform float u_size;  // the icon's side, world units; its centre is half a side from the object's origin

in vec3 v_position;
out vec4 fragment;

float segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}

// The distance from a point of the icon (-0.5 to 0.5 across) to its lines.
float shape(vec2 at) {
    float d = 1.0;
    if (u_icon == 0) {
        d = min(segment(at, vec2(-0.2, 0.0), vec2(0.2, 0.0)),
                min(segment(at, vec2(-0.2, 0.0), vec2(-0.05, 0.15)), segment(at, vec2(-0.2, 0.0), vec2(-0.05, -0.15))));
    } else {
        // A sun: a disc with rays, long for more light and short for less.
        float rays = u_icon == 2 ? 0.26 : 0.19;
        d = abs(length(at) - 0.09);
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 0.7853982;
            vec2 dir = vec2(cos(a), sin(a));
            d = min(d, segment(at, dir * 0.15, dir * rays));
        }
    }
    return d;
}

void main() {
    float d = shape((inverse(u_model) * vec4(v_position, 1.0)).xy / max(u_size, 1e-6) + 0.5);
    const float stroke = 0.035;
    float alpha = 1.0 - smoothstep(stroke - 0.012, stroke + 0.012, d);
    fragment = vec4(vec3(0.96, 0.94, 0.9), alpha);
}
