#include "input/canvas_input.h"

#include "documents/draw_process.h"
#include "input/code_manager.h"

#include "engine/mapping.h"
#include "platform/runtime.h"
#include "platform/scene/collider.h"
#include "platform/ui/graphic.h"
#include "shell/painting_shell.h"
#include "widgets/ui_slider.h"
#include "widgets/widget_host.h"
#include "widgets/widget_router.h"

namespace vt {

void CanvasInput::onStart() {
    m_buffer = object().get<bufferTemp>();
    if (m_buffer) {
        m_buffer->m_stepsFromInput = true;
        m_gestures.emplace(*m_buffer);
        m_shortcutPanel.emplace(object());
        for (const char* command : {"shortcut_config", "hotkey_config"}) {
            m_buffer->commands().add(command, CommandTable::Group::Always,
                                     [this](auto&) { m_shortcutPanel->ShowShortcutConfigUi(); });
        }
        // Asks the host to test its pen: a control may carry the command, and the host may send the message.
        m_buffer->commands().add("OnPen", CommandTable::Group::Always, [this](auto&) { m_buffer->OnPen(0); });
        m_buffer->commands().add("pasteClipboardImage", CommandTable::Group::Always,
                                 [this](auto&) { m_buffer->showText("clipboard image only supports Windows"); });
    }
    if (m_buffer && m_buffer->m_sysInfo.manualToolsType >= 1)
        m_drawToolsType = InputType(std::min(m_buffer->m_sysInfo.manualToolsType - 1, 4));
    if (m_buffer) {
        // The choice cycles through automatic, mouse, pen, (host samples, on Android only,) touch and 3D touch.
        m_buffer->commands().add("drawToolsType", CommandTable::Group::Debounced, [this](auto&) {
            int& choice = m_buffer->m_sysInfo.manualToolsType;
            choice = choice + 1 >= 6 ? 0 : choice + 1;
            if (choice == 3 && environment().platform != PlatformKind::Android) choice = 4;
            m_drawToolsType = InputType(std::max(choice - 1, 0));
            // A host stroke still open would keep every other device from painting, since the host's samples
            // are no longer taken: it ends here.
            if (m_addPointStrokeActive && m_drawToolsType != InputType::Host) {
                m_addPointStrokeActive = false;
                m_buffer->mouse_t = 0;
                const auto& points = m_buffer->queue().points();
                m_buffer->sendMessage(DrawCode::End, points.empty() ? Vec2(0) : points.back()->screen, -1);
            }
            m_buffer->onButton("saveSystemInfo");
            m_buffer->hooks->relist_ui();
        });
    }
}

const Touch* CanvasInput::stylusTouch() const {
    const Touch* found = nullptr;
    for (const Touch& touch : input().touches())
        if (touch.type == TouchType::Stylus) found = &touch;
    return found;
}

void CanvasInput::stylusScan() {
    use_touch_pressure = 0;
    if (!stylusTouch()) return;
    int& choice = m_buffer->m_sysInfo.manualToolsType;
    if (choice == 0 || m_drawToolsType == InputType::Mouse) {
        m_drawToolsType = InputType::StylusTouch;
        choice = 0;
    }
    use_touch_pressure = 1;
}

Vec2 CanvasInput::samplePosition() const {
    const std::optional<Pen>& pen = input().pen();
    if (m_drawToolsType == InputType::Pen && pen && pen->tip) return glm::trunc(pen->position);
    if (const Touch* stylus = stylusTouch(); m_drawToolsType == InputType::StylusTouch && stylus)
        return glm::trunc(stylus->position);
    return glm::trunc(input().mousePosition());
}

float CanvasInput::samplePressure() const {
    const std::optional<Pen>& pen = input().pen();
    if (m_drawToolsType == InputType::Pen && pen && pen->pressure != 0) return pen->pressure;
    if (m_drawToolsType == InputType::TouchPressure && input().touchCount() > 0 && input().touches()[0].pressure > 0)
        return input().touches()[0].pressure / 5;
    if (const Touch* stylus = stylusTouch(); m_drawToolsType == InputType::StylusTouch && stylus)
        return stylus->pressure * 0.5f;
    return -1;
}

bool CanvasInput::released() const {
    if (input().wentUp(Key::Mouse0)) return true;
    const std::optional<Pen>& pen = input().pen();
    if (m_drawToolsType == InputType::StylusTouch) return m_drawTools_t == 1 && !stylusTouch();
    // With the pen input, a press the mouse made (on a control, say) ends when the button goes up, not at once
    // because no pen is in range; a pen ends when its pressure falls away.
    return m_drawToolsType == InputType::Pen && m_drawTools_t == 1 && !m_pressByMouse &&
           (pen ? pen->pressure <= 0 : !input().held(Key::Mouse0));
}

void CanvasInput::onFrame() {
    bufferTemp* buffer = m_buffer.get();
    if (!buffer || !buffer->ready()) return;
    const Screen& now = screen();
    const bool moved = !m_panelScreen || m_panelScreen->size() != now.size() ||
                       m_panelScreen->safeArea() != now.safeArea() || m_panelScreen->dpi != now.dpi;
    if (m_shortcutPanel->isOpen() && moved) m_shortcutPanel->RefreshShortcutConfigLayout();
    m_panelScreen = now;
    // The open shortcut panel takes every key, and the canvas nothing.
    if (m_shortcutPanel->HandleShortcutConfigUiInput()) return;
    // While a text field has the focus, keys are text: no function key, fixed key or shortcut acts.
    const bool typing = input().textEntry;
    if (!typing) functionKeys();
    const DrawProcess* process = object().get<DrawProcess>();
    if (process && process->m_playingDrawProcessRecord) return;  // a record being played owns the strokes
    const std::vector<Touch>& touches = input().touches();
    if (touches.size() > 2 || (touches.size() == 2 && touches[0].type != touches[1].type)) return;
    if (buffer->draw_image) return;
    m_penTip.step(*buffer, m_drawToolsType == InputType::Pen);
    const std::optional<Pen>& pen = input().pen();
    // A pen reporting a pressure far out of its range is described in full, for whoever debugs its driver.
    if (pen && pen->pressure > 10000) {
        const auto flag = [](bool value) { return value ? "True" : "False"; };
        buffer->showText(
            fmt::format("找到压感设备: {}位置: ({:.1f}, {:.1f})pressure: {}tilt: ({:.1f}, {:.1f})twist: {}"
                        "inRange: {}tip: {}",
                        int(m_drawToolsType), pen->position.x, pen->position.y, pen->pressure, pen->tilt.x, pen->tilt.y,
                        pen->twist, flag(pen->inRange), flag(pen->tip)));
    }
    // Automatic detection: a pen that presses makes the pen the input.
    if (buffer->m_sysInfo.manualToolsType == 0 && pen && pen->pressure > 0) m_drawToolsType = InputType::Pen;
    stylusScan();
    diagnosticText();
    if (m_gestures->m_rightMouse_t == 1) m_gestures->rightPan(input().mousePosition());
    countDownDebounce();
    std::string action;
    if (!typing) {
        action = shortcuts();
        keys();
        if (gestures(action)) return;
    }
    // On the Windows desktop Right Shift, held, fades the paint over the stroke's start instead of following pressure.
    if (environment().platform == PlatformKind::Windows && !environment().isMobile())
        buffer->brush().pressure_type = input().held(Key::RightShift) ? 1 : 0;
    if (m_drawToolsType != InputType::Host) pressAndOpen(action);
    if (input().touchCount() <= 1 && buffer->mouse_t <= 49 && released())
        release();
    else
        continueWithoutRelease();
    // The right button pans the view from its press to its release.
    if (input().wentDown(Key::Mouse1)) m_gestures->beginRightPan(input().mousePosition());
    if (input().wentUp(Key::Mouse1)) m_gestures->endRightPan(input().mousePosition());
}

void CanvasInput::diagnosticText() {
    Text* shown = m_debug_ui ? m_debug_ui->get<Text>() : nullptr;
    if (!shown) return;
    const std::vector<Touch>& touches = input().touches();
    str = fmt::format("{} t: {}", m_buffer->m_sysInfo.manualToolsType, touches.size());
    if (const std::optional<Pen>& pen = input().pen()) str += fmt::format(" p: {}", pen->pressure);
    constexpr const char* TouchTypes[] = {"Direct", "Indirect", "Stylus"};
    for (size_t i = 0; i < touches.size(); ++i) str += fmt::format(" pos {}: {}", i, TouchTypes[int(touches[i].type)]);
    str += fmt::format(" type: {} time: {}", m_drawTools_t, m_buffer->m_button_t);
    shown->text = str;
}

bool CanvasInput::gestures(const std::string& action) {
    const std::optional<Pen>& pen = input().pen();
    const bool penInput = m_drawToolsType == InputType::Pen;
    CanvasGestures::Pointer pointer{samplePosition(), false, false};
    pointer.pressedNow = penInput ? pen && pen->tip && pen->pressure > 0 : input().wentDown(Key::Mouse0);
    pointer.releasedNow = penInput ? !pen || (!pen->tip && pen->pressure <= 0) : input().wentUp(Key::Mouse0);
    const bool firstStep = m_gestures->m_mouse_temp == 0;
    if (m_gestures->dragShortcuts(action, pointer) && (firstStep || m_gestures->m_posBak[0] == 0)) return true;
    if (action == "f" && m_buffer->m_button_t < 3) {
        m_buffer->m_button_t = 100;
        if (WidgetHost* host = findWidgetHost()) host->ToggleColorPlaneForShortcut();
        return true;
    }
    if (input().touchCount() < 2 && m_gestures->heldAdjust(action, samplePosition())) return true;
    return false;
}

void CanvasInput::continueWithoutRelease() {
    bufferTemp& buffer = *m_buffer;
    const std::vector<Touch>& touches = input().touches();
    // A finger resting on the glass holds the frame: a second one then starts a fresh pinch.
    if (touches.size() == 1) {
        m_gestures->forgetSteps();
        return;
    }
    // Only a pinch step that moved the view goes on.
    if (touches.size() == 2 && (buffer.draw_image || !m_gestures->pinch(touches[0].position, touches[1].position)))
        return;
    if (input().attitude) m_gestures->gyroscopeLight(*input().attitude);
    if (input().textEntry) return;  // keys typed into a field are text
    if (input().wentDown(Key::R)) buffer.onButton("showDraw");
    if (input().wentDown(Key::Y)) buffer.onButton("sys");
}

std::string CanvasInput::shortcuts() {
    bufferTemp& buffer = *m_buffer;
    codeManager* table = GetShortcutCodeManager(object());
    const std::string action = table ? table->get() : "";
    if (action.empty()) return action;
    if (action == "canvas_wetness_down") buffer.onButton("humidity_left");
    if (action == "canvas_wetness_up") buffer.onButton("humidity_right");
    if (action == "brush_wetness_down" || action == "brush_wetness_up") {
        float& rate = buffer.brush().m_info.diluteRate;
        rate = std::clamp(rate + (action == "brush_wetness_up" ? 0.1f : -0.1f), 0.f, 1.f);
        if (SceneObject* holder = scene().find("slider_diluteRate")) {
            if (ui_slider* slider = holder->get<ui_slider>()) {
                slider->m_speed = rate;
                slider->relist();
            }
        }
        buffer.showText(buffer.getString("diluteRate") + fmt::format(": {:.2f}", rate));
    }
    for (const char* command : {"save", "back", "next", "saveToPNG"})
        if (action == command) buffer.onButton(command);
    if (action == "i" || action == "p") {
        buffer.m_act = action == "i" ? 1 : 2;
        buffer.hooks->relist_ui();
    }
    return action;
}

void CanvasInput::countDownDebounce() {
    int& counter = m_buffer->m_button_t;
    if (counter <= 0) return;
    const int before = counter--;
    // Once the pointer has let go, what is left of a long debounce is cut short.
    const std::optional<Pen>& pen = input().pen();
    bool letGo = false;
    if (m_drawToolsType == InputType::Mouse) letGo = input().wentUp(Key::Mouse0);
    if (m_drawToolsType == InputType::Pen) letGo = !pen || (!pen->tip && pen->pressure <= 0);
    if (m_drawToolsType == InputType::StylusTouch) letGo = input().touchCount() == 0;
    if (before > 4 && letGo) counter = 3;
}

void CanvasInput::keys() {
    bufferTemp& buffer = *m_buffer;
    if (input().held(Key::L) && buffer.m_button_t <= 1 && buffer.layerStack().count() > 0) {
        LayerStack& layers = buffer.layerStack();
        layers.selectLayer(layers.layer_id + 1 >= layers.count() ? 0 : layers.layer_id + 1);
        buffer.showText(buffer.getString("Layer: ") + std::to_string(layers.layer_id));
        buffer.m_button_t = 50;
        buffer.hooks->relist_ui();  // the layer list marks the new current layer
    }
    if (input().held(Key::Tab) && buffer.m_button_t <= 1) {
        buffer.m_button_t = 0;
        buffer.onButton("paintButton");
        buffer.m_button_t = 10;
    }
}

void CanvasInput::pressAndOpen(const std::string& action) {
    bufferTemp& buffer = *m_buffer;
    const std::optional<Pen>& pen = input().pen();
    const bool mouseRule = input().wentDown(Key::Mouse0) && input().touchCount() <= 1 && !stylusTouch();
    const bool penRule = pen && m_drawTools_t == 0 && pen->tip && pen->pressure > 0;
    const bool stylusRule = m_drawToolsType == InputType::StylusTouch && m_drawTools_t == 0 && stylusTouch();
    // A click of the mouse while a pen hovers is the mouse's: it ends when the button goes up.
    if (m_drawTools_t == 0 && (mouseRule || penRule)) m_pressByMouse = mouseRule && !penRule && !(pen && pen->tip);
    if (buffer.mouse_t == 0 && (mouseRule || penRule || stylusRule) && routePress(action)) return;
    // A pen tip that touches without pressure is not routed, but still opens a stroke.
    const bool opens = m_drawToolsType == InputType::Pen ? pen && m_drawTools_t == 0 && pen->tip && buffer.mouse_t == 0
                       : m_drawToolsType == InputType::StylusTouch ? stylusRule && buffer.mouse_t == 0
                                                                   : mouseRule && buffer.mouse_t == 0;
    if (!opens) return;
    m_gestures->forgetSteps();
    m_drawTools_t = 1;
    const Vec2 at = m_drawToolsType == InputType::Pen && pen && pen->tip ? glm::trunc(pen->position)
                                                                         : glm::trunc(input().mousePosition());
    buffer.draw_update = 0;
    buffer.sendMessage(DrawCode::Begin, at, samplePressure());
    buffer.mouse_t = 1;
}

bool CanvasInput::routePress(const std::string& action) {
    bufferTemp& buffer = *m_buffer;
    const std::optional<Pen>& pen = input().pen();
    m_gestures->forgetSteps();
    m_gestures->m_rightMouse_t = 0;
    const Vec2 at = samplePosition();
    // While an adjust shortcut or the colour plane key is held, a press belongs to it and paints nothing.
    constexpr std::string_view HeldActions[] = {"thickness", "size", "color_hue", "color_sv", "f"};
    if (std::ranges::find(HeldActions, action) != std::end(HeldActions)) {
        if (m_drawToolsType == InputType::Pen && pen && pen->tip) {
            m_gestures->m_posBak[0] = pen->position.x;
            m_gestures->m_posBak[1] = pen->position.y;
        }
        buffer.m_button_t = 100;
        return true;
    }
    // A press on a control is the control's; the canvas sees only presses that hit nothing.
    if (WidgetRouter* router = object().get<WidgetRouter>()) {
        if (router->press(at)) {
            m_drawTools_t = 1;
            return true;
        }
    } else {
        const Vec2 world(screenXtoGame(at.x), screenYtoGame(at.y));
        if (SceneObject* hit = lineTest(Vec3(world, -10), Vec3(world, 10), maskOf(Layer::Ui))) {
            m_drawTools_t = 1;
            buffer.onButton(hit->name());
            return true;
        }
    }
    if (buffer.m_act != 0) {
        buffer.pickAt(at);
        return true;
    }
    return false;
}

void CanvasInput::release() {
    bufferTemp& buffer = *m_buffer;
    m_drawTools_t = 0;
    m_gestures->forgetSteps();
    WidgetRouter* router = object().get<WidgetRouter>();
    if (router && router->holding()) {
        router->release(samplePosition());
        return;
    }
    if (router && m_drawToolsType == InputType::Host && input().wentUp(Key::Mouse0)) {
        // The host's samples paint; the mouse, whose presses are not routed then, still works the controls at its
        // release.
        router->press(input().mousePosition());
        router->release(input().mousePosition());
        return;
    }
    // An open stroke ends first, then the control under the pointer (a tool button, a row) takes the release.
    const std::optional<Pen>& pen = input().pen();
    if (buffer.mouse_t != 0) {
        buffer.mouse_t = 0;
        Vec2 at = m_drawToolsType == InputType::Pen && pen ? pen->position : input().mousePosition();
        if (const Touch* stylus = stylusTouch(); m_drawToolsType == InputType::StylusTouch && stylus)
            at = stylus->position;
        buffer.sendMessage(DrawCode::End, glm::trunc(at), -1);
    }
    // A pen whose pressure fell to nothing still touches: its stroke ends, but it has not let go over a control.
    const bool letGo = input().wentUp(Key::Mouse0) || (m_drawToolsType == InputType::Pen && (!pen || !pen->tip)) ||
                       (m_drawToolsType == InputType::StylusTouch && !stylusTouch());
    if (router && letGo) router->release(input().mousePosition());
}

void CanvasInput::onPhysicsStep() {
    bufferTemp* buffer = m_buffer.get();
    if (!buffer || !buffer->ready() || buffer->draw_image || m_shortcutPanel->isOpen()) return;
    const std::vector<Touch>& touches = input().touches();
    if (touches.size() > 2 || (touches.size() == 2 && touches[0].type != touches[1].type)) return;
    buffer->spreadingStep();
    const DrawProcess* process = object().get<DrawProcess>();
    if (process && process->m_playingDrawProcessRecord) return;  // the record's own samples are the stroke
    stylusScan();
    if (WidgetRouter* router = object().get<WidgetRouter>(); router && router->holding()) {
        // A second finger is a pinch, not a drag of the widget the first one holds.
        if (input().touchCount() < 2) router->drag(samplePosition());
    } else if (input().touchCount() <= 1 && buffer->mouse_t == 1 && buffer->m_button_t < 1) {
        buffer->sendMessage(DrawCode::Move, samplePosition(), samplePressure());
    }
    if (input().wheel() != 0) m_gestures->wheelZoom(input().wheel(), input().mousePosition(), samplePosition());
}

namespace {

/// A thin ring, dark inside a light halo, so that it shows on any paint.
Bitmap brushCursorRing(int side) {
    Bitmap ring({side, side});
    const float centre = (side - 1) / 2.f, radius = side / 2.f - 3;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float off = std::abs(glm::length(Vec2(x, y) - centre) - radius);
            const float dark = std::clamp(1.2f - off, 0.f, 1.f), halo = std::clamp(2.6f - off, 0.f, 1.f);
            const float alpha = std::max(dark, halo * 0.55f);
            const auto shade = uint8_t(std::lround(255 * (1 - dark) * 0.92f + 10));
            ring.at(x, y) = Pixel{shade, shade, shade, uint8_t(std::lround(alpha * 255))};
        }
    }
    return ring;
}

}  // namespace

void CanvasInput::onGui() {
    bufferTemp* buffer = m_buffer.get();
    if (!buffer || !buffer->ready() || buffer->draw_image) return;
    const std::optional<Pen>& pen = input().pen();
    int& shown = buffer->worker().m_show_range;
    if (pen && pen->inRange && pen->pressure <= 0) shown = 5;
    if (shown-- > 0) brushCursor();
    shown = std::max(shown, 0);
    debugOverlay();
}

void CanvasInput::brushCursor() {
    bufferTemp* buffer = m_buffer.get();
    const std::optional<Pen>& pen = input().pen();
    if (!m_draw_range) m_draw_range = makeTexture(brushCursorRing(128));
    const data_info& info = buffer->brush().m_info;
    const Vec2 at = m_drawToolsType == InputType::Pen && pen && pen->tip ? pen->position : input().mousePosition();
    const float zoom = buffer->m_target ? buffer->m_target->lossyScale().x : 1;
    const float d =
        std::max(10.f, (info.m_drawWidthStart + (info.m_drawWidth - info.m_drawWidthStart) * 0.5f) * float(info.size) *
                           1.2f * zoom * (float(screen().width) / float(buffer->canvas().width())) * 0.7f);
    gui().drawTexture({std::trunc(at.x - d / 2), std::trunc(float(screen().height) - at.y - d / 2), d, d},
                      m_draw_range);
}

void CanvasInput::debugOverlay() {
    const auto* shell = dynamic_cast<const PaintingShell*>(findWidgetHost());
    if (!shell || shell->debug_t == 0) return;
    const Brush& brush = m_buffer->brush();
    if (TexturePtr height = m_buffer->canvas().tempBufferHeight) gui().drawTexture({200, 0, 500, 500}, height);
    if (brush.m_shape) gui().drawTexture({0, 0, 200, 200}, brush.m_shape);
    if (brush.m_grain) gui().drawTexture({100, 0, 100, 100}, brush.m_grain);
    if (brush.m_paint) gui().drawTexture({200, 0, 100, 100}, brush.m_paint);
    gui().label({0, 0, 600, 600}, "str: " + m_buffer->statusText());
}

bool CanvasInput::onMessage(std::string_view method, const std::string& argument) {
    if (method == "OnPen") {
        if (m_buffer) m_buffer->OnPen(0);  // the argument carries nothing the test needs
        return true;
    }
    if (method != "addPoint") return false;
    addPoint(argument);
    return true;
}

}  // namespace vt
