// The canvas the ping-pong kernels write; the controller swaps it with canvasData afterwards.
layout(std430, binding = 1) buffer canvasNextData { PaintParticle items[]; } canvasNext;
