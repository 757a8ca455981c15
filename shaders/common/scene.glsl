// What the camera tells every mesh it draws. World space is left-handed with y up.
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec4 u_eye;         // the camera's position (w = 1), or the direction toward an orthographic one (w = 0)
uniform vec2 u_targetSize;  // pixels

const int MaxLights = 4;
uniform int u_lightCount;
uniform vec4 u_lightColor[MaxLights];      // rgb: colour times intensity
uniform vec4 u_lightPosition[MaxLights];   // as u_eye: w = 0 for a directional light
uniform vec4 u_lightDirection[MaxLights];  // xyz: where it shines; w: cosine of half a spot's cone, else -1
uniform vec3 u_ambientLight;

// The unit vector from a point toward the eye or a light.
vec3 toward(vec4 place, vec3 point) { return normalize(place.xyz - point * place.w); }

// How much of a light reaches a point: a spot fades over the outer part of its cone.
float lightReach(int light, vec3 point) {
    vec4 cone = u_lightDirection[light];
    if (cone.w <= -1.0) return 1.0;
    return smoothstep(cone.w, mix(cone.w, 1.0, 0.75), dot(cone.xyz, -toward(u_lightPosition[light], point)));
}
