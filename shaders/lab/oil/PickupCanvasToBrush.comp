// Each node with room for pigment takes some of the wet paint it touches, and its colour mixes with what it holds.
// The canvas gives the paint up in SimulateCanvas, from the summed pick-up.
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
#include "lab/oil/brush_nodes.glsl"
#include "lab/oil/brush_contact.glsl"
#include "lab/oil/accumulators.glsl"
#include "lab/oil/pigment.glsl"
layout(local_size_x = 64) in;

uniform float _BrushPickupRate, _BrushDepositCapacity, _BrushMovingPickupScale, _BrushPressurePickupBoost;

// No node takes more than this share of a cell in one step, so that the nodes sharing a cell cannot overdraw it.
const float MaxShareOfCell = 0.25;

void main() {
    int i = int(gl_GlobalInvocationID.x);
    if (i >= nodeCount()) return;
    BrushNode n = brush.items[i];
    if (n.density < 0.0) return;
    float room = _BrushDepositCapacity - n.density;
    Reach r = reachOf(n);
    if (room <= 0.0 || r.closeness < 1.0 || !insideTile(r.cell)) return;
    PaintParticle cell = canvas.items[cellIndex(r.cell)];
    if (cell.density <= EmptyCell) return;

    vec3 control = controlAt(positionOf(n));
    float rate = _BrushPickupRate * mix(1.0, _BrushMovingPickupScale, movingOf(n)) *
                 (1.0 + _BrushPressurePickupBoost * r.pressure * control.x) * control.z * cell.humidity;
    float taken = min(min(room, MaxShareOfCell * cell.density), cell.density * rate * stepSeconds());
    if (!(taken > 0.0)) return;

    atomicAdd(pickupSum[cellIndex(r.cell)], toFixed(taken, PaintUnit));
    float held = max(n.density, 0.0);
    vec3 color = held > EmptyCell ? mixPigments(n.color.rgb, held, cell.color.rgb, taken) : cell.color.rgb;
    n.density = held + taken;
    n.color = vec4(color, clamp(n.density, 0.0, 1.0));
    brush.items[i] = n;
}
