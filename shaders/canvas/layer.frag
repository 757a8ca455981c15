// The layer material: blends, copies and the pick-up of paint into the brush. "useHeightMap" selects the mode.
#pragma variant useHeightMap
#include "canvas/compose.glsl"
#include "canvas/wet.glsl"

uniform sampler2D _MainTex;       // the source
uniform sampler2D _MainTexLayer;  // what the source is laid over
uniform sampler2D heightMap;      // mode 530: the colour of the layer whose information is composed; 150, 151: the layer height;
                                  // 53: the colour of the stroke
uniform float m_a;
uniform vec4 uv_rect;             // mode 550: the canvas rectangle under the brush, in fractions of the canvas
uniform int u_keepCover;          // mode 550: 1 for the daub, whose colour buffer keeps how much paint it holds
uniform float light_x, light_y;   // modes 150 and 151: one texel of the canvas

in vec2 v_uv;
out vec4 fragment;
#if useHeightMap == 900
// One layer laid over all three composites at once: colour into the first target, height and information after.
uniform sampler2D u_accHeight, u_accInfo, u_layerHeight, u_layerInfo, u_stroke;
uniform int u_withStroke;
layout(location = 1) out vec4 outHeight;
layout(location = 2) out vec4 outInfo;
#endif

// How freely paint runs at a point, from the layer's thickness there (modes 150 and 151 bind it as heightMap): a
// wash, which adds no body, runs; paint with body keeps its shape, and a wash does not run into it.
float runny(vec2 uv) { return 1.0 - smoothstep(0.01, 0.06, unpackHeight(texture(heightMap, uv))); }

// One step of a wash spreading: each pixel takes an eighth from each neighbour that runs as freely as it does.
// Colour (straight alpha) is spread weighted by its cover, so blank paper adds no white to a wash's rim.
vec4 spread(vec2 uv, bool colour) {
    vec2 step = vec2(light_x, light_y);
    vec4 self = texture(_MainTex, uv);
    float here = runny(uv);
    const vec2 around[4] = vec2[](vec2(1.0, 0.0), vec2(-1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, -1.0));
    vec4 own = colour ? vec4(self.rgb * self.a, self.a) : self;
    vec4 sum = own * 4.0;
    for (int i = 0; i < 4; ++i) {
        vec2 other = uv + around[i] * step;
        vec4 there = texture(_MainTex, other);
        if (colour) there = vec4(there.rgb * there.a, there.a);
        sum += mix(own, there, min(here, runny(other)));
    }
    sum /= 8.0;
    if (!colour) return sum;
    return sum.a > 0.0 ? vec4(sum.rgb / sum.a, sum.a) : self;
}

void main() {
    vec4 source = texture(_MainTex, v_uv);
#if useHeightMap == 900
    vec4 color = source;
    if (u_withStroke != 0) color = over(color, texture(u_stroke, v_uv));
    fragment = composeColor(texture(_MainTexLayer, v_uv), color);
    outHeight = composeHeight(texture(u_accHeight, v_uv), texture(u_layerHeight, v_uv));
    outInfo = composeInfo(texture(u_accInfo, v_uv), texture(u_layerInfo, v_uv), color);
#elif useHeightMap == 0
    fragment = composeColor(texture(_MainTexLayer, v_uv), source);
#elif useHeightMap == 54
    fragment = composeHeight(texture(_MainTexLayer, v_uv), source);
#elif useHeightMap == 530
    fragment = composeInfo(texture(_MainTexLayer, v_uv), source, texture(heightMap, v_uv));
#elif useHeightMap == 550
    // The brush takes up some of the wet paint under it, in proportion to how much paint is there.
    vec4 brush = texture(_MainTexLayer, v_uv);
    vec4 canvas = texture(_MainTex, uv_rect.xy + v_uv * uv_rect.zw);
    float taken = m_a * canvas.a;
    if (u_keepCover != 0) {
        // The daub's bristles hold only what they took up: what it takes adds to their cover, and blank bristles
        // give the mix no white.
        float held = brush.a * (1.0 - taken) + taken;
        fragment = vec4(mixWet(brush.rgb, canvas.rgb, held > 0.0 ? taken / held : 0.0), held);
    } else {
        fragment = vec4(mixWet(brush.rgb, canvas.rgb, taken), 1.0);
    }
#elif useHeightMap == 150
    fragment = spread(v_uv, true);
#elif useHeightMap == 151
    fragment = heightData(unpackHeight(spread(v_uv, false)), source.b);
#elif useHeightMap == 53
    // Thick paint stands on what is below it: where the stroke (its colour in heightMap) covers, the height is the
    // higher of the two, wet as the wetter.
    vec4 below = texture(_MainTexLayer, v_uv);
    float cover = texture(heightMap, v_uv).a, under = unpackHeight(below);
    fragment = heightData(mix(under, max(under, unpackHeight(source)), cover), max(below.b, source.b * cover));
#else  // 50: a copy
    fragment = source;
#endif
}
