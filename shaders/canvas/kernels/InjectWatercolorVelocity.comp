// The material path's stroke into the watercolor particle records, over the box of one move.
#include "canvas/watercolor_inject.glsl"

layout(local_size_x = 8, local_size_y = 8) in;

uniform sampler2D _MainTex;              // the stroke colour scratch
uniform sampler2D heightMap_background;  // the layer height: its b is the wetness the stroke left
uniform int m_width, m_height;           // the canvas
uniform int _X, _Y, _XT, _YT;            // the box, clipped to the canvas

void main() {
    if (gl_GlobalInvocationID.x >= uint(_XT) || gl_GlobalInvocationID.y >= uint(_YT)) return;
    ivec2 texel = ivec2(_X, _Y) + ivec2(gl_GlobalInvocationID.xy);
    if (texel.x >= m_width || texel.y >= m_height) return;
    injectWatercolor(texel.y * m_width + texel.x, texelFetch(_MainTex, texel, 0),
                     texelFetch(heightMap_background, texel, 0));
}
