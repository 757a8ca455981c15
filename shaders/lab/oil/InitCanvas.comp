// Empties every cell of the tile, with the canvas's default paint behaviour.
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
#include "lab/oil/empty_cell.glsl"
layout(local_size_x = 8, local_size_y = 8, local_size_z = 4) in;

void main() {
    ivec3 cell = tileCell();
    if (insideTile(cell)) canvas.items[cellIndex(cell)] = emptyCell();
}
