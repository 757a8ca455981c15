// The height image of the tile: the paint's height in each column, in cells, times the height-map scale.
#include "lab/oil/common.glsl"
#include "lab/oil/canvas_in.glsl"
layout(local_size_x = 8, local_size_y = 8) in;
layout(binding = 1, r32f) uniform writeonly image2D canvasHeightTexture;

uniform float _HeightMapScale;

void main() {
    ivec2 column = tileColumn();
    if (!insideTileColumn(column)) return;
    imageStore(canvasHeightTexture, column, vec4(columnSurface(column) * _HeightMapScale));
}
