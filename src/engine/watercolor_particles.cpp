/*
 * Creates, fills, copies, clears and releases the per-pixel watercolor records of the layers, and
 * turns stroke motion into the velocity written into them. EnsureWatercolorParticleState is the
 * gate for writing: the methods that fill, clear or inject records call it first, and it either
 * keeps a matching pair of buffers or replaces the pair with zeroed ones. During a stroke,
 * resetBrushFlow and TrackWatercolorBrushFlow keep the shared flow, which the two injection paths
 * hand to the GPU and which queuing copies into the layer. The list of owed iterations ties layers
 * to the scheduler behind the listener, so releasing a layer's state also removes its entry there.
 */
#include "engine/watercolor_particles.h"

#include <cstring>
#include <limits>

#include "engine/layer_stack.h"
#include "platform/core/log.h"
#include "platform/runtime.h"

namespace vt {
namespace {

// A missing buffer counts as zero records, so the size checks below fail on it instead of
// dereferencing null.
size_t recordsOf(const BufferPtr& buffer) { return buffer ? buffer->count() : 0; }

// Drops the buffers and what describes them, but leaves flow, wet rectangle and owed iterations
// alone. Version 0 differs from the current one, so the next Ensure call builds a new pair.
void releaseBuffers(WatercolorLayerState& state) {
    state.watercolorParticleStateBuffer = state.watercolorParticleStateOutBuffer = nullptr;
    state.watercolorParticleStateWidth = state.watercolorParticleStateHeight = 0;
    state.watercolorParticleAlgorithmVersion = 0;
}

}  // namespace

// Positive infinity also lands on `min`: with the range 0 to 1 it gives 0, while 1.5 gives 1.
float SafeWatercolorFloat(float value, float min, float max) {
    if (!std::isfinite(value) || value < min) return min;
    return value > max ? max : value;
}

// Each component is limited on its own, so an overlong velocity may change direction: (8, 2)
// becomes (4, 2).
Vec2 SafeWatercolorVelocity(Vec2 velocity) {
    return {SafeWatercolorFloat(velocity.x, -4, 4), SafeWatercolorFloat(velocity.y, -4, 4)};
}

WatercolorParticleState SafeWatercolorParticleState(const WatercolorParticleState& state) {
    return {SafeWatercolorVelocity(state.velocity), SafeWatercolorFloat(state.water, 0, 1),
            SafeWatercolorFloat(state.pigmentMass, 0, 1)};
}

bool WatercolorParticles::NeedsLocalWatercolorParticleVelocity() const {
    return m_enableAdvancedWatercolorProcess ||
           (m_enableCanvasHeightMeshBatchRendering && m_enableCanvasHeightMeshBatchStretch);
}

// On true, both buffers exist and fit the size and the algorithm version. A matching pair keeps
// its records; any mismatch discards them, so a caller that needs the old contents must read them
// before asking for another size.
bool WatercolorParticles::EnsureWatercolorParticleState(WatercolorLayerState* layer, int width, int height) {
    // The product is taken in 64 bits because 65536 by 65536 would overflow an int. The limit also
    // lets the copy below pass the record count to the shader as an int.
    if (!layer || width <= 0 || height <= 0 || int64_t(width) * height > std::numeric_limits<int32_t>::max())
        return false;
    const size_t count = size_t(width) * size_t(height);
    // The count alone is not enough: 200 by 100 and 100 by 200 hold equally many records but lay
    // their rows out differently.
    if (recordsOf(layer->watercolorParticleStateBuffer) == count &&
        recordsOf(layer->watercolorParticleStateOutBuffer) == count && layer->watercolorParticleStateWidth == width &&
        layer->watercolorParticleStateHeight == height &&
        layer->watercolorParticleAlgorithmVersion == WatercolorParticleAlgorithmVersion)
        return true;
    // The old pair is let go before the new one is requested, so this state does not hold both at
    // once.
    releaseBuffers(*layer);
    try {
        // Buffers start out zeroed.
        layer->watercolorParticleStateBuffer = std::make_shared<Buffer>(count, WatercolorParticleStride);
        layer->watercolorParticleStateOutBuffer = std::make_shared<Buffer>(count, WatercolorParticleStride);
    } catch (const std::exception& failure) {
        logWarning("Create watercolor particle state failed: {}", failure.what());
        // If the second allocation fails, the first buffer goes too, so a half-built pair never
        // stays on the layer.
        releaseBuffers(*layer);
        return false;
    }
    layer->watercolorParticleStateWidth = width;
    layer->watercolorParticleStateHeight = height;
    layer->watercolorParticleAlgorithmVersion = WatercolorParticleAlgorithmVersion;
    layer->watercolorWetRect = {};  // zeroed records hold no water
    return true;
}

// Data of the wrong length is refused before the layer's present state is touched. Both buffers
// receive the same records, so a swap right after loading changes nothing.
void WatercolorParticles::SetWatercolorParticleStateData(DrawLayer* layer,
                                                         const std::vector<WatercolorParticleState>& data, int width,
                                                         int height) {
    if (!layer || width <= 0 || height <= 0 || data.size() != size_t(width) * size_t(height) ||
        !EnsureWatercolorParticleState(layer, width, height))
        return;
    // Offsets count records while the view's length counts bytes. 150000 records go up as 65536,
    // 65536 and 18928.
    for (size_t first = 0; first < data.size(); first += WatercolorParticleTransferChunkSize) {
        const size_t count = std::min<size_t>(WatercolorParticleTransferChunkSize, data.size() - first);
        const ByteView bytes(reinterpret_cast<const uint8_t*>(data.data() + first), count * WatercolorParticleStride);
        layer->watercolorParticleStateBuffer->write(bytes, first);
        layer->watercolorParticleStateOutBuffer->write(bytes, first);
    }
    layer->watercolorWetRect = {0, 0, width, height};  // anywhere may be wet
}

// Makes the target a copy of the source, or empties it when the source has no usable state. The
// two must be different objects, because the target is emptied before the source's records are
// read.
void WatercolorParticles::CopyWatercolorParticleState(const WatercolorLayerState* source, IVec2 fallbackSize,
                                                      WatercolorLayerState* target) {
    if (!source || !target) return;
    IVec2 size(source->watercolorParticleStateWidth, source->watercolorParticleStateHeight);
    // A source without a recorded size can't pass the match below, so the fallback copies no
    // records; it only lets the call go on far enough to empty the target. With no size from
    // either, the target stays as it was.
    if (size.x <= 0 || size.y <= 0) size = fallbackSize;
    if (size.x <= 0 || size.y <= 0) return;
    const bool matches = recordsOf(source->watercolorParticleStateBuffer) == size_t(size.x) * size_t(size.y) &&
                         source->watercolorParticleStateWidth == size.x &&
                         source->watercolorParticleStateHeight == size.y;
    ReleaseWatercolorParticleBuffers(target);
    if (!matches) return;
    if (source->watercolorParticleAlgorithmVersion == WatercolorParticleAlgorithmVersion &&
        EnsureWatercolorParticleState(target, size.x, size.y)) {
        // Both target buffers are filled from the source's current buffer; its out buffer is not
        // read.
        CopyWatercolorParticleBuffer(source->watercolorParticleStateBuffer, target->watercolorParticleStateBuffer);
        CopyWatercolorParticleBuffer(source->watercolorParticleStateBuffer, target->watercolorParticleStateOutBuffer);
        target->watercolorBrushFlowDirection = source->watercolorBrushFlowDirection;
        target->watercolorBrushFlowSpeed = source->watercolorBrushFlowSpeed;
        // This must follow the Ensure call, which resets the rectangle to empty when it creates
        // the buffers.
        target->watercolorWetRect = source->watercolorWetRect;
    }
}

void WatercolorParticles::CopyWatercolorParticleState(const DrawLayer* source, DrawLayer* target) {
    if (!source || !target) return;
    CopyWatercolorParticleState(source, source->layer ? source->layer->size() : IVec2(0), target);
}

// Copies on the GPU when the process program offers its kernel, otherwise through main memory in
// chunks. Buffers of unequal length are left untouched.
void WatercolorParticles::CopyWatercolorParticleBuffer(const BufferPtr& source, const BufferPtr& target) {
    if (!source || !target || source->count() != target->count() || source->count() == 0) return;
    const size_t count = source->count();
    if (EnsureWatercolorProcessKernels() && m_watercolorCopyKernel) {
        ComputeShader& shader = *m_watercolorProcessShader;
        shader.set("_InputParticles", source);
        shader.set("_OutputParticles", target);
        // The records are treated as one long row, with one group for each 256 of them: 1000
        // records take 4 groups.
        shader.set("_TextureSize", IVec2(int(count), 1));
        shader.dispatch(m_watercolorCopyKernel, divideRoundingUp(int(count), 256), 1, 1);
        shader.releaseResources();
        return;
    }
    for (size_t first = 0; first < count; first += WatercolorParticleTransferChunkSize) {
        const size_t n = std::min<size_t>(WatercolorParticleTransferChunkSize, count - first);
        const std::vector<uint8_t> bytes = source->read<uint8_t>(first, n);
        target->write(ByteView(bytes.data(), bytes.size()), first);
    }
}

// One block of zeros, no larger than the buffer needs, serves all the writes; 100 records allocate
// just 1600 bytes. The last write uses only the part that still fits.
void WatercolorParticles::ClearWatercolorParticleBuffer(const BufferPtr& buffer) {
    if (!buffer || buffer->count() == 0) return;
    const size_t chunk = std::min<size_t>(buffer->count(), WatercolorParticleTransferChunkSize);
    const std::vector<uint8_t> zeros(chunk * WatercolorParticleStride, 0);
    for (size_t first = 0; first < buffer->count(); first += chunk) {
        const size_t n = std::min(chunk, buffer->count() - first);
        buffer->write(ByteView(zeros.data(), n * WatercolorParticleStride), first);
    }
}

// Unlike a release, this leaves the layer with zeroed buffers ready for use. Owed iterations are
// dropped first, and a layer without a colour texture takes the canvas size.
void WatercolorParticles::ClearWatercolorParticleStateOnly(DrawLayer* layer) {
    if (!layer) return;
    forgetPending(layer);
    const IVec2 size = layer->layer ? layer->layer->size() : m_context.canvasSize();
    if (size.x > 0 && size.y > 0 && EnsureWatercolorParticleState(layer, size.x, size.y)) {
        ClearWatercolorParticleBuffer(layer->watercolorParticleStateBuffer);
        ClearWatercolorParticleBuffer(layer->watercolorParticleStateOutBuffer);
    }
    layer->watercolorBrushFlowDirection = Vec2(0);
    layer->watercolorBrushFlowSpeed = 0;
}

// The argument may be a layer or a stored copy, so pending layers are compared by their
// WatercolorLayerState part; a stored copy matches none. The assignment resets that part alone,
// flow and wet rectangle included, and leaves the rest of a layer, such as its picture, as it is.
void WatercolorParticles::ReleaseWatercolorParticleBuffers(WatercolorLayerState* layer) {
    if (!layer) return;
    std::erase_if(m_pendingWatercolorProcessLayerIterations,
                  [&](const auto& entry) { return static_cast<WatercolorLayerState*>(entry.first.get()) == layer; });
    *layer = WatercolorLayerState{};
}

void WatercolorParticles::ReleaseWatercolorParticleBuffers() {
    for (const LayerPtr& layer : m_context.layers->layers()) ReleaseWatercolorParticleBuffers(layer.get());
    m_context.layers->forEachStoredWatercolorState(
        [this](WatercolorLayerState& s) { ReleaseWatercolorParticleBuffers(&s); });
}

void WatercolorParticles::ClearWatercolorParticleState() {
    ReleaseWatercolorParticleBuffers();
    // This also removes entries whose layer is no longer in the stack, which the walk above does
    // not reach.
    m_pendingWatercolorProcessLayerIterations.clear();
    m_watercolorBrushFlowDirection = Vec2(0);
    m_watercolorBrushFlowSpeed = 0;
}

// Exchanges the pointers without moving records. Reading, copying and injection here use the first
// buffer as the current one, so swap only after the out buffer has been fully written. Size and
// version describe both and need no change.
void WatercolorParticles::SwapWatercolorParticleStateBuffers(WatercolorLayerState* layer) {
    if (layer) std::swap(layer->watercolorParticleStateBuffer, layer->watercolorParticleStateOutBuffer);
}

// Looks at the current buffer only; the out buffer is checked by EnsureWatercolorParticleState.
bool WatercolorParticles::hasValidState(const DrawLayer& layer) {
    if (!layer.layer) return false;
    const IVec2 size = layer.layer->size();
    return recordsOf(layer.watercolorParticleStateBuffer) == size_t(size.x) * size_t(size.y) &&
           layer.watercolorParticleStateWidth == size.x && layer.watercolorParticleStateHeight == size.y &&
           layer.watercolorParticleAlgorithmVersion == WatercolorParticleAlgorithmVersion;
}

std::vector<WatercolorParticleState> WatercolorParticles::readState(const DrawLayer& layer) const {
    if (!hasValidState(layer)) return {};
    const Buffer& buffer = *layer.watercolorParticleStateBuffer;
    std::vector<WatercolorParticleState> records(buffer.count());
    for (size_t first = 0; first < records.size(); first += WatercolorParticleTransferChunkSize) {
        const size_t n = std::min<size_t>(WatercolorParticleTransferChunkSize, records.size() - first);
        const std::vector<WatercolorParticleState> part = buffer.read<WatercolorParticleState>(first, n);
        std::copy(part.begin(), part.end(), records.begin() + long(first));
    }
    return records;
}

void WatercolorParticles::resetBrushFlow(float eventTime) {
    m_watercolorBrushFlowDirection = Vec2(0);
    // A zero velocity makes the first segment of the stroke count in full instead of being blended
    // with the previous stroke.
    m_watercolorCurrentSegmentVelocity = Vec2(0);
    m_watercolorBrushFlowSpeed = 0;
    // The first move then takes its speed from the time since the press, as every later move does.
    m_watercolorLastBrushEventTime = eventTime > 0 ? eventTime : realTime();
}

// Updates three values at different rates: the segment velocity follows fastest (65%), the overall
// speed slower (45%) and the direction slowest (35%).
void WatercolorParticles::TrackWatercolorBrushFlow(float fromX, float fromY, float toX, float toY, float pointPressure,
                                                   float eventTime) {
    const Vec2 d(toX - fromX, toY - fromY);
    const float length = glm::length(d);
    // Written as a negation so that a NaN length is rejected too. The event time is not updated
    // here, so time spent resting counts toward the next real segment.
    if (!(length >= 0.001f)) return;
    const Vec2 u = d / length;
    if (eventTime <= 0) eventTime = realTime();
    // The lower bound prevents a division by zero when two events share a time stamp, and the
    // upper one keeps a long pause from making the next segment look almost still. Without an
    // earlier time, a sixtieth of a second is assumed.
    const float dt = m_watercolorLastBrushEventTime > 0
                         ? std::clamp(eventTime - m_watercolorLastBrushEventTime, 1 / 240.f, 0.1f)
                         : 1 / 60.f;
    m_watercolorLastBrushEventTime = eventTime;
    // On a 2000 by 1000 canvas the mean side is 1500. A segment of 15 pixels in 0.025 s gives 15 /
    // 1500 / 0.025 * 1.25 = 0.5, and pressure 0.5 gives 0.65, so `s` is 0.325.
    const IVec2 canvas = m_context.canvasSize();
    // Canvas sizes a second, weighted by pressure: saturates at 0.8 canvas sizes a second.
    const float s =
        clamp01(pointPressure + 0.15f) * clamp01(length / std::max((canvas.x + canvas.y) / 2.f, 1.f) / dt * 1.25f);
    Vec2& v = m_watercolorCurrentSegmentVelocity;
    // A velocity shorter than 0.01 counts as none and is replaced outright. Otherwise (0.2, 0)
    // heading for (0.6, 0) becomes (0.46, 0).
    v = glm::dot(v, v) < 0.0001f ? u * s : v + (u * s - v) * 0.65f;
    Vec2& f = m_watercolorBrushFlowDirection;
    if (glm::dot(f, f) < 0.0001f) {
        f = u;
    } else {
        // Blending shortens the vector, so it is brought back to unit length: (1, 0) turning
        // toward (0, 1) becomes (0.65, 0.35), then about (0.88, 0.47).
        f += (u - f) * 0.35f;
        const float l = glm::length(f);
        f = l <= 0.00001f ? Vec2(0) : f / l;
    }
    // From rest, two segments with `s` at 0.5 give 0.225 and then about 0.349.
    m_watercolorBrushFlowSpeed = clamp01(m_watercolorBrushFlowSpeed + (s - m_watercolorBrushFlowSpeed) * 0.45f);
}

bool WatercolorParticles::findVelocityInjectKernel() {
    if (!m_injectKernelLookedUp) {
        // Set before the attempt, so a failed lookup is remembered as well and not repeated for
        // each dab.
        m_injectKernelLookedUp = true;
        try {
            m_watercolorVelocityInjectKernel = m_context.engineKernels().findKernel("InjectWatercolorVelocity");
        } catch (const std::exception&) {
            m_watercolorVelocityInjectKernel = nullptr;
        }
    }
    return m_watercolorVelocityInjectKernel != nullptr;
}

void WatercolorParticles::InjectCanvasHeightMeshBrushVelocity(DrawLayer* layer, const TexturePtr& colorSource,
                                                              const TexturePtr& heightSource, int x, int y, int width,
                                                              int height) {
    const IVec2 canvas = m_context.canvasSize();
    // The state is ensured last, so no buffers are allocated while the switches, the tool or the
    // sources rule injection out.
    if (!NeedsLocalWatercolorParticleVelocity() || !layer || m_context.tool() != int(Tool::Brush) || !colorSource ||
        !heightSource || width <= 0 || height <= 0 || !EnsureWatercolorParticleState(layer, canvas.x, canvas.y))
        return;
    if (!findVelocityInjectKernel()) return;
    // Both edges are clipped rather than the width: x = -10 with width 50 gives 0 to 40, not 0 to
    // 50. A rectangle wholly outside collapses to nothing and returns below.
    const int x0 = std::clamp(x, 0, canvas.x), x1 = std::clamp(x + width, 0, canvas.x);
    const int y0 = std::clamp(y, 0, canvas.y), y1 = std::clamp(y + height, 0, canvas.y);
    if (x1 - x0 < 1 || y1 - y0 < 1) return;
    // The rectangle only grows here, so water left by earlier strokes stays inside it.
    layer->watercolorWetRect = layer->watercolorWetRect.united({x0, y0, x1 - x0, y1 - y0});
    ComputeShader& k = m_context.engineKernels();
    k.set("watercolorParticleStates", layer->watercolorParticleStateBuffer);
    k.set("_MainTex", colorSource);
    k.set("heightMap_background", heightSource);
    k.set("_WatercolorBrushVelocity", Vec4(m_watercolorCurrentSegmentVelocity, 0, 0));
    k.set("m_width", canvas.x);
    k.set("m_height", canvas.y);
    k.set("_X", x0);
    k.set("_Y", y0);
    k.set("_XT", x1 - x0);
    k.set("_YT", y1 - y0);
    // One group per 8 pixels each way, rounded up: 40 pixels take 5 groups, 41 take 6.
    k.dispatch(m_watercolorVelocityInjectKernel, divideRoundingUp(x1 - x0, 8), divideRoundingUp(y1 - y0, 8), 1);
}

bool WatercolorParticles::bindToDabKernel(Parameters& kernel, DrawLayer& layer, bool paints, IRect box) {
    const IVec2 canvas = m_context.canvasSize();
    // The state is created only once the other conditions hold. If that fails, the dab still goes
    // ahead, with injection turned off.
    const bool inject = paints && NeedsLocalWatercolorParticleVelocity() && m_context.tool() == int(Tool::Brush) &&
                        EnsureWatercolorParticleState(&layer, canvas.x, canvas.y);
    if (!m_standIn) m_standIn = std::make_shared<Buffer>(1, WatercolorParticleStride);
    if (inject) layer.watercolorWetRect = layer.watercolorWetRect.united(box);
    kernel.set("watercolorParticleStates", inject ? layer.watercolorParticleStateBuffer : m_standIn);
    kernel.set("_WatercolorBrushVelocity", Vec4(m_watercolorCurrentSegmentVelocity, 0, 0));
    kernel.set("u_injectVelocity", inject ? 1 : 0);
    return inject;
}

// The cached kernels belong to one shader object, so a replaced program has them looked up again.
// Either all three are found or all are reset to null; a failure is not remembered, and the next
// call tries again.
bool WatercolorParticles::EnsureWatercolorProcessKernels() {
    if (!m_watercolorProcessShader) return false;
    if (m_watercolorKernelShader != m_watercolorProcessShader.get()) {
        m_watercolorKernelShader = m_watercolorProcessShader.get();
        m_watercolorFluxKernel = m_watercolorAdvectKernel = m_watercolorCopyKernel = nullptr;
    }
    if (m_watercolorFluxKernel && m_watercolorAdvectKernel && m_watercolorCopyKernel) return true;
    try {
        m_watercolorFluxKernel = m_watercolorProcessShader->findKernel("ComputeFlux");
        m_watercolorAdvectKernel = m_watercolorProcessShader->findKernel("AdvectWatercolor");
        m_watercolorCopyKernel = m_watercolorProcessShader->findKernel("CopyParticles");
        return true;
    } catch (const std::exception& failure) {
        logWarning("Find watercolor compute kernels failed: {}", failure.what());
        m_watercolorFluxKernel = m_watercolorAdvectKernel = m_watercolorCopyKernel = nullptr;
        return false;
    }
}

// Cached apart from the other three, so a program without this kernel can still copy records.
bool WatercolorParticles::EnsureWatercolorParticleReadKernel() {
    if (!m_watercolorProcessShader) return false;
    if (m_watercolorReadKernelShader != m_watercolorProcessShader.get()) {
        m_watercolorReadKernelShader = m_watercolorProcessShader.get();
        m_watercolorReadKernel = nullptr;
    }
    if (m_watercolorReadKernel) return true;
    try {
        m_watercolorReadKernel = m_watercolorProcessShader->findKernel("ReadParticles");
        return true;
    } catch (const std::exception& failure) {
        logWarning("Find watercolor particle read kernel failed: {}", failure.what());
        return false;
    }
}

void WatercolorParticles::QueueWatercolorProcessIterations(int iterations, int processLayerId) {
    LayerStack& layers = *m_context.layers;
    if (iterations <= 0 || !m_enableAdvancedWatercolorProcess || !layers.validIndex(processLayerId)) return;
    const LayerPtr& layer = layers.layers()[processLayerId];
    // The layer keeps its own copy of the flow, since the next stroke resets the shared one,
    // perhaps for another layer.
    layer->watercolorBrushFlowDirection = m_watercolorBrushFlowDirection;
    layer->watercolorBrushFlowSpeed = m_watercolorBrushFlowSpeed;
    // A new stroke tops the layer up to a full lift's iterations; counts do not add up.
    const int owed = std::max(iterations, 72);
    // A layer already listed keeps its place. With 10 iterations requested, a remaining 30 rises
    // to 72 and a remaining 100 stays.
    auto found = std::ranges::find_if(m_pendingWatercolorProcessLayerIterations,
                                      [&](const auto& entry) { return entry.first == layer; });
    if (found == m_pendingWatercolorProcessLayerIterations.end())
        m_pendingWatercolorProcessLayerIterations.emplace_back(layer, owed);
    else
        found->second = std::max(found->second, owed);
    // Told last, so a scheduler that reacts at once already finds the entry.
    listener->processQueued();
}

// Entries with a count of zero may still be listed and are passed over.
LayerPtr WatercolorParticles::GetNextPendingWatercolorProcessLayer() const {
    for (const auto& [layer, count] : m_pendingWatercolorProcessLayerIterations)
        if (count >= 1) return layer;
    return nullptr;
}

// Zero means either that the layer is not listed or that nothing is left to run.
int WatercolorParticles::pendingFor(const DrawLayer* layer) const {
    for (const auto& [pending, count] : m_pendingWatercolorProcessLayerIterations)
        if (pending.get() == layer) return count;
    return 0;
}

void WatercolorParticles::forgetPending(const DrawLayer* layer) {
    std::erase_if(m_pendingWatercolorProcessLayerIterations,
                  [&](const auto& entry) { return entry.first.get() == layer; });
}

}  // namespace vt
