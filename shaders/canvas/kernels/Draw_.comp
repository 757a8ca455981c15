// Relaxes a height field: each height moves toward its neighbours, by m_a of the difference per pass.
#include "canvas/common.glsl"

layout(local_size_x = 32, local_size_y = 32) in;

layout(binding = 0, rgba8) uniform image2D out_data;
uniform sampler2D data;
uniform float m_a;  // negative: flows from high to low
uniform int m_width, m_height;

void main() {
    ivec2 texel = ivec2(gl_GlobalInvocationID.xy);
    if (texel.x >= m_width || texel.y >= m_height) return;
    vec4 centre = texelFetch(data, texel, 0);
    float h = unpackHeight(centre);
    float around = 0.0;
    const ivec2 steps[4] = ivec2[](ivec2(1, 0), ivec2(-1, 0), ivec2(0, 1), ivec2(0, -1));
    for (int i = 0; i < 4; ++i) {
        ivec2 other = clamp(texel + steps[i], ivec2(0), ivec2(m_width - 1, m_height - 1));
        around += unpackHeight(texelFetch(data, other, 0));
    }
    // Only a thin film flows: wet oil beside a wash keeps its relief.
    float relaxed = h - m_a * (around * 0.25 - h) * centre.b * (1.0 - smoothstep(0.03, 0.08, h));
    imageStore(out_data, texel, heightData(relaxed, centre.b));
}
