// The brush preset list: the rows of list tag 70 in the list menu "ui_lib_pos", one per built-in preset and per
// preset file, each showing the preset's thumbnail; a tap loads the preset. Thumbnails that no file holds yet
// (built-in presets at first start) are painted by preview canvases, one after another.
#pragma once

#include <map>

#include "engine/buffer_temp.h"
#include "platform/gpu/texture.h"
#include "widgets/ui_menu.h"

namespace vt {

class BrushList : public Component {
public:
    /// The list menu that shows the presets.
    static constexpr const char* MenuName = "ui_lib_pos";
    /// Rows are this size in canvas units; thumbnails are 500 x 200, so the picture keeps its shape.
    static constexpr Vec2 RowSize{315, 126};

    explicit BrushList(bufferTemp& controller) : m_controller(controller) {}

    void onStart() override;
    /// Follows the preset in use, however it was loaded: its row becomes the selected one.
    void onFrame() override;
    bool isBusy() const override { return m_listing > 0; }

    /// The brush list routine: adds a row for every preset not yet listed (one file per frame), then selects the
    /// row of the preset in use and scrolls it into view. Rows are only ever added.
    Routine onShowDraw(std::string);
    /// A new row object for a preset, showing its thumbnail.
    SceneObject* loadDrawInfo(const std::string& path, ui_menu& menu, int index);

    int list_getCount(ui_menu& menu) const { return int(menu.itemList.size()); }
    SceneObject* list_get_ui(ui_menu& menu, int index);
    void list_on_button(ui_menu& menu, int index);

private:
    /// The thumbnail of a preset: from its file when there is one; else none, and a preview canvas is asked to
    /// paint it.
    TexturePtr thumbnail(const std::string& preset, bool reread);
    void addRow(ui_menu& menu, const std::string& id);

    bufferTemp& m_controller;
    std::map<std::string, TexturePtr> m_thumbnails;
    TexturePtr m_placeholder;
    int m_listing = 0;
    std::string m_followed;
};

}  // namespace vt
