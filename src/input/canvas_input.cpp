#include "input/canvas_input.h"

#include "documents/draw_process.h"
#include "input/code_manager.h"

#include "engine/mapping.h"
#include "platform/runtime.h"
#include "platform/scene/collider.h"
#include "widgets/widget_router.h"

namespace vt {

void CanvasInput::onStart() {
    m_buffer = object().get<bufferTemp>();
    if (m_buffer) {
        m_buffer->commands().add("pasteClipboardImage", CommandTable::Group::Always,
                                 [this](auto&) { m_buffer->showText("clipboard image only supports Windows"); });
    }
    if (m_buffer && m_buffer->m_sysInfo.manualToolsType >= 1)
        m_drawToolsType = InputType(std::min(m_buffer->m_sysInfo.manualToolsType - 1, 4));
}

Vec2 CanvasInput::samplePosition() const {
    const std::optional<Pen>& pen = input().pen();
    const Vec2 at = m_drawToolsType == InputType::Pen && pen && pen->tip ? pen->position : input().mousePosition();
    return glm::trunc(at);
}

float CanvasInput::samplePressure() const {
    const std::optional<Pen>& pen = input().pen();
    if (m_drawToolsType == InputType::Pen && pen && pen->pressure != 0) return pen->pressure;
    if (m_drawToolsType == InputType::TouchPressure && input().touchCount() > 0 && input().touches()[0].pressure > 0)
        return input().touches()[0].pressure / 5;
    return -1;
}

bool CanvasInput::released() const {
    if (input().wentUp(Key::Mouse0)) return true;
    const std::optional<Pen>& pen = input().pen();
    return m_drawToolsType == InputType::Pen && m_drawTools_t == 1 && (!pen || pen->pressure <= 0);
}

void CanvasInput::onFrame() {
    bufferTemp* buffer = m_buffer.get();
    if (!buffer || !buffer->ready()) return;
    // While a text field has the focus, keys are text: no function key, fixed key or shortcut acts.
    const bool typing = input().textEntry;
    if (!typing) functionKeys();
    const DrawProcess* process = object().get<DrawProcess>();
    if (process && process->m_playingDrawProcessRecord) return;  // a record being played owns the strokes
    const std::vector<Touch>& touches = input().touches();
    if (touches.size() > 2 || (touches.size() == 2 && touches[0].type != touches[1].type)) return;
    if (buffer->draw_image) return;
    // Automatic detection: a pen that presses makes the pen the input.
    const std::optional<Pen>& pen = input().pen();
    if (buffer->m_sysInfo.manualToolsType == 0 && pen && pen->pressure > 0) m_drawToolsType = InputType::Pen;
    countDownDebounce();
    if (!typing) {
        shortcuts();
        keys();
    }
    if (m_drawToolsType != InputType::Host) pressAndOpen();
    if (input().touchCount() <= 1 && buffer->mouse_t <= 49 && released()) release();
}

void CanvasInput::shortcuts() {
    bufferTemp& buffer = *m_buffer;
    codeManager* table = GetShortcutCodeManager(object());
    const std::string action = table ? table->get() : "";
    if (action.empty()) return;
    if (action == "canvas_wetness_down") buffer.onButton("humidity_left");
    if (action == "canvas_wetness_up") buffer.onButton("humidity_right");
    if (action == "brush_wetness_down" || action == "brush_wetness_up") {
        float& rate = buffer.brush().m_info.diluteRate;
        rate = std::clamp(rate + (action == "brush_wetness_up" ? 0.1f : -0.1f), 0.f, 1.f);
        buffer.showText(buffer.getString("diluteRate") + fmt::format(": {:.2f}", rate));
    }
    for (const char* command : {"save", "back", "next", "saveToPNG"})
        if (action == command) buffer.onButton(command);
    if (action == "i" || action == "p") {
        buffer.m_act = action == "i" ? 1 : 2;
        buffer.hooks->relist_ui();
    }
}

void CanvasInput::countDownDebounce() {
    int& counter = m_buffer->m_button_t;
    if (counter <= 0) return;
    const int before = counter--;
    if (before > 4 && released()) counter = 3;
}

void CanvasInput::keys() {
    bufferTemp& buffer = *m_buffer;
    if (input().held(Key::L) && buffer.m_button_t <= 1 && buffer.layerStack().count() > 0) {
        LayerStack& layers = buffer.layerStack();
        layers.selectLayer(layers.layer_id + 1 >= layers.count() ? 0 : layers.layer_id + 1);
        buffer.showText(buffer.getString("Layer: ") + std::to_string(layers.layer_id));
        buffer.m_button_t = 50;
    }
    if (input().held(Key::Tab) && buffer.m_button_t <= 1) {
        buffer.m_button_t = 0;
        buffer.onButton("paintButton");
        buffer.m_button_t = 10;
    }
    if (input().wentDown(Key::R)) buffer.onButton("showDraw");
}

void CanvasInput::pressAndOpen() {
    bufferTemp& buffer = *m_buffer;
    const std::optional<Pen>& pen = input().pen();
    const bool mouseRule = input().wentDown(Key::Mouse0) && input().touchCount() <= 1;
    const bool penRule = pen && m_drawTools_t == 0 && pen->tip && pen->pressure > 0;
    if (buffer.mouse_t != 0 || !(mouseRule || penRule)) return;
    const Vec2 at = samplePosition();
    // A press on a control is the control's; the canvas sees only presses that hit nothing.
    if (WidgetRouter* router = object().get<WidgetRouter>()) {
        if (router->press(at)) {
            m_drawTools_t = 1;
            return;
        }
    } else {
        const Vec2 world(screenXtoGame(at.x), screenYtoGame(at.y));
        if (SceneObject* hit = lineTest(Vec3(world, -10), Vec3(world, 10), maskOf(Layer::Ui))) {
            m_drawTools_t = 1;
            buffer.onButton(hit->name());
            return;
        }
    }
    if (buffer.m_act != 0) {
        buffer.pickAt(at);
        return;
    }
    const bool opens = m_drawToolsType == InputType::Pen ? pen && m_drawTools_t == 0 && pen->tip : mouseRule;
    if (!opens) return;
    m_drawTools_t = 1;
    buffer.draw_update = 0;
    buffer.sendMessage(DrawCode::Begin, at, samplePressure());
    buffer.mouse_t = 1;
}

void CanvasInput::release() {
    bufferTemp& buffer = *m_buffer;
    m_drawTools_t = 0;
    if (WidgetRouter* router = object().get<WidgetRouter>(); router && router->holding())
        router->release(samplePosition());
    if (buffer.mouse_t == 0) return;
    buffer.mouse_t = 0;
    const std::optional<Pen>& pen = input().pen();
    const Vec2 at = m_drawToolsType == InputType::Pen && pen ? pen->position : input().mousePosition();
    buffer.sendMessage(DrawCode::End, glm::trunc(at), -1);
}

void CanvasInput::onPhysicsStep() {
    bufferTemp* buffer = m_buffer.get();
    if (!buffer || !buffer->ready() || buffer->draw_image) return;
    const DrawProcess* process = object().get<DrawProcess>();
    if (process && process->m_playingDrawProcessRecord) return;  // the record's own samples are the stroke
    if (WidgetRouter* router = object().get<WidgetRouter>(); router && router->holding()) {
        router->drag(samplePosition());
        return;
    }
    if (input().touchCount() <= 1 && buffer->mouse_t == 1 && buffer->m_button_t < 1)
        buffer->sendMessage(DrawCode::Move, samplePosition(), samplePressure());
}

}  // namespace vt
