// Resets the pressure picture's sums.
#include "lab/oil/pressure_tile.glsl"
layout(local_size_x = 8, local_size_y = 8) in;

void main() {
    ivec2 texel = ivec2(gl_GlobalInvocationID.xy);
    if (insidePressureTile(texel)) pressureSum[pressureIndex(texel)] = 0;
}
