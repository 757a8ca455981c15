/*
 * Runs the wet-paint simulation on queued layers while no stroke is being drawn. A coroutine takes
 * a pending layer, runs a few iterations on it, recomposites the region they could have changed,
 * then pauses. An iteration copies particle records into a texture, dispatches the flux and advect
 * kernels into scratch textures, copies colour and height back and swaps the layer's two record
 * buffers. The kernels also report the box that is still wet, which bounds the next iteration.
 * Switching the process off empties the queue and stops the coroutine.
 */
#include "watercolor/watercolor_process.h"

#include <array>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/redraw.h"
#include "platform/runtime.h"
#include "watercolor/relief_controls.h"

namespace vt {

WatercolorProcess::WatercolorProcess(bufferTemp& controller) : m_controller(controller) {
    WatercolorParticles& p = particles();
    p.listener = this;
    // A shader that is already set is kept.
    if (!p.m_watercolorProcessShader)
        p.m_watercolorProcessShader = std::make_shared<ComputeShader>(ProcessShaderFolder);
}

void WatercolorProcess::onStart() {
    using Group = CommandTable::Group;
    CommandTable& commands = m_controller.commands();
    commands.add("advancedWatercolorProcess_on", Group::Always, [this](auto&) {
        particles().m_enableAdvancedWatercolorProcess = true;
        statusAndRefresh("advanced watercolor: on");
    });
    commands.add("advancedWatercolorProcess_off", Group::Always, [this](auto&) {
        SetAdvancedWatercolorProcessEnabled(false);
        statusAndRefresh("advanced watercolor: off");
    });
    // enabled() is asked again for the message, after the switch, so the text names the new state.
    commands.add("advancedWatercolorProcess", Group::Always, [this](auto&) {
        SetAdvancedWatercolorProcessEnabled(!enabled());
        statusAndRefresh(std::string("advanced watercolor: ") + (enabled() ? "on" : "off"));
    });
    // The setter does its full cleanup even when the process is already off, so this also clears
    // any queue and brush flow left from before.
    SetAdvancedWatercolorProcessEnabled(false);
}

void WatercolorProcess::statusAndRefresh(const std::string& text) {
    m_controller.showText(text);
    m_controller.hooks->relist_ui();
}

void WatercolorProcess::SetAdvancedWatercolorProcessEnabled(bool on) {
    WatercolorParticles& p = particles();
    // Switching on twice must not disturb a running queue, whereas switching off always goes on to
    // the cleanup.
    if (on && p.m_enableAdvancedWatercolorProcess) return;
    p.m_enableAdvancedWatercolorProcess = on;
    if (on) return;
    p.m_pendingWatercolorProcessLayerIterations.clear();
    m_watercolorProcessCoroutine.stop();
    // With the handle emptied, processQueued() can start a new loop after the process is switched
    // on again.
    m_watercolorProcessCoroutine = {};
    p.m_watercolorBrushFlowDirection = Vec2(0);
    p.m_watercolorBrushFlowSpeed = 0;
}

// At most one loop runs. It looks at the queue anew on each pass, so layers queued meanwhile are
// picked up without a second loop, which would iterate the same layers twice as fast.
void WatercolorProcess::processQueued() {
    if (!m_watercolorProcessCoroutine.running()) m_watercolorProcessCoroutine = start(WatercolorProcessLoop());
}

void WatercolorProcess::strokeDrawn(bool immediate) {
    if (relief) relief->RequestCanvasHeightMeshBatchDynamicRefresh(immediate);
}

void WatercolorProcess::redrawn() {
    if (relief) relief->RefreshCanvasHeightMeshBatchRenderer();
    RenderWatercolorPaperMapPreview();
}

void WatercolorProcess::canvasCreated() {
    if (relief) relief->ConfigureCanvasHeightMeshBatchRenderer();
}

// The loop asks this before it picks a layer and waits frame by frame while it holds, so
// iterations do not mix with strokes that are being drawn or still queued.
bool WatercolorProcess::userDraws() const {
    // A stroke of the frame handler, or one of host samples between two of its samples; a widget the host holds
    // (also 50) is no stroke.
    return m_controller.mouse_t == 1 || m_controller.hooks->hostStrokeOpen() || m_controller.worker().busy() ||
           !m_controller.queue().empty();
}

Routine WatercolorProcess::WatercolorProcessLoop() {
    WatercolorParticles& p = particles();
    auto& pending = p.m_pendingWatercolorProcessLayerIterations;
    for (;;) {
        if (pending.empty() || !enabled()) {
            pending.clear();
            co_return;
        }
        while (userDraws()) co_await nextFrame();
        // Chosen after the wait, since the queue may have changed during it. There is no co_await
        // from here until the pause at the end, so the pass runs in one piece. The pointer is a
        // copy, because the queue entry may be erased while the layer is still in use.
        const LayerPtr layer = p.GetNextPendingWatercolorProcessLayer();
        if (!layer) {
            pending.clear();
            co_return;
        }
        // A layer can leave the stack while it waits in the queue; its entry is then dropped
        // instead of being run.
        const auto& layers = m_controller.layerStack().layers();
        if (std::ranges::find(layers, layer) == layers.end()) {
            p.forgetPending(layer.get());
            continue;  // the next pass of the loop ends it when nothing is left, or when the process is off
        }
        bool ran = false;
        // Remembered before the iterations move, shrink or empty the box; the redraw below needs
        // the old extent too.
        const IRect before = layer->watercolorWetRect;
        // The iterations change the layer and its records, which show only through the display composites
        // (unless the layer's row shows its colour): the recomposite below says where the change shows.
        const auto& shownAt = m_controller.renderer().screenRegion;
        std::optional<ConfinedRedraw> unseen;
        if (shownAt && shownAt(IRect{}, layer.get())) unseen.emplace(IRect{});
        // pendingFor() falls to 0 once the entry is erased, which ends the loop early. A layer
        // that cannot be processed is dropped from the queue, or the loop would come back to it
        // forever.
        for (int i = 0; i < WatercolorRuntimeStepsPerFrame && p.pendingFor(layer.get()) > 0; ++i) {
            if (!RunWatercolorProcessOnLayer(layer)) {
                p.forgetPending(layer.get());
                break;
            }
            ran = true;
            auto entry = std::ranges::find_if(pending, [&](const auto& e) { return e.first == layer; });
            if (entry == pending.end()) break;
            // The count is the number of iterations still owed, this one included. With 3 owed and
            // 2 steps a frame, the first pass leaves 1; the second runs once, erases the entry and
            // ends the lift.
            if (entry->second <= 1) {
                pending.erase(entry);
                endLift(layer);
            } else {
                --entry->second;
            }
        }
        // The empty confinement has to end before the recomposite, whose redraw is meant to show.
        unseen.reset();
        // The display changes only where the process worked: nowhere once the layer is dry.
        const IRect worked =
            before.empty() ? IRect{} : before.grown(WatercolorRuntimeStepsPerFrame).united(layer->watercolorWetRect);
        // The old box is grown by one pixel for each possible step: columns 10 to 19 with 2 steps
        // become 8 to 21. That covers the work even when endLift() has just emptied the layer's
        // box.
        if (ran && !worked.empty()) {
            {
                // Lives to the end of the inner block, so it confines the recomposite but not
                // redrawn().
                std::optional<ConfinedRedraw> confined;
                if (const std::optional<IRect> shown = shownAt ? shownAt(worked, layer.get()) : std::nullopt)
                    confined.emplace(*shown);
                m_controller.renderer().recomposite(worked);
            }
            redrawn();
        }
        if (pending.empty()) co_return;
        // The pause is counted from the end of the work, so the real rate stays somewhat below
        // WatercolorRuntimeFrameRate.
        co_await seconds(1.0 / WatercolorRuntimeFrameRate);
    }
}

// The scratch texture is reused while size and format match, so it may still hold another layer's
// pixels; callers may rely only on the part they have just written. Without a source it returns
// null and leaves the target as it was.
TexturePtr WatercolorProcess::EnsureWatercolorProcessTexture(TexturePtr& target, const TexturePtr& source) {
    if (!source) return nullptr;
    if (target && target->size() == source->size() && target->format() == source->format()) return target;
    target = std::make_shared<Texture>(source->size(),
                                       TextureOptions{.format = source->format(), .filter = Filter::Nearest});
    return target;
}

TexturePtr WatercolorProcess::EnsureWatercolorFluxTexture(TexturePtr& target, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    // Half floats with image writes are part of every OpenGL 4.3 and ES 3.2 device, so the full-float fallback and
    // its warning have no device to serve here.
    const Format format = Format::Rgba16F;
    if (target && target->size() == IVec2(width, height) && target->format() == format) return target;
    target =
        std::make_shared<Texture>(IVec2(width, height), TextureOptions{.format = format, .filter = Filter::Nearest});
    return target;
}

// Only the size is compared, so the target passed in must be one that was made here, with this
// format.
TexturePtr WatercolorProcess::EnsureWatercolorParticleTexture(TexturePtr& target, IVec2 size) {
    if (size.x <= 0 || size.y <= 0) return nullptr;
    if (target && target->size() == size) return target;
    target = std::make_shared<Texture>(size, TextureOptions{.format = Format::Rgba32F, .filter = Filter::Nearest});
    return target;
}

// Must run before the kernels that take _InputParticleTex, which sees the records only through
// this copy. Groups cover 8 x 8 pixels and are rounded up: an area 17 pixels wide takes 3 groups.
void WatercolorProcess::ReadWatercolorParticles(const Pass& pass, IRect area) {
    ComputeShader& shader = *particles().m_watercolorProcessShader;
    shader.set("_InputParticles", pass.particlesIn);
    shader.set("_OutputParticleTex", pass.particleTex);
    shader.set("_TextureSize", pass.size);
    shader.set("_Area", area);
    shader.dispatch(particles().m_watercolorReadKernel, divideRoundingUp(area.width, 8),
                    divideRoundingUp(area.height, 8), 1);
}

// Binds what both the iteration and the preview need; _Area and _DebugPaperOutput are left to the
// caller. The pass must have its paper, whose size is read here.
void WatercolorProcess::SetWatercolorProcessCommonParams(const Pass& pass) {
    ComputeShader& s = *particles().m_watercolorProcessShader;
    s.set("_InputColorTex", pass.colorIn);
    s.set("_InputHeightTex", pass.heightIn);
    s.set("_InputPaperTex", pass.paperIn);
    s.set("_WaterFluxTex", pass.waterFlux);
    s.set("_PigmentFluxTex", pass.pigmentFlux);
    s.set("_InputParticleTex", pass.particleTex);
    s.set("_InputParticles", pass.particlesIn);
    s.set("_OutputColorTex", pass.colorOut);
    s.set("_OutputHeightTex", pass.heightOut);
    s.set("_OutputParticles", pass.particlesOut);
    s.set("_TextureSize", pass.size);
    s.set("_PaperTextureSize", pass.paperIn->size());
    s.set("_DeltaTime", WatercolorRuntimeDeltaTime);
    for (const Strength& strength : strengths) s.set(strength.name, strength.value);
    s.set("_BrushFlow", Vec4(pass.flowDirection, pass.flowSpeed, 0));
}

void WatercolorProcess::endLift(const LayerPtr& layer) {
    // Both buffers agree everywhere again, and the next lift starts from its strokes.
    layer->watercolorParticleStateOutBuffer->copyFrom(*layer->watercolorParticleStateBuffer);
    layer->watercolorWetRect = {};
    m_controller.layerStack().restoreStep(*layer);
}

// True means the iteration counts, even on a dry layer where no kernel runs; false means the layer
// cannot be processed, and the loop drops it.
bool WatercolorProcess::RunWatercolorProcessOnLayer(const LayerPtr& layer) {
    WatercolorParticles& p = particles();
    const Canvas& canvas = m_controller.canvas();
    const auto& layers = m_controller.layerStack().layers();
    // The kernel lookups stand last, so they are made only once everything else is there.
    if (!enabled() || !p.m_watercolorProcessShader || !layer || std::ranges::find(layers, layer) == layers.end() ||
        !canvas.m_paper || !layer->layer || !layer->data || !p.EnsureWatercolorProcessKernels() ||
        !p.EnsureWatercolorParticleReadKernel())
        return false;
    const IVec2 size = layer->layer->size();
    // The values follow the order of Pass's fields. The two null entries are the record buffers,
    // filled in below once EnsureWatercolorParticleState() has succeeded for this size.
    Pass pass{layer->layer,
              layer->data,
              canvas.m_paper,
              nullptr,
              nullptr,
              EnsureWatercolorProcessTexture(m_watercolorColorOut, layer->layer),
              EnsureWatercolorProcessTexture(m_watercolorHeightOut, layer->data),
              layer->watercolorBrushFlowDirection,
              layer->watercolorBrushFlowSpeed,
              EnsureWatercolorFluxTexture(m_watercolorWaterFlux, size.x, size.y),
              EnsureWatercolorFluxTexture(m_watercolorPigmentFlux, size.x, size.y),
              size,
              EnsureWatercolorParticleTexture(m_watercolorParticleTex, size)};
    if (!pass.colorOut || !pass.heightOut || !pass.waterFlux || !pass.pigmentFlux || !pass.particleTex ||
        !p.EnsureWatercolorParticleState(layer.get(), size.x, size.y))
        return false;
    pass.particlesIn = layer->watercolorParticleStateBuffer;
    pass.particlesOut = layer->watercolorParticleStateOutBuffer;
    // Only where water may be: water moves a pixel an iteration at most, so the area is the wet box grown by one.
    // Outside it nothing changes, and both buffers already agree; within it the iteration writes both.
    const IRect area = layer->watercolorWetRect.empty()
                           ? IRect{}
                           : layer->watercolorWetRect.grown(1).intersection(layer->layer->bounds());
    if (!area.empty()) {
        ComputeShader& shader = *p.m_watercolorProcessShader;
        // Records are read from a wider box than the one worked on, so pixels at its edge find
        // current neighbours in the texture and not what an earlier pass left there.
        ReadWatercolorParticles(pass, area.grown(WatercolorRecordReach).intersection(layer->layer->bounds()));
        SetWatercolorProcessCommonParams(pass);
        // The preview uses the same shader with this set to 1.
        shader.set("_DebugPaperOutput", 0);
        shader.set("_Area", area);
        const int gx = divideRoundingUp(area.width, 8), gy = divideRoundingUp(area.height, 8);
        if (!m_watercolorWetBox) m_watercolorWetBox = std::make_shared<Buffer>(1, 4 * sizeof(int32_t));
        // The box is kept as smallest x, smallest y, largest x, largest y. It starts inside out,
        // so the first wet pixel replaces all four values, and a largest x still at -1 means that
        // nothing was wet.
        const std::array<int32_t, 4> none{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), -1,
                                          -1};
        m_watercolorWetBox->write(bytesOf(none));
        shader.set("_WetBox", m_watercolorWetBox);
        shader.dispatch(p.m_watercolorFluxKernel, gx, gy, 1);
        shader.dispatch(p.m_watercolorAdvectKernel, gx, gy, 1);
        shader.releaseResources();
        const std::vector<int32_t> wet = m_watercolorWetBox->read<int32_t>();
        // The largest values are inclusive, hence the + 1: 10, 4, 19, 8 becomes a box at 10, 4
        // that is 10 wide and 5 high.
        layer->watercolorWetRect =
            wet[2] < 0 ? IRect{} : IRect{wet[0], wet[1], wet[2] - wet[0] + 1, wet[3] - wet[1] + 1}.intersection(area);
        // Only the area is copied back; the rest of the scratch texture was not written in this
        // iteration and may belong to another layer.
        layer->layer->copyFrom(*pass.colorOut, area);
        layer->data->copyFrom(*pass.heightOut, area);
        // The records just written become the input of the next iteration, which fetches both
        // buffers again for its own pass.
        WatercolorParticles::SwapWatercolorParticleStateBuffers(layer.get());
    }
    // The brush's push fades with each iteration, on a dry layer too: it halves in about 46, and
    // from a speed of 1 it falls below 0.01 after 305 and is then cut to exactly 0.
    layer->watercolorBrushFlowSpeed *= 0.985f;
    if (layer->watercolorBrushFlowSpeed < 0.01f) layer->watercolorBrushFlowSpeed = 0;
    return true;
}

// Runs the advect kernel alone, in its paper output mode, over the whole canvas. The colour output
// is the preview texture; nothing is copied back and the record buffers are not swapped, so this
// does not advance the simulation.
void WatercolorProcess::RenderWatercolorPaperMapPreview() {
    WatercolorParticles& p = particles();
    Canvas& canvas = m_controller.canvas();
    if (!enabled() || !m_watercolorShowPaperMapOnScreen || !p.m_watercolorProcessShader || !canvas.texture ||
        !canvas.tex_t || !canvas.m_paper || !p.EnsureWatercolorProcessKernels() ||
        !p.EnsureWatercolorParticleReadKernel())
        return;
    const IVec2 size = canvas.texture->size();
    DrawLayer* layer = m_controller.layerStack().current();
    if (!layer || !p.EnsureWatercolorParticleState(layer, size.x, size.y)) return;
    // Height, flux and particle scratch textures are shared with the iterations, which is possible
    // because each run fills them again before using them.
    Pass pass{canvas.texture,
              canvas.tex_t,
              canvas.m_paper,
              layer->watercolorParticleStateBuffer,
              layer->watercolorParticleStateOutBuffer,
              EnsureWatercolorProcessTexture(m_watercolorPaperPreview, canvas.texture),
              EnsureWatercolorProcessTexture(m_watercolorHeightOut, canvas.tex_t),
              layer->watercolorBrushFlowDirection,
              layer->watercolorBrushFlowSpeed,
              EnsureWatercolorFluxTexture(m_watercolorWaterFlux, size.x, size.y),
              EnsureWatercolorFluxTexture(m_watercolorPigmentFlux, size.x, size.y),
              size,
              EnsureWatercolorParticleTexture(m_watercolorParticleTex, size)};
    if (!pass.particleTex) return;
    ComputeShader& shader = *p.m_watercolorProcessShader;
    ReadWatercolorParticles(pass, IRect{0, 0, size.x, size.y});
    SetWatercolorProcessCommonParams(pass);
    shader.set("_DebugPaperOutput", 1);
    shader.set("_Area", IRect{0, 0, size.x, size.y});
    shader.dispatch(p.m_watercolorAdvectKernel, divideRoundingUp(size.x, 8), divideRoundingUp(size.y, 8), 1);
    // Put back at once, because the shader object is shared with the iterations.
    shader.set("_DebugPaperOutput", 0);
    shader.releaseResources();
}

void WatercolorProcess::onGui() {
    // The preview texture does not exist until the first preview has been rendered.
    if (!enabled() || !m_watercolorShowPaperMapOnScreen || !m_watercolorPaperPreview) return;
    // In the top-left corner, at most 260 pixels wide on a large screen, in the canvas's proportions.
    const float width = std::min(float(screen().width) * 0.28f, 260.f);
    const Vec2 size = Vec2(m_watercolorPaperPreview->size());
    // A 1920 x 1080 preview on a screen 1920 wide is drawn 260 wide, as 0.28 x 1920 = 537.6
    // exceeds the limit, and 146.25 high; on a screen 800 wide it is 224 wide. The lower bound of
    // 1 keeps the division from meeting a zero width.
    gui().drawTexture({12, 12, width, width * size.y / std::max(size.x, 1.f)}, m_watercolorPaperPreview,
                      Gui::Opacity::Opaque);
}

}  // namespace vt
