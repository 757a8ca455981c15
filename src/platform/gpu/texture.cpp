/*
 * Creates 2D textures with fixed storage and moves pixels in and out of them. Uploads and copies
 * write to level 0 and ask for a redraw, while reads and fills go through the device's read source
 * and render target. Smaller levels are not kept in step: after a change to a mipmapped texture,
 * updateMipmaps() has to be called.
 */
#include "platform/gpu/texture.h"

#include <epoxy/gl.h>
#include <fmt/core.h>

#include "platform/core/redraw.h"
#include "platform/gpu/device.h"
#include "platform/gpu/draw.h"

namespace vt {

Texture::Texture(IVec2 size, TextureOptions options) : m_size(size), m_options(options) {
    const int longSide = std::max(size.x, size.y);
    // Checked before any OpenGL object is made; both sides must be at least 1.
    if (std::min(size.x, size.y) < 1 || longSide > gpu::limits().maxTextureSize) {
        throw std::runtime_error(fmt::format("a texture cannot measure {} x {}", size.x, size.y));
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    m_name = GlName(id, [](GLuint texture) { glDeleteTextures(1, &texture); });
    glBindTexture(GL_TEXTURE_2D, id);
    // A full chain halves the long side down to 1: for 300 the bit width is 9, for the levels 300,
    // 150, 75, 37, 18, 9, 4, 2 and 1. Size, format and level count cannot change afterwards.
    glTexStorage2D(GL_TEXTURE_2D, options.mipmaps ? std::bit_width(unsigned(longSide)) : 1, glFormat(), size.x, size.y);
    if (glGetError() == GL_OUT_OF_MEMORY) throw std::runtime_error("out of graphics memory");

    const GLint wrap = options.wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filter = options.filter == Filter::Linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Only the shrinking filter may use mipmaps, and it blends between levels even when the filter
    // option is Nearest.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
}

Texture::Texture(const Bitmap& bitmap, TextureOptions options) : Texture(bitmap.size(), options) {
    upload(bitmap);
    updateMipmaps();
}

unsigned Texture::glFormat() const {
    // Indexed by the Format enum, so both must keep the same order.
    constexpr GLenum Formats[] = {GL_RGBA8, GL_RGBA16F, GL_RGBA32F, GL_R32F, GL_DEPTH_COMPONENT24};
    return Formats[static_cast<int>(m_options.format)];
}

void Texture::upload(const Bitmap& bitmap, IVec2 at) {
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    bitmap.pixels.data());
    requestRedraw();
}

Bitmap Texture::read(IRect region) const {
    Bitmap bitmap(region.size());
    gpu::readFrom(*this);
    glReadPixels(region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

std::vector<Vec4> Texture::readFloats() const {
    std::vector<Vec4> texels(size_t(width()) * height());
    gpu::readFrom(*this);
    glReadPixels(0, 0, width(), height(), GL_RGBA, GL_FLOAT, texels.data());
    return texels;
}

void Texture::fill(Color color, IRect region) {
    const gpu::TargetScope target({this});
    gpu::setClip(region);
    gpu::clear(color);
}

void Texture::copyFrom(const Texture& source, IRect region, IVec2 at) {
    const IVec2 shift = at - region.min();
    // The target's bounds are moved back into source coordinates, so one intersection clips
    // against both textures. Copying a 10 x 10 region from the origin to (-3, 0) gives a shift of
    // -3; columns 3 to 9 remain and land at 0 to 6.
    const IRect from = region.intersection(source.bounds()).intersection(IRect::between(-shift, m_size - shift));
    if (from.empty()) return;
    glCopyImageSubData(source.m_name, GL_TEXTURE_2D, 0, from.x, from.y, 0,  //
                       m_name, GL_TEXTURE_2D, 0, from.x + shift.x, from.y + shift.y, 0, from.width, from.height, 1);
    requestRedraw();
}

void Texture::updateMipmaps() {
    if (!m_options.mipmaps) return;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glGenerateMipmap(GL_TEXTURE_2D);
}

TexturePtr makeTexture(IVec2 size, Color fill, TextureOptions options) {
    auto texture = std::make_shared<Texture>(size, options);
    // New storage has undefined content, so it is cleared before anyone sees it.
    texture->fill(fill);
    return texture;
}

TexturePtr makeTexture(const Bitmap& bitmap, TextureOptions options) {
    return std::make_shared<Texture>(bitmap, options);
}

TexturePtr cloneTexture(const Texture& source) {
    // Only size and format carry over; wrap, filter and mipmaps take their defaults.
    auto copy = std::make_shared<Texture>(source.size(), TextureOptions{.format = source.format()});
    copy->copyFrom(source);
    return copy;
}

}  // namespace vt
