// A picture of the immediate overlay.
#pragma vertex common/overlay.vert
#pragma blend alpha

uniform sampler2D picture;
uniform bool opaque;

in vec2 v_uv;
out vec4 fragment;

void main() {
    fragment = texture(picture, v_uv);
    if (opaque) fragment.a = 1.0;
}
