/*
 * Allocates, fills, copies and reads back GPU arrays. The work goes through OpenGL's two copy
 * binding points, which leaves the bindings that draws and kernels use alone. Element offsets
 * start behind the header, which is empty for structured buffers. Whatever changes contents also
 * requests a redraw; reading does not.
 */
#include "platform/gpu/buffer.h"

#include <epoxy/gl.h>
#include <fmt/core.h>

#include <cstring>

#include "platform/core/redraw.h"
#include "platform/gpu/device.h"

namespace vt {
namespace {

constexpr size_t AppendHeaderBytes = 16;

void copyBytes(GLuint from, size_t fromOffset, GLuint to, size_t toOffset, size_t bytes) {
    glBindBuffer(GL_COPY_READ_BUFFER, from);
    glBindBuffer(GL_COPY_WRITE_BUFFER, to);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, fromOffset, toOffset, bytes);
    requestRedraw();
}

// `bytes` must be above zero, since OpenGL refuses to map an empty range.
void zeroBytes(GLuint buffer, size_t bytes) {
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    void* memory = glMapBufferRange(GL_COPY_WRITE_BUFFER, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (!memory) throw std::runtime_error("out of graphics memory");
    std::memset(memory, 0, bytes);
    glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    requestRedraw();
}

}  // namespace

Buffer::Buffer(size_t count, size_t stride, Kind kind)
    : m_count(count), m_stride(stride), m_header(kind == Kind::Append ? AppendHeaderBytes : 0) {
    // Dividing the limit avoids the overflow that count * stride could run into. With 100 bytes
    // left and a stride of 16, six elements fit. The stride must not be zero.
    if (count == 0 || count > (gpu::limits().maxBufferBytes - m_header) / stride) {
        throw std::runtime_error(fmt::format("the device cannot hold a buffer of {} x {} bytes", count, stride));
    }
    GLuint id = 0;
    glGenBuffers(1, &id);
    m_name = GlName(id, [](GLuint buffer) { glDeleteBuffers(1, &buffer); });
    glBindBuffer(GL_COPY_WRITE_BUFFER, id);
    glBufferData(GL_COPY_WRITE_BUFFER, m_header + count * stride, nullptr, GL_DYNAMIC_COPY);
    // Fresh storage has undefined contents. A failed allocation also comes to light here, when the
    // mapping fails.
    clear();
}

void Buffer::write(ByteView elements, size_t firstElement) {
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
    glBufferSubData(GL_COPY_WRITE_BUFFER, m_header + firstElement * m_stride, elements.size(), elements.data());
    requestRedraw();
}

void Buffer::readBytes(size_t firstElement, size_t elements, void* to) const {
    // An empty range cannot be mapped, and would otherwise throw below.
    if (elements == 0) return;
    glBindBuffer(GL_COPY_READ_BUFFER, m_name);
    const void* memory =
        glMapBufferRange(GL_COPY_READ_BUFFER, m_header + firstElement * m_stride, elements * m_stride, GL_MAP_READ_BIT);
    if (!memory) throw std::runtime_error("the buffer cannot be read back");
    std::memcpy(to, memory, elements * m_stride);
    glUnmapBuffer(GL_COPY_READ_BUFFER);
}

void Buffer::clear() { zeroBytes(m_name, m_header + m_count * m_stride); }
// The elements keep their old bytes; only the count in front of them returns to zero.
void Buffer::resetCounter() { zeroBytes(m_name, m_header); }

// Copies as many bytes of elements as fit in both. The headers are left out, so an append buffer
// keeps its own count.
void Buffer::copyFrom(const Buffer& source) {
    copyBytes(source.m_name, source.m_header, m_name, m_header,
              std::min(m_count * m_stride, source.m_count * source.m_stride));
}

// The count is the first word of the header. At byteOffset 4 it becomes the instance count of
// indirect draw arguments.
void Buffer::copyCounterTo(Buffer& arguments, size_t byteOffset) const {
    copyBytes(m_name, 0, arguments.m_name, byteOffset, sizeof(uint32_t));
}

}  // namespace vt
