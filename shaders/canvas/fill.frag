// The fill material: fills and single-source passes. "m_type" selects the mode.
#pragma variant m_type
#include "canvas/common.glsl"

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float m_rate;
uniform vec2 u_texel;  // one texel of the source, for mode 6
uniform sampler2D u_target;  // mode 1: what the target held before the pass

in vec2 v_uv;
out vec4 fragment;

void main() {
#if m_type == 0
    fragment = _Color;
#elif m_type == 1
    // Dilution: the dab's height goes into the target's by "m_rate"; the rest of the target's stays.
    vec4 data = texture(_MainTex, v_uv), under = texture(u_target, v_uv);
    float rate = clamp(m_rate, 0.0, 1.0);
    fragment = heightData(mix(unpackHeight(under), unpackHeight(data), rate), mix(under.b, data.b, rate));
#elif m_type == 6
    vec4 centre = texture(_MainTex, v_uv);
    vec4 around = texture(_MainTex, v_uv + vec2(u_texel.x, 0.0)) + texture(_MainTex, v_uv - vec2(u_texel.x, 0.0)) +
                  texture(_MainTex, v_uv + vec2(0.0, u_texel.y)) + texture(_MainTex, v_uv - vec2(0.0, u_texel.y));
    fragment = mix(centre, around * 0.25, clamp(m_rate, 0.0, 1.0));
#elif m_type == 15
    // A tip picture: light red is bristle, dark is gap, and its own alpha still bounds it. Green below red marks
    // where the tip levels the paint, blue below red where it banks it up; a grey or white tip does neither.
    vec4 tip = texture(_MainTex, v_uv);
    float level = clamp(tip.r - tip.g, 0.0, 1.0), bank = clamp(tip.r - tip.b, 0.0, 1.0);
    fragment = vec4(1.0, 1.0 - level, 1.0 - bank, tip.r * tip.a * clamp(m_rate, 0.0, 1.0));
#elif m_type == 150
    vec4 grain = texture(_MainTex, v_uv);
    float level = mix(0.5, dot(grain.rgb, vec3(0.299, 0.587, 0.114)), clamp(m_rate, 0.0, 1.0));
    fragment = vec4(vec3(level), 1.0);
#elif m_type == 53
    fragment = vec4(0.0);
#elif m_type == 5300
    vec4 data = texture(_MainTex, v_uv);
    fragment = vec4(data.rg, clamp(data.b + m_rate, 0.0, 1.0), data.a);
#else
    fragment = texture(_MainTex, v_uv);
#endif
}
