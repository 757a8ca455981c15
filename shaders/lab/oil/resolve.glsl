// Applying what the brush kernels summed to the canvas cells, in place.
#include "lab/oil/pigment.glsl"

uniform float _MaxPaintDensity, _BrushStrength, _BrushMaxPressureVelocity;

// Fresh paint joins the cell: the pigments mix by amount, and the cell is as wet as fresh paint.
void applyDeposit(int i) {
    float added = fromFixed(densitySum[i], PaintUnit);
    if (!(added > 0.0)) return;
    PaintParticle p = canvas.items[i];
    vec3 laid = vec3(fromFixed(redSum[i], PaintUnit), fromFixed(greenSum[i], PaintUnit),
                     fromFixed(blueSum[i], PaintUnit)) / added;
    float before = max(p.density, 0.0);
    p.color = vec4(before > EmptyCell ? mixPigments(p.color.rgb, before, laid, added) : clamp(laid, 0.0, 1.0), 1.0);
    p.humidity = mix(p.humidity, 1.0, added / (before + added));
    p.density = min(before + added, _MaxPaintDensity);
    canvas.items[i] = p;
}

// Bristles moving through the paint drag it along: the summed push steers the cell's velocity, by the brush's
// strength per second, and no faster than the brush can make paint go.
void applyPush(int i) {
    vec3 push = vec3(fromFixed(pushXSum[i], PushUnit), fromFixed(pushYSum[i], PushUnit),
                     fromFixed(pushZSum[i], PushUnit));
    if (push == vec3(0.0)) return;
    PaintParticle p = canvas.items[i];
    if (p.density <= EmptyCell) return;
    float take = 1.0 - exp(-_BrushStrength * stepSeconds());
    vec3 v = velocityOf(p) + push * take;
    float speed = length(v);
    if (speed > _BrushMaxPressureVelocity) v *= _BrushMaxPressureVelocity / speed;
    setVelocity(p, finite(v) ? v : vec3(0.0));
    canvas.items[i] = p;
}
