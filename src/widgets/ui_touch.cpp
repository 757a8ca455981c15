/*
 * Handles a column of rows that is scrolled with the pointer, and supplies the meshes, materials
 * and press timing that other widgets build on. A press starts a tick count in mouse_t, a drag
 * moves the column and picks the active row, and after the release onFrame lets the column glide
 * to a stop. mouse_t is the shared switch: above 0 a press is held, at 0 the widget is free. Rows
 * are stacked through m_x, the depth used so far, and subclasses lay them out in their own relist.
 */
#include "widgets/ui_touch.h"

#include <climits>

#include "engine/mapping.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_info.h"
#include "widgets/ui_pos.h"

namespace vt {

// Counts thirtieths of a second starting from 1, so a held press is never 0: after 0.4 s the
// result is 12 + 1 = 13.
int ticksSince(float pressTime) {
    // A thousandth of a tick keeps a press of exactly 0.4 s from losing its last tick to rounding.
    const double ticks = 30.0 * (double(realTime()) - double(pressTime)) + 1e-3;
    // A time that does not fit in an int gives a large negative count, which the drag handlers
    // treat as no press.
    if (!std::isfinite(ticks) || ticks >= double(INT_MAX) || ticks <= double(INT_MIN)) return INT_MIN + 1;
    return int(std::trunc(ticks)) + 1;
}

void ui_touch::onStart() {
    copyMaterials();
    object().layer = Layer::Ui;
    resetBounds();
}

void ui_touch::copyMaterials() {
    material_dlg = copyOf(material_dlg);
    material_button = copyOf(material_button);
    material = copyOf(material);
}

// start_x and start_y stay at the press point, while dragTicks moves mouse_x and mouse_y along.
// The sideways pull in onMouse is measured from start_x.
void ui_touch::pressTicks(int x, int y) {
    mouse_x = start_x = float(x);
    mouse_y = start_y = float(y);
    mouse_t = 1;
    mouse_time = realTime();
}

void ui_touch::dragTicks(int x, int y) {
    mouse_x = float(x);
    mouse_y = float(y);
    mouse_t = ticksSince(mouse_time);
}

// mouse_time is left alone, so the length of the press can still be read after the release.
void ui_touch::releaseTicks() {
    mouse_x = mouse_y = -1;
    mouse_t = 0;
}

// Builds a grid of three by three vertices shifted by the pivot. With a width of 2 and a pivot of
// 0.5 the columns stand at -1, 0 and 1, with texture coordinates 0, 0.5 and 1.
MeshPtr ui_touch::quad9(float w, float h, Vec2 pivot) {
    const float W = meshSize(w), H = meshSize(h);
    std::vector<Vertex> vertices(9);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Vertex& vertex = vertices[3 * row + column];
            vertex.position = {column * W / 2 - W * pivot.x, row * H / 2 - H * pivot.y, 0};
            vertex.uv = {column * 0.5f, row * 0.5f};
            vertex.uv2 = vertex.uv;
        }
    }
    std::vector<uint32_t> indices;
    // The four cells, each named by its lowest vertex index. Cell 0 gives the triangles 0, 3, 1
    // and 1, 3, 4, and the others keep the same winding.
    for (const uint32_t corner : {0u, 3u, 1u, 4u}) {
        indices.insert(indices.end(), {corner, corner + 3, corner + 1, corner + 1, corner + 3, corner + 4});
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

MeshPtr ui_touch::quad4(float w, float h, Vec2 pivot) {
    const float W = meshSize(w), H = meshSize(h);
    std::vector<Vertex> vertices(4);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            Vertex& vertex = vertices[2 * row + column];
            vertex.position = {column * W - W * pivot.x, row * H - H * pivot.y, 0};
            // Both sets start as plain corners, so a caller can replace the first with screen
            // fractions and still have the corners in the second.
            vertex.uv = vertex.uv2 = {float(column), float(row)};
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::vector<uint32_t>{0, 2, 1, 1, 2, 3});
}

void ui_touch::showMesh(SceneObject& target, MeshPtr mesh, const MaterialPtr& m) {
    // Reuses an existing renderer, so a repeated call replaces the mesh and adds no second
    // component.
    MeshRenderer& renderer = target.getOrAdd<MeshRenderer>();
    renderer.setMaterial(m);
    renderer.setMesh(std::move(mesh));
}

SceneObject& ui_touch::set_ui(float, float, float w, float h, const MaterialPtr& m, Vec2 pivot, SceneObject* target) {
    m_pivot = meshPivot(pivot);
    SceneObject& into = target ? *target : scene().create("ui");
    if (!target) into.resetTransform();
    showMesh(into, quad9(w, h, m_pivot), m);
    return into;
}

// Differs from set_ui in that the first texture coordinates are fractions of the screen, whose
// smallest and largest values are kept as the widget's bounds. Without a target it creates an
// object.
SceneObject& ui_touch::set_ui_uv(float, float, float w, float h, const MaterialPtr& m, Vec2 pivot,
                                 SceneObject* target) {
    m_pivot = meshPivot(pivot);
    resetBounds();
    SceneObject& into = target ? *target : scene().create("ui");
    if (!target) into.resetTransform();
    // A new object has no place of its own yet, so the widget's position stands in for it.
    const Vec3 at = target ? target->position() : object().position();
    MeshPtr plain = quad4(w, h, m_pivot);
    std::vector<Vertex> vertices = plain->vertices();
    const float width = float(std::max(screen().width, 1)), height = float(std::max(screen().height, 1));
    for (Vertex& vertex : vertices) {
        vertex.uv = {gameXtoScreen(vertex.position.x + at.x) / width, gameYtoScreen(vertex.position.y + at.y) / height};
        ui_start_x = std::min(ui_start_x, vertex.uv.x);
        ui_start_y = std::min(ui_start_y, vertex.uv.y);
        ui_x = std::max(ui_x, vertex.uv.x);
        ui_y = std::max(ui_y, vertex.uv.y);
    }
    showMesh(into, std::make_shared<Mesh>(std::move(vertices), plain->indices()), m);
    return into;
}

void ui_touch::onButton(const std::string& c_path) {
    // Other names open nothing here, such as the "clear" that onMouse sends when a row is thrown
    // away.
    if (c_path != "0" && c_path != "1") return;
    const char* name = c_path == "0" ? "rgb_info" : "paint_info";
    SceneObject* menu = scene().instantiate(name);
    if (!menu) return;
    menu->setName(name);
    ui_pos* panel = menu->get<ui_pos>();
    if (!panel) return;
    // Has to run before m_pos_info is filled in below.
    panel->init();
    panel->m_pos_info->x_type = panel->m_pos_info->y_type = int(DockMode::High);
    panel->m_pos_info->x = panel->m_pos_info->y = 5;
    panel->itemType = int(PanelState::DockedPopup);
    panel->edit_t = 30;
}

// Turns this widget's own object into a single button instead of adding a row. An empty path or a
// texture that is not found leaves the material's picture as it was.
SceneObject& ui_touch::add_Button(const std::string& c_path, const std::string& imagePath, float w, float h,
                                  MaterialPtr mat, int itemType) {
    material_button = mat;
    material_dlg = resources().material("materials/ui_dlg_mat");
    SceneObject& own = object();
    set_ui(0, 0, w, h, mat, {0.5f, 0.5f}, &own);
    m_rect = {0, 0, w, h};
    own.setName(c_path);
    if (itemType == 1) {
        if (SceneObject* items = scene().find("Canvas_item")) own.setParent(items);
    }
    // Set after the parent, because the position is local to it.
    own.setLocalPosition({w, h, -0.05f});
    own.layer = Layer::Ui;
    own.tag = "touch";
    if (!imagePath.empty() && mat) {
        if (TexturePtr texture = resources().texture(imagePath)) mat->set("_tex", texture);
    }
    own.getOrAdd<Collider>();
    return own;
}

// Places the row under the earlier ones and then adds its height to m_x. With rows of height 1 the
// centres lie at -0.5, -1.5 and so on.
SceneObject& ui_touch::listRow(SceneObject& row, const std::string& name, Vec2 size, Layer layer) {
    row.setName(name);
    row.setParent(&object());
    row.setLocalPosition({size.x / 2, -m_x - size.y / 2, -0.05f});
    m_list.emplace_back(&row);
    m_x += size.y;
    row.layer = layer;
    row.tag = "image_button";
    return row;
}

SceneObject& ui_touch::addButton(const std::string& c_path) {
    SceneObject& row = listRow(set_ui(0, 0, m_rect.width, m_rect.height, material_button, {0.5f, 0.5f}, nullptr),
                               c_path, m_rect.size(), Layer::Ui);
    relist();
    return row;
}

// Drops empty references and objects already marked for destruction, so that code after it can
// dereference the rows.
void ui_touch::dropDestroyedRows() {
    std::erase_if(m_list, [](const Ref<SceneObject>& row) { return !row || row->isDoomed(); });
}

Routine ui_touch::riseAway(Ref<SceneObject> item, float growth) {
    if (!item) co_return;
    Vec3 s = item->position();
    // Rises by 0.1 a frame, 2 units in all, while the scale is multiplied by growth each time. The
    // object may be destroyed between frames, so the reference is tested again before each step.
    for (int i = 0; i < 20 && item; ++i) {
        s.y += 0.1f;
        item->setPosition(s);
        item->setLocalScale(item->localScale() * growth);
        co_await nextFrame();
    }
}

Routine ui_touch::slideAway(Ref<SceneObject> item) {
    if (!item) co_return;
    Vec3 s = item->position();
    // Moves 3 units over 30 frames and tilts by 3 degrees a frame, up to 87.
    for (int i = 0; i < 30 && item; ++i) {
        s.x += 0.1f;
        item->setPosition(s);
        item->setLocalRotation(fromEuler({3.f * float(i), 0, 0}));
        co_await nextFrame();
    }
}

void ui_touch::onMouse(int x, int y, int type, int) {
    switch (UiEvent(type)) {
        case UiEvent::Press: pressTicks(x, y); return;
        case UiEvent::Release: releaseTicks(); return;
        case UiEvent::Drag: break;
        default: return;
    }
    if (mouse_t < 1) return;
    dropDestroyedRows();
    SceneObject& own = object();
    // Measured from the last event's position, which is why dragTicks runs at the very end.
    const float step = screenYtoGame(float(y)) - screenYtoGame(mouse_y);
    Vec3 position = own.localPosition();
    position.y += step;
    own.setLocalPosition(position);
    m_speed = screenXtoGame(float(y)) - screenXtoGame(mouse_y);
    // The height is cut to a whole number, and one below 1 becomes 0, which the next line but one
    // must not divide by. With a height of 2 and a position of 5 the index is 2.
    const int rowHeight = truncInt(m_rect.height);
    const int count = int(m_list.size());
    m_index = rowHeight == 0 ? 0 : truncInt(position.y) / rowHeight;
    // The outer max makes the index 0 for an empty list, where count - 1 is -1.
    m_index = std::max(0, std::min(m_index, count - 1));
    const float width = m_rect.width, height = m_rect.height;
    for (int i = 0; i < count; ++i) {
        SceneObject& row = *m_list[i];
        if (i == m_index) {
            row.setLocalRotation(NoRotation);
            row.setLocalScale({1.1f, 1.1f, 1});
            m_str = row.name();
            // Only a pull to the right counts; to the left the row stays in its column.
            const float pull = float(x) > start_x ? screenYtoGame(float(x)) - screenYtoGame(start_x) : 0;
            row.setLocalPosition({width / 2 + pull, -height * i - height / 2, -0.5f});
            if (pull > 3) {
                // Pulled off sideways: the row is thrown away.
                mouse_t = 0;
                mouse_x = mouse_y = -1;
                onButton("clear");
                row.destroy();
                m_list.erase(m_list.begin() + i);
                relist();
                // The list has just become shorter, so the loop must not go on with its old count.
                return;
            }
        } else {
            row.setLocalRotation(fromEuler({row.localPosition().y, 0, 0}));
            row.setLocalScale(Vec3(1));
            row.setLocalPosition({width / 2, -height * i - height / 2, -0.05f});
        }
    }
    dragTicks(x, y);
}

void ui_touch::onFrame() {
    // Glides only after the release. The speed falls by a tenth each frame, so a start of 1 moves
    // 1, 0.9, 0.81 and so on, about 10 units in total.
    if (mouse_t != 0 || m_speed == 0) return;
    SceneObject& own = object();
    Vec3 position = own.localPosition();
    (m_direction == 0 ? position.x : position.y) += m_speed;
    own.setLocalPosition(position);
    m_speed *= 0.9f;
}

// Converts the canvas rect to screen size: a width of 100 at a scale factor of 2 gives 200. An
// object without a rect or a canvas gives an empty rect.
Rect shownOnScreen(const SceneObject& image) {
    const RectTransform* rect = image.get<RectTransform>();
    const Graphic* graphic = image.get<Graphic>();
    const UiCanvas* canvas = graphic ? graphic->canvas() : nullptr;
    if (!rect || !canvas) return {0, 0, 0, 0};
    const Rect shown = rect->canvasRect();
    const float k = canvas->scaleFactor();
    return {shown.x * k, shown.y * k, shown.width * k, shown.height * k};
}

void placeMarker(SceneObject& marker, Vec2 at) {
    if (RectTransform* rect = marker.get<RectTransform>()) {
        // With both anchors in the middle, the position counts from the parent's centre.
        setAnchors(*rect, {0.5f, 0.5f}, {0.5f, 0.5f});
        rect->setAnchoredPosition(at);
        // The anchored position has no depth, so that is set afterwards, with x and y read back to
        // keep the new place.
        marker.setOffset(Vec3(marker.offset().x, marker.offset().y, -0.1f));
    } else {
        marker.setLocalPosition(Vec3(at, -0.1f));
    }
}

}  // namespace vt
