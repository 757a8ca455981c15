// The OpenGL context. Everything under gpu/ needs one to be current on the main thread.
#pragma once

#include <cstdint>
#include <string>

namespace vt::gpu {

/// Makes a context without a window current for the rest of the process. Throws when there is no OpenGL 4.3.
void useOffscreenContext();
/// Checks and prepares a context that a window has made current. Throws when it is older than OpenGL 4.3.
void useCurrentContext();

struct Limits {
    int maxTextureSize = 0;
    int maxRenderTargets = 0;
    int64_t maxBufferBytes = 0;  ///< of one storage block
    std::string renderer;
};
const Limits& limits();

/// Waits until the GPU has done everything asked of it.
void finish();
/// OpenGL errors so far; each is also logged.
int errorCount();

}  // namespace vt::gpu
