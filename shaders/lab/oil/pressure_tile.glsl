// The tile of the pressure picture. It starts where the export asks, and may reach beyond the canvas.
layout(std430, binding = 11) buffer accumPressure2D { int pressureSum[]; };

uniform int _TileStartX, _TileStartZ, _TileSize;
uniform float _PressureExportScale;

// 2^16 units to a bristle length of pressure.
const float PressureUnit = 65536.0;

bool insidePressureTile(ivec2 texel) { return all(greaterThanEqual(texel, ivec2(0))) && all(lessThan(texel, ivec2(_TileSize))); }
int pressureIndex(ivec2 texel) { return texel.x + texel.y * _TileSize; }
