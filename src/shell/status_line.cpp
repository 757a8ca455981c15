// The status line and the sliding note panel: what they show, and when they clear.
#include "engine/mapping.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "shell/option_labels.h"
#include "shell/painting_shell.h"
#include "widgets/ui_dlg.h"
#include "widgets/ui_group.h"
#include "widgets/ui_index.h"
#include "widgets/ui_menu.h"
#include "widgets/ui_plane.h"
#include "widgets/ui_slider.h"
#include "widgets/widget_look.h"
#include "widgets/widget_router.h"

namespace vt {

void PaintingShell::placeStatus() {
    SceneObject* line = scene().find("status");
    if (!line) return;
    RectTransform* rect = line->get<RectTransform>();
    Text* label = line->getInChildren<Text>();
    if (!rect || !label) return;
    const Rect safe = GetValidScreenSafeArea();
    const float s = std::max(1.f, m_ui_width_screen / 40);
    const float C = m_ui_width_screen;
    // Just below the top of the safe area, clear of the corner buttons. On a portrait screen below the paint list,
    // between the second bar at the left and the buttons at the right, set smaller where a long text needs it.
    const bool portrait = m_screenType == 1;
    const float room = portrait ? safe.width - 5.5f * C : 0.8f * float(screen().width);
    label->fontSize = 17 * s;
    float width = label->text.empty() ? 0 : label->preferredSize(10000).x + 30 * s;
    if (width > room && width > 0) {
        label->fontSize = std::max(17 * s * (room - 30 * s) / (width - 30 * s), 8.f * s);
        width = label->preferredSize(10000).x + 30 * s;
    }
    rect->setSize(1, 34 * s);
    rect->setSize(0, std::min(width, room));
    const float across = portrait ? safe.x + 3.5f * C + room / 2 - float(screen().width) / 2 : 0;
    const float below = (portrait ? 2.3f : 0.5f) * C;
    rect->setAnchoredPosition({across, -(float(screen().height) - safe.y - safe.height) - below});
    // A notice reads over the cards and lists along the top that it may cross.
    if (SceneObject* holder = line->parent(); holder && holder->children().back() != line) {
        line->setParent(nullptr);
        line->setParent(holder);
    }
    // The notes' holder spans the safe area.
    if (SceneObject* items = scene().find("Canvas_item")) {
        if (RectTransform* area = items->get<RectTransform>())
            area->stretch(safe.x, safe.y, float(screen().width) - safe.xMax(), float(screen().height) - safe.yMax());
    }
}

void PaintingShell::showNote(const std::string& text) { showText(text, "noteText_show"); }

Routine PaintingShell::showScene(std::string text, std::string dlg) {
    if (dlg.empty()) {
        // A plain status line clears itself 200 physics steps after it was set, unless a newer text replaced it.
        for (int step = 0; step < StatusLineSteps; ++step) {
            co_await physicsStep();
            const SceneObject* line = scene().find("status");
            const Text* label = line ? line->getInChildren<Text>() : nullptr;
            if (!label || label->text != text) co_return;  // a newer status owns the line now
        }
        displayStatus("", "");
        co_return;
    }
    SceneObject* host = scene().find("Canvas_item");
    Ref<SceneObject> note = scene().find("textNote_show");
    if (!note) note = scene().instantiate(dlg, host);
    if (!note) co_return;
    note->setName("textNote_show");
    ui_group* row = note->get<ui_group>();
    RectTransform* rect = note->get<RectTransform>();
    if (!row || !rect) co_return;
    if (row->m_text) row->m_text->text = text;
    row->m_value = float(StatusLineSteps);
    const float h = rect->size().y;
    rect->setAnchoredPosition({0, -50 - h});
    // It slides in a fifth of the way each frame towards 55 above the bottom, stays its steps, and slides out.
    while (note && rect->anchoredPosition().y < 50) {
        rect->setAnchoredPosition({0, rect->anchoredPosition().y + (55 - rect->anchoredPosition().y) * 0.2f});
        co_await nextFrame();
    }
    while (note && row->m_value > 0) {
        row->m_value -= 1;
        co_await physicsStep();
    }
    while (note && rect->anchoredPosition().y > -50 - h) {
        rect->setAnchoredPosition({0, rect->anchoredPosition().y + (-55 - h - rect->anchoredPosition().y) * 0.2f});
        co_await nextFrame();
    }
    if (note) note->destroy();
}

void PaintingShell::displayStatus(const std::string& text, const std::string& dlg) {
    // A note's routine starts first, then the line takes the text; the text of a note stays in the line after the
    // note has gone.
    if (!dlg.empty()) start(showScene(text, dlg));
    SceneObject* line = scene().find("status");
    Text* label = line ? line->getInChildren<Text>() : nullptr;
    if (!label) return;
    label->text = text;
    label->color.a = text.empty() ? 0 : 1;
    if (Image* pill = line->get<Image>()) pill->color.a = text.empty() ? 0 : 1;
    placeStatus();
    if (!text.empty() && dlg.empty()) start(showScene(text, dlg));
}

}  // namespace vt
