// How layers stack into the picture: colour lies over colour, heights add, paper information follows the paint.
#include "canvas/common.glsl"

vec4 composeColor(vec4 below, vec4 layerColor) { return over(below, layerColor); }

vec4 composeHeight(vec4 below, vec4 layerHeight) {
    return heightData(unpackHeight(below) + unpackHeight(layerHeight), max(below.b, layerHeight.b));
}

// Where a layer has paint, its paper information replaces what is below, as far as the paint covers.
vec4 composeInfo(vec4 below, vec4 layerInfo, vec4 layerColor) { return mix(below, layerInfo, layerColor.a); }
