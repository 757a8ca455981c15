// One layer of the canvas.
#pragma once

#include "engine/brush_record.h"
#include "platform/gpu/texture.h"

namespace vt {

struct DrawLayer : menuClass {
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
