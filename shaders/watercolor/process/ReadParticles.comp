// Lays a layer's particle records out as a texture for an iteration's two halves, which read every record many times
// over (a pixel's own, its four neighbours' and a ring about it): texel fetches cost far less than buffer reads.
// Records past the end of a buffer too small for the canvas read as dry paper.
layout(local_size_x = 8, local_size_y = 8) in;

layout(std430, binding = 0) buffer _InputParticles { vec4 inputParticles[]; };
layout(binding = 0, rgba32f) uniform writeonly image2D _OutputParticleTex;
uniform ivec2 _TextureSize;
uniform ivec4 _Area;  // the pixels to lay out: origin and size

void main() {
    ivec2 offset = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(offset, _Area.zw))) return;
    ivec2 texel = _Area.xy + offset;
    int i = texel.y * _TextureSize.x + texel.x;
    imageStore(_OutputParticleTex, texel, i < inputParticles.length() ? inputParticles[i] : vec4(0.0));
}
