// Moves paint with its velocity, from canvasData into canvasNextData. Each cell sends a share of its paint to its
// neighbour along each axis it moves on, and every cell gathers what its neighbours send it, so paint is conserved
// exactly. Momentum, behaviour and pigment travel with the paint; pigments mix by amount. The tile's edges are
// walls, since the cells beyond them do not take part in this step.
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
#include "lab/oil/canvas_out.glsl"
#include "lab/oil/pigment.glsl"
#include "lab/oil/empty_cell.glsl"
layout(local_size_x = 8, local_size_y = 8, local_size_z = 4) in;

uniform float _AdvectionStrength, _MaxMoveCells, _MaxPaintDensity;


// A cell keeps at least this share of its paint each step: moving it all at once would empty cells into stripes.
const float MinStaying = 0.05;

// The share of a cell's paint sent along x, y and z (toward the sign of its velocity v on each).
vec3 sent(ivec3 cell, float density, vec3 v) {
    if (density <= EmptyCell) return vec3(0.0);
    vec3 share = min(abs(v) * _AdvectionStrength * referenceSteps(), vec3(clamp(_MaxMoveCells, 0.0, 1.0)));
    ivec3 toward = ivec3(sign(v));
    for (int axis = 0; axis < 3; ++axis) {
        ivec3 target = cell;
        target[axis] += toward[axis];
        bool blocked = toward[axis] == 0 || !insideTile(target) || densityAt(target) >= _MaxPaintDensity;
        if (axis == 1 && toward.y < 0 && densityAt(target) >= 1.0) blocked = true;  // paint does not sink into paint
        if (blocked) share[axis] = 0.0;
    }
    float total = share.x + share.y + share.z;
    return total > 1.0 - MinStaying ? share * ((1.0 - MinStaying) / total) : share;
}

struct Inflow {
    Mixture pigment;
    float amount;
    vec3 momentum;
    vec4 behaviour;  // viscosity, diameter, support, humidity, each times the amount
    float elasticity;
};

void add(inout Inflow flow, PaintParticle p, float amount) {
    if (!(amount > 0.0)) return;
    addPigment(flow.pigment, p.color.rgb, amount);
    flow.amount += amount;
    flow.momentum += velocityOf(p) * amount;
    flow.behaviour += vec4(p.viscosity, p.diameter, p.support, p.humidity) * amount;
    flow.elasticity += p.elasticity * amount;
}

void main() {
    ivec3 cell = tileCell();
    if (!insideTile(cell)) return;
    int i = cellIndex(cell);
    float density = canvas.items[i].density;
    vec3 own = density > EmptyCell ? sent(cell, density, velocityOf(canvas.items[i])) : vec3(0.0);
    float staying = density * (1.0 - own.x - own.y - own.z);

    // What each neighbour sends here, found before any mixing: most cells of a tile receive nothing.
    float incoming[6];
    bool receives = false;
    for (int side = 0; side < 6; ++side) {
        ivec3 from = cell;
        int axis = side / 2, offset = side % 2 == 0 ? -1 : 1;
        from[axis] += offset;
        incoming[side] = 0.0;
        if (!insideTile(from)) continue;
        int j = cellIndex(from);
        float theirs = canvas.items[j].density;  // read alone first: most neighbours are empty
        if (theirs <= EmptyCell) continue;
        vec3 v = velocityOf(canvas.items[j]);
        if (int(sign(v[axis])) != -offset) continue;
        incoming[side] = theirs * sent(from, theirs, v)[axis];
        receives = receives || incoming[side] > 0.0;
    }
    if (!receives && staying <= EmptyCell) {
        canvasNext.items[i] = emptyCell();  // written without reading: most of a tile is air
        return;
    }
    PaintParticle p = canvas.items[i];
    if (!receives) {
        if (staying <= EmptyCell) {
            p.density = 0.0;
            setVelocity(p, vec3(0.0));
            p.color = vec4(0.0);
        } else {
            p.density = staying;
        }
        canvasNext.items[i] = p;
        return;
    }

    Inflow flow = Inflow(emptyMixture(), 0.0, vec3(0.0), vec4(0.0), 0.0);
    add(flow, p, staying);
    for (int side = 0; side < 6; ++side) {
        if (incoming[side] <= 0.0) continue;
        ivec3 from = cell;
        from[side / 2] += side % 2 == 0 ? -1 : 1;
        add(flow, canvas.items[cellIndex(from)], incoming[side]);
    }
    p.density = min(flow.amount, _MaxPaintDensity);
    setVelocity(p, flow.momentum / flow.amount);
    vec4 behaviour = flow.behaviour / flow.amount;
    p.viscosity = behaviour.x;
    p.diameter = behaviour.y;
    p.support = behaviour.z;
    p.humidity = behaviour.w;
    p.elasticity = flow.elasticity / flow.amount;
    p.color = vec4(colorOf(flow.pigment), 1.0);
    canvasNext.items[i] = p;
}
