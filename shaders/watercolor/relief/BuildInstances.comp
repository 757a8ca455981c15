// Turns the current layer's colour and height into relief particles: one per grid cell of sampleStep texels that
// carries paint, appended to the instance buffer, whose count the indirect draw then takes without leaving the GPU.
#include "canvas/common.glsl"
#include "watercolor/relief/instance.glsl"

layout(local_size_x = 8, local_size_y = 8) in;

layout(std430, binding = 0) buffer _Instances {
    uint count;
    uint padding[3];
    ReliefInstance items[];
};
layout(std430, binding = 1) buffer _ParticleStates { vec4 states[]; };  // xy velocity, z water, w pigment

uniform sampler2D _ColorTex, _HeightTex;
uniform sampler2D _InfoTex;  // paper information: b the paint's metal (white, so full metal, when not given)
uniform int _HasInfo;
uniform ivec2 _TextureSize, _ParticleTextureSize, _GridSize;
uniform int _SampleStep, _FlipY, _UseParticleState, _DebugFixedCanvasPoints;
uniform float _HeightThreshold, _ColorAlphaThreshold, _HeightScale;
uniform float _NeighborDirectionInfluence, _NeighborSpeedInfluence;
uniform vec4 _CanvasSize;        // xy: the canvas's size in its object's local units
uniform vec4 _DebugCanvasPoints; // two texels, xy and zw, that become the only particles when debugging

vec2 flowAt(ivec2 texel) {
    if (_UseParticleState == 0) return vec2(0.0);
    ivec2 cell = clamp(texel * _ParticleTextureSize / max(_TextureSize, ivec2(1)), ivec2(0), _ParticleTextureSize - 1);
    int i = cell.y * _ParticleTextureSize.x + cell.x;
    return i < states.length() ? states[i].xy : vec2(0.0);
}

void append(ivec2 texel, vec4 colour, float height) {
    vec2 flow = flowAt(texel);
    // Neighbouring cells bend the flow: a particle follows the stream it is part of, not only its own texel.
    vec2 around = vec2(0.0);
    for (int d = 0; d < 4; ++d) {
        ivec2 step = ivec2(d == 0 ? _SampleStep : d == 2 ? -_SampleStep : 0, d == 1 ? _SampleStep : d == 3 ? -_SampleStep : 0);
        around += flowAt(clamp(texel + step, ivec2(0), _TextureSize - 1)) * 0.25;
    }
    float ownSpeed = length(flow), aroundSpeed = length(around);
    vec2 direction = ownSpeed > 1e-4 ? flow / ownSpeed : vec2(0.0);
    if (aroundSpeed > 1e-4) {
        vec2 bent = mix(direction, around / aroundSpeed, _NeighborDirectionInfluence);
        direction = length(bent) > 1e-4 ? normalize(bent) : direction;
    }
    float speed = mix(ownSpeed, aroundSpeed, _NeighborSpeedInfluence);

    vec2 pixel = _CanvasSize.xy / vec2(_TextureSize);
    vec2 uv = (vec2(texel) + 0.5) / vec2(_TextureSize);
    if (_FlipY != 0) uv.y = 1.0 - uv.y;
    ReliefInstance instance;
    instance.place = vec4((uv - 0.5) * _CanvasSize.xy, height, 0.5 * float(_SampleStep) * max(pixel.x, pixel.y));
    instance.colour = vec4(toLinear(colour.rgb), hash1(texel));
    float metal = _HasInfo != 0 ? texelFetch(_InfoTex, texel, 0).b : 0.0;
    instance.stretch = vec4(direction, speed, metal);
    uint slot = atomicAdd(count, 1u);
    if (slot < uint(items.length())) items[slot] = instance;
}

void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    if (cell.x >= _GridSize.x || cell.y >= _GridSize.y) return;
    ivec2 texel = min(cell * _SampleStep + _SampleStep / 2, _TextureSize - 1);
    if (_DebugFixedCanvasPoints != 0) {
        // Only the cells holding the two debug points, whatever is painted there.
        ivec2 a = ivec2(_DebugCanvasPoints.xy) / _SampleStep, b = ivec2(_DebugCanvasPoints.zw) / _SampleStep;
        if (cell == a || cell == b) append(texel, vec4(1.0, 0.0, 0.0, 1.0), 0.5);
        return;
    }
    vec4 colour = texelFetch(_ColorTex, texel, 0);
    float height = unpackHeight(texelFetch(_HeightTex, texel, 0)) * max(_HeightScale, 0.0);
    if (colour.a < _ColorAlphaThreshold || height < _HeightThreshold) return;
    append(texel, colour, height);
}
