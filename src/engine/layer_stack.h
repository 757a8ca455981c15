// The layers of the canvas, in compositing order, and their undo history.
//
// The history is a list of steps, each the layer order after one action (stroke, add, move, drop, load) and a copy
// of the one layer it changed. The picture at step k is, for each layer of its order, the newest copy of that layer
// at or before k; copies pushed out of the oldest end fold into a base, so every step stays complete. "back" and
// "next" move between steps; any new step drops those after the one shown.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/canvas.h"
#include "engine/layer.h"

namespace vt {

class WatercolorParticles;

class LayerStack {
public:
    /// Strokes that can be undone.
    static constexpr int StrokeUndoDepth = 5;

    explicit LayerStack(Canvas& canvas) : m_canvas(&canvas) {}
    /// Stored copies then carry each layer's watercolor state, and restores bring it back.
    void setWatercolor(WatercolorParticles* watercolor) { m_watercolor = watercolor; }

    /// Forgets every layer and step: for a new canvas.
    void reset(Canvas& canvas);

    const std::vector<LayerPtr>& layers() const { return m_layerList; }
    int count() const { return static_cast<int>(m_layerList.size()); }
    int layer_id = 0;
    DrawLayer* current() const { return validIndex(layer_id) ? m_layerList[layer_id].get() : nullptr; }
    bool validIndex(int position) const { return position >= 0 && position < count(); }

    /// A new blank layer on top, with its step. The current layer stays.
    DrawLayer& addLayer();
    /// The step of a finished stroke on `layer`: redo steps go, the oldest beyond the depth fold into the base.
    void strokeStep(DrawLayer& layer);
    /// Pushes a step for a layer that changed (a loaded one, say).
    void saveLayer(DrawLayer& layer);
    bool MoveCurrentLayer(int direction);
    /// Removes the current layer, with a step; false with fewer than two layers.
    bool dropLayer();
    void clearLayer(DrawLayer& layer);
    /// A deep copy: the same identity, its own three textures and its own watercolor state.
    LayerPtr copyLayer(const DrawLayer& layer) const;
    void selectLayer(int position) { layer_id = position; }

    /// Makes the layers as they are the oldest state: after a load, "back" has nothing to undo.
    void beginHistoryHere();
    bool back();
    bool next();
    /// Rebuilds the layers of the step shown.
    void updateLayer();

    int layer_index = 0;
    int stepCount() const { return static_cast<int>(m_steps.size()); }
    /// The watercolor state of every stored copy.
    void forEachStoredWatercolorState(const std::function<void(WatercolorLayerState&)>& visit);
    /// When the step shown stored `layer` as it is now (same version), stores it again: for work that changes a
    /// layer after its step was taken, such as the watercolor process.
    void restoreStep(DrawLayer& layer);

private:
    struct Content {
        int index = 0;
        uint64_t version = 0;
        TexturePtr layer, data, info;
        mutable WatercolorLayerState wet;
    };
    struct Step {
        std::vector<int> order;                  ///< layer identities, compositing order, after the action
        std::shared_ptr<const Content> content;  ///< the layer the action changed; none for a drop
    };

    std::shared_ptr<const Content> copyContent(const DrawLayer& layer);
    LayerPtr layerFrom(const Content& content) const;
    LayerPtr copyOf(int index, uint64_t version, const Texture& colour, const Texture& height, const Texture& info,
                    const WatercolorLayerState& wet) const;
    void push(Step step);
    void dropRedo();
    void trim(int keep);
    std::vector<int> currentOrder() const;
    const Content* contentAt(int step, int index) const;

    Canvas* m_canvas;
    WatercolorParticles* m_watercolor = nullptr;
    std::vector<LayerPtr> m_layerList;
    std::vector<Step> m_steps;
    std::map<int, std::shared_ptr<const Content>> m_base;  ///< per identity, the content before the oldest step
    int m_nextIndex = 0;
    uint64_t m_nextVersion = 1;
};

}  // namespace vt
