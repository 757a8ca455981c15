// The canvas as it stands: read by every kernel, written in place only by the brush resolves and the reset.
layout(std430, binding = 0) buffer canvasData { PaintParticle items[]; } canvas;

float densityAt(ivec3 cell) { return insideCanvas(cell) ? canvas.items[cellIndex(cell)].density : 0.0; }

// The height of the paint that stands on the ground in a column, in cells: up through the cells with paint, to how
// full the last is. Paint above an empty cell is falling and does not count yet; the scan costs only the paint's
// own height.
float columnSurface(ivec2 column) {
    if (any(lessThan(column, ivec2(0))) || column.x >= _CanvasSize.x || column.y >= _CanvasSize.z) return 0.0;
    float surface = 0.0;
    for (int y = 0; y < _CanvasSize.y; ++y) {
        float density = canvas.items[cellIndex(ivec3(column.x, y, column.y))].density;
        if (density <= EmptyCell) break;
        surface = float(y) + min(density, 1.0);
    }
    return surface;
}
