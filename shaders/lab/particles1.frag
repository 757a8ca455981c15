// The brush's nodes in the particle view: the same cubes.
#pragma vertex lab/particles.vert
#include "lab/particles.frag"
