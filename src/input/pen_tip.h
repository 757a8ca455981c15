// The pen's three-dimensional brush tip: a soft bristle cone that follows the pen over the canvas, sinks with the
// pressure and leans with the tilt. A camera looks at the part of it that has come through the paper, and that
// footprint becomes the brush's shape while the brush's shape follows the pen.
#pragma once

#include "engine/buffer_temp.h"

namespace vt {

class PenTip {
public:
    /// The brush's shape pressure type that hands the shape to the pen.
    static constexpr int PenShapePressureType = 3;
    static constexpr int BufferSide = 128;

    /// One frame: moves the tip a fifth of the way to the pen and copies its footprint into the brush's shape.
    /// Nothing happens unless the brush asks for it and a pen presses on a painting canvas.
    void step(bufferTemp& buffer, bool penInput);

    SceneObject* tip() const { return m_draw_shape_pos.get(); }
    const TexturePtr& footprint() const { return m_shape_buffer; }

private:
    void build();

    Ref<SceneObject> m_draw_shape_pos;
    TexturePtr m_shape_buffer;
};

}  // namespace vt
