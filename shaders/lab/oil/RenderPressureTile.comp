// The pressure picture: white where the brush presses hardest, black where it does not touch.
#include "lab/oil/pressure_tile.glsl"
layout(local_size_x = 8, local_size_y = 8) in;
layout(binding = 0, rgba8) uniform writeonly image2D OutputPressureTexture;

// The summed pressure of a column that shows as white: a dozen nodes pressed a third of their length.
const float FullPressure = 4.0;

void main() {
    ivec2 texel = ivec2(gl_GlobalInvocationID.xy);
    if (!insidePressureTile(texel)) return;
    float pressure = float(pressureSum[pressureIndex(texel)]) / PressureUnit * _PressureExportScale;
    imageStore(OutputPressureTexture, texel, vec4(vec3(clamp(pressure / FullPressure, 0.0, 1.0)), 1.0));
}
