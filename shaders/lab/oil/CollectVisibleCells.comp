// Lists the cells worth drawing as cubes: those with paint that have an empty side or top, since the others are
// hidden inside the paint. One invocation per column; the height image tells bare columns at one read.
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
layout(local_size_x = 8, local_size_y = 8) in;
layout(std430, binding = 12) buffer visibleCells {
    uint count;
    uint padding[3];
    uint cells[];
};
layout(binding = 1, r32f) uniform readonly image2D canvasHeightTexture;

uniform float _MinDensity, _HeightMapScale;

bool solid(ivec3 cell) { return insideCanvas(cell) && densityAt(cell) >= _MinDensity; }

void main() {
    ivec2 column = tileColumn();
    if (!insideTileColumn(column)) return;
    int top = _CanvasSize.y - 1;
    if (_HeightMapScale > 0.0) {
        float height = imageLoad(canvasHeightTexture, column).r / _HeightMapScale;
        if (!(height > 0.0)) return;
        top = min(int(ceil(height)), top);
    }
    for (int y = top; y >= 0; --y) {
        ivec3 cell = ivec3(column.x, y, column.y);
        if (!solid(cell)) continue;
        bool covered = solid(cell + ivec3(0, 1, 0)) && solid(cell + ivec3(1, 0, 0)) && solid(cell - ivec3(1, 0, 0)) &&
                       solid(cell + ivec3(0, 0, 1)) && solid(cell - ivec3(0, 0, 1));
        if (!covered) cells[atomicAdd(count, 1u)] = uint(cellIndex(cell));
    }
}
