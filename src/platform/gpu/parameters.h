#pragma once

#include <map>
#include <variant>

#include "platform/gpu/buffer.h"
#include "platform/gpu/texture.h"

namespace vt {

/// Named values for a GPU program, kept until they are set again.
/// Numbers fit any scalar or vector uniform, a texture any sampler or image, and a buffer the block of its name.
/// What a program declares and nobody sets is zero, or a white texture.
class Parameters {
public:
    using Value = std::variant<Vec4, Mat4, std::vector<Vec4>, TexturePtr, BufferPtr>;

    template <class Number>
    requires std::is_arithmetic_v<Number> || std::is_enum_v<Number>
    void set(std::string_view name, Number value) { store(name, Vec4(static_cast<float>(value), 0, 0, 0)); }
    void set(std::string_view name, Vec2 value) { store(name, Vec4(value, 0, 0)); }
    void set(std::string_view name, IVec2 value) { store(name, Vec4(value, 0, 0)); }
    void set(std::string_view name, Vec3 value) { store(name, Vec4(value, 0)); }
    void set(std::string_view name, IVec3 value) { store(name, Vec4(value, 0)); }
    void set(std::string_view name, Vec4 value) { store(name, value); }
    void set(std::string_view name, Color value) { store(name, value.vec()); }
    void set(std::string_view name, Rect value) { store(name, Vec4(value.min(), value.size())); }
    void set(std::string_view name, IRect value) { store(name, Vec4(value.min(), value.size())); }
    void set(std::string_view name, const Mat4& value) { store(name, value); }
    void set(std::string_view name, std::vector<Vec4> values) { store(name, std::move(values)); }
    void set(std::string_view name, TexturePtr texture) { store(name, std::move(texture)); }
    void set(std::string_view name, BufferPtr buffer) { store(name, std::move(buffer)); }

    const Value* find(std::string_view name) const;
    float number(std::string_view name, float fallback = 0) const { return vector(name, Vec4(fallback)).x; }
    Vec4 vector(std::string_view name, Vec4 fallback = Vec4(0)) const;
    TexturePtr texture(std::string_view name) const;

    /// Lets go of every texture and buffer, so that a program at rest keeps no discarded picture alive.
    void releaseResources();

private:
    void store(std::string_view name, Value value);

    std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace vt
