// Lighting of paint seen as relief: the height image gives the normal, the scene's lights a diffuse term and a wet
// highlight.

// The normal of the height image at uv by central differences. Heights are cells times `scale`, one cell per texel.
vec3 reliefNormal(sampler2D heights, vec2 uv, float scale) {
    vec2 texel = 1.0 / vec2(textureSize(heights, 0));
    float left = texture(heights, uv - vec2(texel.x, 0.0)).r, right = texture(heights, uv + vec2(texel.x, 0.0)).r;
    float back = texture(heights, uv - vec2(0.0, texel.y)).r, front = texture(heights, uv + vec2(0.0, texel.y)).r;
    vec2 slope = vec2(right - left, front - back) * 0.5 / max(scale, 1e-4);  // cells of height per cell
    return normalize(vec3(-slope.x, 1.0, -slope.y));
}

// Diffuse and a Blinn-Phong highlight (Blinn, "Models of Light Reflection", 1977) from every light, plus the
// ambient light. `gloss` 1 is wet oil paint, 0 matt.
vec3 shadePaint(vec3 albedo, vec3 normal, vec3 position, float gloss) {
    vec3 color = albedo * u_ambientLight * 0.35;
    vec3 eye = toward(u_eye, position);
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 light = toward(u_lightPosition[i], position);
        float reach = lightReach(i, position);
        float diffuse = max(dot(normal, light), 0.0);
        // Exponent 60: a tight highlight like that of wet, fresh oil paint.
        float highlight = pow(max(dot(normal, normalize(light + eye)), 0.0), 60.0) * 0.5 * gloss;
        color += u_lightColor[i].rgb * reach * (albedo * diffuse * 0.75 + highlight * step(0.0, diffuse));
    }
    return color;
}

// Bilinear filtering of a point-sampled image by hand, with colour weighted by cover (alpha) so that bare ground
// does not darken the edge of paint. Returns premultiplied colour and the cover.
vec4 smoothTexel(sampler2D image, vec2 uv) {
    vec2 size = vec2(textureSize(image, 0));
    vec2 at = uv * size - 0.5;
    ivec2 base = ivec2(floor(at));
    vec2 f = at - vec2(base);
    vec4 sum = vec4(0.0);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            vec4 texel = texelFetch(image, clamp(base + ivec2(i, j), ivec2(0), ivec2(size) - 1), 0);
            float weight = (i == 0 ? 1.0 - f.x : f.x) * (j == 0 ? 1.0 - f.y : f.y);
            sum += weight * vec4(texel.rgb * texel.a, texel.a);
        }
    }
    return sum;
}
