// The colour controls' callbacks: channels, swatches, typed values and the colour picked from the canvas.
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

void PaintingShell::chooseColor(Color color, bool plain) {
    WidgetHost::setColor(color);
    bufferTemp* buffer = controller();
    if (!buffer) return;
    if (plain) buffer->brush().m_useImage = 0;
    buffer->brush().m_loadColor = true;
}

void PaintingShell::setPlainChannel(int channel, float value) {
    setColorChannel(channel, std::clamp(value, 0.f, 1.f));
    relist_ui();
}

void PaintingShell::OnColor_a(float value) { chooseColor(color().withAlpha(std::clamp(value, 0.f, 1.f)), false); }

void PaintingShell::OnColor_size(float value) {
    data_info* info = brushRecord();
    if (!info) return;
    info->size = truncInt((info->m_drawWidthStart + info->m_drawWidth * value) * 200);
}

void PaintingShell::OnColor_light(float value) {
    SceneObject* light = scene().find("light");
    // The intensity scales the light's own warm white, which stays as the scene made it.
    if (Light* lamp = light ? light->get<Light>() : nullptr) lamp->setIntensity(value);
    reDraw();
    WidgetHost::onButton("saveSystemInfo");
}

void PaintingShell::OnColor(Color swatch) {
    setColor(swatch);
    // The chip beside the panel's switch shows the colour the swatch gave.
    if (SceneObject* shown = scene().find("colorShow")) {
        if (Image* chip = shown->get<Image>()) chip->color = swatch;
    }
    relist_ui();
}

void PaintingShell::typedChannel(int channel, const std::string& text) {
    // A typed channel is a count of 256ths, as the field shows it.
    const std::optional<float> number = parseFloat(trimmed(text));
    if (!number || !std::isfinite(*number)) return;
    setPlainChannel(channel, *number * 0.00390625f);
}

void PaintingShell::colourPicked(Color picked) {
    const Color before = color();
    setColor(Color{picked.r, picked.g, picked.b, before.a});
    if (SceneObject* swatch = scene().find("color")) {
        if (MeshRenderer* renderer = swatch->get<MeshRenderer>(); renderer && renderer->material()) {
            renderer->material()->set("_Color", Color{picked.r, picked.g, picked.b, 1});
        }
    }
}

void PaintingShell::scaleColourAndTools() {
    const bufferTemp* buffer = controller();
    if (!buffer) return;
    const float k = buffer->ui_scale;
    bool changed = false;
    for (const char* name : {"colors", "tools"}) {
        SceneObject* group = scene().find(name);
        if (!group || group->localScale() == Vec3(k)) continue;
        group->setLocalScale(Vec3(k));
        changed = true;
    }
    // The open colour panel lays its swatches out for the new scale before the frame is drawn.
    if (changed) placeColourPanel();
}

void PaintingShell::layOutSwatchGrid(SceneObject& grid, float panelScale) {
    RectTransform* rect = grid.get<RectTransform>();
    if (!rect) return;
    if (m_swatchPlaces.empty()) {
        m_swatchGridSize = rect->size();
        for (SceneObject* swatch : grid.children()) {
            if (const RectTransform* at = swatch->get<RectTransform>())
                m_swatchPlaces.push_back({swatch, at->anchoredPosition(), at->size()});
        }
    }
    // One unit of the grid is `unit` units of the panel: the grid at its own scale covers what the template gave it,
    // at the panel's scale.
    const float own = grid.localScale().x;
    const float unit = panelScale / std::max(std::abs(own), 1e-4f);
    m_swatchGridScale = own;
    rect->setSize(0, m_swatchGridSize.x * unit);
    rect->setSize(1, m_swatchGridSize.y * unit);
    for (const SwatchPlace& place : m_swatchPlaces) {
        RectTransform* swatch = place.swatch ? place.swatch->get<RectTransform>() : nullptr;
        if (!swatch) continue;
        swatch->setSize(0, place.size.x * unit);
        swatch->setSize(1, place.size.y * unit);
        swatch->setAnchoredPosition(place.at * unit);
    }
}

void PaintingShell::EnsureColorPlaneOpenForShortcut() {
    // Opened directly, not by the command: a held shortcut is neither debounced nor holds back the next command.
    if (!showColors) ToggleColorPlaneForShortcut();
    refreshColourWidgets();
}

}  // namespace vt
