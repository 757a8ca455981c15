// The first half of an iteration: how much water and pigment leaves each pixel toward each of its four neighbours.
// Outflow is limited to what the pixel holds, so the second half moves water and pigment without creating any.
#include "watercolor/process/common.glsl"

layout(local_size_x = 8, local_size_y = 8) in;

layout(binding = 0, rgba16f) uniform writeonly image2D _WaterFluxTex;
layout(binding = 1, rgba16f) uniform writeonly image2D _PigmentFluxTex;

// Never more than this share of a pixel's water leaves it in one iteration: keeps the explicit step stable.
const float MaxOutflowShare = 0.45;
// Pixels within this distance of the wet area's edge feel its pull.
const float RimReach = 7.0;

float pressure(float water, float paper, float thickness) {
    return water * _PressureStrength * 0.4 + surface(paper, thickness);
}

void main() {
    ivec2 texel = areaTexel();
    if (!inside(texel)) return;
    vec4 self = particleAt(texel);
    if (self.z <= _DryThreshold) {  // dry paper sends nothing: most pixels leave here
        imageStore(_WaterFluxTex, texel, vec4(0.0));
        imageStore(_PigmentFluxTex, texel, vec4(0.0));
        return;
    }
    float thickness = thicknessAt(texel);
    float water = self.z * mobility(thickness);
    vec3 grain = grainAt(texel);
    float paper = grain.x;
    float ownPressure = pressure(water, paper, thickness);
    float concentration = clamp(self.w / max(self.z, 1e-4), 0.0, 4.0);
    vec2 velocity = self.xy;
    float speed = length(velocity);
    vec2 heading = speed > 1e-4 ? velocity / speed : vec2(0.0);

    // Toward the rim of the wet area, within RimReach pixels: where its edge evaporates fastest, water flows out to
    // replace what it loses, carrying pigment to the rim (after Curtis et al.'s lowered pressure near the edge).
    // Each pixel looks as far as its own share of the reach, and its ring is turned by its own angle, so the pull
    // fades smoothly with the distance to the rim: at one fixed distance, the receding rim would leave a tide line
    // every reach.
    vec2 toRim = vec2(0.0);
    float reach = RimReach * (0.25 + 0.75 * hash1(texel)), turn = hash1(texel.yx + ivec2(911, 377)) * 0.7853982;
    for (int k = 0; k < 8; ++k) {
        vec2 dir = vec2(cos(float(k) * 0.7853982 + turn), sin(float(k) * 0.7853982 + turn));
        if (dryAt(texel + ivec2(round(dir * reach)))) toRim += dir * 0.125;
    }

    vec4 waterOut = vec4(0.0), pigmentOut = vec4(0.0);
    for (int d = 0; d < 4; ++d) {
        ivec2 other = texel + Directions[d];
        if (!inside(other)) continue;  // the canvas's edge holds the water in
        vec2 dir = vec2(Directions[d]);
        // The grain's height there, from its slope here.
        float otherThickness = thicknessAt(other), otherPaper = paper + dot(grain.yz, dir);
        float otherWater = particleAt(other).z * mobility(otherThickness);
        // Diffusion of the water's pressure: wet-in-wet feathering.
        // Per neighbour at most an eighth of the difference, so that the explicit step stays stable (no checkerboard).
        float push = _DiffusionStrength * 0.008 * max(ownPressure - pressure(otherWater, otherPaper, otherThickness), 0.0);
        // Carried along by the water's own momentum and by the brush's direction.
        push += _ParticleFlowStrength * 0.03 * max(dot(velocity, dir), 0.0) * water;
        push += _BrushFlowStrength * 0.03 * _BrushFlow.z * max(dot(_BrushFlow.xy, dir), 0.0) * water;
        push += _EdgeDepositStrength * 1.5 * max(dot(toRim, dir), 0.0) * water;
        // Drawn down into the grain's valleys.
        push += _PaperFlowStrength * 0.05 * max(paper - otherPaper, 0.0) * water;
        // Fresh water running into a damp wash: the damp fibres wick it on, and its front creeps unevenly, held back
        // where they are drier.
        bool otherWet = otherWater > _DryThreshold;
        float front = otherWet ? smoothstep(0.15, 0.6, (water - otherWater) / max(water, 1e-4)) : 0.0;
        float creep = frontCreep(other);
        if (front > 0.0) {
            push *= mix(1.0, mix(0.05, 2.2, creep), front);
            push += _BackrunStrength * 1.5 * front * creep * dampness(otherWater) * water;
        }
        // Paint too thick for the water takes none in: it keeps its shape and its colour.
        push *= _WaterTransportStrength * _DeltaTime * 18.0 * mobility(otherThickness);
        // Dry paper takes water only slowly: a wash on dry paper keeps its shape.
        if (!otherWet) push /= 1.0 + _DryResistance;
        waterOut[d] = push;

        float carried = push * concentration * (1.0 - _PigmentKeep);
        if (otherWet) {
            // Within the wet area the flow that feeds the rim's evaporation carries pigment faster than the mean
            // water moves: it gathers at the rim (the dark edge of a dried wash), and it settles down into the
            // grain's valleys as it goes (granulation).
            float drift = _EdgeDepositStrength * 2.0 * max(dot(toRim, dir), 0.0);
            drift += _GranulationStrength * 1.0 * max(paper - otherPaper, 0.0);
            carried += self.w * drift * _DeltaTime * 18.0;
        }
        // Pigment travels further along the flow than across it.
        carried *= 1.0 + _DirectionalMixStrength * max(dot(heading, dir), 0.0) * min(speed, 1.0);
        // Backruns: water pushing into a drying, damp wash drives the pigment ahead of it, the pigment it loosened
        // there included, and the front carries it on wherever it creeps forward.
        if (front > 0.0) {
            carried *= 1.0 + _BackrunStrength;
            carried += self.w * _BackrunStrength * 1.0 * front * creep * dampness(otherWater);
        }
        pigmentOut[d] = carried;
    }
    float total = dot(waterOut, vec4(1.0));
    if (total > water * MaxOutflowShare) waterOut *= water * MaxOutflowShare / total;
    float pigmentTotal = dot(pigmentOut, vec4(1.0));
    if (pigmentTotal > self.w * MaxOutflowShare) pigmentOut *= self.w * MaxOutflowShare / max(pigmentTotal, 1e-9);
    imageStore(_WaterFluxTex, texel, waterOut);
    imageStore(_PigmentFluxTex, texel, pigmentOut);
}
