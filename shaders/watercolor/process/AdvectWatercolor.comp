// The second half of an iteration: water and pigment move by the fluxes, the water's velocity follows where it went,
// the water evaporates and soaks into the paper, pigment settles (more at the wash's rim, where the water is
// saturated, and in the grain's valleys) or is lifted again, and what dries stays where it is.
// _DebugPaperOutput 1 paints a picture of the paper and the water instead of stepping.
#pragma variant _DebugPaperOutput
#include "watercolor/process/common.glsl"

layout(local_size_x = 8, local_size_y = 8) in;

layout(std430, binding = 0) buffer _InputParticles { vec4 inputParticles[]; };
layout(std430, binding = 1) buffer _OutputParticles { vec4 outputParticles[]; };
layout(binding = 0, rgba8) uniform writeonly image2D _OutputColorTex;
layout(binding = 1, rgba8) uniform writeonly image2D _OutputHeightTex;
uniform sampler2D _WaterFluxTex, _PigmentFluxTex;

// Water lost a second to the air, and the extra lost at the rim of a wash, where it is thinnest (which draws the
// water, and its pigment, outward: the dark rim of a dried wash).
const float Evaporation = 0.9, RimEvaporation = 0.6;
// A settled film of pigment this thick stands one unit of relief.
const float PigmentRelief = 0.02;
// The width of a wash's rim, pixels.
const float RimReach = 3.0;

// The outflow of a neighbour toward this pixel: d is the direction from here to it. A neighbour outside the area is
// dry paper, which sends nothing; its texel in the flux textures holds an earlier iteration's flux.
float inflowFrom(sampler2D flux, ivec2 texel, int d) {
    ivec2 other = texel + Directions[d];
    if (!inside(other) || !inArea(other)) return 0.0;
    return texelFetch(flux, other, 0)[(d + 2) % 4];
}

// Both buffers take the new record (the records are read from a texture laid out before the iteration), so they agree
// wherever it worked: the next iteration needs to work only about the water that is left.
void writeRecord(ivec2 texel, vec4 record) {
    int i = cellIndex(texel);
    if (i < outputParticles.length()) outputParticles[i] = record;
    if (i < inputParticles.length()) inputParticles[i] = record;
}

void paperPreview(ivec2 texel) {
    // The paper's grain in grey, the water standing on it in blue, the floating pigment darkening it.
    vec4 self = particleAt(texel);
    float grain = grainAt(texel).x;
    vec3 paper = vec3(0.35 + 0.6 * grain);
    vec3 shown = mix(paper, vec3(0.15, 0.4, 0.95), clamp(self.z * 1.5, 0.0, 0.85)) * (1.0 - 0.5 * clamp(self.w, 0.0, 1.0));
    imageStore(_OutputColorTex, texel, vec4(shown, 1.0));
    imageStore(_OutputHeightTex, texel, texelFetch(_InputHeightTex, texel, 0));
}

// One iteration at a pixel; true when water is left on it.
bool advance(ivec2 texel) {
    vec4 self = particleAt(texel);
    vec4 colour = texelFetch(_InputColorTex, texel, 0);
    vec4 heightData = texelFetch(_InputHeightTex, texel, 0);
    float waterIn = 0.0;
    vec4 waterIn4 = vec4(0.0);
    for (int d = 0; d < 4; ++d) waterIn += waterIn4[d] = inflowFrom(_WaterFluxTex, texel, d);
    // Dry paper that no water reaches stays exactly as it is: dry paint stays put. Pigment arrives only with water.
    if (self.z <= 0.0 && self.w <= 0.0 && waterIn <= 0.0) {
        imageStore(_OutputColorTex, texel, colour);
        imageStore(_OutputHeightTex, texel, heightData);
        writeRecord(texel, vec4(0.0));
        return false;
    }
    vec4 waterOut4 = texelFetch(_WaterFluxTex, texel, 0), pigmentOut4 = texelFetch(_PigmentFluxTex, texel, 0);
    float pigmentIn = 0.0;
    vec3 hueIn = vec3(0.0);
    vec2 netFlow = vec2(0.0);
    for (int d = 0; d < 4; ++d) {
        float p = waterIn4[d] > 0.0 || self.z > 0.0 ? inflowFrom(_PigmentFluxTex, texel, d) : 0.0;
        pigmentIn += p;
        if (p > 0.0) hueIn += toLinear(texelFetch(_InputColorTex, texel + Directions[d], 0).rgb) * p;
        netFlow += vec2(Directions[d]) * (waterOut4[d] - waterIn4[d]);
    }
    float waterOut = dot(waterOut4, vec4(1.0)), pigmentOut = dot(pigmentOut4, vec4(1.0));

    float thickness = unpackHeight(heightData);
    float floating = clamp(self.w, 0.0, 1.0);
    float settled = max(colour.a - floating, 0.0);
    float water = max(self.z - waterOut + waterIn, 0.0);
    float stay = max(floating - pigmentOut, 0.0);
    float afloat = stay + pigmentIn;

    // The hue: what stays here and what came in, weighted by pigment, in linear light.
    float own = settled + stay;
    vec3 hue = toLinear(colour.rgb);
    if (pigmentIn > 0.0 && own + pigmentIn > 0.0) hue = (hue * own + hueIn) / (own + pigmentIn);

    // The water's velocity follows where the water went, with inertia, and the brush's push while it is fresh.
    vec2 velocity = self.xy * _ParticleInertia + netFlow * (1.0 - _ParticleInertia) * 2.0;
    velocity += _BrushFlow.xy * _BrushFlow.z * _BrushFlowStrength * _DeltaTime;

    // The rim: how much of a ring of RimReach pixels about this one is dry paper.
    float rim = 0.0;
    for (int k = 0; k < 8; ++k) {
        vec2 dir = vec2(cos(float(k) * 0.7853982), sin(float(k) * 0.7853982));
        rim += dryAt(texel + ivec2(round(dir * RimReach))) ? 0.125 : 0.0;
    }
    float grain = grainAt(texel).x;

    // Evaporation and the paper soaking water up (more in the grain's valleys). The rim is pinned where the paper's
    // fibres hold it: it loses little while the wash behind it feeds it, which is what carries pigment to it.
    float pinned = 1.0 - 0.6 * rim;
    water -= _DeltaTime * (Evaporation * pinned + RimEvaporation * rim);
    water -= _DeltaTime * _PenetrationStrength * 0.5 * (0.6 + 0.8 * (1.0 - grain)) * max(water, 0.0) * pinned;
    water = max(water, 0.0);

    // Settling: a base rate, more at the rim, more where the water is saturated with pigment, more at a thin, nearly
    // transparent rim, and more in the grain's valleys (granulation).
    // Water holds about a third of its depth in pigment; beyond that the pigment falls out of it.
    float saturation = max(afloat / max(water * 0.35, 1e-3) - 1.0, 0.0);
    float rate = 0.35 + _EdgeDepositStrength * rim * 15.0 + _SaturationDepositStrength * min(saturation, 2.0) +
                 _TransparentEdgeDepositStrength * rim * (1.0 - colour.a);
    rate *= max(1.0 + _GranulationStrength * 12.0 * (0.5 - grain), 0.05);
    // Fresh water arriving at a damp wash (more comes in than goes out, against what stood there) is a backrun's
    // front: it loosens the pigment that was settling, which has not yet entangled in the fibres, and keeps it afloat
    // while the front moves on, so it is carried to where the front stops and settles there as a dark, ragged edge,
    // leaving the bloom's inside pale.
    float arrival = clamp((waterIn - waterOut) / max(self.z, 0.03) * 3.0, 0.0, 1.0);
    float backrun = arrival * dampness(self.z) * _BackrunStrength;
    rate *= 1.0 - 0.9 * clamp(backrun, 0.0, 1.0);
    float deposit = afloat * clamp(rate * _DeltaTime, 0.0, 1.0);
    // Lifting: water loosens settled pigment, most on the grain's peaks, little once it is entangled in the fibres.
    float entangled = 1.0 - 0.9 * clamp(_EntangleStrength, 0.0, 1.0);
    float lift = settled * clamp(_DeltaTime * 0.08 * grain * entangled + 0.35 * backrun, 0.0, 0.6);
    lift *= water > _DryThreshold ? 1.0 : 0.0;
    settled += deposit - lift;
    afloat += lift - deposit;

    if (water <= _DryThreshold) {  // dried: everything afloat settles where it is
        settled += afloat;
        afloat = 0.0;
        water = 0.0;
        velocity = vec2(0.0);
    }
    velocity = clamp(velocity, vec2(-4.0), vec2(4.0));

    // The cover rounds to the texture's steps with a fixed dither, so that sums of pigment survive the rounding.
    float cover = clamp(settled + afloat, 0.0, 1.0);
    cover = floor(cover * 255.0 + hash1(texel)) / 255.0;
    afloat = min(afloat, cover);
    vec4 shown = cover > 0.0 ? vec4(toDisplay(hue), cover) : BlankColor;

    // Thickness follows the pigment on the paper; the wetness the water, on paint thin enough to hold it.
    float flowing = mobility(thickness);
    float newThickness = max(thickness + (cover - colour.a) * PigmentRelief * _HeightWritebackStrength, 0.0);
    float wetness = mix(heightData.b, clamp(water * 1.4, 0.0, 1.0), flowing);
    imageStore(_OutputColorTex, texel, shown);
    imageStore(_OutputHeightTex, texel, vec4(packHeight(newThickness), wetness, heightData.a));
    writeRecord(texel, vec4(velocity, water, afloat));
    return water > 0.0;
}

#if _DebugPaperOutput != 0
void main() {
    ivec2 texel = areaTexel();
    if (inside(texel)) paperPreview(texel);
}
#else
// The box about the pixels left wet, inclusive: x0, y0, x1, y1. Each group gathers its own, then widens this one.
layout(std430, binding = 2) buffer _WetBox { int wetBox[4]; };
shared int groupBox[4];

void main() {
    if (gl_LocalInvocationIndex == 0u) {
        groupBox[0] = groupBox[1] = 0x7fffffff;
        groupBox[2] = groupBox[3] = -1;
    }
    memoryBarrierShared();
    barrier();
    ivec2 texel = areaTexel();
    if (inside(texel) && advance(texel)) {
        atomicMin(groupBox[0], texel.x);
        atomicMin(groupBox[1], texel.y);
        atomicMax(groupBox[2], texel.x);
        atomicMax(groupBox[3], texel.y);
    }
    memoryBarrierShared();
    barrier();
    if (gl_LocalInvocationIndex == 0u && groupBox[2] >= 0) {
        atomicMin(wetBox[0], groupBox[0]);
        atomicMin(wetBox[1], groupBox[1]);
        atomicMax(wetBox[2], groupBox[2]);
        atomicMax(wetBox[3], groupBox[3]);
    }
}
#endif
