// The debug colour image of the tile: each column seen from above, its cells composited front to back over the
// bare canvas, each as opaque as its paint is deep (Beer-Lambert: transmittance exp(-density x scale)).
// rgb: sRGB colour of the paint alone; a: how much of the ground it covers. Over the ground it shows as
// mix(_CanvasBaseColor, rgb, a).
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
layout(local_size_x = 8, local_size_y = 8) in;
layout(binding = 0, rgba8) uniform writeonly image2D canvasDebugTexture;

uniform float _RenderDensityScale;
uniform vec4 _CanvasBaseColor;

void main() {
    ivec2 column = tileColumn();
    if (!insideTileColumn(column)) return;
    vec3 color = vec3(0.0);
    float transmitted = 1.0;
    for (int y = _CanvasSize.y - 1; y >= 0 && transmitted > 0.01; --y) {
        PaintParticle p = canvas.items[cellIndex(ivec3(column.x, y, column.y))];
        if (p.density <= EmptyCell) continue;
        float opacity = (1.0 - exp(-p.density * _RenderDensityScale)) * clamp(p.color.a, 0.0, 1.0);
        color += transmitted * opacity * clamp(p.color.rgb, 0.0, 1.0);
        transmitted *= 1.0 - opacity;
    }
    float cover = 1.0 - transmitted;
    imageStore(canvasDebugTexture, column, cover > 0.0 ? vec4(color / cover, cover) : vec4(_CanvasBaseColor.rgb, 0.0));
}
