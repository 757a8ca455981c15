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

// The nodes sharing a cell take no more than this share of its paint in one step, between them.
const float MaxShareOfCell = 0.5;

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
    int wanted = toFixed(min(room, cell.density * rate * stepSeconds()), PaintUnit);
    if (wanted <= 0) return;

    // Each node claims its share of the cell in turn and hands back what the cell no longer has, so that the sum
    // is exactly what all of them took.
    int index = cellIndex(r.cell);
    int before = atomicAdd(pickupSum[index], wanted);
    int granted = clamp(toFixed(MaxShareOfCell * cell.density, PaintUnit) - before, 0, wanted);
    if (granted < wanted) atomicAdd(pickupSum[index], granted - wanted);
    float taken = fromFixed(granted, PaintUnit);
    if (!(taken > 0.0)) return;
    float held = max(n.density, 0.0);
    vec3 color = held > EmptyCell ? mixPigments(n.color.rgb, held, cell.color.rgb, taken) : cell.color.rgb;
    n.density = held + taken;
    n.color = vec4(color, clamp(n.density, 0.0, 1.0));
    brush.items[i] = n;
}
