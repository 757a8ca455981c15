// The interface backdrop: the canvas as it shows behind the panels, softened, in the canvas's `m_ui_texture`.
// The camera of the object "uiTarget" sees the canvas and no widget; it renders only when the backdrop is brought
// up to date, so the picture is never a frame behind the view and costs nothing while the canvas rests.
#include "engine/buffer_temp.h"
#include "platform/runtime.h"
#include "platform/scene/camera.h"

namespace vt {
namespace {

/// How far each softening pass pulls a texel toward the mean of its four neighbours.
constexpr float BackdropSofteningRate = 0.2f;

}  // namespace

bool bufferTemp::renderUiBackdrop() {
    if (draw_image || !m_canvas) return false;
    SceneObject* view = scene().find("uiTarget");
    Camera* camera = view ? view->get<Camera>() : nullptr;
    if (!camera) return false;
    Texture& buffer = *m_canvas->m_ui_buffer;
    camera->target = m_canvas->m_ui_buffer;
    // The widgets sample the backdrop by their place on screen, so it frames what the screen frames.
    camera->aspect = float(screen().width) / float(std::max(screen().height, 1));
    camera->render(buffer);
    return true;
}

void bufferTemp::copyUiBackdrop() {
    if (renderUiBackdrop()) m_canvas->m_ui_texture->copyFrom(*m_canvas->m_ui_buffer);
}

void bufferTemp::softenUiBackdrop() {
    if (!renderUiBackdrop()) return;
    Canvas& c = *m_canvas;
    Material& fill = *c.m_fillMat;
    fill.set("m_rate", BackdropSofteningRate);
    fill.set("u_texel", 1.f / Vec2(c.m_ui_buffer->size()));
    c.fillPass(6, c.m_ui_buffer, *c.m_ui_texture);
    c.fillPass(6, c.m_ui_texture, *c.m_ui_buffer);
    c.fillPass(6, c.m_ui_buffer, *c.m_ui_texture);
}

void bufferTemp::softenUiBackdropAfterMove() {
    const bool everyMove = m_sysInfo.m_mapLevel > 0 || environment().platform == PlatformKind::Windows;
    if (!everyMove || m_uiBackdropMoveFrame == frameClock().frame) return;
    // Many moves may be drawn in one frame; the picture of the last frame's canvas serves them all.
    m_uiBackdropMoveFrame = frameClock().frame;
    softenUiBackdrop();
}

Routine bufferTemp::clear() {
    co_await nextFrame();
    co_await nextFrame();
    // Every redraw softens once of its own, however many redraws shared its frame.
    softenUiBackdrop();
}

}  // namespace vt
