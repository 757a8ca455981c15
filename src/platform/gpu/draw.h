// Render targets, passes and mesh draws.
#pragma once

#include <optional>

#include "platform/gpu/material.h"
#include "platform/gpu/mesh.h"

namespace vt::gpu {

/// Directs drawing into up to four textures of one size, until the scope ends and the previous target is back.
class TargetScope {
public:
    explicit TargetScope(std::vector<Texture*> colors, Texture* depth = nullptr);
    TargetScope(const TargetScope&) = delete;
    ~TargetScope();

    IVec2 size() const { return m_colors[0]->size(); }

private:
    friend void setClip(std::optional<IRect>);
    friend class DrawLimit;
    void bind() const;

    std::vector<Texture*> m_colors;
    Texture* m_depth;
    std::optional<IRect> m_clip;
    TargetScope* m_outer;
};

/// While it lives, every drawing and clearing into `target` stays within `region`, whatever clip is set.
class DrawLimit {
public:
    DrawLimit(const Texture& target, IRect region);
    DrawLimit(const DrawLimit&) = delete;
    ~DrawLimit();

private:
    const Texture* m_outerTarget;
    IRect m_outerRegion;
};

/// Confines drawing and clearing in the current target to a rectangle; none lifts the limit.
void setClip(std::optional<IRect> region);
void clear(Color color);
void clearDepth();

/// One pass of a material over `region` of the targets (default: all). Its shader gets `v_uv` across the whole target.
void pass(const Material& material, std::vector<Texture*> targets, std::optional<IRect> region = {});
/// A pass with `source` as "_MainTex".
void blit(const TexturePtr& source, Texture& target, Material& material, std::optional<IRect> region = {});
/// Stretches a region of one texture over the whole of another.
void stretch(const Texture& source, IRect region, Texture& target);
/// Shows a texture in the window.
void present(const Texture& screen, unsigned windowFramebuffer);

/// How many copies of a mesh to draw: a plain count, or five words in a buffer (indices, instances, 0, 0, 0).
struct Instances {
    int count = 1;
    const Buffer* indirectArguments = nullptr;
};

/// Draws into the current target. A name is looked up in `perDraw`, then in the material, then in `shared`.
void draw(const Mesh& mesh, const Material& material, const Parameters* perDraw, const Parameters* shared,
          Instances instances = {});

/// Makes a texture the source of pixel read-back.
void readFrom(const Texture& texture);

}  // namespace vt::gpu
