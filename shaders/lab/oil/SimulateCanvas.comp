// The forces on the paint of each cell, from canvasData into canvasNextData: the brush's pick-up leaves it; it
// slows by damping, by friction on the ground and inside the paint; it holds still below its yield (a Bingham
// plastic: paint that is not pushed past its support keeps its shape, so ridges stand); gravity settles it; an
// overfull cell pushes its excess up and aside, which piles paint at the edge of a stroke; cohesion makes
// neighbouring paint move together.
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
#include "lab/oil/canvas_out.glsl"
#include "lab/oil/accumulators.glsl"
#include "lab/oil/empty_cell.glsl"
layout(local_size_x = 8, local_size_y = 8, local_size_z = 4) in;

uniform float _CanvasDamping, _CanvasFriction, _StaticFriction, _Gravity, _PigmentCohesion;

// How strongly overfull paint presses on, per cell of excess, in cells per step per step.
const float OverfullPush = 0.5;
// A support of 1 holds a stack this many times taller than a support of 0 does.
const float SupportHold = 4.0;
// The fastest paint moves, in cells per step; advection moves no more than a cell anyway.
const float MaxPaintSpeed = 4.0;
// Up to this many cells above a cell weigh on it when it slumps.
const int MaxStack = 4;

bool hasPaint(ivec3 cell) { return densityAt(cell) > EmptyCell; }
// Paint can go there: inside the tile and not full.
bool open(ivec3 cell) { return insideTile(cell) && densityAt(cell) < 1.0; }

// Gravity pulls paint toward open cells beside it that have ground or paint under them, the harder the taller the
// stack above it, the wetter and the runnier it is.
vec2 slump(ivec3 cell, PaintParticle p, float steps) {
    int stack = 1;
    while (stack <= MaxStack && hasPaint(cell + ivec3(0, stack, 0))) ++stack;
    vec2 downhill = vec2(0.0);
    const ivec2 sides[4] = ivec2[4](ivec2(1, 0), ivec2(-1, 0), ivec2(0, 1), ivec2(0, -1));
    for (int s = 0; s < 4; ++s) {
        ivec3 beside = cell + ivec3(sides[s].x, 0, sides[s].y);
        bool grounded = beside.y == 0 || densityAt(beside - ivec3(0, 1, 0)) >= 1.0;
        if (open(beside) && grounded) downhill += vec2(sides[s]) * (1.0 - densityAt(beside));
    }
    return downhill * _Gravity * steps * float(stack) * p.humidity * (1.0 - p.viscosity);
}

vec3 cohesion(ivec3 cell, vec3 v, float steps) {
    vec3 sum = vec3(0.0);
    float count = 0.0;
    const ivec3 around[6] = ivec3[6](ivec3(1, 0, 0), ivec3(-1, 0, 0), ivec3(0, 1, 0), ivec3(0, -1, 0), ivec3(0, 0, 1),
                                     ivec3(0, 0, -1));
    for (int s = 0; s < 6; ++s) {
        ivec3 other = cell + around[s];
        if (!insideTile(other) || !hasPaint(other)) continue;
        sum += velocityOf(canvas.items[cellIndex(other)]);
        count += 1.0;
    }
    if (count == 0.0) return v;
    float together = 1.0 - exp(-_PigmentCohesion * steps / ReferenceStepsPerSecond);
    return mix(v, sum / count, together * count / 6.0);
}

void main() {
    ivec3 cell = tileCell();
    if (!insideTile(cell)) return;
    int i = cellIndex(cell);
    float density = canvas.items[i].density;  // read alone first: most of a tile is air
    if (density > EmptyCell) density -= fromFixed(pickupSum[i], PaintUnit);
    if (!(density > EmptyCell) || !finite(density)) {
        canvasNext.items[i] = emptyCell();
        return;
    }
    PaintParticle p = canvas.items[i];
    p.density = density;
    float dt = stepSeconds(), steps = referenceSteps();
    vec3 v = velocityOf(p);
    if (!finite(v)) v = vec3(0.0);

    v = cohesion(cell, v, steps);
    v *= exp(-_CanvasDamping * p.viscosity * dt);
    bool grounded = cell.y == 0 || densityAt(cell - ivec3(0, 1, 0)) >= 1.0;
    if (grounded) v.xz *= exp(-_CanvasFriction * (cell.y == 0 ? 1.0 : p.viscosity) * dt);
    v.xz += slump(cell, p, steps);
    if (length(v.xz) < _StaticFriction * (1.0 + SupportHold * p.support)) v.xz = vec2(0.0);

    // Settling: down while the cell below has room, up by the excess of an overfull cell.
    if (!grounded) v.y -= _Gravity * steps;
    else v.y = max(v.y, 0.0);
    if (p.density > 1.0) {
        v.y += OverfullPush * (p.density - 1.0) * steps;
        if (!open(cell + ivec3(0, 1, 0))) v.xz += OverfullPush * (p.density - 1.0) * steps * normalize(v.xz + 1e-6);
    }
    float speed = length(v);
    if (speed > MaxPaintSpeed) v *= MaxPaintSpeed / speed;
    setVelocity(p, v);
    canvasNext.items[i] = p;
}
