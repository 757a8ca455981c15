// What the watercolor process kernels share. After Curtis, Anderson, Seims, Fleischer and Salesin,
// "Computer-Generated Watercolor" (SIGGRAPH 1997): a shallow layer of water moves over the paper, driven by its own
// pressure (its depth), the slope of paper and paint, and the brush's push; it carries pigment, which settles into
// the paper where the water thins, evaporates or meets the rim of the wash, and dries in place.
//
// A particle record per canvas pixel (row by row): xy velocity in canvas pixels per iteration, z the water depth,
// w the pigment afloat in that water, in units of colour cover. The layer's colour keeps the pigment's hue and, in
// its alpha, what is on the paper: settled pigment plus what floats, so a wet wash shows while it moves. The
// deposited part is therefore alpha minus the floating part.
#include "canvas/common.glsl"

uniform sampler2D _InputParticleTex;  // the particle records laid out as a texture, one texel per pixel
uniform sampler2D _InputColorTex;   // the layer colour, sRGB, straight alpha
uniform sampler2D _InputHeightTex;  // the layer height: thickness in r and g, wetness in b
uniform sampler2D _InputPaperTex;   // the ground's height: r, 0 valley to 1 peak
uniform ivec2 _TextureSize, _PaperTextureSize;
uniform ivec4 _Area;  // the pixels an iteration works on: origin and size; the rest stays as it is
uniform float _DeltaTime;
uniform float _WaterTransportStrength, _HeightStrength, _DiffusionStrength, _PressureStrength, _PigmentKeep;
uniform float _DryThreshold, _PenetrationStrength, _EdgeDepositStrength, _SaturationDepositStrength;
uniform float _PaperFlowStrength, _BackrunStrength, _GranulationStrength, _TransparentEdgeDepositStrength;
uniform vec4 _BrushFlow;  // xy the stroke's direction, z its speed, 0 to 1
uniform float _BrushFlowStrength, _ParticleFlowStrength, _ParticleInertia, _DryResistance;
uniform float _DirectionalMixStrength, _EntangleStrength, _HeightWritebackStrength;

// East, north, west, south; flux textures hold the outflow toward each in x, y, z, w.
const ivec2 Directions[4] = ivec2[](ivec2(1, 0), ivec2(0, 1), ivec2(-1, 0), ivec2(0, -1));

int cellIndex(ivec2 texel) { return texel.y * _TextureSize.x + texel.x; }

// This invocation's pixel, or (-1, -1) when it lies outside the area.
ivec2 areaTexel() {
    ivec2 offset = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(offset, _Area.zw))) return ivec2(-1);
    return _Area.xy + offset;
}
bool inside(ivec2 texel) { return all(greaterThanEqual(texel, ivec2(0))) && all(lessThan(texel, _TextureSize)); }
// Whether the pixel is one this iteration works on: the flux textures hold this iteration's flux there alone.
bool inArea(ivec2 texel) { return all(greaterThanEqual(texel, _Area.xy)) && all(lessThan(texel, _Area.xy + _Area.zw)); }

vec4 particleAt(ivec2 texel) { return texelFetch(_InputParticleTex, texel, 0); }

// The grain as the water feels it: the ground's height averaged over about three pixels (x) and its slope per
// pixel (yz). Water and pigment gather in the hollows of the grain, not in single pixels. Four bilinear samples,
// each the mean of four texels, arranged as a pinwheel about the pixel.
vec3 grainAt(ivec2 texel) {
    vec2 size = vec2(max(_PaperTextureSize, ivec2(1)));
    vec2 uv = (mod(vec2(texel), size) + 0.5) / size, px = 1.0 / size;
    float east = texture(_InputPaperTex, uv + vec2(1.0, 0.5) * px).r;
    float west = texture(_InputPaperTex, uv + vec2(-1.0, -0.5) * px).r;
    float north = texture(_InputPaperTex, uv + vec2(-0.5, 1.0) * px).r;
    float south = texture(_InputPaperTex, uv + vec2(0.5, -1.0) * px).r;
    return vec3((east + west + north + south) * 0.25, (east - west) * 0.5, (north - south) * 0.5);
}

float thicknessAt(ivec2 texel) { return unpackHeight(texelFetch(_InputHeightTex, texel, 0)); }

// Thick paint (oil, impasto) is too viscous for the water to move: only a thin film of paint flows.
float mobility(float thickness) { return 1.0 - smoothstep(0.01, 0.06, thickness); }

// The water that can move at a pixel: what stands there, on paint thin enough to let it.
float mobileWater(ivec2 texel) {
    if (!inside(texel)) return 0.0;
    float water = particleAt(texel).z;
    return water > 0.0 ? water * mobility(thicknessAt(texel)) : 0.0;
}

// Whether the pixel is dry paper, for the rim's ring of samples: water alone decides, which is cheaper.
bool dryAt(ivec2 texel) { return !inside(texel) || particleAt(texel).z <= _DryThreshold; }

// Water rises and falls with the paper's grain and the paint under it, scaled so that the grain's full depth weighs
// as much as a tenth of the deepest water.
float surface(float paper, float thickness) { return (paper * 0.1 + thickness) * _HeightStrength * 0.1; }

// How readily the paper's fibres let a backrun's front creep on at a pixel: blotches of about eleven pixels with finer
// ones inside them, so the front of fresh water running into a damp wash breaks into the lobes of a cauliflower.
float frontCreep(ivec2 texel) {
    vec2 p = vec2(texel);
    float n = valueNoise(p / 11.0) * 0.6 + valueNoise(p / 4.0 + vec2(17.0, 5.0)) * 0.4;
    return smoothstep(0.25, 0.75, n);
}

// How damp a pixel's wash is: water still stands in it, but too little to flow on its own. Fresh water that reaches
// it loosens the pigment settling there and drives it ahead (a backrun).
float dampness(float water) { return water > _DryThreshold ? 1.0 - smoothstep(0.08, 0.3, water) : 0.0; }
