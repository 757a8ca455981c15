// The canvas as it stands: read by every kernel, written in place only by the brush resolves and the reset.
layout(std430, binding = 0) buffer canvasData { PaintParticle items[]; } canvas;

float densityAt(ivec3 cell) { return insideCanvas(cell) ? canvas.items[cellIndex(cell)].density : 0.0; }

// The height of the paint in a column, in cells above the floor: the top cell with paint, and how full it is.
float columnSurface(ivec2 column) {
    if (any(lessThan(column, ivec2(0))) || column.x >= _CanvasSize.x || column.y >= _CanvasSize.z) return 0.0;
    for (int y = _CanvasSize.y - 1; y >= 0; --y) {
        float density = canvas.items[cellIndex(ivec3(column.x, y, column.y))].density;
        if (density > EmptyCell) return float(y) + min(density, 1.0);
    }
    return 0.0;
}
