// The brush's nodes, and what every brush kernel derives from one.
layout(std430, binding = 2) buffer dynamicBrushNodes { BrushNode items[]; } brush;

uniform mat4 _BrushToCanvas;
uniform vec4 _BrushVelocity;  // the handle's, in canvas cells per second
uniform float _BrushContactPadding, _BrushContactSampleRadius, _StickyDistance;
uniform int _UsePhysicsControlMap;
uniform sampler2D _PhysicsControlMap;
uniform float _PhysicsPressureMin, _PhysicsPressureMax, _PhysicsFlowMin, _PhysicsFlowMax;
uniform float _PhysicsPickupMin, _PhysicsPickupMax;

int nodeCount() { return _BrushSize.x * _BrushSize.y * _BrushSize.z; }
vec3 positionOf(BrushNode n) { return vec3(n.px, n.py, n.pz); }
vec3 nodeVelocityOf(BrushNode n) { return vec3(n.vx, n.vy, n.vz); }
vec3 restOf(BrushNode n) { return vec3(n.rx, n.ry, n.rz); }
// Where the node's slot is under the handle's pose.
vec3 anchorOf(BrushNode n) { return (_BrushToCanvas * vec4(restOf(n), 1.0)).xyz; }
// 1 at the root layer that the handle holds, 0 at the tip.
float rootnessOf(BrushNode n) { return clamp(n.ry / max(float(_BrushSize.y - 1), 1.0), 0.0, 1.0); }
ivec2 columnOf(vec3 position) { return ivec2(floor(position.xz + 0.5)); }

// The highest paint surface within the contact radius, sampled at the centre and four points around it.
float surfaceUnder(vec3 position) {
    int radius = int(round(clamp(_BrushContactSampleRadius, 0.0, 3.0)));
    ivec2 centre = columnOf(position);
    float surface = columnSurface(centre);
    if (radius == 0) return surface;
    surface = max(surface, columnSurface(centre + ivec2(radius, 0)));
    surface = max(surface, columnSurface(centre - ivec2(radius, 0)));
    surface = max(surface, columnSurface(centre + ivec2(0, radius)));
    return max(surface, columnSurface(centre - ivec2(0, radius)));
}

// How hard the node's slot is pressed into the surface: the depth of its anchor below it, in bristle lengths.
float pressureOf(BrushNode n, float surface) {
    float depth = surface + _BrushContactPadding - anchorOf(n).y;
    return clamp(depth / max(float(_BrushSize.y - 1), 1.0), 0.0, 2.0);
}

// Pressure, flow and pick-up factors that the control map paints over the canvas (r, g, b); 1 without a map.
vec3 controlAt(vec3 position) {
    if (_UsePhysicsControlMap == 0) return vec3(1.0);
    vec2 uv = (position.xz + 0.5) / vec2(_CanvasSize.xz);
    vec3 map = texture(_PhysicsControlMap, uv).rgb;
    return vec3(mix(_PhysicsPressureMin, _PhysicsPressureMax, map.r), mix(_PhysicsFlowMin, _PhysicsFlowMax, map.g),
                mix(_PhysicsPickupMin, _PhysicsPickupMax, map.b));
}

// How much the node moves over the canvas, from still (0) to the speed of a full transfer (1).
uniform float _BrushMoveSpeedForFullTransfer;
float movingOf(BrushNode n) {
    float speed = max(length(nodeVelocityOf(n).xz), length(_BrushVelocity.xz));
    return clamp(speed / _BrushMoveSpeedForFullTransfer, 0.0, 1.0);
}
