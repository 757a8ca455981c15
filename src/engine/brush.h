// The brush: its record, colour, tool and paint medium, and the commands that change single values of them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/brush_record.h"
#include "platform/gpu/texture.h"

namespace vt {

class Brush {
public:
    data_info m_info;
    Color m_color{65 / 255.f, 105 / 255.f, 0.4f, 1};
    float m_heightMapRate = 1;  ///< paint thickness
    std::vector<std::shared_ptr<PaintInfo>> m_paintList;
    int paint_id = 0;
    int toolsType = 0;      ///< the tool the next stroke takes
    int pressure_type = 0;  ///< 1: the paint amount fades over a stroke's first points
    int thicknessType = 0;
    int m_useImage = 0;  ///< 1: the brush colour is a picked image patch
    /// A colour was chosen, or the colour buffers are new: the next stroke starts loaded with the brush colour,
    /// washed or not, unless an image patch is in use.
    bool m_loadColor = true;
    std::string m_button_str;
    TexturePtr m_shape, m_grain, m_paint, m_colorBlend;

    PaintInfo& add_paint(const std::string& name);
    /// The five paints every canvas has, named in the user's language by `label`.
    void addDefaultPaints(const std::function<std::string(std::string_view)>& label);
    const PaintInfo* currentPaint() const {
        return paint_id >= 0 && paint_id < int(m_paintList.size()) ? m_paintList[paint_id].get() : nullptr;
    }

    /// Steps a cycling value command ("blendType", "render", "type", ...); false for another command.
    bool cycle(std::string_view command);
    /// "tools": 0, 3, 5, 0.
    void cycleTool();
    /// A preview canvas's paint follows its brush: values bounded, and a value that is not finite keeps the paint's.
    void SyncPreviewPaintInfo();
    /// "paintButton": the next paint, whose dilution the brush takes.
    void nextPaint();
};

}  // namespace vt
