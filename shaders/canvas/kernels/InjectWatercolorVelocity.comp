// Writes the brush's velocity into the watercolor particle records under a stroke (particle x, y velocity, z
// pigment, w water). Until a layer has particle state the records are empty and nothing is written.
layout(local_size_x = 8, local_size_y = 8) in;

struct Particle {
    vec4 state;
};
layout(std430, binding = 0) buffer watercolorParticleStates { Particle particles[]; };
uniform vec4 _WatercolorBrushVelocity;
uniform int m_width, m_height;

void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    int index = cell.y * m_width + cell.x;
    if (cell.x >= m_width || cell.y >= m_height || index >= particles.length()) return;
    particles[index].state.xy += _WatercolorBrushVelocity.xy * particles[index].state.w;
}
