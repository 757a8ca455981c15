// A plain lit colour: diffuse light from the scene's lights and the ambient light.
#pragma vertex common/mesh.vert
#include "common/scene.glsl"

uniform vec4 _Color;

in vec3 v_position;
in vec3 v_normal;
out vec4 fragment;

void main() {
    vec3 normal = normalize(v_normal);
    vec3 light = u_ambientLight * 0.3;
    for (int i = 0; i < u_lightCount; ++i)
        light += u_lightColor[i].rgb * lightReach(i, v_position) * max(dot(normal, toward(u_lightPosition[i], v_position)), 0.0);
    fragment = vec4(_Color.rgb * light + vec3(0.04), _Color.a);
}
