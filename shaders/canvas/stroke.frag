// The material path: all dabs of one move, over the box around them, into four targets at once.
#include "canvas/dab.glsl"

uniform sampler2D _BackTex;              // the stroke colour under the box (for the eraser: the layer colour)
uniform sampler2D heightMap_background;  // the layer height under the box
uniform sampler2D paperColor;            // the layer colour under the box
uniform sampler2D u_paperInfo;           // the layer paper information under the box
uniform vec2 u_boxOrigin;                // canvas pixel of the box's first texel

layout(location = 0) out vec4 outColor;
layout(location = 1) out vec4 outInfo;
layout(location = 2) out vec4 outHeight;
layout(location = 3) out vec4 outInfoAgain;

void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy);
    PixelPaint px;
    px.stroke = texelFetch(_BackTex, texel, 0);
    px.under = texelFetch(paperColor, texel, 0);
    px.height = texelFetch(heightMap_background, texel, 0);
    px.info = texelFetch(u_paperInfo, texel, 0);
    applyDabs(u_boxOrigin + vec2(texel), px);
    outColor = px.stroke;
    outInfo = px.info;
    outHeight = px.height;
    outInfoAgain = px.info;
}
