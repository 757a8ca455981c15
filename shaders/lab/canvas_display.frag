// The canvas seen from above: the debug colour image lit as relief by the height image, under a fixed light
// "_LightDir" and the scene's own lights.
#pragma vertex common/mesh.vert
#include "common/scene.glsl"
#include "lab/relief.glsl"

uniform sampler2D _MainTex;    // rgb: paint colour; a: paint cover
uniform vec4 _CanvasBaseColor;
uniform sampler2D _HeightTex;  // paint height, cells times _HeightScale
uniform float _HeightScale;
uniform vec4 _LightDir;        // toward the light

in vec3 v_position;
in vec2 v_uv;
out vec4 fragment;

void main() {
    vec4 paint = smoothTexel(_MainTex, v_uv);
    vec4 surface = vec4(_CanvasBaseColor.rgb * (1.0 - paint.a) + paint.rgb, paint.a);
    vec3 normal = reliefNormal(_HeightTex, v_uv, _HeightScale);
    vec3 eye = toward(u_eye, v_position);
    vec3 light = normalize(_LightDir.xyz);
    float diffuse = 0.45 + 0.55 * max(dot(normal, light), 0.0);
    // Exponent 60 and 0.5: the tight, bright highlight of wet oil paint; the bare ground is matt.
    float highlight = pow(max(dot(normal, normalize(light + eye)), 0.0), 60.0) * 0.5 * surface.a;
    vec3 lit = surface.rgb * diffuse + vec3(highlight);
    fragment = vec4(lit, 1.0);
}
