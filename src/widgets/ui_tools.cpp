/*
 * Lays out a strip of buttons and sliders along one axis, with a background and a highlight.
 * addButton appends the member and its size record at the same index of two lists, and relist
 * walks both lists by that index, moving a cursor along by the sizes. m_x serves twice, as the
 * running depth while the strip is filled and as that cursor in relist. Set m_index, m_rect and
 * m_direction before calling relist, and call clear before filling the strip anew.
 */
#include "widgets/ui_tools.h"

#include "platform/runtime.h"
#include "widgets/ui_slider.h"

namespace vt {

void ui_tools::onStart() {
    copyMaterials();
    object().layer = Layer::Ui;
    // With -1 relist hides the highlight until an active member is set.
    if (m_direction == 0 || m_direction == 1) m_index = -1;
    m_button_spacing = 0.05f;
}

// The rect's width and height are the member's size, but its x and y are the pivot. A member
// passed in keeps its mesh for now; without one an object is created.
SceneObject& ui_tools::addButton(const std::string& c_path, SceneObject* p_button, Rect rect, int p_type) {
    const float W = m_rect.width, H = m_rect.height;
    SceneObject* member = p_button;
    if (!member) {
        member = &scene().create(c_path);
        showMesh(*member, quad9(rect.width, rect.height, meshPivot({rect.x, rect.y})), material_button);
    }
    member->setName(c_path);
    member->setParent(&object());
    // Only a first place, one below the other; relist sets the final one.
    member->setLocalPosition({W * 0.5f, -m_x - H * 0.5f, -0.05f});
    m_list.emplace_back(member);
    m_x += H;
    member->layer = Layer::Ui;
    if (p_type == 0) member->tag = "image_button";
    // Type 0 is recorded at 85 percent, so a cell of 1 becomes 0.85. The highlight is built from
    // the same record and shrinks with it.
    const float k = p_type == 0 ? 0.85f : 1;
    rectList.push_back({{"w", rect.width * k},
                        {"h", rect.height * k},
                        {"pivotX", rect.x},
                        {"pivotY", rect.y},
                        {"type", float(p_type)},
                        {"x", 0},
                        {"y", 0}});
    return *member;
}

void ui_tools::clear() {
    for (const Ref<SceneObject>& member : m_list) {
        // Sliders are only taken off the list. Their objects live on and can be passed to
        // addButton again.
        if (member && !member->get<ui_slider>()) member->destroy();
    }
    m_list.clear();
    rectList.clear();
    m_x = m_y = 0;
}

void ui_tools::relist() {
    const float W = m_rect.width, H = m_rect.height;
    // An unusable size leaves the last layout standing.
    if (!std::isfinite(W) || !std::isfinite(H) || W <= 0 || H <= 0) return;
    // Has to come before the count is taken, since the loop below dereferences each entry.
    dropDestroyedRows();
    const bool records = !rectList.empty();
    const int count = int(m_list.size());
    const bool activeInRange = m_index >= 0 && m_index < int(rectList.size());

    // The highlight.
    SceneObject* mark = m_button.get();
    const auto build = [&](float w, float h) {
        if (!mark) {
            mark = &scene().create("tag1");
            m_button = mark;
        }
        showMesh(*mark, quad9(w, h, {0.5f, 0.5f}), material);
    };
    // Without records the highlight is a square of 0.9 H, made once and rebuilt when the size
    // changes. With records it takes the active member's size on each call.
    if (!records) {
        if (!mark && m_direction >= 0)
            build(0.9f * H, 0.9f * H);
        else if (mark && (W != m_rectOld.width || H != m_rectOld.height))
            build(0.9f * H, 0.9f * H);
    } else if (activeInRange && (mark || m_direction >= 0)) {
        build(rectList[m_index].at("w"), rectList[m_index].at("h"));
    }
    if (mark) {
        mark->setName("tag1");
        mark->setParent(&object());
        if (!records) {
            // Cells are centred on the origin: with W 1 and three members, index 0 lands at 0.5 -
            // 1.5 = -1 and index 2 at 1.
            mark->setLocalPosition(m_direction == 0
                                       ? Vec3(W * 0.5f + W * float(m_index) - W * (float(count) * 0.5f), 0, -0.1f)
                                       : Vec3(0, H * 0.5f + H * float(m_index) - H * (float(count) * 0.5f), -0.1f));
        }
        mark->layer = Layer::Ui;
        mark->setActive(m_index >= 0);
    }

    // The background: it grows to the right of the strip's origin, or downwards.
    if (m_direction == 0)
        set_ui_uv(0, 0, W + 0.01f, H, material_dlg, {0, 0.5f}, &object());
    else if (m_direction == 1)
        set_ui_uv(0, 0, W, H + 0.01f, material_dlg, {0.5f, 1}, &object());
    if (material_dlg) material_dlg->set("_direction", m_direction);
    object().getOrAdd<Collider>();

    // The cursor starts a little way in, and m_y is negative because an upright strip grows
    // downwards.
    m_x = 0.2f * H;
    m_y = -0.2f * W;
    const bool horizontal = m_direction == 0;
    for (int i = 0; i < count; ++i) {
        SceneObject& member = *m_list[i];
        Record* r = i < int(rectList.size()) ? &rectList[i] : nullptr;
        member.layer = Layer::Ui;
        Vec3 place;
        if (!r) {
            place = horizontal ? Vec3(W * 0.5f + m_x - W * (float(count) * 0.5f), 0, -0.1f) : Vec3(0, m_y, -0.1f);
        } else if (horizontal) {
            // Members are rebuilt about their centres, so the record's pivot counts from the member's left edge:
            // a pivot of 0 puts the member's left edge on the cursor, as 0.5 puts a vertical member's top there.
            // Likewise across: a pivot of 0.5 centres the member on the strip and on the highlight.
            (*r)["x"] = m_x + r->at("w") * (0.5f - r->at("pivotX"));
            (*r)["y"] = 0;
            place = {(*r)["x"], r->at("h") * (0.5f - r->at("pivotY")), -0.1f};
        } else {
            (*r)["x"] = 0;
            (*r)["y"] = m_y - r->at("h") * r->at("pivotY");
            place = {-r->at("w") * r->at("pivotX"), (*r)["y"], -0.1f};
        }
        member.setLocalPosition(place);
        if (ui_slider* slider = member.get<ui_slider>()) {
            const float w = r ? r->at("w") : W, h = r ? r->at("h") : H;
            slider->m_direction = horizontal ? 0 : 1;
            if (horizontal)
                slider->m_rect = {0, 0, w < W - m_x - H ? w : W - m_x - 0.4f * H, h};
            else
                slider->m_rect = {0, 0, w, h < m_y + H - W ? h : H + m_y - 0.4f * W};
            slider->relist();
        } else if (MeshRenderer* renderer = member.get<MeshRenderer>()) {
            // Read before showMesh, which sets the material again, so that the member keeps its
            // own look.
            const MaterialPtr own = renderer->material();
            if (r && r->at("type") < 1)
                showMesh(member, quad9(r->at("w"), r->at("h"), {0.5f, 0.5f}), own);
            else
                showMesh(member, quad9(W, H, {0.5f, 0.5f}), own);
            member.getOrAdd<Collider>();
        }
        // Members keep scale 1: the layout gives each its cell already.
        member.setLocalScale(Vec3(1));
        // The active record gets its place only when the loop reaches it, so this is repeated and
        // the last pass leaves the highlight right.
        if (records && activeInRange && mark)
            mark->setLocalPosition({rectList[m_index]["x"], rectList[m_index]["y"], -0.1f});
        if (r) {
            m_x += r->at("w") + m_button_spacing;
            if (!horizontal) m_y -= r->at("h") + m_button_spacing;
        }
    }
    // Stored last, because the highlight's size test above compares with the previous layout.
    m_rectOld = m_rect;
}

}  // namespace vt
