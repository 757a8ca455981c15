// What the fuzzers share: the input as bytes and text, and a scratch folder of the process's own.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/core/bytes.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace vt::fuzz {

/// Warnings of rejected input are expected by the thousand; they are not printed.
inline const bool silenced = (setLogSink([](LogLevel, std::string_view) {}), true);

inline ByteView bytes(const uint8_t* data, size_t size) { return {data, size}; }
inline std::string text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

/// A folder in memory, made once per process and emptied by nobody: every input overwrites the same names.
inline const std::string& scratch() {
    static const std::string folder = [] {
        std::string path = "/dev/shm/veltrassin-fuzz-" + std::to_string(getpid());
        files::createFolder(path);
        return path;
    }();
    return folder;
}

/// The input written as the file `name` in the scratch folder; returns its path.
inline std::string asFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratch() + "/" + name;
    files::write(path, bytes(data, size));
    return path;
}

}  // namespace vt::fuzz
