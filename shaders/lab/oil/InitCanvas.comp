// Empties every cell of the tile, with the canvas's default paint behaviour.
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
layout(local_size_x = 8, local_size_y = 8, local_size_z = 4) in;

uniform float _CanvasDefaultViscosity, _CanvasDefaultDiameter, _CanvasDefaultSupport, _CanvasDefaultHumidity;

void main() {
    ivec3 cell = tileCell();
    if (!insideTile(cell)) return;
    PaintParticle p;
    p.density = 0.0;
    setVelocity(p, vec3(0.0));
    p.viscosity = _CanvasDefaultViscosity;
    p.diameter = _CanvasDefaultDiameter;
    p.support = _CanvasDefaultSupport;
    p.humidity = _CanvasDefaultHumidity;
    p.elasticity = 0.0;
    p.pad0 = p.pad1 = p.pad2 = 0.0;
    p.color = vec4(0.0);
    canvas.items[cellIndex(cell)] = p;
}
