// What the brush kernels add up per cell, for the resolves to apply. Many nodes may reach one cell, so the sums are
// integer atomics in fixed point: floating-point atomics are an extension that not every driver has.
layout(std430, binding = 3) buffer accumDensity { int densitySum[]; };
layout(std430, binding = 4) buffer accumColorR { int redSum[]; };
layout(std430, binding = 5) buffer accumColorG { int greenSum[]; };
layout(std430, binding = 6) buffer accumColorB { int blueSum[]; };
layout(std430, binding = 7) buffer accumVelocityX { int pushXSum[]; };
layout(std430, binding = 8) buffer accumVelocityY { int pushYSum[]; };
layout(std430, binding = 9) buffer accumVelocityZ { int pushZSum[]; };
layout(std430, binding = 10) buffer accumPickupDensity { int pickupSum[]; };

// 2^20 units to a cell of paint: steps of a millionth, and room for two thousand cells in one sum.
const float PaintUnit = 1048576.0;
// 2^16 units to a cell per step of push: room for thirty thousand.
const float PushUnit = 65536.0;

int toFixed(float value, float unit) { return int(clamp(value, -30000.0, 30000.0) * unit); }
float fromFixed(int value, float unit) { return float(value) / unit; }

void clearDeposit(int i) { densitySum[i] = 0; redSum[i] = 0; greenSum[i] = 0; blueSum[i] = 0; pickupSum[i] = 0; }
void clearPush(int i) { pushXSum[i] = 0; pushYSum[i] = 0; pushZSum[i] = 0; }
