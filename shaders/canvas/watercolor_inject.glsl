// Writes a stroke into the watercolor particle records under it (see engine/watercolor_particles.h): one vec4 per
// canvas pixel, row by row: xy the flow velocity in canvas pixels per process iteration, z the water standing on the
// paper, w the pigment that water carries, in units of colour cover.
layout(std430, binding = 0) buffer watercolorParticleStates { vec4 particles[]; };
uniform vec4 _WatercolorBrushVelocity;  // xy: the stroke's velocity, canvas sizes per second, weighted by pressure
uniform float _WatercolorWash;          // 0 for paint that carries no water, 1 for a full wash

// A brush moving across a whole canvas a second pushes the water this many pixels per iteration.
const float InjectedVelocityScale = 1.6;
// Of the wash's cover, this much is still afloat when the stroke ends; the rest has settled into the paper.
const float FloatingPigmentShare = 0.85;

void injectWatercolor(int index, vec4 stroke, vec4 height) {
    if (stroke.a <= 0.002 || index < 0 || index >= particles.length()) return;
    vec4 record = particles[index];
    record.xy = clamp(mix(record.xy, _WatercolorBrushVelocity.xy * InjectedVelocityScale, stroke.a), -4.0, 4.0);
    // The wash leaves water where it wetted the paper (the height's wetness), and part of its pigment afloat in it.
    // The wet area ends where the wash has wetted the paper well enough: its edge is sharp, as a wash's is.
    float water = smoothstep(0.02, 0.06, height.b) * clamp(_WatercolorWash, 0.0, 1.0) * mix(0.7, 0.9, stroke.a);
    record.z = max(record.z, water);
    record.w = max(record.w, min(stroke.a * FloatingPigmentShare, record.z) * step(0.001, _WatercolorWash));
    particles[index] = record;
}
