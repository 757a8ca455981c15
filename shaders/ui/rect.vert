// The vertex stage of retained-interface graphics: a unit quad stretched over a rectangle of the target.
uniform vec4 u_rect;        // x, y, width, height in pixels from the bottom left
uniform vec2 u_targetSize;  // pixels

layout(location = 2) in vec2 uv;
out vec2 v_uv;

void main() {
    v_uv = uv;
    gl_Position = vec4((u_rect.xy + uv * u_rect.zw) / u_targetSize * 2.0 - 1.0, 0.0, 1.0);
}
