// The commands whose state the shell owns: the colour panel, the page panel, the popups and the lists.
#include "cloud/brush_cloud.h"
#include "engine/mapping.h"
#include "platform/runtime.h"
#include "platform/scene/renderer.h"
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

/// The highest top, in pixels from the bottom of the screen, of the tool bars shown over any part of the columns
/// from x0 to x1; `floor` when none is higher.
float barTopOver(float x0, float x1, float floor) {
    for (const char* name : {"ui_tools", "ui_tools_ex"}) {
        const SceneObject* bar = scene().find(name);
        const MeshRenderer* look = bar ? bar->get<MeshRenderer>() : nullptr;
        if (!look || !look->mesh()) continue;
        const Bounds& bounds = look->mesh()->bounds();
        const Vec3 low = bar->toWorld(bounds.min), high = bar->toWorld(bounds.max);
        const float left = gameXtoScreen(std::min(low.x, high.x)), right = gameXtoScreen(std::max(low.x, high.x));
        if (right <= x0 || left >= x1) continue;
        floor = std::max(floor, gameYtoScreen(std::max(low.y, high.y)));
    }
    return floor;
}

}  // namespace

ui_plane* PaintingShell::PrepareColorPlaneFromCurrentColor(SceneObject* root) {
    if (!root) return nullptr;
    ui_plane* plane = root->get<ui_plane>();
    if (!plane) {
        for (SceneObject* child : root->children()) {
            if ((plane = child->get<ui_plane>())) break;
        }
    }
    if (!plane) return nullptr;
    plane->takeColor(color());
    if (plane->material_button) {
        plane->material_button->set("_h", plane->_h);
        plane->material_button->set("_s", plane->_s);
        plane->material_button->set("_v", plane->_v);
    }
    return plane;
}

void PaintingShell::RefreshPreparedColorPlane(ui_plane* picker) {
    if (picker && picker->object().activeInHierarchy()) picker->relist();
}

void PaintingShell::ToggleColorPlaneForShortcut() {
    SceneObject* panel = m_colorPanel.get();
    if (scene().find("plane")) {
        // Open: the colour panel goes.
        showColors = 0;
        if (panel) panel->setActive(false);
    } else {
        // Closed: the plane takes the current colour, and the panel opens with it.
        ui_plane* plane = PrepareColorPlaneFromCurrentColor(panel);
        showColors = 1;
        if (panel) {
            panel->setActive(true);
            // Opened, it lies over the lists and cards it may cover.
            if (SceneObject* holder = panel->parent()) {
                panel->setParent(nullptr);
                panel->setParent(holder);
            }
        }
        RefreshPreparedColorPlane(plane);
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
    // The panel opens below the colour swatch, right of the slider column, and below the brush card along the top,
    // or on a portrait screen below the brush and layer cards that stack there. Its parts take the colour plane's
    // scale, six cells across the plane, as far as the screen has room for them.
    SceneObject* panel = m_colorPanel.get();
    if (!panel || !panel->activeSelf()) return;
    RectTransform* rect = panel->get<RectTransform>();
    if (!rect) return;
    if (m_colourPanelParts.empty()) {
        m_colourPanelSize = rect->size();
        for (SceneObject* part : panel->children())
            if (const RectTransform* at = part->get<RectTransform>())
                m_colourPanelParts.push_back({part, at->anchoredPosition()});
    }
    const Rect safe = GetValidScreenSafeArea();
    const bool tall = float(screen().height) / float(std::max(screen().width, 1)) > 1.5f;
    const float C = m_ui_width_screen;
    float k = std::max(planeScale(), 0.5f);
    float left = safe.x + C * 1.4f;
    if (m_screenType == 1) {
        // Between the second bar at the left and the buttons at the right edge.
        left = safe.x + C * 3.4f;
        const float room = safe.width - 3.6f * C - looseButtonSide() / std::max(m_ui_width, 1e-4f) * C;
        k = std::max(std::min(k, room / m_colourPanelSize.x), 0.5f);
    }
    float down = C * (tall ? 6.4f : 3.4f);
    // On a landscape screen the panel stays above the main bar and above any bar under it.
    const auto floorUnder = [&](float x, float scale) {
        return barTopOver(x, x + m_colourPanelSize.x * scale, safe.y + bottomBarRoom()) + C * 0.2f - safe.y;
    };
    // A landscape screen too short for the panel below the swatch: it opens beside the swatch from the top, over
    // the brush card, and as large as the room above the bars lets it be.
    if (m_screenType == 0 && m_colourPanelSize.y * k > safe.height - down - floorUnder(left, k)) {
        down = C * 0.3f;
        left = safe.x + C * 3.2f;
        k = std::max(std::min(k, (safe.height - down - floorUnder(left, k)) / m_colourPanelSize.y), 0.5f);
    }
    const Vec2 at{left, -(float(screen().height) - safe.y - safe.height) - down};
    const SceneObject* plane = scene().find("plane");
    const bool planeKept = !plane || plane->localScale().x == k;
    const SceneObject* grid = scene().find("colors");
    const bool gridKept = !grid || grid->localScale().x == m_swatchGridScale;
    if (rect->anchoredPosition() == at && m_colourPanelScale == k && planeKept && gridKept) return;
    m_colourPanelScale = k;
    panel->setLocalScale({1, 1, 1});
    rect->setSize(0, m_colourPanelSize.x * k);
    rect->setSize(1, m_colourPanelSize.y * k);
    rect->setAnchoredPosition(at);
    for (const auto& [part, base] : m_colourPanelParts) {
        RectTransform* place = part ? part->get<RectTransform>() : nullptr;
        if (!place) continue;
        place->setAnchoredPosition(base * k);
        // The swatch grid keeps the interface scale the refresh gives it.
        if (part->name() == "colors") {
            layOutSwatchGrid(*part, k);
            continue;
        }
        part->setLocalScale({k, k, 1});
    }
}

float PaintingShell::planeScale() const {
    const SceneObject* plane = scene().find("plane");
    const RectTransform* rect = plane ? plane->get<RectTransform>() : nullptr;
    const float width = rect ? rect->size().x : 0;
    return std::abs(width) > 1e-4f ? 6 * m_ui_width_screen / width : 1;
}

}  // namespace vt
