// The compute path: all dabs of one move over their box, in place in the stroke scratch and the layer.
#define DAB_INFO_BUFFER  // the dab list arrives in the buffer infoList
#include "canvas/dab.glsl"
#include "canvas/watercolor_inject.glsl"

layout(local_size_x = 32, local_size_y = 32) in;

layout(binding = 0, rgba8) uniform image2D out_1;     // the stroke scratch (for the eraser: the layer colour)
layout(binding = 1, rgba8) uniform image2D out_data;  // the layer height
layout(binding = 2, rgba8) uniform image2D out_info;  // the layer paper information
layout(binding = 3, rgba8) uniform image2D out_2;     // the paper information of the stroke
uniform sampler2D paperColor;                         // the layer colour
uniform int _X, _Y, _XT, _YT;                         // the box: origin and extent
uniform int u_injectVelocity;                         // 1: the stroke is written into the watercolor records

void main() {
    ivec2 texel = ivec2(_X, _Y) + ivec2(gl_GlobalInvocationID.xy);
    ivec2 size = imageSize(out_1);
    if (gl_GlobalInvocationID.x >= uint(_XT) || gl_GlobalInvocationID.y >= uint(_YT)) return;
    if (any(lessThan(texel, ivec2(0))) || any(greaterThanEqual(texel, size))) return;
    PixelPaint px;
    px.stroke = imageLoad(out_1, texel);
    px.under = texelFetch(paperColor, texel, 0);
    px.height = imageLoad(out_data, texel);
    px.info = imageLoad(out_info, texel);
    applyDabs(vec2(texel), px);
    imageStore(out_1, texel, px.stroke);
    imageStore(out_data, texel, px.height);
    imageStore(out_info, texel, px.info);
    imageStore(out_2, texel, px.info);
    if (u_injectVelocity != 0) injectWatercolor(texel.y * size.x + texel.x, px.stroke, px.height);
}
