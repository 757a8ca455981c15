// Copies a particle buffer on the GPU: the history's copies of a layer's records.
layout(local_size_x = 256) in;

layout(std430, binding = 0) buffer _InputParticles { vec4 inputParticles[]; };
layout(std430, binding = 1) buffer _OutputParticles { vec4 outputParticles[]; };
uniform ivec2 _TextureSize;  // x: the record count

void main() {
    int i = int(gl_GlobalInvocationID.x);
    if (i < _TextureSize.x && i < inputParticles.length() && i < outputParticles.length())
        outputParticles[i] = inputParticles[i];
}
