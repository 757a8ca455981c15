// Canvas cells (render mode 0) and brush nodes (1) as instanced cubes, read straight from the simulation's buffers.
// A canvas cell is a box over its column as high as it is full; a brush node a small cube stretched along its
// velocity. Each is drawn as the three faces of a cube that meet at a corner, turned toward the viewer: the vertices
// are what the software renderer spends most on, and the hidden faces would be a waste of two thirds of them.
#include "common/scene.glsl"

layout(location = 0) in vec3 position;  // of a cube corner about the origin, see makeCubeCorner()

layout(std430, binding = 0) buffer _Particles { vec4 words[]; };  // four per 64-byte record
layout(std430, binding = 1) buffer visibleCells {
    uint count;
    uint padding[3];
    uint cells[];
};
layout(std430, binding = 2) buffer visibleNodes { uint nodes[]; };

uniform vec4 _GridSize;
uniform int _RenderMode;
uniform float _CellSize, _ParticleScale, _VelocityScale, _MinDensity;
uniform vec4 _CanvasOrigin, _FallbackColor;
uniform sampler2D _HeightTex;  // paint height per column, cells times _HeightScale
uniform float _HeightScale;

out vec3 v_position;
out vec4 v_color;
out vec2 v_column;  // texture coordinates of this point in the canvas images

// Mirrors the corner's faces toward the viewer of a box centred at `centre`.
vec3 facingViewer(vec3 corner, vec3 centre) {
    vec3 toward = u_eye.w > 0.0 ? u_eye.xyz - centre : u_eye.xyz;
    return corner * mix(vec3(-1.0), vec3(1.0), step(0.0, toward));
}

ivec3 gridCell(int index) {
    ivec3 size = ivec3(_GridSize.xyz);
    return ivec3(index % size.x, (index / size.x) % size.y, index / (size.x * size.y));
}

// The paint's height at a corner between four columns, in cells: the height image filtered there averages them.
float cornerHeight(vec2 cornerCells) {
    return textureLod(_HeightTex, (cornerCells + 0.5) / _GridSize.xz, 0.0).r / max(_HeightScale, 1e-4);
}

void placeCell() {
    int index = int(cells[gl_InstanceID]);
    vec4 head = words[index * 4], color = words[index * 4 + 3];
    ivec3 cell = gridCell(index);
    float fill = clamp(head.x, 0.0, 1.0);
    vec3 corner = facingViewer(position, _CanvasOrigin.xyz + (vec3(cell) + vec3(0.0, 0.5, 0.0)) * _CellSize);
    vec3 local = vec3(cell) + vec3(corner.x, 0.0, corner.z);
    local.y = float(cell.y) + (corner.y > 0.0 ? fill : 0.0);
    // The top of the topmost cell of a column follows the paint's surface, which the corners share with the
    // columns around them: the paint reads as one smooth body rather than as steps of cells.
    float surface = textureLod(_HeightTex, (vec2(cell.xz) + 0.5) / _GridSize.xz, 0.0).r / max(_HeightScale, 1e-4);
    if (corner.y > 0.0 && surface <= float(cell.y) + 1.0)
        local.y = clamp(cornerHeight(local.xz), float(cell.y), float(cell.y) + 1.0);
    v_position = _CanvasOrigin.xyz + local * _CellSize;
    v_color = color.a > 0.01 ? vec4(color.rgb, 1.0) : _FallbackColor;
    v_column = (local.xz + 0.5) / _GridSize.xz;
}

void placeNode() {
    int node = int(nodes[gl_InstanceID]);
    vec4 w0 = words[node * 4], w1 = words[node * 4 + 1], w2 = words[node * 4 + 2], color = words[node * 4 + 3];
    float load = w2.w;
    vec3 centre = _CanvasOrigin.xyz + w0.xyz * _CellSize;
    vec3 velocity = vec3(w0.w, w1.x, w1.y) * _CellSize;  // world units per second
    vec3 offset = facingViewer(position, centre) * _ParticleScale;
    float speed = length(velocity);
    // Stretched along the motion by the distance covered in _VelocityScale seconds, at most three times its size.
    float stretch = min(speed * _VelocityScale / max(_ParticleScale, 1e-6), 3.0);
    if (speed > 1e-5) offset += velocity / speed * dot(offset, velocity / speed) * stretch;
    v_position = centre + offset;
    v_color = mix(_FallbackColor, vec4(color.rgb, 1.0), clamp(load, 0.0, 1.0));
    v_column = vec2(0.0);
}

void main() {
    if (_RenderMode == 0) placeCell();
    else placeNode();
    gl_Position = u_viewProjection * vec4(v_position, 1.0);
}
