// The two grounds as height fields, 0 (valley) to 1 (peak), of a point in canvas pixels. Both are made of noise
// without a period, so they are seamless, irregular, and free of moire at any zoom once the caller fades the
// finer octaves with the footprint.
#include "canvas/common.glsl"

// Woven canvas: warp and weft threads about 5 pixels apart, each thread wandering a little, each crossing
// bulging where the thread lies on top.
float wovenCanvas(vec2 p) {
    vec2 wander = vec2(valueNoise(p * vec2(0.03, 0.11)), valueNoise(p.yx * vec2(0.03, 0.11) + 17.0)) - 0.5;
    vec2 q = p / 5.2 + wander * 0.8;
    vec2 cell = floor(q);
    vec2 f = fract(q) - 0.5;
    // Which thread is on top alternates from crossing to crossing.
    bool warpOnTop = mod(cell.x + cell.y, 2.0) < 1.0;
    float warp = cos(f.x * 3.14159) * (warpOnTop ? 1.0 : 0.55);
    float weft = cos(f.y * 3.14159) * (warpOnTop ? 0.55 : 1.0);
    float thread = max(warp, weft);
    float slub = valueNoise(p * 0.35) * 0.25;  // uneven thickness of the yarn
    return clamp(thread * 0.8 + slub, 0.0, 1.0);
}

// Cold-pressed paper: a felt of fibres, soft hollows of a few pixels and a broad, gentle tooth.
float coldPressedPaper(vec2 p) {
    float tooth = valueNoise(p * 0.09) * 0.5 + valueNoise(p * 0.21 + 31.0) * 0.3 + valueNoise(p * 0.6 + 7.0) * 0.2;
    return clamp(tooth * 1.2 - 0.1, 0.0, 1.0);
}

float groundHeight(vec2 canvasPixel, int kind) { return kind == 0 ? wovenCanvas(canvasPixel) : coldPressedPaper(canvasPixel); }
