// Adds each touching node's pressure to the texel of its column.
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
#include "lab/oil/brush_nodes.glsl"
#include "lab/oil/brush_contact.glsl"
#include "lab/oil/pressure_tile.glsl"
layout(local_size_x = 64) in;

void main() {
    int i = int(gl_GlobalInvocationID.x);
    if (i >= nodeCount()) return;
    BrushNode n = brush.items[i];
    if (n.density < 0.0) return;
    Reach r = reachOf(n);
    ivec2 texel = r.cell.xz - ivec2(_TileStartX, _TileStartZ);
    if (r.closeness < 1.0 || !insidePressureTile(texel) || !insideCanvas(r.cell)) return;
    atomicAdd(pressureSum[pressureIndex(texel)], int(clamp(r.pressure, 0.0, 2.0) * PressureUnit));
}
