// One layer of the canvas.
#pragma once

#include "engine/brush_record.h"
#include "platform/gpu/buffer.h"
#include "platform/gpu/texture.h"

namespace vt {

/// A layer's watercolor state: one particle record per canvas pixel, in two GPU buffers (the current one and the
/// output of a process step), and the brush flow handed to its process. It lives only on the GPU and in the ".wcp"
/// side file; the history keeps a copy with each stored layer.
struct WatercolorLayerState {
    BufferPtr watercolorParticleStateBuffer, watercolorParticleStateOutBuffer;
    int watercolorParticleStateWidth = 0, watercolorParticleStateHeight = 0;  ///< 0 when released
    int watercolorParticleAlgorithmVersion = 0;                               ///< 3 when valid, 0 when released
    Vec2 watercolorBrushFlowDirection{0};
    float watercolorBrushFlowSpeed = 0;
    /// Canvas pixels that may hold water: where strokes wrote records since the process last dried the layer,
    /// grown by a pixel an iteration. The process works only here; outside it both buffers agree.
    IRect watercolorWetRect;
};

struct DrawLayer : menuClass, WatercolorLayerState {
    TexturePtr layer;  ///< colour
    TexturePtr data;   ///< height
    TexturePtr info;   ///< paper information
    float p = 0;
    int t = 0;
    int index = 0;  ///< identity: unique among the canvas's layers, kept when layers move
    std::string title;
    /// Which stored content this layer's pictures equal; a restore reuses a layer that already shows it.
    uint64_t version = 0;
};
using LayerPtr = std::shared_ptr<DrawLayer>;

inline constexpr Color BlankColor{1, 1, 1, 0};
inline constexpr Color BlankHeight{0, 0, 0, 0};
inline constexpr Color BlankInfo{1, 1, 0, 1};

}  // namespace vt
