// The world-space widgets: panels, buttons, tracks, knobs, the colour widgets and the carousel, drawn by the main
// camera in front of the canvas.
#pragma vertex common/mesh.vert
#pragma blend alpha

#include "common/scene.glsl"
#include "widgets/widget.glsl"

uniform vec4 _Color;  // the colour swatch's colour; transparent while it shows the picked patch "_tex" instead

in vec2 v_uv2;  // the plain corners of the quad, 0..1
out vec4 fragment;

void main() {
    // The quad's size in pixels, from how fast the corner coordinates change across the screen.
    vec2 size = 1.0 / max(fwidth(v_uv2), vec2(1e-4));
    fragment = _type == 12 ? swatch(v_uv2, size, _Color.a > 0.0 ? _Color.rgb : texture(_tex, v_uv2).rgb)
                           : widgetLook(v_uv2, size, gl_FragCoord.xy, u_targetSize);
}
