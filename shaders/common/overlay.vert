uniform vec4 area;  // x, y, width, height in fractions of the screen

layout(location = 2) in vec2 uv;
out vec2 v_uv;

void main() {
    v_uv = uv;
    gl_Position = vec4((area.xy + uv * area.zw) * 2.0 - 1.0, 0.0, 1.0);
}
