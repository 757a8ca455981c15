// Pointer samples that the host application measures itself and sends one JSON text at a time. They are checked and
// clamped, turned to the controller's screen convention (origin bottom left), and routed like the frame handler's own
// presses: picks, the interface, a captured widget, or the canvas.
#include "documents/draw_process.h"
#include "input/canvas_input.h"
#include "platform/core/json.h"
#include "platform/runtime.h"
#include "platform/scene/collider.h"
#include "platform/ui/canvas.h"
#include "widgets/close_ui.h"
#include "widgets/ui_group.h"
#include "widgets/ui_index.h"
#include "widgets/ui_plane.h"
#include "widgets/ui_slider.h"
#include "widgets/widget_host.h"
#include "widgets/widget_router.h"

namespace vt {
namespace {

/// A sample as the host sends it: every key optional, a missing one reads as 0.
struct HostSample {
    int what = 0;
    float x = 0, y = 0, p = 0, eventTime = 0;
    VT_FIELDS(what, x, y, p, eventTime)
};

/// Shape brushes anchor each of the first samples of a stroke at its first point.
constexpr size_t ShapeAnchorSamples = 29;

}  // namespace

void CanvasInput::addPoint(const std::string& text) {
    bufferTemp* buffer = m_buffer.get();
    if (!buffer || !buffer->ready()) return;
    if (buffer->m_sysInfo.manualToolsType == 0)
        m_drawToolsType = InputType::Host;
    else if (m_drawToolsType != InputType::Host)
        return;
    const DrawProcess* process = object().get<DrawProcess>();
    if ((process && process->m_playingDrawProcessRecord) || buffer->draw_image || text.empty()) return;

    HostSample sample;
    try {
        const json::Document document(text);
        if (document.root().isNull()) return;
        sample = json::parse<HostSample>(text);
        // A press, move or release without a position would act at the screen's corner: it is refused.
        const bool pointer = sample.what == int(DrawCode::Begin) || sample.what == int(DrawCode::End) ||
                             sample.what == int(DrawCode::Move) || sample.what == int(DrawCode::HostMove);
        if (pointer && (!document.root().member("x") || !document.root().member("y")))
            throw json::Error("a pointer sample needs both x and y");
    } catch (const std::exception& failure) {
        logWarning("addPoint ignored invalid data: {}", failure.what());
        return;
    }
    if (!std::isfinite(sample.x) || !std::isfinite(sample.y) || !std::isfinite(sample.p)) {
        logWarning("addPoint ignored invalid data: a position or pressure that is not finite");
        return;
    }
    const float width = float(screen().width), height = float(screen().height);
    // A press beyond the screen's edge touched nothing of it; later samples of a stroke are only held to the edge.
    if (sample.what == int(DrawCode::Begin) &&
        (sample.x < 0 || sample.y < 0 || sample.x >= width || sample.y >= height))
        return;
    sample.p = std::min(sample.p, 1.f);  // pressure is a share of the full press
    sample.eventTime = realTime();
    sample.x = std::clamp(sample.x, 0.f, std::max(width - 1, 0.f));
    sample.y = std::clamp(sample.y, 0.f, std::max(height - 1, 0.f));
    if (buffer->m_button_t >= 4 && sample.what == int(DrawCode::End)) buffer->m_button_t = 3;
    const Vec2 at(std::trunc(sample.x), height - std::trunc(sample.y));

    switch (DrawCode(sample.what)) {
        case DrawCode::Begin:
            m_addPointStrokeActive = false;
            buffer->mouse_t = 0;
            buffer->queue().clearStrokePoints();
            if (buffer->m_act == 2) logInfo("m_act 2");
            if (buffer->m_act != 0) {
                buffer->pickAt(at);
                return;
            }
            m_gestures->forgetSteps();
            buffer->draw_update = 0;  // any press ends the wash's spreading
            if (hostPress(at)) return;
            break;
        case DrawCode::Move:
            // Only the device move drags a captured widget; the host's own move code goes to strokes alone.
            if (m_hostCarousel || m_hostWidget) {
                if (ui_dlg* carousel = m_hostCarousel.get()) carousel->onMouse(int(at.x), int(at.y), 6, 0);
                if (ui_touch* widget = m_hostWidget.get()) widget->onMouse(int(at.x), int(at.y), 6, 0);
                return;
            }
            break;
        case DrawCode::End:
            if (m_hostCarousel || m_hostWidget) {
                releaseHostCapture(at);  // no tap: host taps reached their command at the press
                m_addPointStrokeActive = false;
                buffer->mouse_t = 0;
                return;
            }
            break;
        default: break;
    }

    // The canvas: only a press opens a host stroke, and only an open one takes the other codes.
    if (sample.what == int(DrawCode::Begin)) {
        buffer->queue().clearStrokePoints();
        m_addPointStrokeActive = true;
        buffer->draw_update = 0;
    } else if (!m_addPointStrokeActive) {
        return;
    }
    auto point = std::make_shared<DrawPoint>(DrawPoint{sample.what, at.x, at.y, sample.p, sample.eventTime, at});
    buffer->queue().AddStrokePoint(point);
    buffer->mouse_t = 50;
    buffer->queue().EnqueueDrawMessage(sample.what, point);
    if (sample.what == int(DrawCode::End)) {
        m_addPointStrokeActive = false;
        buffer->mouse_t = 0;
    }
    buffer->worker().start();
    if (buffer->brush().m_info.m_shapeType != 0 && !buffer->queue().points().empty() &&
        buffer->queue().points().size() <= ShapeAnchorSamples) {
        const DrawPoint& first = *buffer->queue().points().front();
        auto anchor = std::make_shared<DrawPoint>(
            DrawPoint{int(DrawCode::AnchorForShape), first.x, first.y, 0.9f, sample.eventTime, first.screen});
        buffer->queue().EnqueueDrawMessage(int(DrawCode::AnchorForShape), anchor);
        buffer->worker().start();
    }
}

namespace {

/// The widgets that host samples drive from press to release; any other control acts at the press.
ui_touch* hostCapturable(SceneObject& object) {
    ui_touch* widget = object.getInParents<ui_touch>();  // the nearest: the hue strip hangs under the plane
    const bool held =
        dynamic_cast<ui_plane*>(widget) || dynamic_cast<ui_index*>(widget) || dynamic_cast<ui_slider*>(widget);
    return held ? widget : nullptr;
}

/// A control of the tool bars: a plain collider, or a positioned panel made into a button.
bool isPlainControl(const SceneObject& object) {
    const ui_touch* widget = object.get<ui_touch>();
    const auto* panel = dynamic_cast<const ui_pos*>(widget);
    return !widget || (panel && panel->categroy == Category::Button);
}

}  // namespace

void CanvasInput::captureForHost(ui_touch& widget, Vec2 at) {
    m_hostWidget = &widget;
    if (WidgetHost* host = findWidgetHost()) host->m_ui_touch = &widget;
    // Host drags move the slider's value without its status texts.
    if (auto* slider = dynamic_cast<ui_slider*>(&widget)) slider->statusTexts = false;
    widget.onMouse(int(at.x), int(at.y), 1, 0);
    if (auto* slider = dynamic_cast<ui_slider*>(&widget)) slider->apply();
    m_buffer->mouse_t = 50;
}

void CanvasInput::releaseHostCapture(Vec2 at) {
    if (ui_dlg* carousel = m_hostCarousel.get())
        carousel->onMouse(int(at.x), int(at.y), 5, 0);
    else if (ui_touch* widget = m_hostWidget.get())
        widget->onMouse(int(at.x), int(at.y), 5, 0);
    if (auto* slider = dynamic_cast<ui_slider*>(m_hostWidget.get())) slider->statusTexts = true;
    m_hostCarousel = nullptr;
    m_hostWidget = nullptr;
    if (WidgetHost* host = findWidgetHost()) host->m_ui_touch = nullptr, host->m_ui_dlg = nullptr;
}

bool CanvasInput::hostPress(Vec2 at) {
    bufferTemp& buffer = *m_buffer;
    // The canvas interface first: the frontmost row wins, and a row acts on the press.
    const std::vector<Graphic*> under = raycastInterface(at);
    // What the backdrop of an open popup covers is the backdrop's: the press closes the popup.
    if (close_ui* closer = under.empty() ? nullptr : WidgetRouter::backdropOver(under.front()->object())) {
        closer->time = 0;
        closer->onClose("");
        m_drawTools_t = 1;
        return true;
    }
    if (!under.empty()) {
        logInfo("{} {}", under.front()->object().name(), under.size());
        Graphic* winner = under.front();
        for (Graphic* graphic : under) {
            if (graphic->object().position().z > winner->object().position().z &&
                WidgetRouter::rowOf(graphic->object()))
                winner = graphic;
        }
        buffer.m_button_t = 0;
        if (ui_group* row = WidgetRouter::rowOf(winner->object())) {
            row->onButton(row->m_id);
        } else if (winner->object().getInParents<ui_group>()) {
            // A dialog's own panel: taken, and nothing more.
        } else if (ui_touch* widget = hostCapturable(winner->object()); widget && widget->mouse_t < 1) {
            // The colour plane and the hue strip show through the canvas interface: they are picked, not passed by.
            captureForHost(*widget, at);
        }
        m_drawTools_t = 1;
        return true;
    }
    const Vec2 world(screenXtoGame(at.x), screenYtoGame(at.y));
    SceneObject* hit = lineTest(Vec3(world, -10), Vec3(world, 10), maskOf(Layer::Ui, Layer::Default));
    if (!hit) return false;
    logInfo("{}", hit->name());
    if (hit->tag == "background") {
        if (close_ui* closer = hit->get<close_ui>()) {
            closer->time = 0;
            closer->onClose("");
        } else {
            hit->destroy();
        }
    } else if (hit->tag == "touch") {
        if (ui_dlg* carousel = hit->get<ui_dlg>(); carousel && carousel->mouse_t < 1) {
            m_hostCarousel = carousel;
            if (WidgetHost* host = findWidgetHost()) host->m_ui_dlg = carousel;
            carousel->onMouse(int(at.x), int(at.y), 1, 0);
            buffer.mouse_t = 50;
        }
        for (ui_touch* widget :
             {static_cast<ui_touch*>(hit->get<ui_plane>()), static_cast<ui_touch*>(hit->get<ui_index>()),
              static_cast<ui_touch*>(hit->get<ui_slider>())}) {
            if (widget && widget->mouse_t < 1) captureForHost(*widget, at);
        }
        // A tool bar button is a widget only for its bar's layout: to host samples it is a control like any other.
        if (!m_hostCarousel && !m_hostWidget && isPlainControl(*hit)) buffer.onButton(hit->name());
    } else if (hit->tag == "draw_button") {
        ui_dlg* carousel = scene().find<ui_dlg>("ui_showDraw");
        if (!carousel) carousel = scene().find<ui_dlg>("ui_lib");
        if (carousel && carousel->mouse_t < 1) {
            m_hostCarousel = carousel;
            if (WidgetHost* host = findWidgetHost()) host->m_ui_dlg = carousel;
            carousel->onMouse(int(at.x), int(at.y), 1, 0);
        }
    } else {
        buffer.onButton(hit->name());
    }
    return true;
}

}  // namespace vt
