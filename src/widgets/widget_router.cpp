#include "widgets/widget_router.h"

#include "engine/mapping.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "widgets/close_ui.h"
#include "widgets/config_mat.h"
#include "widgets/draw_ui.h"
#include "widgets/ui_dlg.h"
#include "widgets/ui_group.h"
#include "widgets/ui_menu.h"
#include "widgets/ui_pos.h"
#include "widgets/ui_slider.h"

namespace vt {
namespace {

IVec2 pixel(Vec2 point) { return glm::trunc(point); }

bool isWithin(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

/// The sorting order of the outermost canvas that `object` stands on; none off the canvas interface.
std::optional<int> canvasOrder(const SceneObject& object) {
    std::optional<int> order;
    for (const SceneObject* at = &object; at; at = at->parent())
        if (const UiCanvas* canvas = at->get<UiCanvas>()) order = canvas->sortingOrder;
    return order;
}

}  // namespace

close_ui* WidgetRouter::backdropOver(const SceneObject& element) {
    const std::optional<int> under = canvasOrder(element);
    if (!under) return nullptr;
    close_ui* nearest = nullptr;
    for (close_ui* guard : scene().all<close_ui>()) {
        if (!guard->m_ui || guard->isDoomed() || guard->m_ui.get() == &element) continue;
        const std::optional<int> popup = canvasOrder(*guard->m_ui);
        if (!popup || *popup <= *under) continue;
        // Of two backdrops, the popup opened last lies nearer.
        if (!nearest || guard->object().position().z < nearest->object().position().z) nearest = guard;
    }
    return nearest;
}

ui_group* WidgetRouter::rowOf(SceneObject& graphic) {
    ui_group* row = graphic.getInParents<ui_group>();
    if (!row) return nullptr;
    // A button without a row of its own on the way up is a control apart: a press on it is not the row's.
    for (const SceneObject* at = &graphic; at && at != &row->object(); at = at->parent())
        if (at->get<Button>()) return nullptr;
    return row;
}

WidgetRouter::Hit WidgetRouter::hitAt(Vec2 screenPoint) {
    Hit hit;
    // The canvas interface lies over the world widgets.
    const std::vector<Graphic*> shown = raycastInterface(screenPoint);
    if (!shown.empty()) {
        if (close_ui* backdrop = backdropOver(shown.front()->object())) {
            hit.object = &backdrop->object();
            hit.backdrop = true;
            return hit;
        }
    }
    // The element's own material driver, or its row's, may stand for a panel.
    const auto targetOf = [](SceneObject& element, ui_group* row) -> ui_pos* {
        for (SceneObject* at : {&element, row ? &row->object() : nullptr}) {
            const config_mat* driver = at ? at->get<config_mat>() : nullptr;
            if (driver && driver->m_target) return driver->m_target->get<ui_pos>();
        }
        return nullptr;
    };
    for (Graphic* graphic : shown) {
        if (graphic->object().getInParents<ui_group>()) {
            ui_group* row = rowOf(graphic->object());
            hit.target = targetOf(graphic->object(), row);
            hit.row = row;
            hit.panel = !row;
            hit.onRowSlider = row && row->m_slider && isWithin(&graphic->object(), row->m_slider->object());
            return hit;
        }
        if (graphic->object().getInParents<draw_ui>()) {
            hit.panel = true;
            hit.target = targetOf(graphic->object(), nullptr);
            return hit;
        }
        if (ui_touch* widget = graphic->object().getInParents<ui_touch>()) {
            hit.widget = widget;
            return hit;
        }
    }
    // Any other part of the canvas interface (a panel's body, a text field, a plain slider) is the interface's
    // too: the canvas underneath never sees the press.
    if (!shown.empty()) {
        hit.panel = true;
        // Through a caption or a picture on it, to the body that stands for the panel.
        for (Graphic* graphic : shown) {
            if ((hit.target = targetOf(graphic->object(), nullptr))) break;
        }
        return hit;
    }
    const Vec2 world(screenXtoGame(screenPoint.x), screenYtoGame(screenPoint.y));
    SceneObject* object = lineTest(Vec3(world, -10), Vec3(world, 10), maskOf(Layer::Ui));
    if (!object) return hit;
    hit.object = object;
    if (object->tag == "draw_button") {
        ui_dlg* carousel = scene().find<ui_dlg>("ui_showDraw");
        hit.carousel = carousel ? carousel : scene().find<ui_dlg>("ui_lib");
        return hit;
    }
    if (ui_dlg* carousel = object->get<ui_dlg>()) {
        hit.carousel = carousel;
        return hit;
    }
    if (object->tag == "background") {
        hit.backdrop = true;
        return hit;
    }
    // A member of a tool strip is a plain control of its own, whatever holds it.
    if (object->tag == "image_button" && !object->get<ui_touch>()) return hit;
    // A widget's own quad, or a part of it (a knob, a hide button) whose widget is above it.
    hit.widget = object->getInParents<ui_touch>();
    return hit;
}

bool WidgetRouter::press(Vec2 screenPoint) {
    const Hit hit = hitAt(screenPoint);
    const IVec2 at = pixel(screenPoint);
    WidgetHost* host = findWidgetHost();
    // A press that closed a popup or landed on a panel's body has had its effect: its release does nothing more.
    m_releaseActs = !hit.panel && !hit.backdrop;
    if (ui_pos* target = hit.target.get(); target && target->mouse_t < 1 && !m_target) {
        m_target = target;
        target->onMouse(at.x, at.y, int(UiEvent::Press), 0);
    }
    if (hit.panel) return true;
    if (hit.row) {
        m_row = hit.row;
        m_rowPressPoint = screenPoint;
        m_rowPressOnSlider = hit.onRowSlider;
        return true;
    }
    if (hit.carousel) {
        // Held even when it is pressed already; only a carousel that is not hears the press.
        m_carousel = hit.carousel;
        if (host) host->m_ui_dlg = hit.carousel;
        if (m_carousel->mouse_t < 1) m_carousel->onMouse(at.x, at.y, int(UiEvent::Press), 0);
        return true;
    }
    if (hit.backdrop && hit.object) {
        // The guard is against the release of the press that opened the popup; a press of its own always closes.
        if (close_ui* guard = hit.object->get<close_ui>()) {
            guard->time = 0;
            guard->onClose("");
        } else {
            hit.object->destroy();
        }
        return true;
    }
    if (hit.widget) {
        if (hit.widget->mouse_t < 1) {
            m_widget = hit.widget;
            if (host) host->m_ui_touch = hit.widget;
            m_widget->onMouse(at.x, at.y, int(UiEvent::Press), 0);
            // A slider writes what it drives at the press already, without the status line its drags show.
            if (auto* slider = dynamic_cast<ui_slider*>(m_widget.get())) {
                slider->statusTexts = false;
                slider->apply();
                slider->statusTexts = true;
            }
        }
        return true;
    }
    // A plain control is the interface's too; its command waits for the release over it.
    return bool(hit.object);
}

void WidgetRouter::drag(Vec2 screenPoint) {
    const IVec2 at = pixel(screenPoint);
    if (m_carousel) m_carousel->onMouse(at.x, at.y, int(UiEvent::Drag), 0);
    if (m_widget) m_widget->onMouse(at.x, at.y, int(UiEvent::Drag), 0);
    if (m_target) m_target->onMouse(at.x, at.y, int(UiEvent::Drag), 0);
}

void WidgetRouter::release(Vec2 screenPoint) {
    const IVec2 at = pixel(screenPoint);
    WidgetHost* host = findWidgetHost();
    // The panel behind an element hears its release first; the element then acts as it does alone (a tap of a
    // list's row chooses), and the panel's name is no command of its own.
    if (ui_pos* target = std::exchange(m_target, nullptr).get(); target && !target->isDoomed())
        target->onMouse(at.x, at.y, int(UiEvent::Release), 0);
    if (m_carousel) {
        m_carousel->onMouse(at.x, at.y, int(UiEvent::Release), 0);
        m_carousel = nullptr;
        if (host) host->m_ui_dlg = nullptr;
        return;
    }
    if (ui_touch* widget = m_widget.get()) {
        m_widget = nullptr;
        // A list's own panel is no command: its rows are what a tap chooses.
        if (widget->mouse_t <= TapTicks && host && !dynamic_cast<ui_menu*>(widget))
            host->onButton(widget->object().name());
        // The command may have destroyed the widget: a dead one hears nothing more.
        if (widget && !widget->isDoomed()) widget->onMouse(at.x, at.y, int(UiEvent::Release), 0);
        if (host) host->m_ui_touch = nullptr;
        return;
    }
    // Nothing held: the release acts on what lies under it, wherever the press began.
    const bool pressedRow = bool(std::exchange(m_row, nullptr));
    const bool pressedSlider = std::exchange(m_rowPressOnSlider, false);
    if (!std::exchange(m_releaseActs, true)) return;
    const Hit over = hitAt(screenPoint);
    if (ui_group* row = over.row.get()) {
        // A pointer that travelled from a row of a list scrolled that list, which then brought a row under it.
        const EventSystem* events = EventSystem::current();
        const bool travelled = glm::distance(screenPoint, m_rowPressPoint) >=
                               (events ? events->dragThreshold : EventSystem::DefaultDragThreshold);
        const bool scrolled = pressedRow && travelled && row->object().getInParents<ScrollView>();
        // A slider is moved, not tapped; the rest of its row taps as any row does, sending the row's id.
        const bool onSlider = row->m_slider && (pressedSlider || over.onRowSlider);
        if (!scrolled && !onSlider && row->object().layer != Layer::Water) row->onButton(row->m_id);
        return;
    }
    if (!over.object || over.carousel || over.backdrop || !host) return;
    const auto* button = dynamic_cast<const ui_pos*>(over.widget.get());
    if (!over.widget || (button && button->categroy == Category::Button)) host->onButton(over.object->name());
}

void WidgetRouter::onFrame() {
    if (!followMouse) return;
    if (input().wentDown(Key::Mouse0)) press(input().mousePosition());
    if (input().wentUp(Key::Mouse0)) release(input().mousePosition());
}

void WidgetRouter::onPhysicsStep() {
    if (followMouse && holding()) drag(input().mousePosition());
}

}  // namespace vt
