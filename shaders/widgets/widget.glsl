// The look of the interface: frosted, rounded panels with soft shadows over the canvas, pill tracks, round knobs,
// the colour field and hue strips. Shared by the world-space widgets (widget.frag) and the canvas-interface
// images (widget_ui.frag). Colours are straight alpha, sRGB as stored.

uniform sampler2D _img;       // the interface backdrop: the canvas as it shows behind the panels
uniform sampler2D _tex;       // an icon or picture drawn on the widget; white when none is set
uniform vec4 _bgColor;        // the body tint
uniform vec4 _color;          // ink: icons, fills, rims
uniform float _a;             // the backdrop's fade, 0..1
uniform float _pos;           // a slider's value
uniform float _rate;          // how strongly a button shows it is pressed or live
uniform int _direction;       // 0 along x, 1 along y
uniform int _type;            // the widget's look, see WidgetLook in src/widgets/widget_look.h
uniform float _h, _s, _v;     // the colour of the colour widgets
uniform int m_type;           // the colour plane's layout: 0 field and bar, 1 ring
uniform vec4 _view_rect;      // a list row's visible area, screen fractions (x, y, width, height); 0: no clip
uniform int _ui_hide;         // a list menu's state: 2 collapsed
uniform float _scale;         // how much the backdrop is blurred, 1 the standard
uniform int _hasTex;          // 1 when _tex holds an icon
uniform int _fit;             // 1: a picture keeps its proportions in its frame

const vec3 Paper = vec3(0.965, 0.962, 0.953);  // the panel body: a warm light grey
const vec3 Ink = vec3(0.17, 0.18, 0.2);
const vec3 Accent = vec3(0.26, 0.47, 0.86);    // the active tool, filled tracks

// Signed distance from a point to a rounded box about the origin (negative inside). After Inigo Quilez's
// distance functions: the corner radius r is taken off the half size, then added back as a circle.
float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

vec3 hsv2rgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

// The backdrop behind a pixel, softened by a 9-tap blur of `radius` pixels.
vec3 frosted(vec2 fragment, vec2 target, float radius) {
    vec3 sum = vec3(0.0);
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) sum += texture(_img, (fragment + vec2(i, j) * radius) / target).rgb;
    return sum / 9.0;
}

// Alpha of an antialiased edge at distance d (pixels, negative inside).
float coverage(float d) { return clamp(0.5 - d, 0.0, 1.0); }

// Composites `top` over `bottom`, both straight alpha.
vec4 over(vec4 top, vec4 bottom) {
    float a = top.a + bottom.a * (1.0 - top.a);
    return a > 0.0 ? vec4((top.rgb * top.a + bottom.rgb * bottom.a * (1.0 - top.a)) / a, a) : vec4(0.0);
}

// A frosted panel that fills its quad less a margin for its shadow. `uv` runs 0..1 over the quad, `size` is the
// quad in pixels. Lighter when `lift` is higher (buttons); `ring` draws a rim of the ink colour (live panels).
vec4 panel(vec2 uv, vec2 size, vec2 fragment, vec2 target, float lift, float ring) {
    float margin = clamp(0.1 * min(size.x, size.y), 1.5, 9.0);
    vec2 p = (uv - 0.5) * size;
    vec2 halfSize = size * 0.5 - margin;
    float radius = min(min(halfSize.x, halfSize.y), 14.0);
    float d = roundedBox(p, halfSize, radius);
    // The shadow falls a little downward and fades over the margin.
    float shadowDistance = roundedBox(p + vec2(0.0, margin * 0.35), halfSize, radius);
    vec4 shadow = vec4(0.0, 0.0, 0.0, 0.2 * (1.0 - smoothstep(-margin * 0.4, margin, shadowDistance)));
    vec3 tint = mix(Paper, _bgColor.rgb, 0.18);
    // Frosted glass: the painting behind shows through, blurred and lightened, while the tint keeps dark ink
    // legible over black paint as over white.
    vec3 behind = frosted(fragment, target, 6.0 * max(_scale, 0.3));
    vec3 body = mix(behind, tint, 0.66) + 0.06 + lift * 0.03;
    // A light top edge and a faint darker rim give the panel its thickness.
    body += 0.025 * smoothstep(0.0, -6.0, d) * (uv.y - 0.5);
    float rim = smoothstep(-1.5, -0.2, d);
    body = mix(body, body * 0.82, rim * 0.6);
    body = mix(body, Accent, ring * smoothstep(-3.0, -1.0, d) * (1.0 - smoothstep(-1.0, 0.0, d)));
    // Opaque inside: the frost is drawn from the painting, so a panel over another hides it whole.
    return over(vec4(body, coverage(d)), shadow);
}

// An icon of the line family drawn from _tex (black strokes on white, alpha where the strokes are), centred in
// `inner` of the quad.
vec4 icon(vec2 uv, vec3 ink, float inner) {
    vec2 q = (uv - 0.5) / inner + 0.5;
    if (_hasTex != 1 || any(lessThan(q, vec2(0.0))) || any(greaterThan(q, vec2(1.0)))) return vec4(0.0);
    vec4 t = texture(_tex, q);
    return vec4(ink, t.a);
}

// The pill-shaped slider track with its filled part up to the value.
vec4 track(vec2 uv, vec2 size) {
    bool upright = _direction == 1;
    vec2 s = upright ? size.yx : size;
    vec2 u = upright ? uv.yx : uv;
    vec2 p = (u - 0.5) * s;
    float thickness = max(s.y * 0.22, 3.0);
    float d = roundedBox(p, vec2(s.x * 0.5 - s.y * 0.15, thickness * 0.5), thickness * 0.5);
    float filled = step(u.x, 0.07 + 0.86 * clamp(_pos, 0.0, 1.0));
    vec3 color = mix(vec3(0.78, 0.79, 0.81), Accent, filled);
    // The track sits on a faint frosted lane so it reads over any paint.
    float lane = roundedBox(p, vec2(s.x * 0.5 - 1.0, s.y * 0.5 - 1.0), s.y * 0.5 - 1.0);
    vec4 back = vec4(Paper, 0.72 * coverage(lane));
    return over(vec4(color, coverage(d)), back);
}

// A round knob with a soft shadow.
vec4 knob(vec2 uv, vec2 size) {
    vec2 p = (uv - 0.5) * size;
    float r = min(size.x, size.y) * 0.36;
    float d = length(p) - r;
    float shadowD = length(p + vec2(0.0, r * 0.12)) - r;
    vec4 shadow = vec4(0.0, 0.0, 0.0, 0.28 * (1.0 - smoothstep(-r * 0.2, r * 0.35, shadowD)));
    vec3 body = mix(vec3(1.0), vec3(0.9), smoothstep(-r, 0.0, d) * 0.5);
    body = mix(body, Accent, (1.0 - smoothstep(-r * 0.34, -r * 0.28, d)) * 0.9);
    return over(vec4(body, coverage(d)), shadow);
}

// The colour plane: layout 0 is a saturation (x) by value (y) field under a hue bar; layout 1 a hue ring about a
// saturation by value square.
vec4 colourPlane(vec2 uv, vec2 size) {
    vec2 p = uv * size;
    if (m_type == 0) {
        float split = 0.75;
        if (uv.y < split - 0.02) {
            vec2 f = vec2(uv.x, uv.y / (split - 0.02));
            float d = roundedBox(p - vec2(0.5, (split - 0.02) * 0.5) * size, vec2(0.5, (split - 0.02) * 0.5) * size - 1.0, 8.0);
            return vec4(hsv2rgb(vec3(_h, f.x, f.y)), coverage(d));
        }
        if (uv.y > split + 0.02) {
            float d = roundedBox(p - vec2(0.5, (split + 1.0) * 0.5 + 0.01) * size, vec2(0.5, (1.0 - split) * 0.5 - 0.01) * size - 1.0, 8.0);
            return vec4(hsv2rgb(vec3(uv.x, 1.0, 1.0)), coverage(d));
        }
        return vec4(0.0);
    }
    vec2 c = (uv - 0.5) * size;
    float outer = min(size.x, size.y) * 0.5 - 1.0;
    float r = length(c);
    if (abs(uv.x - 0.5) < 0.25 && abs(uv.y - 0.5) < 0.25) {
        vec2 f = (uv - 0.25) / 0.5;
        return vec4(hsv2rgb(vec3(_h, f.x, f.y)), 1.0);
    }
    float ring = max(r - outer, outer * 0.8 - r);
    float hue = fract(atan(c.y, c.x) / 6.2831853);
    return vec4(hsv2rgb(vec3(hue, 1.0, 1.0)), coverage(ring));
}

// The hue strip, hue growing upward, rounded.
vec4 hueStrip(vec2 uv, vec2 size) {
    vec2 p = (uv - 0.5) * size;
    float d = roundedBox(p, size * 0.5 - 1.0, min(size.x, size.y) * 0.35);
    return vec4(hsv2rgb(vec3(uv.y, 1.0, 1.0)), coverage(d));
}

// The full-screen dim behind a modal dialog.
vec4 backdrop() { return vec4(_bgColor.rgb, _bgColor.a * clamp(_a, 0.0, 1.0) + 0.25); }

// A marker: a white ring with a dark edge, visible on any colour.
vec4 marker(vec2 uv, vec2 size) {
    vec2 p = (uv - 0.5) * size;
    float r = min(size.x, size.y) * 0.38;
    float d = abs(length(p) - r) - max(r * 0.18, 1.2);
    float edge = abs(length(p) - r) - max(r * 0.32, 2.0);
    return over(vec4(1.0, 1.0, 1.0, coverage(d)), vec4(0.0, 0.0, 0.0, 0.45 * coverage(edge)));
}

// The active tool's mark: an accent rounded square behind the icon.
vec4 highlight(vec2 uv, vec2 size) {
    vec2 p = (uv - 0.5) * size;
    float margin = clamp(0.06 * min(size.x, size.y), 1.0, 5.0);
    vec2 halfSize = size * 0.5 - margin;
    float d = roundedBox(p, halfSize, min(min(halfSize.x, halfSize.y) * 0.35, 12.0));
    return vec4(mix(Accent, vec3(1.0), 0.72), coverage(d));
}

// A colour chip: the colour in a rounded square with a white rim and a dark hairline outside it, so that it reads
// over black and over white paint, on a soft shadow.
vec4 swatch(vec2 uv, vec2 size, vec3 chip) {
    vec2 p = (uv - 0.5) * size;
    float margin = clamp(0.1 * min(size.x, size.y), 1.5, 6.0);
    vec2 halfSize = size * 0.5 - margin;
    float radius = min(min(halfSize.x, halfSize.y) * 0.3, 10.0);
    float d = roundedBox(p, halfSize, radius);
    float rimWidth = clamp(0.06 * min(size.x, size.y), 1.5, 4.0);
    vec3 body = mix(chip, vec3(1.0), smoothstep(-rimWidth - 0.5, -rimWidth + 0.5, d));
    body = mix(body, vec3(0.35), smoothstep(-0.8, 0.0, d) * 0.7);
    float shadowDistance = roundedBox(p + vec2(0.0, margin * 0.35), halfSize, radius);
    vec4 shadow = vec4(0.0, 0.0, 0.0, 0.22 * (1.0 - smoothstep(-margin * 0.4, margin, shadowDistance)));
    return over(vec4(body, coverage(d)), shadow);
}

// Every look by its number.
vec4 widgetLook(vec2 uv, vec2 size, vec2 fragment, vec2 target) {
    vec4 color;
    if (_type == 1) {
        // A tool button: the icon alone over a faint round well that shows the press.
        vec2 p = (uv - 0.5) * size;
        float well = length(p) - min(size.x, size.y) * 0.46;
        vec4 base = vec4(Accent, 0.16 * _rate * coverage(well));
        color = over(icon(uv, Ink, 0.74), base);
    } else if (_type == 2) {
        color = track(uv, size);
    } else if (_type == 3) {
        color = highlight(uv, size);
    } else if (_type == 4) {
        color = knob(uv, size);
    } else if (_type == 5) {
        color = colourPlane(uv, size);
    } else if (_type == 6) {
        color = hueStrip(uv, size);
    } else if (_type == 7) {
        color = backdrop();
    } else if (_type == 8) {
        color = marker(uv, size);
    } else if (_type == 12) {
        // A picked image patch shows as itself, a plain colour as its colour.
        color = swatch(uv, size, _hasTex == 1 ? texture(_tex, uv).rgb : _color.rgb);
    } else if (_type == 11) {
        color = vec4(0.0);
    } else if (_type == 10) {
        // The hue strip's marker: a white bar with a dark edge.
        vec2 p = (uv - 0.5) * size;
        float d = roundedBox(p, size * 0.5 - 1.5, min(size.x, size.y) * 0.5 - 1.5);
        float edge = roundedBox(p, size * 0.5 - 0.2, min(size.x, size.y) * 0.5);
        color = over(vec4(1.0, 1.0, 1.0, coverage(d)), vec4(0.0, 0.0, 0.0, 0.5 * coverage(edge)));
    } else if (_type == 9) {
        // A picture on a frame: the carousel items.
        vec2 p = (uv - 0.5) * size;
        float d = roundedBox(p, size * 0.5 - 2.0, 6.0);
        // With _fit 1 the picture keeps its proportions inside the frame, on the paper colour.
        vec2 q = uv;
        if (_fit == 1 && _hasTex == 1) {
            vec2 pictureSize = vec2(textureSize(_tex, 0));
            float quadAspect = size.x / max(size.y, 1.0), pictureAspect = pictureSize.x / max(pictureSize.y, 1.0);
            q = pictureAspect > quadAspect ? vec2(uv.x, (uv.y - 0.5) * pictureAspect / quadAspect + 0.5)
                                           : vec2((uv.x - 0.5) * quadAspect / pictureAspect + 0.5, uv.y);
        }
        bool inside = all(greaterThanEqual(q, vec2(0.0))) && all(lessThanEqual(q, vec2(1.0)));
        vec4 picture = _hasTex == 1 && inside ? texture(_tex, q) : vec4(vec3(0.96, 0.95, 0.92), 1.0);
        color = vec4(picture.rgb, coverage(d));
        // In an open list (_ui_hide 1) "_bgColor" marks the current row with an alpha of 1: it wears an accent rim,
        // and the other rows, whose alpha is lower, show paler.
        if (_ui_hide == 1) {
            float current = step(0.99, _bgColor.a);
            color.rgb = mix(color.rgb, Paper, (1.0 - current) * 0.45);
            float rim = coverage(abs(d + 2.0) - 2.0);
            color = over(vec4(Accent, rim * current), color);
        }
    } else {
        color = panel(uv, size, fragment, target, 0.0, clamp(_rate * 2.0, 0.0, 1.0));
        color = over(icon(uv, Ink, 0.6), color);
    }
    return color;
}
