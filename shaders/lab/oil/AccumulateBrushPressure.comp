// Each node in the paint pushes it: along its own motion (drag), away from the brush's axis as the bristles press
// down (side flow), and hard along the stroke when pressed past the scraping threshold.
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
#include "lab/oil/brush_nodes.glsl"
#include "lab/oil/brush_contact.glsl"
#include "lab/oil/accumulators.glsl"
layout(local_size_x = 64) in;

uniform float _BrushPressureDrag, _BrushPressureSideFlow, _BrushScrapeStrength, _BrushScrapeMinPressure;
uniform float _BrushMaxPressureVelocity;

void main() {
    int i = int(gl_GlobalInvocationID.x);
    if (i >= nodeCount()) return;
    BrushNode n = brush.items[i];
    if (n.density < 0.0) return;
    Reach r = reachOf(n);
    if (r.closeness < 1.0 || densityAt(r.cell) <= EmptyCell || !insideTile(r.cell)) return;

    float pressure = r.pressure * controlAt(positionOf(n)).x;
    vec3 motion = nodeVelocityOf(n) / ReferenceStepsPerSecond;  // cells per reference step, as paint moves
    vec3 push = motion * _BrushPressureDrag;
    vec3 axis = (_BrushToCanvas * vec4(0.5 * float(_BrushSize.x - 1), n.ry, 0.5 * float(_BrushSize.z - 1), 1.0)).xyz;
    vec2 outward = positionOf(n).xz - axis.xz;
    if (length(outward) > 1e-3) push.xz += normalize(outward) * _BrushPressureSideFlow * pressure;
    push.xz += motion.xz * _BrushScrapeStrength * max(0.0, pressure - _BrushScrapeMinPressure);
    float speed = length(push);
    if (speed > _BrushMaxPressureVelocity) push *= _BrushMaxPressureVelocity / speed;

    int index = cellIndex(r.cell);
    atomicAdd(pushXSum[index], toFixed(push.x, PushUnit));
    atomicAdd(pushYSum[index], toFixed(push.y, PushUnit));
    atomicAdd(pushZSum[index], toFixed(push.z, PushUnit));
}
