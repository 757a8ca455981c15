// Lighting paint relief and the grounds: a microfacet highlight, soft occlusion in the grooves, and a simple studio
// for metal to reflect.
//
// Every vector here is in the surface's own frame: x to the right, y up the canvas, z out of it toward the viewer
// (the frame of the ground normal maps). The view is orthographic, straight on: V = (0, 0, 1).
// Light is normalised so that a flat surface shows exactly its own colour under any light direction: relief only
// brightens the slopes that face the light and darkens the ones turned away.

const float RELIEF_PI = 3.14159265;

// Ground textures (baked/ground/NAME_relief.png): RGB the normal as 0.5 + 0.5 n, A the height. Sampled with mip
// levels and repeat wrapping; the content is band-limited, so every level is clean.
vec3 groundNormal(vec4 relief) { return normalize(relief.rgb * 2.0 - 1.0); }
float groundHeight(vec4 relief) { return relief.a; }

// A normal from a height field's slopes: `slope` is (dh/dx, dh/dy) in height units per texel, `depth` how many
// texels a height of 1 stands.
vec3 reliefNormal(vec2 slope, float depth) { return normalize(vec3(-slope * depth, 1.0)); }

// Diffuse light relative to a flat surface's: 1 where the normal is (0, 0, 1). `ambient` keeps the slopes turned
// away from the light from going black (0.35 reads as a studio with white walls).
float reliefDiffuse(vec3 normal, vec3 light, float ambient) {
    return (ambient + max(dot(normal, light), 0.0)) / (ambient + max(light.z, 0.0));
}

// The GGX distribution of microfacet normals (Walter, Marschner, Li and Torrance, "Microfacet models for
// refraction through rough surfaces", 2007); `roughness` is alpha, the square of the perceived roughness.
float reliefGgx(float normalDotHalf, float roughness) {
    float a2 = roughness * roughness;
    float d = normalDotHalf * normalDotHalf * (a2 - 1.0) + 1.0;
    return a2 / (RELIEF_PI * d * d);
}

// Smith's masking and shadowing for GGX, in the separable form (Heitz, "Understanding the masking-shadowing
// function in microfacet-based BRDFs", 2014).
float reliefSmith(float normalDotView, float normalDotLight, float roughness) {
    float a2 = roughness * roughness;
    float view = 2.0 * normalDotView / (normalDotView + sqrt(a2 + (1.0 - a2) * normalDotView * normalDotView));
    float light = 2.0 * normalDotLight / (normalDotLight + sqrt(a2 + (1.0 - a2) * normalDotLight * normalDotLight));
    return view * light;
}

// Schlick, "An inexpensive BRDF model for physically-based rendering", 1994.
// A cosine that rounding carried past 1 would give pow a negative base, which is undefined.
vec3 reliefFresnel(vec3 f0, float viewDotHalf) {
    return f0 + (1.0 - f0) * pow(clamp(1.0 - viewDotHalf, 0.0, 1.0), 5.0);
}

// The highlight of one light on a glossy surface (Cook and Torrance, "A reflectance model for computer graphics",
// 1982), times the cosine of the light. `gloss` 0 is matt, 1 a wet varnish.
vec3 reliefHighlight(vec3 normal, vec3 light, float gloss, vec3 f0) {
    vec3 view = vec3(0.0, 0.0, 1.0);
    vec3 halfway = normalize(light + view);
    float nl = max(dot(normal, light), 0.0), nv = max(normal.z, 1e-4), nh = max(dot(normal, halfway), 0.0);
    float roughness = mix(0.6, 0.06, gloss) * mix(0.6, 0.06, gloss);
    float specular = reliefGgx(nh, roughness) * reliefSmith(nv, nl, roughness) / (4.0 * nv + 1e-4);
    return reliefFresnel(f0, max(dot(view, halfway), 0.0)) * specular * nl;
}

// Soft occlusion in the grooves: how far a point lies below the mean height around it (a blurred or coarser mip
// sample of the same height), in height units; `strength` 4 darkens a groove 0.1 deep by 40 %. After the ambient
// obscurance of Zhukov, Iones and Kronin, "An ambient light illumination model", 1998.
float reliefOcclusion(float height, float meanAround, float strength) {
    return clamp(1.0 - strength * max(meanAround - height, 0.0), 0.0, 1.0);
}

// A photographer's studio for metal to reflect, as radiance seen along `direction`: a dim floor, a brighter
// ceiling, a large soft key light at the upper left and a narrow strip light at the right. Smooth everywhere, so
// reflections sweep across the relief as the light turns; `key` is the direction of the scene light.
vec3 studioEnvironment(vec3 direction, vec3 key) {
    float up = direction.y;
    vec3 room = mix(vec3(0.18, 0.17, 0.16), vec3(0.55, 0.56, 0.58), smoothstep(-0.6, 0.8, up));
    float softbox = smoothstep(0.75, 0.97, dot(direction, key));
    vec3 stripDirection = normalize(vec3(0.9, 0.1, 0.45));
    float strip = smoothstep(0.96, 0.995, dot(direction, stripDirection));
    return room + vec3(3.0, 2.9, 2.75) * softbox + vec3(1.6) * strip;
}

// The studio's reflection off a surface with this normal, the viewer straight in front.
vec3 studioReflection(vec3 normal, vec3 key) { return studioEnvironment(reflect(vec3(0.0, 0.0, -1.0), normal), key); }

// The studio's reflection normalised like reliefDiffuse: flat metal shows its own tint at full strength.
vec3 studioReflectionRelative(vec3 normal, vec3 key) {
    return studioReflection(normal, key) / max(studioReflection(vec3(0.0, 0.0, 1.0), key), vec3(1e-3));
}

// The light that relief and gloss add to a colour, brought in under white: above a knee it approaches white without
// reaching it, so a ridge's glint stays a glint and no band of clipped white rims the paint. What the diffuse light
// shows passes unchanged, so flat paint and the ground keep their own colours.
vec3 reliefUnderWhite(vec3 base, vec3 added) {
    const float ceiling = 0.975;
    vec3 knee = min(max(base, vec3(0.7)), vec3(ceiling));
    vec3 total = base + added;
    vec3 room = max(ceiling - knee, vec3(1e-4));
    vec3 over = knee + room * (1.0 - exp(-(total - knee) / room));
    return mix(total, over, step(knee, total));
}

// Paint under one light: its colour lit by the relief, its gloss, metal and occlusion.
// `metal` 0 is a dielectric (oil, watercolour, the ground), 1 a metal whose tint is `color`.
vec3 reliefShade(vec3 color, vec3 normal, vec3 light, float gloss, float metal, float occlusion) {
    vec3 diffuse = color * reliefDiffuse(normal, light, 0.35) * occlusion;
    vec3 metallic = color * studioReflectionRelative(normal, light) * occlusion;
    vec3 f0 = mix(vec3(0.04), color, metal);  // 4 % for oil and water, as for most dielectrics
    vec3 highlight = reliefHighlight(normal, light, gloss, f0) * (1.0 - 0.5 * metal);
    vec3 lit = mix(diffuse, metallic, metal);
    // Brightening beyond the paint's own colour counts as added light, like the highlight.
    vec3 own = min(lit, color * occlusion);
    return reliefUnderWhite(own, lit - own + highlight);
}
