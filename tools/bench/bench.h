// What the speed programs share: a real-time clock and the painting controller they measure.
#pragma once

#include <chrono>

#include "engine/buffer_temp.h"
#include "platform/runtime.h"

namespace vt::bench {

using Steady = std::chrono::steady_clock;

inline double millisecondsSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

inline bufferTemp& controller() { return *scene().find<bufferTemp>("buffer"); }

}  // namespace vt::bench
