// Writes two targets at once: a colour ramp, and values beyond 1 that only a floating-point target can keep.
in vec2 v_uv;
layout(location = 0) out vec4 ordinary;
layout(location = 1) out vec4 highRange;

void main() {
    ordinary = vec4(1.0, v_uv, 1.0);
    highRange = vec4(4.0 * v_uv, 2.0, 1.0);
}
