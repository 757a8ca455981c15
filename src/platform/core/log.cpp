#include "platform/core/log.h"

#include <cstdio>
#include <utility>

namespace vt {
namespace {
LogSink s_sink;
}

LogSink setLogSink(LogSink sink) { return std::exchange(s_sink, std::move(sink)); }

void writeLog(LogLevel level, std::string_view line) {
    if (s_sink) return s_sink(level, line);
    constexpr const char* Prefixes[] = {"", "warning: ", "error: "};
    std::fprintf(stderr, "%s%.*s\n", Prefixes[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

}  // namespace vt
