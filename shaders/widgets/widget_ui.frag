// Canvas-interface images drawn with the widget look: list rows, settings rows, dialogs, the colour plane.
#pragma vertex ui/rect.vert
#pragma blend alpha

#include "widgets/widget.glsl"

uniform sampler2D _MainTex;  // the image's picture
uniform vec4 _Color;         // its colour times its tint
uniform vec2 u_targetSize;

in vec2 v_uv;
out vec4 fragment;

void main() {
    vec2 size = 1.0 / max(fwidth(v_uv), vec2(1e-4));
    vec2 screenFraction = gl_FragCoord.xy / u_targetSize;
    if (_view_rect.z > 0.0 && (any(lessThan(screenFraction, _view_rect.xy)) ||
                               any(greaterThan(screenFraction, _view_rect.xy + _view_rect.zw))))
        discard;
    // On the canvas interface the look 1 is a lit row: a panel with its rim shown, not a tool button.
    // A swatch takes its colour from the image's.
    vec4 color = _type == 1    ? panel(v_uv, size, gl_FragCoord.xy, u_targetSize, 1.0, 0.6)
                 : _type == 12 ? swatch(v_uv, size, _Color.rgb)
                               : widgetLook(v_uv, size, gl_FragCoord.xy, u_targetSize);
    // A lit row under the pointer carries a light caption over a dark theme colour: its mark is deepened toward
    // that colour, so that the caption stays as easy to read as on a row at rest.
    float ink = dot(_color.rgb, vec3(0.299, 0.587, 0.114)), ground = dot(_bgColor.rgb, vec3(0.299, 0.587, 0.114));
    if (_type == 3 && ink > 0.6 && ground < 0.4 && _bgColor.a > 0.9) color.rgb = mix(Accent, _bgColor.rgb, 0.35);
    fragment = vec4(color.rgb, color.a * _Color.a);
}
