#pragma once

#include <cstdint>

namespace vt {

/// Time as the frame loop has been told it: real in a window, virtual under the driver.
struct Clock {
    static constexpr double FrameSeconds = 1.0 / 60;
    static constexpr double StepSeconds = 1.0 / 50;
    /// After a long frame, physics steps beyond these are skipped rather than caught up.
    static constexpr int MaxStepsPerFrame = 5;

    double now = 0;           ///< seconds since start, at the beginning of this frame
    float frameDuration = 0;  ///< seconds since the previous frame
    int64_t frame = 0;
    int64_t step = 0;
};

}  // namespace vt
