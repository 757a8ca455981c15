#include "shell/preview_rows.h"

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/runtime.h"
#include "platform/ui/controls.h"
#include "widgets/config_mat.h"
#include "widgets/ui_group.h"
#include "widgets/ui_menu.h"
#include "widgets/widget_look.h"

namespace vt {

SceneObject& makePictureRow(const std::string& name, Vec2 size, ui_menu& menu, int index) {
    SceneObject& row = scene().create(name);
    row.setParent(scene().find("Canvas"));
    rectOn(row, size);
    Image& frame = row.add<Image>();
    frame.material = widgetUiMaterial(WidgetLook::Panel);
    row.add<Button>();
    ui_group& group = row.add<ui_group>();
    group.m_id = "row";  // the router sends a tap on the row to its menu as this word
    group.m_button_pre = &menu.object();
    group.m_value = float(index);
    row.add<config_mat>().m_type = int(MatKind::Still);
    // The picture lies inside the frame's rim, and passes presses on to the row.
    SceneObject& thumb = row.createChild("thumb");
    RectTransform& rect = rectOn(thumb, size);
    const float rim = std::max(3.f, 0.05f * std::min(size.x, size.y));
    rect.stretch(rim, rim, rim, rim);
    // It lies over the row's button, so it must not take the press itself; alpha 0 lets the frame
    // show until there is a texture.
    Image& picture = thumb.add<Image>();
    picture.raycastTarget = false;
    picture.color = {1, 1, 1, 0};
    return row;
}

// A null picture hides the thumb again. With keepShape false the thumb's rectangle is left as it
// stands, so a row once fitted to a shape keeps that rectangle for its next picture.
void showPicture(SceneObject& row, const TexturePtr& picture, bool keepShape) {
    SceneObject* thumb = row.findChild("thumb");
    Image* image = thumb ? thumb->get<Image>() : nullptr;
    if (!image) return;
    image->texture = picture;
    image->color = {1, 1, 1, picture ? 1.f : 0.f};
    RectTransform* rect = thumb->get<RectTransform>();
    const RectTransform* frame = row.get<RectTransform>();
    if (!keepShape || !picture || !rect || !frame) return;
    // The whole picture, as large as the frame's inside allows above its caption, centred.
    const RectTransform* caption = row.findChild("caption") ? row.findChild("caption")->get<RectTransform>() : nullptr;
    const float below = caption ? caption->size().y : 0;
    // For a frame of 200 x 100 with a caption 20 high, the room is 180 x 70; a 400 x 200 picture
    // gets scale min(0.45, 0.35) and is shown 140 x 70, raised by 10 to clear the caption.
    const Vec2 room = frame->size() * 0.9f - Vec2(0, below);
    const Vec2 shape(picture->size());
    const float scale = std::min(room.x / std::max(shape.x, 1.f), room.y / std::max(shape.y, 1.f));
    setAnchors(*rect, {0.5f, 0.5f}, {0.5f, 0.5f});
    rect->pivot = {0.5f, 0.5f};
    rect->setSize(0, shape.x * scale);
    rect->setSize(1, shape.y * scale);
    rect->setAnchoredPosition({0, below / 2});
}

void setRowIndex(SceneObject& row, int index) {
    if (ui_group* group = row.get<ui_group>()) group->m_value = float(index);
    // Direct children with a ui_group of their own carry the index too, and would otherwise go on
    // reporting the old row.
    for (SceneObject* child : row.children()) {
        if (ui_group* group = child->get<ui_group>()) group->m_value = float(index);
    }
}

TexturePtr readPicture(const std::string& path) {
    try {
        if (path.empty() || !files::exists(path)) return nullptr;
        return makeTexture(Bitmap::decode(files::read(path)), {.wrap = Wrap::Clamp, .filter = Filter::Linear});
    } catch (const std::exception& failure) {
        logWarning("read picture {} failed: {}", path, failure.what());
        return nullptr;
    }
}

TexturePtr placeholderPicture(IVec2 size) {
    size = glm::max(size, IVec2(4));
    Bitmap paper(size, Pixel{242, 240, 235, 255});
    const Pixel line{196, 194, 190, 255};
    // One diagonal, two pixels wide, from the lower left to the upper right.
    for (int x = 0; x < size.x; ++x) {
        // Integer steps along the height: at 100 x 50, column 50 gives y = 24 and column 99 gives
        // 49, where the second pixel falls outside and is skipped.
        const int y = x * (size.y - 1) / std::max(size.x - 1, 1);
        for (int dy = 0; dy < 2 && y + dy < size.y; ++dy) paper.at(x, y + dy) = line;
    }
    return makeTexture(paper, {.wrap = Wrap::Clamp, .filter = Filter::Linear});
}

}  // namespace vt
