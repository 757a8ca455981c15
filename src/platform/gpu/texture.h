#pragma once

#include <memory>
#include <string>

#include "platform/core/bitmap.h"
#include "platform/gpu/gl_name.h"

namespace vt {

enum class Format { Rgba8, Rgba16F, Rgba32F, R32F, Depth };
enum class Wrap { Clamp, Repeat };
enum class Filter { Nearest, Linear };

struct TextureOptions {
    Format format = Format::Rgba8;
    Wrap wrap = Wrap::Clamp;
    Filter filter = Filter::Linear;
    bool mipmaps = false;
};

/// A 2D texture. Every texture can be sampled, rendered into and written by kernels.
class Texture {
public:
    /// Its content is undefined until written. Throws std::runtime_error when the device cannot hold it.
    explicit Texture(IVec2 size, TextureOptions options = {});
    explicit Texture(const Bitmap& bitmap, TextureOptions options = {});

    IVec2 size() const { return m_size; }
    int width() const { return m_size.x; }
    int height() const { return m_size.y; }
    IRect bounds() const { return {0, 0, m_size.x, m_size.y}; }
    Format format() const { return m_options.format; }

    void upload(const Bitmap& bitmap, IVec2 at = {0, 0});
    Bitmap read(IRect region) const;
    Bitmap read() const { return read(bounds()); }
    std::vector<Vec4> readFloats() const;

    void fill(Color color, IRect region);
    void fill(Color color) { fill(color, bounds()); }
    /// Copies a region of a texture of the same format to `at`. What lies outside either texture is left out.
    void copyFrom(const Texture& source, IRect region, IVec2 at);
    void copyFrom(const Texture& source, IRect region) { copyFrom(source, region, region.min()); }
    void copyFrom(const Texture& source) { copyFrom(source, source.bounds()); }
    void updateMipmaps();

    unsigned glName() const { return m_name; }
    unsigned glFormat() const;

    std::string name;

private:
    GlName m_name;
    IVec2 m_size;
    TextureOptions m_options;
};

/// Textures are shared by whoever shows them: materials, images and stroke snapshots.
using TexturePtr = std::shared_ptr<Texture>;

TexturePtr makeTexture(IVec2 size, Color fill, TextureOptions options = {});
TexturePtr makeTexture(const Bitmap& bitmap, TextureOptions options = {});
TexturePtr cloneTexture(const Texture& source);

}  // namespace vt
