// What every fluid kernel shares: the records, the grids and the step's time.
// Canvas cells are stored x fastest, then y, then z; brush nodes likewise, over the brush grid.

// 64 bytes, the layout of PaintParticle on the CPU. Velocities of paint are in cells per reference step.
struct PaintParticle {
    float density;  // paint volume in cell volumes; above 1 the cell is overfull
    float vx, vy, vz;
    float viscosity, diameter, support, humidity;
    float elasticity, pad0, pad1, pad2;
    vec4 color;  // sRGB pigment colour, alpha its opacity
};

// 64 bytes, the layout of BrushNode on the CPU. Positions are canvas-grid coordinates, velocities cells per second.
struct BrushNode {
    float px, py, pz;
    float vx, vy, vz;
    float rx, ry, rz;  // rest slot in brush-grid coordinates
    float stiffness, damping;
    float density;  // pigment load; negative for a slot outside the brush body
    vec4 color;
};

uniform ivec3 _CanvasSize;
uniform ivec3 _BrushSize;
uniform int _start_x, _start_y;  // the tile's first cell in x and z
uniform int _end_x, _end_y;      // one past its last
uniform float _DeltaTime;
uniform float _CellSize;

// A cell with less paint than this is empty: a thousandth of a cell's volume is below anything the images show.
const float EmptyCell = 0.001;
// Paint velocities count cells per step of this rate, so a frame of any length moves paint as far per second.
const float ReferenceStepsPerSecond = 60.0;
// A step simulates at most this much time: a stalled frame then slows the paint down instead of flinging it.
const float MaxStepSeconds = 1.0 / 30.0;

float stepSeconds() { return clamp(_DeltaTime, 0.0001, MaxStepSeconds); }
float referenceSteps() { return stepSeconds() * ReferenceStepsPerSecond; }

bool insideCanvas(ivec3 cell) { return all(greaterThanEqual(cell, ivec3(0))) && all(lessThan(cell, _CanvasSize)); }
bool insideTile(ivec3 cell) {
    return insideCanvas(cell) && cell.x >= _start_x && cell.x < _end_x && cell.z >= _start_y && cell.z < _end_y;
}
int cellIndex(ivec3 cell) { return cell.x + _CanvasSize.x * (cell.y + _CanvasSize.y * cell.z); }
ivec3 cellAt(int index) {
    int layer = _CanvasSize.x * _CanvasSize.y;
    return ivec3(index % _CanvasSize.x, (index % layer) / _CanvasSize.x, index / layer);
}

// The cell of this invocation in a tiled 3D dispatch, and the column of a 2D one.
ivec3 tileCell() { return ivec3(gl_GlobalInvocationID) + ivec3(_start_x, 0, _start_y); }
ivec2 tileColumn() { return ivec2(gl_GlobalInvocationID.xy) + ivec2(_start_x, _start_y); }
bool insideTileColumn(ivec2 column) {
    return column.x >= _start_x && column.x < _end_x && column.y >= _start_y && column.y < _end_y &&
           column.x < _CanvasSize.x && column.y < _CanvasSize.z;
}

vec3 velocityOf(PaintParticle p) { return vec3(p.vx, p.vy, p.vz); }
void setVelocity(inout PaintParticle p, vec3 v) { p.vx = v.x; p.vy = v.y; p.vz = v.z; }

bool finite(float x) { return !isnan(x) && !isinf(x); }
bool finite(vec3 v) { return finite(v.x) && finite(v.y) && finite(v.z); }
bool finite(vec4 v) { return finite(v.xyz) && finite(v.w); }
