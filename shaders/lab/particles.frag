// Lit cubes of the particle view. The tops of canvas cells take the relief's normal, so that the paint's surface
// reads as one body rather than as steps.
#pragma vertex lab/particles.vert
#include "common/scene.glsl"
#include "lab/relief.glsl"

uniform sampler2D _HeightTex;
uniform sampler2D _MainTex;  // the canvas colour image, point-sampled; rgb colour, a paint cover
uniform float _HeightScale;
uniform int _RenderMode;

in vec3 v_position;
in vec4 v_color;
in vec2 v_column;
out vec4 fragment;

void main() {
    // Each face is flat: its normal is that of the triangle, turned toward the viewer.
    vec3 normal = normalize(cross(dFdx(v_position), dFdy(v_position)));
    if (dot(normal, toward(u_eye, v_position)) < 0.0) normal = -normal;
    vec3 albedo = v_color.rgb;
    if (_RenderMode == 0 && normal.y > 0.5) {
        normal = reliefNormal(_HeightTex, v_column, _HeightScale);
        vec4 seen = smoothTexel(_MainTex, v_column);
        if (seen.a > 0.01) albedo = seen.rgb / seen.a;
    }
    vec3 lit = shadePaint(albedo, normal, v_position, _RenderMode == 0 ? 1.0 : 0.3);
    fragment = vec4(lit, 1.0);
}
