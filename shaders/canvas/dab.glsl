// One brush dab: how a tip laid at a point changes the stroke colour, the height and the paper information under
// it. The material path (stroke.frag) and the compute path (kernels/Draw_a.comp) both paint with this, so the two
// give the same picture.
// The tool, the tip and the mixing are whole-number parameters compiled as variants: on a renderer that runs both
// sides of every branch, a dab then costs only what its own kind of brush does.
//   m_toolType       0 brush or daub, 5 eraser (the daub arrives as 0 with u_daub 1)
//   u_hasShape       0 the built-in bristle tip, 1 a tip picture in _Shape
//   u_daub           1 the daub
//   u_pigmentMixing  1 when m_colorBlend holds the colour blend table
//   u_hasGrain       1 when _Grain holds a grain
//   u_hasPaint       1 when paint_grain holds a paint texture
//   m_layerRenderType 1: the stroke glazes over the layer's paint instead of covering it
#pragma variant m_toolType
#pragma variant u_hasGrain
#pragma variant u_hasPaint
#pragma variant m_layerRenderType
#pragma variant u_daub
#pragma variant u_hasShape
#pragma variant u_pigmentMixing
#include "canvas/wet.glsl"

const int MaxDabs = 64;

// Per dab: centre in canvas pixels, quad side in pixels, unused.
uniform vec4 u_dab[MaxDabs];
// Per dab: paint amount, unused, how far along its move (up to 1 at its last dab), heading in degrees.
uniform vec4 u_dabLoad[MaxDabs];
uniform vec4 u_dabTurn[MaxDabs];  // per dab: cosine and sine of its tip angle, so no pixel works them out again
uniform float m_heightMapRate[MaxDabs];  // per dab: the height it adds at full cover
uniform int u_dabCount;
uniform int u_firstDab;  // how many dabs of the move came before this pass's first

// Per dab four vectors, grain, tip, paint texture and paper, each a rotation in degrees against the heading, a scale
// and an offset. The material path takes them as the array m_addr, each (rotation, scale, offset); the compute path
// as the buffer infoList, each (scale, rotation, offset). The dab programs read the grain's and the paint texture's;
// the tip's come with u_dabTurn and u_shapeScale, which every pixel reads for every dab and a uniform serves faster
// than a buffer, and grain and paper are placed by the pixel itself, without their offsets.
#ifdef DAB_INFO_BUFFER
layout(std430, binding = 1) buffer infoList { vec4 dabInfo[]; };
vec2 dabTurnAndScale(int i, int which) { return dabInfo[i * 4 + which].yx; }
#else
uniform vec4 m_addr[MaxDabs * 4];
vec2 dabTurnAndScale(int i, int which) { return m_addr[i * 4 + which].xy; }
#endif
vec2 dabGrain(int i) { return dabTurnAndScale(i, 0); }
vec2 dabPaint(int i) { return dabTurnAndScale(i, 2); }

// The brush of the stroke.
uniform sampler2D _Shape;        // tip: alpha is cover, green below red levels the paint, blue below red banks it
uniform sampler2D texture_color; // the brush's colour buffer: the paint on the bristles, dirtied by pick-up
uniform vec4 u_colorArea;         // what texture_color pictures: origin from the point it was taken about, size
uniform sampler2D u_colorBefore;  // the colour buffer before the last pick-up, and what it pictured
uniform vec4 u_colorAreaBefore;
uniform float u_shapeScale;      // tip scale within its quad; arrives as the brush's scale times 1.5
uniform int _paintType;          // 0 thick, 1 normal, 2 levelled
uniform float _paintTypeRate;    // covering power, 0 (transparent) to 15 and more (covering)
uniform int m_renderType;        // 0 thin, 1 buttery
uniform float m_colorRate;       // how much the paint mixes with wet paint under it
uniform float _diluteRate;       // thinner, flatter, more transparent paint
uniform float _metallic;
uniform float _smoothess;
uniform float _ambient_occlusion;
uniform sampler2D heightMapPaper; // the ground's height, baked at canvas resolution
uniform sampler2D u_bristles;     // r: the load of each lane of bristles across the tip

// The grain: the tooth the brush paints with, crowns light, hollows dark (prepared grey).
uniform sampler2D _Grain;
uniform int m_grainType;          // 0 it travels with the dab (m_grainMoveScale of it stays with the canvas), 1 fixed
uniform float m_grainMoveScale;
uniform float m_grainZoom;        // one tile of the grain spans 1024 x zoom canvas pixels at scale 1
uniform float grainLight;         // how deep the grain cuts into the paint, 0 to 1
uniform float m_grainDeepin;      // and a factor on it
uniform int m_pressuredGrain;     // 0 even, 1 a light touch catches only the crowns, 2 a firm one does,
                                  // 3 the grain marks the paint's height alone, 4 pressure smooths the grain away
// The paint texture: a pattern in the paint itself, laid by m_useHeightMap:
//   0 cover, with the dab   1 cover, fixed to the canvas   2 height, with the dab   3 height, fixed
//   4 tone, with the dab    5 tone, fixed                  6 cover, height and tone, with the dab
uniform sampler2D paint_grain;
uniform int m_useHeightMap;
uniform int m_pressuredPaint;     // 0 even, 1 the pattern shows most at a light touch, 2 most at a firm one
uniform int m_pressuredShape;     // 0 the tip covers whatever the pressure, 1 a light touch reaches only the
                                  // ground's peaks, 2 and its edge also softens
uniform float _sideRate;          // paint banked up at the sides of the tip
uniform float _thicknessRate;     // viscosity of the layer's paint: below 0.5 runny, above it holds against new paint
uniform float m_useHeightMapDraw; // adhesion: how far new paint reaches down into the relief's hollows
// The blend of the brush's paint into the wet paint it meets.
uniform int m_blendType;          // 0 by the film of wet paint, 1 only where it is still wet
uniform float m_rate_a;           // offset of the blend
uniform float m_rate_b;           // its size
uniform float m_rate_width;       // its delicacy: how much it breaks up along the bristles

struct PixelPaint {
    vec4 stroke;  // the stroke's colour so far (for the eraser: the layer colour itself)
    vec4 under;   // the layer colour under the stroke, read only
    vec4 height;  // the layer height, as stored
    vec4 info;    // the layer paper information
    float ground; // the ground's height here
    // The stroke's and the layer's colour as they mix: the dabs of a pass mix in this form, and the stroke's colour
    // is made of it once, after the last.
    WetPaint strokePaint, underPaint;
};

// What the tip does at a point: how much it covers; how far it sets the paint's thickness to its own profile (its
// cover times the stroke's thickness) rather than piling paint up, as a blade flattens it or lifting bristles leave
// less of it; and how much paint it banks up there, 0 to 1 (up to three times as thick).
struct TipMark {
    float cover, level, bank;
    float soft;   // the cover blurred over a few texels: the slope a blade's paint takes at its rim
    float blade;  // how far the tip levels the paint at its middle in this lane: 1 across a knife's blade
    float lane;   // the tip's cover at its middle in this lane: how far across the stroke this lies, 0 outside
};

// The tip at a position inside it, both coordinates 0 to 1; x runs along the stroke, toward its front, and y across.
TipMark tipMark(vec2 tip) {
    if (any(lessThan(tip, vec2(0.0))) || any(greaterThan(tip, vec2(1.0)))) return TipMark(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    if (u_hasShape != 0) {
        // Relative to red, so a footprint drawn in white over nothing marks nothing but cover at its soft rim.
        vec4 s = texture(_Shape, tip);
        float white = max(s.r, 1e-3);
        vec4 middle = texture(_Shape, vec2(0.5, tip.y));
        return TipMark(s.a, clamp(1.0 - s.g / white, 0.0, 1.0), clamp(1.0 - s.b / white, 0.0, 1.0),
                       textureLod(_Shape, tip, 3.0).a, clamp(1.0 - middle.g / max(middle.r, 1e-3), 0.0, 1.0),
                       middle.a);
    }
    float r = length(tip - 0.5) * 2.0;
    float cover = 1.0 - smoothstep(0.72, 1.0, r);
    return TipMark(cover, 0.0, 0.0, cover, 0.0, 1.0 - smoothstep(0.72, 1.0, abs(tip.y - 0.5) * 2.0));
}

// Bristles: each lane across the tip carries its own load, the same all along the stroke, so streaks run with it.
float bristles(float across) { return texture(u_bristles, vec2(across, 0.5)).r; }


// A bank of paint where the tip's sides push it aside. Only the sides: a bank at the front would be left behind
// by the last dab of every move as a crescent.
float edgeBank(vec2 tip) {
    float r = length(tip - 0.5) * 2.0;
    float side = abs(tip.y - 0.5) * 2.0;
    return smoothstep(0.45, 0.85, side) * (1.0 - smoothstep(0.85, 1.0, r));
}

mat2 turn(float degrees) {
    float a = radians(degrees);
    return mat2(cos(a), -sin(a), sin(a), cos(a));
}

// The built-in tip's lanes wander a little across the stroke as it goes, the way bristles spread and bunch under
// pressure: a slow drift of a few pixels. It is fixed to the canvas, in a frame turned with the stroke's heading, so
// every dab that passes a point finds the lane in the same place.
float laneWander(vec2 pixel, float heading) { return (valueNoise(turn(-heading) * pixel / vec2(61.0, 140.0)) - 0.5) * 0.04; }

// How deep a furrow the bristles plough in thick paint here, 0 to 1: along the stroke it comes and goes, as a bristle
// runs dry, loads again or rides over the paint, and each lane does so on its own.
float furrowDepth(vec2 pixel, float heading) {
    vec2 p = turn(-heading) * pixel;
    return smoothstep(0.2, 0.8, valueNoise(p / vec2(29.0, 6.0) + vec2(5.0, 13.0)));
}

// The grain at a pixel for dab i: 0 in the hollows to 1 on the crowns.
float grainAt(int i, vec2 pixel) {
#if u_hasGrain
    vec2 grain = dabGrain(i);
    vec2 centre = u_dab[i].xy;
    vec2 at = m_grainType == 0 ? turn(-grain.x) * (pixel - centre) + m_grainMoveScale * centre : pixel;
    return texture(_Grain, at * max(grain.y, 0.01) / (1024.0 * max(m_grainZoom, 0.01))).r;
#else
    return 1.0;
#endif
}

// How much of the paint the grain lets through, and the share of its height, for a paint amount.
vec2 grainMark(float g, float amount) {
#if !u_hasGrain
    return vec2(1.0);
#endif
    float depth = clamp(grainLight * m_grainDeepin, 0.0, 1.0);
    if (m_pressuredGrain == 4) depth *= 1.0 - 0.8 * amount;
    float reach = m_pressuredGrain == 1 ? 0.1 + 0.75 * amount : m_pressuredGrain == 2 ? 0.9 - 0.75 * amount : 0.55;
    float through = smoothstep(1.0 - reach - 0.12, 1.0 - reach + 0.12, g);
    float cover = m_pressuredGrain == 3 ? 1.0 : mix(1.0, through, depth);
    float height = mix(1.0, 0.35 + 1.3 * g, depth);
    return vec2(cover, height);
}

// The paint texture for dab i: (cover, height, tone) factors, each 1 where the pattern is off.
vec3 paintPattern(int i, vec2 pixel, float amount) {
#if u_hasPaint
    vec2 laid = dabPaint(i);
    vec4 dab = u_dab[i];
    int mode = clamp(m_useHeightMap, 0, 6);
    bool fixedToCanvas = mode == 1 || mode == 3 || mode == 5;
    // With the dab it turns with the stroke's heading; on the canvas only by its own rotation.
    vec2 at = fixedToCanvas ? turn(-(laid.x + u_dabLoad[i].w)) * pixel / 1024.0
                            : turn(-laid.x) * (pixel - dab.xy) / max(dab.z, 1.0);
    float p = texture(paint_grain, at * max(laid.y, 0.01) / 3.0).r;
    float strength = m_pressuredPaint == 1 ? 1.0 - 0.7 * amount : m_pressuredPaint == 2 ? 0.3 + 0.7 * amount : 1.0;
    float onCover = float(mode <= 1 || mode == 6), onHeight = float(mode == 2 || mode == 3 || mode == 6),
          onTone = float(mode >= 4);
    return vec3(mix(1.0, smoothstep(0.2, 0.7, p), strength * onCover),
                mix(1.0, 0.3 + 1.4 * p, strength * onHeight),
                mix(1.0, 0.8 + 0.4 * p, strength * onTone));
#else
    return vec3(1.0);
#endif
}

// How much of the brush's paint goes into the wet paint it meets, from the plain share `k`; `streak` is the load of
// the bristles at the point.
float blendShare(float k, float wetness, float streak) {
    float wet = m_blendType == 1 ? wetness * 1.6 : max(wetness, 0.4);
    float share = k * wet * (max(m_rate_b, 0.0) / 0.3) - (m_rate_a - 0.05);
    return clamp(share * mix(1.0, 2.0 * streak, clamp(m_rate_width * 2.0, 0.0, 1.0)), 0.0, 1.0);
}

float coveringPower() {
    if (_paintType == 0) return 1.0;
    // A full wash is rich with pigment for its rate: it still glazes, and never covers.
    float rate = _paintTypeRate * mix(1.0, 1.3, smoothstep(0.6, 1.0, _diluteRate));
    float t = clamp(rate / 15.0, 0.0, 1.0);
    float thin = mix(0.08, 1.0, pow(t, 1.5));
    return m_renderType == 0 ? thin : mix(thin, 1.0, 0.7);
}

void applyDab(int i, vec2 pixel, inout PixelPaint px) {
    vec4 dab = u_dab[i];
    vec2 turned = u_dabTurn[i].xy;
    vec2 offset = (pixel + 0.5 - dab.xy) / max(dab.z, 1.0);
    vec2 local = mat2(turned.x, -turned.y, turned.y, turned.x) * offset;
    vec2 tip = local * u_shapeScale + 0.5;
    TipMark mark = tipMark(tip);
    float cover = mark.cover;
    if (cover <= 0.0) return;

    float amount = clamp(u_dabLoad[i].x, 0.0, 1.0);
    float ground = px.ground;
    if (m_pressuredShape == 2) cover *= mix(0.35, 1.0, amount);
    // A light touch reaches only the peaks of the ground; a firm one all of it.
    // Where the tip sets the paint to its own profile, its cover is also how hard it presses.
    float reach = m_pressuredShape == 0 ? 1.0 : clamp(amount * 1.8 * mix(1.0, 0.4 + 0.6 * mark.cover, mark.level), 0.0, 1.0);
    float contact = smoothstep(1.0 - reach - 0.05, 1.0 - reach + 0.25, ground + unpackHeight(px.height) * 4.0);
    // A tip picture brings its own bristles; the built-in tip has lanes of its own.
    float lane = u_hasShape != 0 ? 1.0 : bristles(tip.y + laneWander(pixel, u_dabLoad[i].w));
    float water = smoothstep(0.6, 1.0, _diluteRate);
    float adhesion = clamp(0.15 + 0.75 * (m_useHeightMapDraw - 0.2), 0.0, 1.0);
    vec2 grain = grainMark(grainAt(i, pixel), amount);
    vec3 pattern = paintPattern(i, pixel, amount);
    // A wash lies flat: the bristles leave no streaks in it, while its pigment settles into the hollows of the tooth.
    float c = clamp(cover * mix(contact * mix(lane, 1.0, water), 1.0, adhesion) *
                        mix(1.0, 0.55 + 0.9 * (1.0 - ground), water) * grain.x * pattern.x,
                    0.0, 1.0);
    // A blade drags the paint: grit and uneven pressure draw fine streaks along its way, the same across the blade
    // all along it. Where it lifts, running out of paint, it scrapes the paint thin: first off the crowns of the
    // ground and the high streaks, so the weave and the drag show through.
    float blade = max(mark.level, mark.bank);
    float streak = u_hasShape != 0 ? bristles(fract(tip.y * 0.4 + 0.31)) : 0.5;
    float lifting = mark.blade * (1.0 - smoothstep(0.2, 0.9, amount));
    // The more it lifts, the more of the high spots it clears: patches and streaks, not an even fade. Under a whole
    // blade not the weave's pattern alone: grit drags ragged streaks of its own along its way.
    float rigid = smoothstep(0.8, 1.0, mark.blade);
    float grit = rigid > 0.0 ? valueNoise(turn(-u_dabLoad[i].w) * pixel / vec2(27.0, 2.5) + vec2(3.0, 19.0)) : 0.5;
    float high = mix(ground * 0.5 + streak * 0.5, ground * 0.3 + streak * 0.3 + grit * 0.4, rigid);
    float scrape = max(smoothstep(mix(-0.15, -0.25, rigid), mix(0.2, 0.3, rigid), lifting * 1.05 - (1.0 - high)),
                       0.3 * lifting);
    float bears = c;  // how firmly the tip works the paint here, scraped or not
    c *= 1.0 - scrape;

    float height = unpackHeight(px.height);
    float wetness = px.height.b;

#if m_toolType == 5  // the eraser takes colour, height and metal away
    {
        float take = cover * amount;
        px.stroke.a *= 1.0 - take;
        if (px.stroke.a <= 0.002) px.stroke = vec4(1.0, 1.0, 1.0, 0.0);
        px.height = heightData(height * (1.0 - take), wetness * (1.0 - take));
        px.info = mix(px.info, vec4(1.0, 1.0, 0.0, 1.0), take);
        return;
    }
#endif

    // The wet paint the brush meets: the stroke so far over the layer's paint.
    float underWeight = px.under.a * (1.0 - px.stroke.a);
    float wetCover = px.stroke.a + underWeight;
    WetPaint wet = mixWetPaintWeighted(px.underPaint, underWeight, px.strokePaint, px.stroke.a);
    // The paint on the brush lies as it was taken up: at the canvas's scale and orientation about the dab, so
    // what the brush drags moves along with it instead of being laid again enlarged or turned by every dab. Past
    // the area taken up, the tip carries what its edge holds.
    // Along a move it goes over from what it held before the last pick-up to what that left, so the paint it
    // carries changes with the stroke, not in a step at every move.
    vec2 at = pixel + 0.5 - dab.xy;
    vec4 now = texture(texture_color, clamp((at - u_colorArea.xy) / max(u_colorArea.zw, vec2(1.0)), 0.0, 1.0));
    vec4 before = texture(u_colorBefore,
                          clamp((at - u_colorAreaBefore.xy) / max(u_colorAreaBefore.zw, vec2(1.0)), 0.0, 1.0));
    vec4 carried = mix(before, now, clamp(u_dabLoad[i].z, 0.0, 1.0));
    WetPaint brush = wetPaintOf(clamp(carried.rgb * pattern.z, 0.0, 1.0));
    float load = c * amount * coveringPower();

#if u_daub
    // The daub drags what the brush took up and lays nothing where there is no paint. What it took up counts by
    // its cover: begun on blank ground, its bristles hold no paint, and it drags the wet paint alone, unlightened.
    float drag = cover * amount * wetCover * 0.8;
    WetPaint smear = mixWetPaint(wet, brush, 0.35 * carried.a);
    px.strokePaint = mixWetPaintWeighted(px.strokePaint, px.stroke.a * (1.0 - drag), smear, drag);
    px.stroke.a = drag + px.stroke.a * (1.0 - drag);
    float level = mix(height, height * 0.8, drag);
    px.height = heightData(level, wetness);
    return;
#endif

    WetPaint paint = brush;
    if (_paintType != 0 && wetCover > 0.0)
        paint = mixWetPaint(brush, wet, blendShare(m_colorRate * 0.35 * wetCover, wetness, lane * cover));
#if m_layerRenderType == 1
    // A glaze: the paint darkens what lies under it by its own colour, as a transparent layer does.
    if (wetCover > 0.0)
        paint = wetPaintOf(clamp(wetPaintColor(paint) * mix(vec3(1.0), wetPaintColor(wet), wetCover), 0.0, 1.0));
#endif
    if (water == 0.0) {
        // Paint builds to the film its covering power allows and no further, wherever the tip has been at least
        // once: so a stroke's end, where fewer dabs overlap, is as covered as its middle, and no dab shows.
        px.strokePaint = mixWetPaintWeighted(px.strokePaint, px.stroke.a * (1.0 - load), paint, load);
        float film = coveringPower() * min(1.0, c * mix(0.6, 1.0, amount) * 1.5);
        // A lifting blade scrapes off what it laid a moment ago as well: there the film is what it leaves.
        px.stroke.a = mix(max(px.stroke.a, film), film, lifting * smoothstep(0.5, 1.0, mark.cover));
    } else if (water > 0.0) {
        // A wash glazes: it builds to one even film instead of piling up, and keeps what lies under it visible.
        px.strokePaint = mixWetPaint(px.stroke.a > 0.0 ? px.strokePaint : paint, paint, load);
        // Its edge is crisp, not sprayed, and as it dries the pigment gathers at the rim: darker there. Both go by
        // how far across the stroke a point lies, the same for every dab that passes it, and a soft tip's falling
        // cover gives the wash its extent, not a fade.
        float edge = smoothstep(0.2, 0.4, mark.lane);
        float rim = 1.0 - smoothstep(0.45, 0.85, mark.lane);
        float film = load / max(cover, 0.05) * smoothstep(0.02, 0.12, cover) * edge * (0.7 + 0.8 * rim);
        px.stroke.a = max(px.stroke.a, clamp(film, 0.0, 0.95));
    }

    // Bristle lanes groove the paint, but a loaded brush leaves no lane bare.
    // Where a blade lifts, what it squeezed out at its ends thins out with the rest of its paint.
    float ridge = m_heightMapRate[i] * mix(0.7, 1.0, lane) * (1.0 - 0.85 * _diluteRate) *
                  (1.0 + 2.0 * mark.bank * (1.0 - 0.7 * lifting));
    // Impasto stands high, banks up where the tip's sides push it aside, and its bristles plough deep furrows.
    if (_paintType == 0) {
        float furrow = (1.0 - smoothstep(0.45, 1.0, lane)) * (u_hasShape != 0 ? 1.0 : furrowDepth(pixel, u_dabLoad[i].w));
        // A blade levels the paint across its width, and banks it only where its own picture says.
        ridge *= 3.0 * mix(0.6 + 1.4 * edgeBank(tip), 1.0, rigid) * (1.0 - 0.55 * furrow);
    }
    if (_sideRate > 0.0) ridge *= 1.0 + 3.0 * _sideRate * edgeBank(tip);
    ridge *= grain.y * pattern.y;
    // The thickness this dab gives. Thick paint only piles up, and other paint keeps its full thickness, except
    // where the tip sets the paint to its own profile: a blade flattens it, lifting bristles leave less of it.
    // A runny layer lets new paint flatten too; a stiff one holds its own thickness under it.
    float viscosity = clamp(_thicknessRate, 0.0, 1.5);
    float laid = ridge * (_paintType == 0 ? 0.45 : 0.28) * mix(0.55, 1.0, min(viscosity / 0.5, 1.0));
    // Toward the top of the height range paint rounds off rather than being cut flat at the ceiling.
    if (laid > 0.6) laid = 0.6 + 0.4 * (1.0 - exp((0.6 - laid) / 0.4));
    // A blade's paint slopes off at its rim instead of standing as a cut slab, keeps the streaks of its drag, and
    // shows the tooth of the ground through it.
    laid = mix(laid, laid * mix(mark.soft, 1.0, 0.35) * mix(0.92, 1.06, streak) + 0.012 * ground, blade);
    float shaped = laid * mix(1.0, cover, mark.level);
    float held = clamp((viscosity - 0.5) / 1.0, 0.0, 1.0);
    float target = mix(_paintType == 0 ? max(height, laid) : mix(laid, max(height, laid), held), shaped, mark.level);
    // What the blade scrapes off leaves the relief with the colour.
    target *= (1.0 - scrape) * (1.0 - 0.95 * lifting);
    // Levelled paint flows out flat: it stands on what lies below it at one even thickness, without the grooves of
    // the bristle lanes.
    if (_paintType == 2) target = mix(max(height, laid / mix(0.7, 1.0, lane)), shaped, mark.level);
    // A blade sets the paint at once; bristles work it toward their thickness over a few dabs.
    float newHeight = mix(height, target, bears * (_paintType == 0 ? 1.0 : mix(0.6, 1.0, mark.level)));
    if (_paintType == 2) newHeight = mix(height, target, clamp(cover * grain.x * pattern.x, 0.0, 1.0));
    // A lifting blade bears on the paint even where it barely touches the ground: it takes the paint down to what
    // it leaves.
    float scrapedFilm = m_heightMapRate[i] * 0.3 * cover * (1.0 - scrape) * (1.0 - 0.9 * lifting);
    newHeight = mix(newHeight, min(newHeight, scrapedFilm), lifting * mark.cover);
    px.height = heightData(water > 0.0 ? height : newHeight, max(wetness, c));

    vec4 paintInfo = vec4(water > 0.0 ? 1.0 : 1.0 - 0.8 * _smoothess, _ambient_occlusion, _metallic, 1.0);
    px.info = mix(px.info, paintInfo, c * amount);
}

void applyDabs(vec2 pixel, inout PixelPaint px) {
    px.ground = texelFetch(heightMapPaper, ivec2(pixel), 0).r;
#if m_toolType != 5
    px.strokePaint = wetPaintOf(px.stroke.rgb);
    px.underPaint = wetPaintOf(px.under.rgb);
#endif
    for (int i = 0; i < u_dabCount && i < MaxDabs; ++i) {
        // Thinned paint settles into the layer gently where a move begins: the first five dabs of each move give
        // only part of their height.
        bool settles = u_firstDab + i < 5 && _diluteRate > 0.0;
        vec4 before = px.height;
        applyDab(i, pixel, px);
        if (settles) {
            float rate = (1.0 - _diluteRate) * 0.5;
            px.height = heightData(mix(unpackHeight(before), unpackHeight(px.height), rate),
                                   mix(before.b, px.height.b, rate));
        }
    }
#if m_toolType != 5
    px.stroke = px.stroke.a > 0.0 ? vec4(clamp(wetPaintColor(px.strokePaint), 0.0, 1.0), px.stroke.a) : BlankColor;
#endif
}
