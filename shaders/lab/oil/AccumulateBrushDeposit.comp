// Each loaded node near the surface lays part of its pigment on the cell below it: more when it moves and when it
// is pressed, a trickle when it rests.
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
#include "lab/oil/brush_nodes.glsl"
#include "lab/oil/brush_contact.glsl"
#include "lab/oil/accumulators.glsl"
layout(local_size_x = 64) in;

uniform float _TransferRate, _BrushSupplyRate, _BrushStillDepositScale, _BrushMovingDepositScale;
uniform float _BrushPressureToFlow;

// Paint leaves a touching node this many times faster than the transfer rate says: a node lays for the bristle above
// it, and at the bare rate a stroke would be a film a few hundredths of a cell thick instead of a body of oil paint.
const float BristleFlow = 6.0;

// A fixed value from 0 to 1 for each bristle (the nodes of one x and z slot). After the integer hash of
// Jarzynski and Olano, "Hash Functions for GPU Rendering" (2020), PCG variant.
float bristleLoad(BrushNode n) {
    uint v = uint(n.rx) * 747796405u + uint(n.rz) * 2891336453u + 1u;
    v = ((v >> ((v >> 28u) + 4u)) ^ v) * 277803737u;
    v = (v >> 22u) ^ v;
    return float(v & 0xffffu) / 65535.0;
}

void main() {
    int i = int(gl_GlobalInvocationID.x);
    if (i >= nodeCount()) return;
    BrushNode n = brush.items[i];
    if (!(n.density > 0.0)) return;
    Reach r = reachOf(n);
    if (r.closeness <= 0.0) return;
    // Paint lands on the surface: on the top cell while it has room, else on the one above it.
    ivec3 cell = r.cell;
    if (densityAt(cell) >= 1.0) cell.y += 1;
    if (!insideTile(cell)) return;

    vec3 control = controlAt(positionOf(n));
    // Bristles hold paint unevenly, which lays the streaks that run along a stroke.
    float bristle = 0.4 + 1.2 * bristleLoad(n);
    float scale = mix(_BrushStillDepositScale, _BrushMovingDepositScale, movingOf(n));
    float rate = _TransferRate * _BrushSupplyRate * control.y * scale * (1.0 + _BrushPressureToFlow * r.pressure * control.x);
    float amount = min(n.density, n.density * rate * BristleFlow * bristle * r.closeness * stepSeconds());
    if (!(amount > 0.0)) return;

    int index = cellIndex(cell);
    atomicAdd(densitySum[index], toFixed(amount, PaintUnit));
    vec3 pigment = clamp(n.color.rgb, 0.0, 1.0) * amount;
    atomicAdd(redSum[index], toFixed(pigment.r, PaintUnit));
    atomicAdd(greenSum[index], toFixed(pigment.g, PaintUnit));
    atomicAdd(blueSum[index], toFixed(pigment.b, PaintUnit));
    n.density -= amount;
    brush.items[i] = n;
}
