/*
 * Makes widget materials and the status line's pill. An icon's SVG file is rendered to a texture,
 * which setIcon hands to the material along with a flag saying whether there is one. Both material
 * makers set the same parameters and differ only in their fragment shader.
 */
#include "widgets/widget_look.h"

#include "platform/core/bitmap.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace vt {

TexturePtr widgetIcon(std::string_view name, int pixels) {
    // Not cached: a texture belongs to the runtime that made it, and tests start many.
    const std::string path = files::shareFolder() + "/assets/icons/" + std::string(name) + ".svg";
    // A missing file gives null silently, a failing one is logged first; either way the caller
    // goes on without an icon.
    try {
        if (files::exists(path)) return makeTexture(Bitmap::fromSvg(files::read(path), pixels));
    } catch (const std::exception& failure) {
        logWarning("loading the icon {} failed: {}", name, failure.what());
    }
    return nullptr;
}

void setIcon(Material& material, std::string_view name) {
    // An empty name skips the file lookup and clears an icon set earlier, as texture and flag are
    // always written together.
    TexturePtr texture = name.empty() ? nullptr : widgetIcon(name);
    material.set("_tex", texture);
    material.set("_hasTex", texture ? 1 : 0);
}

MaterialPtr widgetMaterial(WidgetLook look, std::string_view icon) {
    MaterialPtr material = makeMaterial("widgets/widget.frag");
    material->set("_type", int(look));
    material->set("_scale", 1);
    setIcon(*material, icon);
    return material;
}

MaterialPtr widgetUiMaterial(WidgetLook look, std::string_view icon) {
    MaterialPtr material = makeMaterial("widgets/widget_ui.frag");
    material->set("_type", int(look));
    material->set("_scale", 1);
    setIcon(*material, icon);
    return material;
}

void makeStatusPill(SceneObject& line, float fontSize) {
    Image& pill = line.add<Image>();
    pill.material = widgetUiMaterial(WidgetLook::Panel);
    pill.raycastTarget = false;
    // Only alpha is zeroed here, and the text below starts at alpha 0 too, so showing the line
    // means raising both.
    pill.color.a = 0;  // shown with the first text
    SceneObject& words = line.createChild("status_text");
    words.add<RectTransform>().stretch();
    Text& status = words.add<Text>();
    status.horizontal = Align::Center;
    status.vertical = Align::Center;
    status.wrap = false;
    status.fontSize = fontSize;
    status.color = {0.12f, 0.12f, 0.14f, 0};
    status.raycastTarget = false;
}

}  // namespace vt
