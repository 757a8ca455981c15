// Where a node meets the paint: the cell it lays into or takes from, and how close it is.
// A node reaches paint within the sticky distance above the surface, and in it.

struct Reach {
    ivec3 cell;        // the cell at the surface under the node
    float surface;     // paint height there, cells
    float closeness;   // 1 touching or in the paint, falling to 0 at the sticky distance above it
    float pressure;    // pressureOf(), in bristle lengths
};

Reach reachOf(BrushNode n) {
    vec3 position = positionOf(n);
    ivec2 column = columnOf(position);
    Reach r;
    r.surface = columnSurface(column);
    float gap = position.y - r.surface;
    r.closeness = clamp(1.0 - gap / max(_StickyDistance, 1e-3), 0.0, 1.0);
    // In the paint the node works on the cell it is in; above it, on the top cell of the column.
    int y = gap < 0.0 ? int(floor(max(position.y, 0.0))) : int(floor(max(r.surface - 0.5, 0.0)));
    r.cell = ivec3(column.x, clamp(y, 0, _CanvasSize.y - 1), column.y);
    r.pressure = pressureOf(n, r.surface);
    return r;
}
