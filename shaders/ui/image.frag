// A retained-interface image or text: its picture (white when it has none) times its colour.
#pragma vertex ui/rect.vert
#pragma blend alpha

uniform sampler2D _MainTex;
uniform vec4 _Color;  // straight alpha

in vec2 v_uv;
out vec4 fragment;

void main() { fragment = texture(_MainTex, v_uv) * _Color; }
