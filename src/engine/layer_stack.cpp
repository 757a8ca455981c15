/*
 * Edits the live layer list and records the edits as steps holding cloned textures, so later
 * painting on a live layer leaves the stored copies alone. Adding, moving and dropping change
 * m_layerList before pushing, because a step takes the order as it stands at that moment. back and
 * next move just layer_index; the live layers follow when updateLayer runs. Version numbers join
 * the two sides: a live layer whose version equals the stored one is reused, and one that differs
 * is rebuilt from the copy.
 */
#include "engine/layer_stack.h"

#include "engine/watercolor_particles.h"
#include "platform/core/log.h"

namespace vt {

// m_nextVersion runs on, so a version from the previous canvas cannot match new content.
// Identities restart at 0, which works because steps and base are emptied with the layers.
void LayerStack::reset(Canvas& canvas) {
    m_canvas = &canvas;
    m_layerList.clear();
    m_steps.clear();
    m_base.clear();
    layer_id = layer_index = 0;
    m_nextIndex = 0;
}

// Takes the layer's version as it is, so a caller recording new pixels must assign a fresh version
// first.
std::shared_ptr<const LayerStack::Content> LayerStack::copyContent(const DrawLayer& layer) {
    auto content = std::make_shared<Content>(Content{layer.index,
                                                     layer.version,
                                                     cloneTexture(*layer.layer),
                                                     cloneTexture(*layer.data),
                                                     cloneTexture(*layer.info),
                                                     {}});
    if (m_watercolor) m_watercolor->CopyWatercolorParticleState(&layer, layer.layer->size(), &content->wet);
    return content;
}

LayerPtr LayerStack::copyOf(int index, uint64_t version, const Texture& colour, const Texture& height,
                            const Texture& info, const WatercolorLayerState& wet) const {
    auto layer = std::make_shared<DrawLayer>();
    layer->index = index;
    layer->version = version;
    layer->layer = cloneTexture(colour);
    layer->data = cloneTexture(height);
    layer->info = cloneTexture(info);
    // A DrawLayer is itself a WatercolorLayerState, so the new layer is the destination.
    if (m_watercolor) m_watercolor->CopyWatercolorParticleState(&wet, colour.size(), layer.get());
    return layer;
}

LayerPtr LayerStack::layerFrom(const Content& content) const {
    return copyOf(content.index, content.version, *content.layer, *content.data, *content.info, content.wet);
}

LayerPtr LayerStack::copyLayer(const DrawLayer& layer) const {
    return copyOf(layer.index, layer.version, *layer.layer, *layer.data, *layer.info, layer);
}

std::vector<int> LayerStack::currentOrder() const {
    std::vector<int> order;
    for (const LayerPtr& layer : m_layerList) order.push_back(layer->index);
    return order;
}

// Keeps steps 0 to layer_index: with five steps and index 2, three remain.
void LayerStack::dropRedo() {
    if (m_steps.empty()) return;
    m_steps.resize(std::min<size_t>(m_steps.size(), size_t(std::max(layer_index, 0)) + 1));
}

void LayerStack::trim(int keep) {
    while (stepCount() > keep) {
        // The leaving step is newer than the base's entry for that layer, so it replaces it. A
        // drop has no content to fold.
        if (m_steps.front().content) m_base[m_steps.front().content->index] = m_steps.front().content;
        m_steps.erase(m_steps.begin());
        // Positions shift down by one with the erased front, so the index keeps naming the same
        // step.
        layer_index = std::max(layer_index - 1, 0);
    }
    // The base keeps only layers that some remaining step can still show.
    std::erase_if(m_base, [&](const auto& entry) {
        return std::ranges::none_of(m_steps,
                                    [&](const Step& step) { return std::ranges::count(step.order, entry.first); });
    });
}

void LayerStack::push(Step step) {
    dropRedo();
    m_steps.push_back(std::move(step));
    layer_index = stepCount() - 1;
}

void LayerStack::saveLayer(DrawLayer& layer) {
    // The new version must be set before the copy, so that live layer and stored content match and
    // updateLayer can reuse the layer.
    layer.version = m_nextVersion++;
    push({currentOrder(), copyContent(layer)});
}

void LayerStack::strokeStep(DrawLayer& layer) {
    // Redo steps go first; otherwise trim would count them and fold away steps that can still be
    // undone. Trimming to 5 before the push leaves 6: five strokes to undo and the state beneath
    // them.
    dropRedo();
    trim(StrokeUndoDepth);
    saveLayer(layer);
}

DrawLayer& LayerStack::addLayer() {
    auto layer = std::make_shared<DrawLayer>();
    layer->index = m_nextIndex++;
    layer->layer = m_canvas->makeCanvasTexture(BlankColor);
    layer->data = m_canvas->makeCanvasTexture(BlankHeight);
    layer->info = m_canvas->makeCanvasTexture(BlankInfo);
    m_layerList.push_back(layer);
    saveLayer(*layer);
    return *layer;
}

bool LayerStack::MoveCurrentLayer(int direction) {
    if (count() < 2) return false;
    const int i = std::clamp(layer_id, 0, count() - 1);
    layer_id = i;
    const int j = i + direction;
    if (!validIndex(j)) return false;
    std::swap(m_layerList[i], m_layerList[j]);
    layer_id = j;
    // The moved layer is stored again though its pixels are unchanged; its neighbour needs no
    // copy, as the order alone records its new place.
    saveLayer(*m_layerList[j]);
    return true;
}

bool LayerStack::dropLayer() {
    if (count() < 2 || !validIndex(layer_id)) return false;
    m_layerList.erase(m_layerList.begin() + layer_id);
    // Dropping position 2 of three layers selects position 1; dropping position 0 selects the
    // layer that slid into it.
    layer_id = std::clamp(layer_id, 0, count() - 1);
    push({currentOrder(), nullptr});
    return true;
}

// Changes the live textures in place and pushes no step; the cleared picture enters the history
// when the layer is next saved.
void LayerStack::clearLayer(DrawLayer& layer) {
    m_canvas->fill(*layer.layer, BlankColor);
    m_canvas->fill(*layer.data, BlankHeight);
    m_canvas->fill(*layer.info, BlankInfo);
    layer.version = m_nextVersion++;  // it no longer equals any stored content
}

void LayerStack::beginHistoryHere() {
    m_steps.clear();
    m_base.clear();
    for (const LayerPtr& layer : m_layerList) {
        layer->version = m_nextVersion++;
        // The single step below has no content, so contentAt must find every layer here.
        m_base[layer->index] = copyContent(*layer);
    }
    m_steps.push_back({currentOrder(), nullptr});
    layer_index = 0;
}

// Stored content is const, but its wet member is mutable, so the visitor may change it.
void LayerStack::forEachStoredWatercolorState(const std::function<void(WatercolorLayerState&)>& visit) {
    for (const Step& step : m_steps)
        if (step.content) visit(step.content->wet);
    for (const auto& [index, content] : m_base) visit(content->wet);
}

void LayerStack::restoreStep(DrawLayer& layer) {
    if (m_steps.empty() || !validIndex(0)) return;
    Step& step = m_steps[std::clamp(layer_index, 0, stepCount() - 1)];
    // Identity and version must both match, so a layer changed since is not written into an older
    // step. The copy keeps the version, and the live layer still counts as equal.
    if (step.content && step.content->index == layer.index && step.content->version == layer.version)
        step.content = copyContent(layer);
}

bool LayerStack::back() {
    if (layer_index - 1 < 0) return false;
    --layer_index;
    return true;
}

bool LayerStack::next() {
    if (layer_index + 1 >= stepCount()) return false;
    ++layer_index;
    return true;
}

// If step 0 stored layer 0, step 1 layer 1 and step 2 layer 0 again, asking for layer 0 at step 1
// finds step 0's copy. The pointer is borrowed from the history.
const LayerStack::Content* LayerStack::contentAt(int step, int index) const {
    for (int k = step; k >= 0; --k) {
        if (m_steps[k].content && m_steps[k].content->index == index) return m_steps[k].content.get();
    }
    const auto base = m_base.find(index);
    return base == m_base.end() ? nullptr : base->second.get();
}

// Layers may be replaced by new objects here, so raw pointers and references to them must be
// fetched again afterwards.
void LayerStack::updateLayer() {
    if (m_steps.empty()) return;
    layer_index = std::clamp(layer_index, 0, stepCount() - 1);
    std::vector<LayerPtr> rebuilt;
    for (const int index : m_steps[layer_index].order) {
        const Content* content = contentAt(layer_index, index);
        const auto live = std::ranges::find_if(m_layerList, [&](const LayerPtr& l) { return l->index == index; });
        if (live != m_layerList.end() && content && (*live)->version == content->version) {
            rebuilt.push_back(*live);
        } else if (content) {
            rebuilt.push_back(layerFrom(*content));
        } else if (live != m_layerList.end()) {
            rebuilt.push_back(*live);  // nothing stored says otherwise
        }
    }
    m_layerList = std::move(rebuilt);  // layers left out are released with their last reference
    layer_id = std::clamp(layer_id, 0, std::max(count() - 1, 0));
    logInfo("{}  back  {}", layer_index, stepCount());
    logInfo("{}  back  {}", count(), stepCount());
}

}  // namespace vt
