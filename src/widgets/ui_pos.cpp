/*
 * Gives a panel its dock record, builds its body and the hide handle on it, and tells whether a
 * screen point falls on it. The record must exist before relist, which reads the dock sides from
 * it to choose the pivot and the handle's shape and place. The layout calls relist again as a
 * panel changes, since the shader bounds depend on both size and position. Panels are found by
 * object name, and update_ui moves one highlight object, shared by name, behind the active tool.
 */
#include "widgets/ui_pos.h"

#include "engine/mapping.h"
#include "platform/runtime.h"
#include "widgets/ui_slider.h"

namespace vt {

ui_pos* findPanel(std::string_view name) { return scene().find<ui_pos>(name); }

void ui_pos::onStart() {
    copyMaterials();
    m_mouse_time = 0;
    // onFrame lowers this before it lays out and stops at 0, so 30 gives an untouched panel 29
    // laid-out frames. layout likewise lowers ui_speed before reading it: from 3, two frames run
    // at full speed and the third falls back to 0.2.
    edit_t = 30;
    ui_speed = 3;
    if (object().name() == "color") {
        // Docked one ui_width_screen inward from the left and from the top. This has to precede
        // init(), which makes a default record only where there is none.
        m_pos_info = ui_info{};
        m_pos_info->x = m_pos_info->y = 1;
        m_pos_info->x_type = int(DockMode::Low);
        m_pos_info->y_type = int(DockMode::High);
        itemType = int(PanelState::Collapsed);
    }
    init();
}

// Can be called repeatedly: an existing record and its itemType stay as they are, and the material
// is looked up again only while it is null. relist relies on this before it dereferences
// m_pos_info.
int ui_pos::init() {
    if (!m_pos_info) {
        m_pos_info = ui_info{};
        itemType = int(PanelState::Collapsed);
    }
    if (!hide_button_mat) hide_button_mat = resources().material("materials/hide_button");
    return 1;
}

void ui_pos::setMaterialBounds(Material& m, bool body) {
    // A bar's own quad is not screen-mapped, so its bounds are worked out from its place: the shaders get the
    // body's rectangle in pixels, from the bottom left.
    const Vec3 at = object().position();
    // The pivot is the fraction of the rectangle left of the object's position: at x 10 with width
    // 4 and pivot 0.5 the left edge is at 8. Sizes go by their share of the view, so 2 of 20 units
    // on a 1000 pixel screen give 100.
    const float left = gameXtoScreen(at.x - m_rect.width * m_pivot.x);
    const float bottom = gameYtoScreen(at.y - m_rect.height * m_pivot.y);
    const float width = m_rect.width / getScreenWidthInGame() * float(screen().width);
    const float height = m_rect.height / getScreenHeightInGame() * float(screen().height);
    m.set("_start_x", left);
    m.set("_start_y", bottom);
    m.set("_width", width);
    m.set("_height", height);
    m.set("_pos", 0);
    m.set("_screenWidth", screen().width);
    m.set("_screenHeight", screen().height);
    m.set("_scale", 1);
    if (body) m.set("_a", 1);
}

void ui_pos::relist() {
    if (m_type == 17) return;
    WidgetHost* owner = host();
    if (!owner) return;
    const std::string& name = object().name();
    const bool bar = name == "ui_tools" || name == "ui_tools_ex";
    // Information panels get a body too, so that their rows stand on something.
    const bool bodied = bar || categroy == Category::Slider || categroy == Category::Info;
    if (!IsValidRect(m_rect) || categroy == Category::Menu || !bodied) return;
    init();
    const SysInfo& info = owner->settings();
    // One bar cell. The edge pivots below lie half a cell in from the docked side: with a = 2 and
    // height 10, Low gives 0.1 and High 0.9. Information panels and bars take the centre instead,
    // so edge pivots remain for sliders only.
    const float a = ui_width * info.tools_scale;
    Vec2 pivot = m_pivot;
    const ui_info& dock = *m_pos_info;
    if (categroy == Category::Info) {
        pivot = {0.5f, 0.5f};
    } else if (dock.horizontal()) {
        if (dock.y_type == int(DockMode::Low))
            pivot = {0.5f, a / 2 / m_rect.height};
        else if (dock.y_type == int(DockMode::High))
            pivot = {0.5f, 1 - a / 2 / m_rect.height};
    } else {
        pivot = {dock.x_type == int(DockMode::High) ? 1 - a / 2 / m_rect.width : a / 2 / m_rect.width, 0.5f};
    }
    if (bar) pivot = {0.5f, 0.5f};
    // A panel belongs to the interface: the painting's own views (an export, the presentation) never show it.
    object().layer = Layer::Ui;
    set_ui(0, 0, m_rect.width, m_rect.height, material_dlg, pivot, &object());
    const Color panelTint{info.ui_image_color.r, info.ui_image_color.g, info.ui_image_color.b, 0.5f};
    if (material_dlg) {
        setMaterialBounds(*material_dlg, true);
        material_dlg->set("_img", owner->uiTexture());
        material_dlg->set("rect_range", ui_width_screen / 5);
        material_dlg->set("_bgColor", panelTint);
    }

    // The hide button sits on the panel's inner side when the panel hugs an edge.
    const float c = ui_width;
    const bool sideways = (dock.x_type == int(DockMode::High) || dock.x_type == int(DockMode::Low)) && dock.x < 2;
    SceneObject* handle = m_button.get();
    if (!handle) {
        handle = &scene().create("hide");
        handle->setParent(&object());
        m_button = handle;
    }
    const Vec2 handleSize = sideways ? Vec2(0.15f * c, c) : Vec2(c, 0.15f * c);
    showMesh(*handle, quad9(handleSize.x, handleSize.y, {0.5f, 0.5f}), material_button);
    handle->layer = Layer::Ui;
    Vec3 place = handle->localPosition();
    const float w = m_rect.width, h = m_rect.height;
    // A panel that hugs no edge has nothing to hide into: no handle.
    handle->setActive(((dock.x_type == int(DockMode::Low) || dock.x_type == int(DockMode::High)) && dock.x < 2) ||
                      ((dock.y_type == int(DockMode::Low) || dock.y_type == int(DockMode::High)) && dock.y < 2));
    // Where both axes hug an edge, x decides. Docked low, the handle goes to the high side: with w
    // = 4 and c = 1 its centre is at 1.85, just inside the far edge at 2.
    if (dock.x_type == int(DockMode::Low) && dock.x < 2)
        place = {w / 2 - 0.15f * c, 0, -0.3f};
    else if (dock.x_type == int(DockMode::High) && dock.x < 2)
        place = {-(w / 2 - 0.15f * c), 0, -0.3f};
    else if (dock.y_type == int(DockMode::Low) && dock.y < 2)
        place = {0, h / 2 - 0.15f * c, -0.3f};
    else if (dock.y_type == int(DockMode::High) && dock.y < 2)
        place = {0, -(h / 2 - 0.15f * c), -0.3f};
    handle->setLocalPosition(place);
    if (material_button) {
        setMaterialBounds(*material_button, false);
        material_button->set("_rate", edit_t > 30 ? 0.5f : 0.f);
        material_button->set("_img", owner->uiTexture());
        material_button->set("_bgColor", panelTint);
        material_button->set("_color", panelTint);
    }
    // A flat quad is no solid: a rebuilt bar or slider carries no collider of its own, and its members take the
    // presses. A slider keeps its track's collider (ui_slider::relist).
    if (Collider* collider = object().get<Collider>(); collider && categroy != Category::Slider) collider->destroy();
}

// x is the length along the bar, y the thickness. The two named sliders are decided before the
// host is asked, so their length does not depend on the screen type. For a y of -1
// layoutBarMembers takes 0.6 of its scaled cell: 1.8 for a cell of 3.
Vec2 ui_pos::getSize(int) const {
    const float c = ui_width;
    const std::string& name = object().name();
    const bool slider = categroy == Category::Slider;
    if (slider && (name == "slider_size" || name == "slider_houdu")) return {5 * c, -1};
    WidgetHost* owner = host();
    if (!owner) return slider ? Vec2(3 * c, -1) : Vec2(c, c);
    if (!slider) return {c, c};
    if (owner->m_screenType == 0) return {3 * c, -1};
    if (owner->m_screenType == 1) return {c, -1};
    return {c, c};
}

// The rectangle is taken as centred on the object, edges included: width 4 at x 10 covers 8 to 12.
// A result of 0 can also mean an unknown name or a panel whose state is Reset.
int ui_pos::isItem(std::string_view name, float x, float y) {
    const ui_pos* panel = findPanel(name);
    if (!panel) return 0;
    const Vec3 at = panel->object().position();
    const float wx = screenXtoGame(x), wy = screenYtoGame(y);
    const bool inside =
        std::abs(wx - at.x) <= panel->m_rect.width / 2 && std::abs(wy - at.y) <= panel->m_rect.height / 2;
    return inside ? panel->itemType : 0;
}

std::string ui_pos::isCategroy(std::string_view name, float x, float y) {
    const ui_pos* panel = findPanel(name);
    if (!panel) return "";
    const Vec3 at = panel->object().position();
    const float wx = screenXtoGame(x), wy = screenYtoGame(y);
    const bool inside =
        std::abs(wx - at.x) <= panel->m_rect.width / 2 && std::abs(wy - at.y) <= panel->m_rect.height / 2;
    return inside ? panel->categroy : "";
}

Vec3 ui_pos::fixedToPoint(Vec2 p, Rect r1, Vec2 pivot1, Vec2 p1, Vec2 p2) const {
    const Vec3 at = object().position();
    // The first part finds this panel's point p2, the last steps from r1's point p1 back to its
    // pivot. A panel at x 10, width 4, pivot 0.5, with p2.x = 1 gives 12; r1 of width 2, pivot
    // 0.5, p1.x = 0 then stands at 13, its left edge on 12.
    return {p.x + at.x - m_rect.width * (m_pivot.x - p2.x) - r1.width * (p1.x - pivot1.x),
            p.y + at.y - m_rect.height * (m_pivot.y - p2.y) - r1.height * (p1.y - pivot1.y), at.z};
}

int ui_pos::update_ui() {
    if (m_type == 17) return 0;
    WidgetHost* owner = host();
    if (!owner) return 1;
    const float t = ui_width * owner->settings().tools_scale;
    ui_pos* bar = findPanel("ui_tools");
    const MaterialPtr mark = bar ? bar->material : material;
    SceneObject* tag = scene().find("tag1");
    if (!tag) tag = &scene().create("tag1");
    set_ui(0, 0, t, t, mark, {0.5f, 0.5f}, tag);
    tag->setName("tag1");
    tag->layer = Layer::Ui;
    if (mark) {
        mark->set("_direction", 0);
        mark->set("_start_x", ui_start_x);
        mark->set("_start_y", ui_start_y);
        mark->set("_width", ui_x - ui_start_x);
        mark->set("_height", ui_y - ui_start_y);
        mark->set("_pos", 0);
        mark->set("_screenWidth", screen().width);
        mark->set("_screenHeight", screen().height);
        mark->set("_scale", 1);
        mark->set("_Color", Color{0.2f, 0.2f, 0.2f, 0.5f});
        mark->set("_rate", 1);
        mark->set("_img", owner->uiTexture());
    }
    if (!m_button) return 1;
    // Picking outranks the pressure setting, which outranks the tool. Where nothing matches, such
    // as the brush with no "draw" object in the scene, the highlight keeps its last position.
    std::string active;
    if (owner->pickMode() == 1)
        active = "picker";
    else if (owner->pickMode() == 2)
        active = "picker_image";
    else if (owner->pressureType() == 1)
        active = "drawType";
    else if (owner->toolsType() == int(Tool::Brush) && scene().find("draw"))
        active = "draw";
    else if (owner->toolsType() == int(Tool::Daub))
        active = "daub";
    else if (owner->toolsType() == int(Tool::Eraser))
        active = "e";
    if (active.empty()) return 1;
    if (const SceneObject* marked = scene().find(active)) {
        const Vec3 at = marked->position();
        tag->setPosition({at.x, at.y, at.z + 0.01f});
    }
    return 1;
}

SceneObject& ui_pos::add_Button(const std::string& c_path, const std::string& imagePath, float w, float h,
                                MaterialPtr mat, int type) {
    SceneObject& own = ui_touch::add_Button(c_path, imagePath, w, h, std::move(mat), type);
    // The category is what makes the layout treat the panel as a button: a bar counts it as one
    // scaled cell, and pressFeedback scales it.
    categroy = Category::Button;
    return own;
}

std::string ui_pos::save() const { return m_pos_info ? json::stringify(*m_pos_info) : "{}"; }

void ui_pos::load() { m_pos_info = ui_info{}; }

}  // namespace vt
