// Moves every brush node one step: a spring-damper toward its slot under the handle, with a lagging target in the
// air, contact, friction and splay on the canvas. The spring and damping are integrated implicitly
// (backward Euler, see Baraff and Witkin, "Large Steps in Cloth Simulation", 1998), so no stiffness and no frame
// time can make a node blow up; the other forces are clamped.
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
#include "lab/oil/brush_nodes.glsl"
layout(local_size_x = 64) in;

uniform float _Gravity, _BrushGravityScale, _BrushFriction, _BrushElasticity;
uniform float _BrushAirLagSeconds, _BrushContactLagSeconds, _BrushLagStrength, _BrushMaxLagCells;
uniform float _BrushAirStiffnessRoot, _BrushAirStiffnessTip, _BrushContactStiffnessRoot, _BrushContactStiffnessTip;
uniform float _BrushAirDampingRoot, _BrushAirDampingTip, _BrushContactDampingRoot, _BrushContactDampingTip;
uniform float _BrushMaxNodeSpeed, _BrushAirReturnRate, _BrushContactReturnRate;
uniform float _BrushLimitRootAlpha, _BrushLimitTipAlpha, _BrushSoftLimitAlpha;
uniform float _BrushStretchAllowanceRoot, _BrushStretchAllowanceTip;
uniform float _BrushFloorFriction, _BrushContactFriction, _BrushSurfaceGrip, _BrushSurfaceDrag;
uniform float _BrushSurfaceStickiness, _BrushSurfaceMaxDragForce, _BrushContactNormalDamping;
uniform float _BrushSurfaceHeightScale, _BrushContactSharpness, _BrushTangentFriction;
uniform float _BrushWetGrip, _BrushWetDamping, _BrushWetLagScale, _BrushMaxContactForce, _BrushMaxTangentForce;
uniform float _BrushContactSpread, _BrushContactSpreadTip, _BrushContactSpreadMaxForce;

// The node stiffness and damping at which the root-to-tip profiles apply as they stand; nodes made stiffer or
// softer scale them.
const float ProfileNodeStiffness = 450.0, ProfileNodeDamping = 15.0;
// Gravity in cells per second squared per unit of the gravity setting: the default sags a free tip by about a
// fifth of a cell against its air stiffness.
const float GravityCells = 60.0;
// Reach of the wet tip's pull toward the paint surface, in cells per second squared per unit of grip.
const float AdhesionCells = 30.0;

vec3 clampLength(vec3 v, float limit) {
    float l = length(v);
    return l > limit ? v * (limit / l) : v;
}

// The point the node's spring pulls toward: its slot, trailing the handle's motion, the tip more than the root.
vec3 laggingTarget(BrushNode n, float rootness, float contact) {
    float wet = clamp(n.density, 0.0, 1.0);
    float lagSeconds = mix(_BrushAirLagSeconds, _BrushContactLagSeconds, contact) *
                       max(0.0, 1.0 - wet * _BrushWetLagScale * contact);
    vec3 lag = -_BrushVelocity.xyz * lagSeconds * _BrushLagStrength * (1.0 - rootness);
    return anchorOf(n) + clampLength(lag, _BrushMaxLagCells);
}

// Pushes a node pressed below the surface outward from the brush's axis, the outer bristles most: a bristle pushed
// down bends aside, so that a pressed brush splays. `depth` is how far its slot lies below the surface, in cells.
vec3 splayForce(BrushNode n, vec3 position, float rootness, float depth) {
    vec3 axis = (_BrushToCanvas * vec4(0.5 * float(_BrushSize.x - 1), n.ry, 0.5 * float(_BrushSize.z - 1), 1.0)).xyz;
    vec2 outward = position.xz - axis.xz;
    float reach = length(outward);
    if (reach < 1e-4 || depth <= 0.0) return vec3(0.0);
    float halfWidth = 0.5 * float(max(_BrushSize.x, _BrushSize.z));
    float force = _BrushContactSpread * depth * mix(_BrushContactSpreadTip, 1.0, rootness) * min(reach / halfWidth, 1.0);
    vec2 splay = outward / reach * min(force, _BrushContactSpreadMaxForce);
    return vec3(splay.x, 0.0, splay.y);
}

// Drag of the canvas and of wet paint on a node that touches them, opposing its sliding, at most the limits.
vec3 surfaceDrag(BrushNode n, vec3 velocity, float contact, float paint) {
    float wet = clamp(n.density, 0.0, 1.0);
    vec2 slide = velocity.xz;
    vec2 friction = -slide * (_BrushTangentFriction * _BrushContactFriction + _BrushWetGrip * wet) * contact;
    vec2 drag = -slide * (_BrushSurfaceDrag + _BrushSurfaceStickiness * wet) * paint * contact;
    friction = length(friction) > _BrushMaxTangentForce ? normalize(friction) * _BrushMaxTangentForce : friction;
    drag = length(drag) > _BrushSurfaceMaxDragForce ? normalize(drag) * _BrushSurfaceMaxDragForce : drag;
    return vec3(friction.x + drag.x, 0.0, friction.y + drag.y);
}

void main() {
    int i = int(gl_GlobalInvocationID.x);
    if (i >= nodeCount()) return;
    BrushNode n = brush.items[i];
    if (n.density < 0.0) return;  // a slot outside the brush body
    float dt = stepSeconds();
    float rootness = rootnessOf(n);
    vec3 position = positionOf(n), velocity = nodeVelocityOf(n);
    if (!finite(position) || !finite(velocity)) position = anchorOf(n), velocity = vec3(0.0);

    float surface = surfaceUnder(position);
    float gap = position.y - surface;
    float contact = 1.0 - exp(-_BrushContactSharpness * max(0.0, _BrushContactPadding - gap));
    float paint = clamp(densityAt(ivec3(columnOf(position).x, int(floor(position.y)), columnOf(position).y)), 0.0, 1.0);
    float wet = clamp(n.density, 0.0, 1.0);

    float profile = clamp(n.stiffness / ProfileNodeStiffness, 0.0, 4.0);
    float k = profile * mix(mix(_BrushAirStiffnessTip, _BrushAirStiffnessRoot, rootness),
                            mix(_BrushContactStiffnessTip, _BrushContactStiffnessRoot, rootness), contact);
    float c = clamp(n.damping / ProfileNodeDamping, 0.0, 4.0) *
                  mix(mix(_BrushAirDampingTip, _BrushAirDampingRoot, rootness),
                      mix(_BrushContactDampingTip, _BrushContactDampingRoot, rootness), contact) +
              _BrushWetDamping * wet * contact;
    vec3 target = laggingTarget(n, rootness, contact);
    // The splay moves the point the spring holds the node to, so that the node slides there against friction.
    float depth = max(0.0, surface - anchorOf(n).y);
    target += splayForce(n, position, rootness, depth) / max(k, 1.0);

    // Forces other than the spring and its damping, per unit mass.
    vec3 force = vec3(0.0, -_Gravity * _BrushGravityScale * GravityCells * (1.0 - contact), 0.0);
    float normal = min(_BrushSurfaceHeightScale * k * max(0.0, -gap) + _BrushContactNormalDamping * max(0.0, -velocity.y) * contact,
                       _BrushMaxContactForce);
    force.y += normal;
    if (gap > 0.0 && gap < _StickyDistance) force.y -= _BrushSurfaceGrip * _BrushWetGrip * wet * AdhesionCells * (1.0 - gap / _StickyDistance);
    force += surfaceDrag(n, velocity, contact, paint);

    // Static friction: a node pressed on the ground stays put while the pull along the ground is within the cone.
    vec2 pull = k * (target - position).xz + force.xz;
    bool sticking = contact > 0.5 && length(pull) < _BrushFriction * (normal + k * max(0.0, -gap)) && length(velocity.xz) < 1.0;

    velocity = (velocity + dt * (force + k * (target - position))) / (1.0 + dt * c + dt * dt * k);
    if (sticking) velocity.xz = vec2(0.0);
    velocity = clampLength(velocity, _BrushMaxNodeSpeed);
    position += dt * velocity;

    // The return toward the slot, faster on the canvas, where the bristles must follow the stroke.
    float returnRate = mix(_BrushAirReturnRate, _BrushContactReturnRate, contact);
    position += (target - position) * (1.0 - exp(-returnRate * dt));

    // Past its stretch allowance a node is drawn back, softly by the root-to-tip limits, then firmly.
    vec3 anchor = anchorOf(n);
    float allowance = _BrushMaxLagCells + mix(_BrushStretchAllowanceTip, _BrushStretchAllowanceRoot, rootness) *
                                              float(_BrushSize.y);
    vec3 away = position - anchor;
    float distance = length(away);
    if (distance > allowance) {
        float alpha = clamp(mix(_BrushLimitTipAlpha, _BrushLimitRootAlpha, rootness) + _BrushSoftLimitAlpha, 0.0, 1.0);
        position = mix(position, anchor + away * (allowance / distance), alpha);
        away = position - anchor;
        if (length(away) > 2.0 * allowance + 1.0) position = anchor + normalize(away) * (2.0 * allowance + 1.0);
    }

    // The floor of the canvas is hard: a node that reaches it bounces a little and slides with friction.
    if (position.y < 0.0) {
        position.y = 0.0;
        if (velocity.y < 0.0) velocity.y = -velocity.y * _BrushElasticity;
        velocity.xz *= pow(1.0 - clamp(_BrushFloorFriction, 0.0, 1.0), dt * ReferenceStepsPerSecond);
    }

    if (!finite(position) || !finite(velocity)) position = anchor, velocity = vec3(0.0);
    n.px = position.x; n.py = position.y; n.pz = position.z;
    n.vx = velocity.x; n.vy = velocity.y; n.vz = velocity.z;
    brush.items[i] = n;
}
