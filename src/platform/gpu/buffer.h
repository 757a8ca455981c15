#pragma once

#include <memory>

#include "platform/core/bytes.h"
#include "platform/gpu/gl_name.h"

namespace vt {

/// A GPU array of fixed-size elements, for kernels, instanced draws and indirect arguments. It starts out zeroed.
class Buffer {
public:
    /// An append buffer has its element count in front. In GLSL: `{ uint count; uint padding[3]; Element items[]; }`.
    enum class Kind { Structured, Append };

    /// Throws std::runtime_error when it exceeds the device's limit.
    Buffer(size_t count, size_t stride, Kind kind = Kind::Structured);

    size_t count() const { return m_count; }
    size_t stride() const { return m_stride; }

    void write(ByteView elements, size_t firstElement = 0);
    template <class T>
    std::vector<T> read(size_t firstElement, size_t elements) const {
        std::vector<T> values(elements * m_stride / sizeof(T));
        readBytes(firstElement, elements, values.data());
        return values;
    }
    template <class T>
    std::vector<T> read() const {
        return read<T>(0, m_count);
    }

    void clear();
    void copyFrom(const Buffer& source);
    /// Empties an append buffer.
    void resetCounter();
    /// Copies an append buffer's count into `arguments` without leaving the GPU.
    void copyCounterTo(Buffer& arguments, size_t byteOffset) const;

    unsigned glName() const { return m_name; }

private:
    void readBytes(size_t firstElement, size_t elements, void* to) const;

    GlName m_name;
    size_t m_count, m_stride, m_header;
};

using BufferPtr = std::shared_ptr<Buffer>;

}  // namespace vt
