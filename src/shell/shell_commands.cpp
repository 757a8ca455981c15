// The commands whose state the shell owns: the colour panel, the page panel, the popups and the lists.
#include "cloud/brush_cloud.h"
#include "platform/runtime.h"
#include "shell/painting_shell.h"
#include "widgets/close_ui.h"
#include "widgets/ui_menu.h"
#include "widgets/ui_plane.h"
#include "widgets/ui_pos.h"

namespace vt {
namespace {

using Group = CommandTable::Group;

void setActive(SceneObject* root, const char* name, bool active) {
    if (!root) return;
    for (SceneObject* child : root->children()) {
        if (child->name() == name) child->setActive(active);
    }
}

bool isActive(SceneObject* root, const char* name) {
    if (!root) return false;
    for (SceneObject* child : root->children()) {
        if (child->name() == name) return child->activeSelf();
    }
    return false;
}

}  // namespace

void PaintingShell::ToggleColorPlaneForShortcut() {
    SceneObject* panel = m_colorPanel.get();
    if (showColors) {
        showColors = 0;
        if (panel) panel->setActive(false);
    } else {
        showColors = 1;
        if (panel) panel->setActive(true);
        relist_ui();
    }
    setActive(scene().find("index_holder"), "index", showColors == 1);
    placeColourPanel();
}

void PaintingShell::closeUnpinnedColourPanel() {
    SceneObject* plane = scene().find("plane");
    if (!plane || !showColors) return;
    if (const ui_pos* dock = plane->get<ui_pos>(); dock && dock->pinned()) return;
    ToggleColorPlaneForShortcut();
}

void PaintingShell::registerCommands() {
    bufferTemp* buffer = controller();
    if (!buffer) return;
    CommandTable& commands = buffer->commands();
    // The brush cloud: neither debounced nor logged, like the other switches of the page panel.
    commands.add("loadBrushCloudList", Group::Always, [this](auto&) {
        if (BrushCloud* cloud = object().get<BrushCloud>()) cloud->LoadCloudBrushList();
    });
    commands.add("submitBrushCloud", Group::Always, [this](auto&) {
        if (BrushCloud* cloud = object().get<BrushCloud>()) cloud->SubmitCurrentBrushToCloud();
    });
    commands.add("color", Group::Debounced, [this](auto&) {
        if (bufferTemp* buffer = controller()) buffer->brush().m_useImage = 0;
        ToggleColorPlaneForShortcut();
    });
    commands.add("colorShow", Group::Debounced, [](auto&) {});
    commands.add("colors_button", Group::Debounced, [this](auto&) {
        const bool swatches = isActive(m_colorPanel.get(), "colors");
        setActive(m_colorPanel.get(), "colors", !swatches);
        setActive(m_colorPanel.get(), "colors_rgb", swatches);
        relist_ui();
    });
    commands.add("hide", Group::Debounced, [this](auto&) { closePopup("m_ui"); });
    // The button of the page panel, which holds a control for every command that has no other.
    commands.add("showPage", Group::Debounced, [this](auto&) { pagePanel(); });
    registerListCommands();
    registerPopupCommands();
}

void PaintingShell::registerListCommands() {
    CommandTable& commands = controller()->commands();
    commands.add("sys", Group::Debounced, [this](auto&) { systemMenu(); });
    commands.add("layer_button", Group::Debounced, [this](auto&) { toggleLayerList(); });
}

void PaintingShell::placeColourPanel() {
    // The panel opens below the colour swatch, its size in cells: right of the slider column, and below the brush
    // card along the top, or on a portrait screen below the brush and layer cards that stack there.
    if (SceneObject* panel = m_colorPanel.get(); panel && panel->activeSelf()) {
        RectTransform* rect = panel->get<RectTransform>();
        const Rect safe = GetValidScreenSafeArea();
        // There it is a little smaller, to leave room above the two bars.
        const bool tall = float(screen().height) / float(std::max(screen().width, 1)) > 1.5f;
        const float k = std::max(m_ui_width_screen * (tall ? 6.f : 6.5f) / 260, 0.5f);
        const Vec2 at{safe.x + m_ui_width_screen * 1.4f,
                      -(float(screen().height) - safe.y - safe.height) - m_ui_width_screen * (tall ? 6.4f : 3.4f)};
        if (rect && (rect->anchoredPosition() != at || panel->localScale().x != k)) {
            panel->setLocalScale({k, k, 1});
            rect->setAnchoredPosition(at);
        }
    }
}

}  // namespace vt
