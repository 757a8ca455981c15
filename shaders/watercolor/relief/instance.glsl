// One relief particle, 48 bytes, written by BuildInstances and read by the particle shader only.
struct ReliefInstance {
    vec4 place;    // xy: canvas-local position; z: paint height, 0 to 1; w: footprint radius, canvas-local units
    vec4 colour;   // rgb: linear colour; a: a random number of this texel, 0 to 1
    vec4 stretch;  // xy: unit flow direction (zero when still); z: flow speed, canvas pixels per iteration; w: metal
};
