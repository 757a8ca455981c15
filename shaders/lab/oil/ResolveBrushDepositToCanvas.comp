// Lays the deposited paint into the tile's cells.
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
#include "lab/oil/accumulators.glsl"
#include "lab/oil/resolve.glsl"
layout(local_size_x = 8, local_size_y = 8, local_size_z = 4) in;

void main() {
    ivec3 cell = tileCell();
    if (insideTile(cell)) applyDeposit(cellIndex(cell));
}
