// A cell without paint, with the canvas's default paint behaviour for what comes into it.
uniform float _CanvasDefaultViscosity, _CanvasDefaultDiameter, _CanvasDefaultSupport, _CanvasDefaultHumidity;

PaintParticle emptyCell() {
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
    return p;
}
