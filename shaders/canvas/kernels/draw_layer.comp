// The compute path's display: lays one layer, with the stroke when it is the current one, over the composites
// inside the box that changed.
#include "canvas/compose.glsl"

layout(local_size_x = 32, local_size_y = 32) in;

layout(binding = 0, rgba8) uniform image2D out_1;     // the display colour
layout(binding = 1, rgba8) uniform image2D out_data;  // the display height
layout(binding = 2, rgba8) uniform image2D out_info;  // the display paper information
uniform sampler2D paperColor;                         // the layer colour
uniform sampler2D data;                               // the layer height
uniform sampler2D u_info;                             // the layer paper information
uniform sampler2D u_stroke;                           // the stroke scratch
uniform int u_withStroke;
uniform int _X, _Y, _XT, _YT;

void main() {
    ivec2 texel = ivec2(_X, _Y) + ivec2(gl_GlobalInvocationID.xy);
    if (gl_GlobalInvocationID.x >= uint(_XT) || gl_GlobalInvocationID.y >= uint(_YT)) return;
    if (any(lessThan(texel, ivec2(0))) || any(greaterThanEqual(texel, imageSize(out_1)))) return;
    vec4 color = texelFetch(paperColor, texel, 0);
    if (u_withStroke != 0) color = over(color, texelFetch(u_stroke, texel, 0));
    imageStore(out_1, texel, composeColor(imageLoad(out_1, texel), color));
    imageStore(out_data, texel, composeHeight(imageLoad(out_data, texel), texelFetch(data, texel, 0)));
    imageStore(out_info, texel, composeInfo(imageLoad(out_info, texel), texelFetch(u_info, texel, 0), color));
}
