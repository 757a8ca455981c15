// A tinted texture.
#pragma vertex common/mesh.vert
#pragma blend alpha

uniform sampler2D _MainTex;
uniform vec4 _Color;

in vec2 v_uv;
out vec4 fragment;

void main() { fragment = texture(_MainTex, v_uv) * _Color; }
