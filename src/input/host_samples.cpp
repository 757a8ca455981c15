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
        sample = json::parse<HostSample>(text);
    } catch (const std::exception& failure) {
        logWarning("addPoint ignored invalid data: {}", failure.what());
        return;
    }
    if (!std::isfinite(sample.x) || !std::isfinite(sample.y) || !std::isfinite(sample.p)) return;
    const float width = float(screen().width), height = float(screen().height);
    sample.eventTime = realTime();
    sample.x = std::clamp(sample.x, 0.f, std::max(width - 1, 0.f));
    sample.y = std::clamp(sample.y, 0.f, std::max(height - 1, 0.f));
    if (buffer->m_button_t >= 4 && sample.what == int(DrawCode::End)) buffer->m_button_t = 3;
    const Vec2 at(std::trunc(sample.x), height - std::trunc(sample.y));

    const auto sliderFeedback = [this] {
        if (ui_touch* widget = m_hostWidget.get()) {
            if (WidgetHost* host = findWidgetHost(); host && dynamic_cast<ui_slider*>(widget)) host->relist_ui();
        }
    };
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
            if (hostPress(at)) return;
            break;
        case DrawCode::Move:
        case DrawCode::HostMove:
            if (m_hostCarousel || m_hostWidget) {
                if (ui_dlg* carousel = m_hostCarousel.get()) carousel->onMouse(int(at.x), int(at.y), 6, 0);
                if (ui_touch* widget = m_hostWidget.get()) widget->onMouse(int(at.x), int(at.y), 6, 0);
                sliderFeedback();
                return;
            }
            break;
        case DrawCode::End:
            if (m_hostCarousel || m_hostWidget) {
                if (ui_dlg* carousel = m_hostCarousel.get())
                    carousel->onMouse(int(at.x), int(at.y), 5, 0);
                else if (ui_touch* widget = m_hostWidget.get())
                    widget->onMouse(int(at.x), int(at.y), 5, 0);
                m_hostCarousel = nullptr;
                m_hostWidget = nullptr;
                if (WidgetHost* host = findWidgetHost()) host->m_ui_touch = nullptr;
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

bool CanvasInput::hostPress(Vec2 at) {
    bufferTemp& buffer = *m_buffer;
    // The canvas interface first: the frontmost row wins, and a row acts on the press.
    const std::vector<Graphic*> under = raycastInterface(at);
    if (!under.empty()) {
        logInfo("{} {}", under.front()->object().name(), under.size());
        Graphic* winner = under.front();
        for (Graphic* graphic : under) {
            if (graphic->object().position().z > winner->object().position().z &&
                graphic->object().getInParents<ui_group>())
                winner = graphic;
        }
        buffer.m_button_t = 0;
        if (ui_group* row = winner->object().getInParents<ui_group>()) row->onButton(row->m_id);
        m_drawTools_t = 1;
        return true;
    }
    const Vec2 world(screenXtoGame(at.x), screenYtoGame(at.y));
    SceneObject* hit = lineTest(Vec3(world, -10), Vec3(world, 10), maskOf(Layer::Ui, Layer::Default));
    if (!hit) return false;
    logInfo("{}", hit->name());
    WidgetHost* host = findWidgetHost();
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
            carousel->onMouse(int(at.x), int(at.y), 1, 0);
        }
        for (ui_touch* widget :
             {static_cast<ui_touch*>(hit->get<ui_plane>()), static_cast<ui_touch*>(hit->get<ui_index>()),
              static_cast<ui_touch*>(hit->get<ui_slider>())}) {
            if (!widget || widget->mouse_t >= 1) continue;
            m_hostWidget = widget;
            if (host) host->m_ui_touch = widget;
            widget->onMouse(int(at.x), int(at.y), 1, 0);
        }
        buffer.mouse_t = 50;
    } else if (hit->tag == "draw_button") {
        ui_dlg* carousel = scene().find<ui_dlg>("ui_showDraw");
        if (!carousel) carousel = scene().find<ui_dlg>("ui_lib");
        if (carousel && carousel->mouse_t < 1) {
            m_hostCarousel = carousel;
            carousel->onMouse(int(at.x), int(at.y), 1, 0);
        }
    } else {
        buffer.onButton(hit->name());
    }
    return true;
}

}  // namespace vt
