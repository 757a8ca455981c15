// Resets the tile's deposit and pick-up sums before the brush adds to them.
#include "lab/oil/common.glsl"
#include "lab/oil/accumulators.glsl"
layout(local_size_x = 8, local_size_y = 8, local_size_z = 4) in;

void main() {
    ivec3 cell = tileCell();
    if (insideTile(cell)) clearDeposit(cellIndex(cell));
}
