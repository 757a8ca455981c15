/*
 * Directs draws, full-target passes and copies into textures, and the finished picture into the
 * window. Living TargetScopes form a stack with s_target on top, and they share one framebuffer,
 * so textures, viewport and clip are set anew whenever the top changes. pass(), blit() and
 * stretch() open a scope of their own, while draw() and the clears use the caller's. A DrawLimit
 * narrows the clip wherever its texture is the first colour target.
 */
#include "platform/gpu/draw.h"

#include <epoxy/gl.h>

#include "platform/core/redraw.h"
#include "platform/gpu/program.h"

namespace vt::gpu {
namespace {

constexpr GLenum Attachments[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2,
                                  GL_COLOR_ATTACHMENT3};

TargetScope* s_target = nullptr;
const Texture* s_limitedTarget = nullptr;
// Has a meaning only while s_limitedTarget is set.
IRect s_limit;

/// Objects without content of their own, shared by all draws for the life of the context.
struct Plumbing {
    GLuint drawFramebuffer = 0, readFramebuffer = 0, emptyVertexArray = 0;

    Plumbing() {
        glGenFramebuffers(1, &drawFramebuffer);
        glGenFramebuffers(1, &readFramebuffer);
        glGenVertexArrays(1, &emptyVertexArray);
    }
};

// The objects are made on first use, when a context must already be current.
const Plumbing& plumbing() {
    static const Plumbing objects;
    return objects;
}

void enable(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

void applyState(const ShaderSource& source) {
    enable(GL_BLEND, source.blend != Blend::Opaque);
    // Colour is weighted by source alpha only for Blend::Alpha; otherwise it is added as it is.
    // Alpha itself builds up as coverage in both cases: 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(source.blend == Blend::Alpha ? GL_SRC_ALPHA : GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against depth but leave none, so they don't hide what is drawn
    // behind them later.
    glDepthMask(source.blend == Blend::Opaque);
    enable(GL_CULL_FACE, source.cullBackFaces);
    glFrontFace(GL_CW);
}

}  // namespace

// Scopes must end in the reverse order of their creation, since each one puts back the scope it
// found. At least one colour texture is needed, because the size is taken from the first.
TargetScope::TargetScope(std::vector<Texture*> colors, Texture* depth)
    : m_colors(std::move(colors)), m_depth(depth), m_outer(std::exchange(s_target, this)) {
    bind();
    requestRedraw();
}

TargetScope::~TargetScope() {
    s_target = m_outer;
    if (s_target) s_target->bind();
}

void TargetScope::bind() const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plumbing().drawFramebuffer);
    // Unused slots are emptied too; otherwise textures of the previous scope would stay attached
    // to the shared framebuffer.
    for (size_t i = 0; i < std::size(Attachments); ++i) {
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, Attachments[i], GL_TEXTURE_2D,
                               i < m_colors.size() ? m_colors[i]->glName() : 0, 0);
    }
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth ? m_depth->glName() : 0, 0);
    glDrawBuffers(m_colors.size(), Attachments);
    glViewport(0, 0, size().x, size().y);
    enable(GL_DEPTH_TEST, m_depth);
    // setClip() acts on s_target, so bind() may only be called on the scope that is on top.
    setClip(m_clip);
}

DrawLimit::DrawLimit(const Texture& target, IRect region)
    : m_outerTarget(std::exchange(s_limitedTarget, &target)), m_outerRegion(std::exchange(s_limit, region)) {
    // Binding again applies the new limit at once to a target that is already in use.
    if (s_target) s_target->bind();
}

DrawLimit::~DrawLimit() {
    s_limitedTarget = m_outerTarget;
    s_limit = m_outerRegion;
    if (s_target) s_target->bind();
}

void setClip(std::optional<IRect> region) {
    // The clip is stored as asked for, before the limit narrows it, so that it comes back whole
    // when the limit ends.
    s_target->m_clip = region;
    if (s_limitedTarget && !s_target->m_colors.empty() && s_target->m_colors[0] == s_limitedTarget)
        region = region ? region->intersection(s_limit) : s_limit;
    enable(GL_SCISSOR_TEST, region.has_value());
    // OpenGL rejects negative sizes and would keep the old rectangle; zero draws nothing.
    if (region) glScissor(region->x, region->y, std::max(region->width, 0), std::max(region->height, 0));
}

void clear(Color color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void clearDepth() {
    // Clearing obeys the depth mask, which a blended draw leaves off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void pass(const Material& material, std::vector<Texture*> targets, std::optional<IRect> region) {
    // Leaves before a scope is opened, so an empty region requests no redraw.
    if (region && region->empty()) return;
    const TargetScope target(std::move(targets));
    setClip(region);
    material.shader().use({&material});
    applyState(material.shader().source());
    // The three vertices have no data, but a core profile still demands a vertex array for the
    // draw.
    glBindVertexArray(plumbing().emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void blit(const TexturePtr& source, Texture& target, Material& material, std::optional<IRect> region) {
    material.set("_MainTex", source);
    pass(material, {&target}, region);
}

void stretch(const Texture& source, IRect region, Texture& target) {
    // The new scope starts without a clip, which matters because the copy obeys the scissor
    // rectangle.
    const TargetScope scope({&target});
    readFrom(source);
    glBlitFramebuffer(region.x, region.y, region.max().x, region.max().y, 0, 0, target.width(), target.height(),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void present(const Texture& screen, unsigned windowFramebuffer) {
    readFrom(screen);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer);
    // A clip left over from the last scope would cut the picture. The window's framebuffer stays
    // bound afterwards, so further drawing needs a new TargetScope.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, screen.width(), screen.height(), 0, 0, screen.width(), screen.height(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

// Needs a living TargetScope. With indirect arguments, the numbers of indices and instances come
// from the start of that buffer and instances.count is ignored.
void draw(const Mesh& mesh, const Material& material, const Parameters* perDraw, const Parameters* shared,
          Instances instances) {
    material.shader().use({perDraw, &material, shared});
    applyState(material.shader().source());
    mesh.bind();
    if (instances.indirectArguments) {
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, instances.indirectArguments->glName());
        glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, nullptr);
    } else {
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indices().size(), GL_UNSIGNED_INT, nullptr, instances.count);
    }
}

// Uses a framebuffer apart from the drawing one, so the current target stays bound.
void readFrom(const Texture& texture) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, plumbing().readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.glName(), 0);
}

}  // namespace vt::gpu
