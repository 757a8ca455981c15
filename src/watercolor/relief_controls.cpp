/*
 * Connects the painting controller to the batch renderer that draws the canvas relief. Commands
 * reach the setters here, which store a flag in the watercolor settings or a stretch value in this
 * component, then push the layer's textures, particle state and stretch values to the renderer and
 * mark it dirty. Nothing is rebuilt at that moment: the renderer does it at its next camera
 * render. Full configuration also sets canvas size and sampling, while a refresh leaves those as
 * they are. The current layer is compared each frame with the one last pushed, so a layer change
 * needs no call from outside.
 */
#include "watercolor/relief_controls.h"

#include <fmt/core.h>

#include "platform/runtime.h"
#include "platform/scene/renderer.h"

namespace vt {
namespace {

/// The number after a command's prefix; none when the rest is not a finite number. The prefix is recognised in any
/// case, but taken off only when written exactly: otherwise the whole command is read, and is no number.
std::optional<float> numberAfter(const std::string& command, std::string_view prefix) {
    const std::string text = command.starts_with(prefix) ? command.substr(prefix.size()) : command;
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtof stops at the first character it cannot use, so "3abc" leaves end before the
    // terminator and is refused. "inf" and "nan" are read to the end, which is why the value is
    // tested for finiteness too.
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string formatStretchValue(float value) {
    // Two decimals are always printed, so stripping zeros stops at the point at the latest: 10
    // gives "10.00", then "10.", then "10", and 2.5 gives "2.5".
    std::string text = fmt::format("{:.2f}", value);
    while (text.ends_with('0')) text.pop_back();
    if (text.ends_with('.')) text.pop_back();
    // A small negative such as -0.001 rounds to "-0.00" and is stripped to "-0".
    return text == "-0" ? "0" : text;
}

// Switching the renderer off skips configuration, so it is configured separately here. If the
// canvas has no textures yet, that call changes nothing, and enabling the renderer later
// configures it again.
void CanvasReliefControls::onStart() {
    registerCommands();
    SetCanvasHeightMeshBatchRenderingEnabled(false);
    ConfigureCanvasHeightMeshBatchRenderer();
}

void CanvasReliefControls::onFrame() {
    // m_shownLayer is written when the layer's state is pushed. With no renderer the refresh
    // returns before that, so the comparison goes on until one is found.
    if (GetActiveDrawLayerForBatchRenderer() != m_shownLayer) RefreshCanvasHeightMeshBatchRenderer();
}

void CanvasReliefControls::registerCommands() {
    using Group = CommandTable::Group;
    CommandTable& commands = m_controller.commands();
    const std::string renderingText = "高度颗粒 GPU 渲染: ";
    // Builds a handler for one of three commands: an empty value toggles, true and false set. The
    // toggle reads the flag when the command runs, not when it is registered. The text is captured
    // by value because the handler outlives this method, and this component must live as long as
    // the handlers can be called.
    const auto rendering = [this, renderingText](std::optional<bool> to) {
        return [this, renderingText, to](auto&) {
            SetCanvasHeightMeshBatchRenderingEnabled(to.value_or(!renderingEnabled()));
            m_controller.showText(renderingText + (renderingEnabled() ? "开启" : "关闭"));
        };
    };
    commands.add("canvasHeightMeshBatchRendering", Group::Always, rendering(std::nullopt));
    commands.add("canvasHeightMeshBatchRendering_on", Group::Always, rendering(true));
    commands.add("canvasHeightMeshBatchRendering_off", Group::Always, rendering(false));
    const auto stretch = [this](std::optional<bool> to) {
        return [this, to](auto&) {
            SetCanvasHeightMeshBatchStretchEnabled(to.value_or(!stretchEnabled()));
            m_controller.showText(std::string("height mesh stretch: ") + (stretchEnabled() ? "on" : "off"));
            m_controller.hooks->relist_ui();
        };
    };
    commands.add("canvasHeightMeshStretch", Group::Always, stretch(std::nullopt));
    commands.add("canvasHeightMeshStretch_on", Group::Always, stretch(true));
    commands.add("canvasHeightMeshStretch_off", Group::Always, stretch(false));
    // One row for each numeric command: the setter to call and the field to read back, so a single
    // loop registers both. Handlers copy the row; its strings are literals and stay valid.
    struct Prefix {
        const char* name;
        const char* text;
        void (CanvasReliefControls::*set)(float);
        float CanvasReliefControls::*value;
    };
    for (const Prefix prefix : {Prefix{"canvasHeightMeshStretchScale:", "height mesh stretch scale: ",
                                       &CanvasReliefControls::SetCanvasHeightMeshBatchStretchScale,
                                       &CanvasReliefControls::m_canvasHeightMeshStretchScale},
                                Prefix{"canvasHeightMeshStretchMax:", "height mesh stretch max: ",
                                       &CanvasReliefControls::SetCanvasHeightMeshBatchStretchMax,
                                       &CanvasReliefControls::m_canvasHeightMeshStretchMax}}) {
        commands.add(
            prefix.name, Group::Always,
            [this, prefix](const std::string& command) {
                const std::optional<float> value = numberAfter(command, prefix.name);
                if (!value) return;  // not a number: nothing changes, nothing is shown
                (this->*prefix.set)(*value);
                // The field is shown, not the typed number, so the text gives the value after
                // clamping: "canvasHeightMeshStretchScale:25" shows 20.
                m_controller.showText(prefix.text + formatStretchValue(this->*prefix.value));
                m_controller.hooks->relist_ui();
            },
            CommandTable::Match::PrefixIgnoringCase);
    }
}

// The lookup is repeated for as long as the handle is empty, so a renderer added to this object
// later is still found. Callers must handle null.
CanvasHeightMeshBatchRenderer* CanvasReliefControls::GetCanvasHeightMeshBatchRenderer() {
    if (!m_canvasHeightMeshBatchRenderer)
        m_canvasHeightMeshBatchRenderer = object().get<CanvasHeightMeshBatchRenderer>();
    return m_canvasHeightMeshBatchRenderer.get();
}

// Null when there is no current layer; the canvas's own textures are then used instead.
DrawLayer* CanvasReliefControls::GetActiveDrawLayerForBatchRenderer() const {
    return m_controller.layerStack().current();
}

SceneObject* CanvasReliefControls::canvasObject() const {
    return m_controller.m_target ? m_controller.m_target.get() : &object();
}

void CanvasReliefControls::SetCanvasHeightMeshBatchRenderingEnabled(bool enabled) {
    // The flag is stored before the renderer is looked up, so the setting holds even when there is
    // no renderer.
    m_controller.watercolor().m_enableCanvasHeightMeshBatchRendering = enabled;
    CanvasHeightMeshBatchRenderer* renderer = GetCanvasHeightMeshBatchRenderer();
    if (!renderer) return;
    renderer->setEnabled(enabled);
    if (enabled) {
        ConfigureCanvasHeightMeshBatchRenderer();
        // Configuration returns early when the canvas lacks a texture; marking here makes the
        // rebuild due in that case as well.
        renderer->MarkDirty();
    }
    // MarkDirty asks for a redraw only while the renderer is enabled, so switching off needs this
    // request to take the particles off the screen.
    requestRedraw();
}

void CanvasReliefControls::ConfigureCanvasHeightMeshBatchRenderer() {
    CanvasHeightMeshBatchRenderer* r = GetCanvasHeightMeshBatchRenderer();
    const Canvas& canvas = m_controller.canvas();
    if (!r || !canvas.texture || !canvas.tex_t) return;
    r->canvasTransform = canvasObject();
    r->canvasWorldSize = GetCanvasHeightMeshBatchSize();
    // Only ever lowers the threshold: 0.01 becomes 0.001, while 0.0005 stays.
    r->heightThreshold = std::min(r->heightThreshold, 0.001f);
    // The negated comparison catches NaN along with zero and negative values; infinity needs the
    // second test.
    if (!(r->instanceScale > 0) || !std::isfinite(r->instanceScale)) r->instanceScale = 0.02f;
    r->cameraSideOffset = std::max(r->cameraSideOffset, 0.03f);
    // The step sets the number of grid cells and so the instance capacity: a 1000 by 1000 texture
    // at step 4 has 250 by 250 cells, 62500 in place of a million at step 1.
    if (r->sampleStep <= 3) r->sampleStep = 4;
    r->debugDrawFixedCanvasPoints = false;
    r->debugCanvasPointA = {1, 1};
    r->debugCanvasPointB = {500, 500};
    // With this off, instances are rebuilt only after something marks the renderer dirty.
    r->renderEveryFrame = false;
    r->debugReadInstanceCount = false;
    ApplyCanvasHeightMeshBatchStretchParams(*r);
    r->SetVelocityStretchEnabled(stretchEnabled());
    UpdateCanvasHeightMeshBatchParticleState();
    r->MarkDirty();
}

// Pushes the current layer's inputs, or the canvas's when no layer is current. A layer with a
// state buffer returns early; every other case reaches the last line, which clears the state so
// that one layer's velocities are not applied to another's picture.
void CanvasReliefControls::UpdateCanvasHeightMeshBatchParticleState() {
    CanvasHeightMeshBatchRenderer* r = GetCanvasHeightMeshBatchRenderer();
    if (!r) return;
    r->SetCanvasLightingMaterial(m_controller.paperMaterial());
    m_shownLayer = GetActiveDrawLayerForBatchRenderer();
    if (DrawLayer* layer = GetActiveDrawLayerForBatchRenderer()) {
        if (layer->layer && layer->data) r->SetInputTextures(layer->layer, layer->data);
        // Assigning this field marks nothing dirty by itself; the callers here call MarkDirty
        // after this method.
        r->infoTexture = layer->info;
        if (layer->watercolorParticleStateBuffer) {
            IVec2 size(layer->watercolorParticleStateWidth, layer->watercolorParticleStateHeight);
            // If either stored dimension is unset, both come from the layer's texture. A size of
            // zero fails the renderer's validity check, and it then works without state.
            if (size.x <= 0 || size.y <= 0) size = layer->layer ? layer->layer->size() : IVec2(0);
            r->SetWatercolorParticleState(layer->watercolorParticleStateBuffer, size.x, size.y);
            return;
        }
    } else {
        const Canvas& canvas = m_controller.canvas();
        r->SetInputTextures(canvas.texture, canvas.tex_t);
        r->infoTexture = canvas.m_paperInfo;
    }
    r->SetWatercolorParticleState(nullptr, 0, 0);
}

void CanvasReliefControls::RefreshCanvasHeightMeshBatchRenderer() {
    CanvasHeightMeshBatchRenderer* r = GetCanvasHeightMeshBatchRenderer();
    if (!r) return;
    UpdateCanvasHeightMeshBatchParticleState();
    r->SetVelocityStretchEnabled(stretchEnabled());
    ApplyCanvasHeightMeshBatchStretchParams(*r);
    r->MarkDirty();
}

// Throttles rebuilds during a stroke. A call that comes too early is dropped, not queued: after a
// rebuild at 10.00 s the next is accepted from about 10.067 s, and one at 10.05 s is lost. A
// caller that needs the final state shown must pass immediate, which skips the wait and also
// restarts the interval.
void CanvasReliefControls::RequestCanvasHeightMeshBatchDynamicRefresh(bool immediate) {
    CanvasHeightMeshBatchRenderer* r = GetCanvasHeightMeshBatchRenderer();
    if (!renderingEnabled() || !r || !r->enabled()) return;
    const float now = realTime();
    if (!immediate && now < m_nextCanvasHeightMeshBatchRefreshTime) return;
    m_nextCanvasHeightMeshBatchRefreshTime = now + CanvasHeightMeshBatchRefreshInterval;
    UpdateCanvasHeightMeshBatchParticleState();
    r->MarkDirty();
}

void CanvasReliefControls::ApplyCanvasHeightMeshBatchStretchParams(CanvasHeightMeshBatchRenderer& renderer) {
    // The fields are public and may be written without the setters, so they go through the same
    // limits again. The result is written back to keep the displayed value equal to the one the
    // renderer uses.
    m_canvasHeightMeshStretchScale = SafeWatercolorFloat(m_canvasHeightMeshStretchScale, 0, 20);
    m_canvasHeightMeshStretchMax = SafeWatercolorFloat(m_canvasHeightMeshStretchMax, 0, 30);
    renderer.velocityStretchScale = m_canvasHeightMeshStretchScale;
    renderer.velocityStretchMax = m_canvasHeightMeshStretchMax;
}

void CanvasReliefControls::SetCanvasHeightMeshBatchStretchEnabled(bool enabled) {
    // The flag must be stored first, because the refresh reads it back through stretchEnabled().
    m_controller.watercolor().m_enableCanvasHeightMeshBatchStretch = enabled;
    RefreshCanvasHeightMeshBatchRenderer();
}

void CanvasReliefControls::SetCanvasHeightMeshBatchStretchScale(float value) {
    // std::clamp lets NaN through, so values that are not finite are ignored and the old one
    // stays. Others are limited: 25 becomes 20 and -1 becomes 0.
    if (!std::isfinite(value)) return;
    m_canvasHeightMeshStretchScale = std::clamp(value, 0.f, 20.f);
    RefreshCanvasHeightMeshBatchRenderer();
}

void CanvasReliefControls::SetCanvasHeightMeshBatchStretchMax(float value) {
    if (!std::isfinite(value)) return;
    m_canvasHeightMeshStretchMax = std::clamp(value, 0.f, 30.f);
    RefreshCanvasHeightMeshBatchRenderer();
}

// Joins the bounds of the meshes on the canvas object and everything below it, in the canvas's
// local space. With generatedCanvasOnly, only objects named "mapShow" count, though the search
// still goes through the others. bounds is meaningful only when the result is true.
bool CanvasReliefControls::TryGetCanvasMeshLocalBounds(bool generatedCanvasOnly, Bounds& bounds) const {
    SceneObject* canvas = canvasObject();
    const Mat4 toCanvas = glm::inverse(canvas->localToWorld());
    bool found = false;
    std::vector<SceneObject*> below(canvas->children().begin(), canvas->children().end());
    below.push_back(canvas);
    // The list grows while it is walked, so it is indexed: push_back may invalidate iterators. The
    // canvas's children are already in it, hence the canvas itself adds none.
    for (size_t i = 0; i < below.size(); ++i) {
        SceneObject* object = below[i];
        if (object != canvas)
            for (SceneObject* child : object->children()) below.push_back(child);
        if (generatedCanvasOnly && object->name() != "mapShow") continue;
        const MeshRenderer* renderer = object->get<MeshRenderer>();
        if (!renderer || !renderer->mesh()) continue;
        const Bounds& b = renderer->mesh()->bounds();
        const Mat4 toLocal = toCanvas * object->localToWorld();
        // Bits 0, 1 and 2 of the number choose max over min for x, y and z: corner 5 is max x, min
        // y, max z. All eight are transformed because a rotation can make any of them the extreme.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                         corner & 4 ? b.max.z : b.min.z);
            const Vec3 local = Vec3(toLocal * Vec4(p, 1));
            // A canvas scaled to zero on an axis has no inverse, and its corners come out infinite
            // or NaN; one of these would spoil the whole union.
            if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) continue;
            // The first usable corner replaces whatever the caller passed in, so a second search
            // can reuse the same variable.
            if (!found) bounds = {local, local};
            bounds.min = glm::min(bounds.min, local);
            bounds.max = glm::max(bounds.max, local);
            found = true;
        }
    }
    // Depth is not tested, as a canvas may be flat in z.
    return found && bounds.size().x > 0.0001f && bounds.size().y > 0.0001f;
}

// Tries sources from the most specific to the most general and takes the first with a usable width
// and height: "mapShow" meshes, all meshes, the canvas's own mesh, its world bounds, then one by
// one.
Vec2 CanvasReliefControls::GetCanvasHeightMeshBatchSize() const {
    Bounds bounds;
    if (TryGetCanvasMeshLocalBounds(true, bounds) || TryGetCanvasMeshLocalBounds(false, bounds))
        return Vec2(bounds.size());  // twice the extents
    // The canvas object's own mesh, in its own units.
    if (const MeshRenderer* own = canvasObject()->get<MeshRenderer>(); own && own->mesh()) {
        const Vec3 size = own->mesh()->bounds().size();
        // This needs no inverse matrix, so it can still succeed when the searches above found no
        // finite corner.
        if (size.x > 0.0001f && size.y > 0.0001f) return Vec2(size);
        // Its world bounds, brought back to its own units, where a mesh flat across its own axes stands turned.
        const Bounds& b = own->mesh()->bounds();
        const Mat4 toWorld = canvasObject()->localToWorld();
        Bounds world;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                         corner & 4 ? b.max.z : b.min.z);
            const Vec3 at = Vec3(toWorld * Vec4(p, 1));
            // The first corner starts the box, so the default contents of world never widen it.
            world = corner == 0 ? Bounds{at, at} : Bounds{glm::min(world.min, at), glm::max(world.max, at)};
        }
        const Vec3 scale = glm::abs(canvasObject()->lossyScale());
        Vec2 unscaled(world.size());
        // A span of 6 by 4 under a scale of 2 gives 3 by 2. An axis with almost no scale is left
        // undivided to avoid dividing by zero.
        for (int axis = 0; axis < 2; ++axis)
            if (scale[axis] > 0.0001f) unscaled[axis] /= scale[axis];
        if (unscaled.x > 0.0001f && unscaled.y > 0.0001f) return unscaled;
    }
    return {1, 1};
}

}  // namespace vt
