#pragma once

namespace vt {

/// Every test fails when OpenGL reports an error while it runs, but for as many as it forgives here.
void forgiveOpenGlErrors(int count);

}  // namespace vt
