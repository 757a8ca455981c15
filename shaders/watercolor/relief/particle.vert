// A relief particle: the instance mesh (a low dome over the unit disc, its top toward -z) placed on the canvas,
// sized by its footprint and the paint's height, turned at random, and stretched along the water's flow.
#include "common/scene.glsl"
#include "watercolor/relief/instance.glsl"

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;

layout(std430, binding = 0) buffer _Instances {
    uint count;
    uint padding[3];
    ReliefInstance items[];
};

uniform mat4 _CanvasLocalToWorld;
uniform float _InstanceScale, _ParticleSizeMultiplier, _ParticleSizeRandomness, _ParticleRotationRandomness;
uniform float _ParticleColorBrightness, _CameraSideOffset, _VelocityStretchScale, _VelocityStretchMax;

out vec3 v_position;
out vec3 v_normal;
out vec3 v_color;
out float v_metal;

// The defaults (scale 0.02, multiplier 4) give particles that just overlap their neighbours.
const float ReferenceSize = 0.02 * 4.0;

void main() {
    ReliefInstance instance = items[gl_InstanceID];
    float random = instance.colour.a;
    float size = instance.place.w * 1.35 * _InstanceScale * _ParticleSizeMultiplier / ReferenceSize;
    size *= 1.0 + _ParticleSizeRandomness * (random - 0.5) * 2.0;
    float angle = _ParticleRotationRandomness * (random * 2.0 - 1.0) * 3.14159265;
    vec2 direction = instance.stretch.xy;
    float along = 1.0 + min(instance.stretch.z * _VelocityStretchScale, _VelocityStretchMax);
    // Still particles turn at random; flowing ones line up with the flow.
    if (dot(direction, direction) > 0.5 && along > 1.001) angle = atan(direction.y, direction.x);
    mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
    vec2 footprint = turn * (position.xy * vec2(along, 1.0)) * size;
    // Thicker paint stands higher; the dome's height follows its footprint, so it reads as a bead of paint.
    float rise = (-position.z) * size * (0.5 + 2.0 * instance.place.z) + _CameraSideOffset * size;
    // Each bead sits a little off its cell's centre, so that the sampling grid does not show.
    vec2 jitter = (fract(vec2(random * 13.17, random * 71.31)) - 0.5) * size * 0.6;
    vec3 local = vec3(instance.place.xy + footprint + jitter, -rise);
    v_position = (_CanvasLocalToWorld * vec4(local, 1.0)).xyz;
    vec3 n = vec3(turn * (normal.xy / vec2(along, 1.0)), normal.z / (0.5 + 2.0 * instance.place.z));
    v_normal = mat3(_CanvasLocalToWorld) * n;
    v_color = instance.colour.rgb * _ParticleColorBrightness;
    v_metal = instance.stretch.w;
    gl_Position = u_viewProjection * vec4(v_position, 1.0);
}
