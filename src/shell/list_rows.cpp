// The rows of the lists the shell serves: the layers (tag 0), the paints (50) and the system menu (1050). Other
// tags go to the list sources of the widget host.
#include "engine/mapping.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "shell/painting_shell.h"
#include "widgets/close_ui.h"
#include "widgets/config_mat.h"
#include "widgets/ui_group.h"
#include "widgets/ui_menu.h"
#include "widgets/widget_look.h"

namespace vt {
namespace {

struct SystemMenuItem {
    const char* command;
    const char* label;
};
/// The system menu, in its order.
constexpr SystemMenuItem SystemMenuItems[] = {
    {"sys_config", "System"},  {"newCanvas", "New Canvas"},    {"save", "Save"},
    {"save_as", "save as"},    {"listDraw", "Brush Settings"}, {"light_ui", "Light Settings"},
    {"workPath", "Work Path"}, {"saveToPNG", "Export to PNG"}, {"web", "Web"},
    {"reset", "Reset"},        {"clear_button", "Clear"},      {"exit_button", "Exit"},
};
constexpr int SystemMenuItemCount = int(std::size(SystemMenuItems));

SceneObject* newRow(const std::string& name, ui_menu& menu, int index, const std::string& caption) {
    SceneObject* row = scene().instantiate("list_row", scene().find("Canvas"));
    if (!row) return nullptr;
    row->setName(name);
    if (ui_group* group = row->get<ui_group>()) {
        group->m_id = "row";
        group->m_value = float(index);
        group->m_button_pre = &menu.object();
        if (group->m_buttonText) group->m_buttonText->text = caption;
    }
    return row;
}

}  // namespace

int PaintingShell::list_getCount(ui_menu& menu, int tag) {
    bufferTemp* buffer = controller();
    switch (ListTag(tag)) {
        case ListTag::Layers: return buffer ? buffer->layerStack().count() : 0;
        case ListTag::Paints: return buffer ? int(buffer->brush().m_paintList.size()) : 0;
        case ListTag::SystemMenu: return SystemMenuItemCount;
        default: return WidgetHost::list_getCount(menu, tag);
    }
}

SceneObject* PaintingShell::list_get_ui(ui_menu& menu, int tag, int index) {
    if (index < 0) return nullptr;
    switch (ListTag(tag)) {
        case ListTag::Layers: return layerRow(menu, index);
        case ListTag::Paints: return paintRow(menu, index);
        case ListTag::SystemMenu: return systemRow(menu, index);
        default: return WidgetHost::list_get_ui(menu, tag, index);
    }
}

SceneObject* PaintingShell::layerRow(ui_menu& menu, int index) {
    bufferTemp* buffer = controller();
    if (!buffer || index >= buffer->layerStack().count()) return nullptr;
    DrawLayer& layer = *buffer->layerStack().layers()[index];
    // A row is kept by the layer's identity, which an undo or redo keeps while it rebuilds the records.
    Ref<SceneObject>& row = m_layerRows[layer.index];
    if (!row) {
        row = newRow("layer" + std::to_string(layer.index), menu, index, "");
        if (!row) return nullptr;
        if (Image* image = row->get<Image>()) {
            image->material = widgetUiMaterial(WidgetLook::Picture);
            if (config_mat* driver = row->get<config_mat>()) driver->m_type = int(MatKind::Still);
        }
        // The picture fills the row; its name is a line along the bottom.
        const ui_group* group = row->get<ui_group>();
        if (RectTransform* caption =
                group && group->m_buttonText ? group->m_buttonText->object().get<RectTransform>() : nullptr) {
            setAnchors(*caption, {0, 0}, {1, 0});
            caption->pivot = {0.5f, 0};
            caption->sizeDelta = {-8, 28};
            caption->setAnchoredPosition({0, 3});
            group->m_buttonText->fontSize = 20;  // about 11 pixels on the card as it is shown
        }
    }
    layer.ui = row;
    if (ui_group* group = row->get<ui_group>()) {
        group->m_value = float(index);
        group->m_button_pre = &menu.object();
        if (group->m_buttonText) group->m_buttonText->text.clear();  // the card is its picture alone
    }
    if (Image* image = row->get<Image>(); image && image->material) {
        image->material->set("_tex", layer.layer);
        image->material->set("_hasTex", layer.layer ? 1 : 0);
        image->material->set("_fit", 1);
    }
    return row.get();
}

SceneObject* PaintingShell::paintRow(ui_menu& menu, int index) {
    bufferTemp* buffer = controller();
    if (!buffer || index >= int(buffer->brush().m_paintList.size())) return nullptr;
    m_paintRows.resize(buffer->brush().m_paintList.size());
    Ref<SceneObject>& row = m_paintRows[index];
    const std::string& id = buffer->brush().m_paintList[index]->id;
    // A paint's row shows its id as it stands; its translation is the paint button's caption and the status text.
    if (!row) row = newRow("paint:" + std::to_string(index), menu, index, id);
    if (row) {
        if (ui_group* group = row->get<ui_group>(); group && group->m_buttonText) group->m_buttonText->text = id;
        // A paint's row lights while the pointer is over it.
        if (config_mat* driver = row->get<config_mat>()) {
            driver->m_type = int(MatKind::HoverRow);
            driver->rect_range = 0.02f;
        }
    }
    return row.get();
}

SceneObject* PaintingShell::systemRow(ui_menu& menu, int index) {
    if (index >= SystemMenuItemCount) return nullptr;
    m_systemRows.resize(SystemMenuItemCount);
    Ref<SceneObject>& row = m_systemRows[index];
    const SystemMenuItem& item = SystemMenuItems[index];
    if (!row) {
        row = newRow(item.command, menu, index, getString(item.label));
        if (config_mat* driver = row ? row->get<config_mat>() : nullptr) {
            driver->m_type = int(MatKind::HoverRow);
            driver->rect_range = 0.02f;
        }
        // The system menu's rows stand on the layer of their own that the pointer routing passes over: a row is
        // chosen by its click, which a drag that scrolls the menu does not make.
        if (Button* button = row ? row->get<Button>() : nullptr) {
            button->onClick.add([at = Ref<SceneObject>(row)] {
                ui_group* group = at ? at->get<ui_group>() : nullptr;
                if (group && at->layer == Layer::Water) group->onButton(group->m_id);
            });
        }
    }
    return row.get();
}

void PaintingShell::list_on_button(ui_menu& menu, int tag, int index) {
    bufferTemp* buffer = controller();
    if (!buffer) return;
    const ListTag kind = ListTag(tag);
    if (kind != ListTag::Layers && kind != ListTag::Paints && kind != ListTag::SystemMenu)
        return WidgetHost::list_on_button(menu, tag, index);
    if (kind == ListTag::SystemMenu) {
        // The row's name is its command; the menu closes first, so that the popup it opens stands alone.
        const std::string command = index >= 0 && index < SystemMenuItemCount ? SystemMenuItems[index].command : "";
        closePopup("sys_info_menu");
        if (!command.empty()) {
            buffer->m_button_t = 0;
            onButton(command);
        }
        return;
    }
    // A collapsed list opens on a tap of its row; an open one chooses and closes unless it is pinned. A list of
    // one layer has nothing to choose from: its row opens the layer popup at once.
    if (kind == ListTag::Layers && menu.itemType == int(PanelState::Collapsed) && buffer->layerStack().count() == 1) {
        buffer->m_button_t = 0;
        onButton("layer_config");
        return;
    }
    if (menu.itemType == int(PanelState::Collapsed)) {
        menu.itemType = int(PanelState::Open);
        menu.edit_t = std::max(menu.edit_t, 30);
        menu.relist();
        return;
    }
    if (kind == ListTag::Layers) {
        LayerStack& layers = buffer->layerStack();
        if (!layers.validIndex(index)) return;
        const bool again = layers.layer_id == index;
        layers.selectLayer(index);
        showText(getString("Layer: ") + std::to_string(index));
        if (again) {
            buffer->m_button_t = 0;
            onButton("layer_config");
        }
    } else {
        Brush& brush = buffer->brush();
        if (index < 0 || index >= int(brush.m_paintList.size())) return;
        brush.paint_id = index;
        const PaintInfo& paint = *brush.m_paintList[index];
        brush.m_info.diluteRate = paint.diluteRate;
        showText(getString("Paint") + ": " + getString(paint.id));
    }
    buffer->m_button_t = 10;
    if (!menu.pinned()) {
        menu.itemType = int(PanelState::Collapsed);
        for (SceneObject* row : menu.content() ? menu.content()->object().children() : std::vector<SceneObject*>{})
            if (row != menu.m_note_button.get()) row->setActive(false);
    }
    menu.edit_t = std::max(menu.edit_t, 30);
    menu.relist();
    relist_ui();
}

void PaintingShell::toggleLayerList() {
    ui_menu* menu = scene().find<ui_menu>("layer_button");
    bufferTemp* buffer = controller();
    if (!menu || !buffer) return;
    menu->m_index = buffer->layerStack().layer_id;
    menu->itemType = menu->itemType == int(PanelState::Open) ? int(PanelState::Collapsed) : int(PanelState::Open);
    menu->edit_t = std::max(menu->edit_t, 30);
    menu->relist();
}

void PaintingShell::systemMenu() {
    if (scene().find("sys_info_menu")) return;
    SceneObject* object = config_menu(nullptr, 60);
    ui_menu* menu = object ? object->get<ui_menu>() : nullptr;
    if (!menu) return;
    object->setName("sys_info_menu");
    for (close_ui* closer : scene().all<close_ui>()) {
        if (closer->m_ui.get() == object) closer->object().setName("sys_info_menu_background");
    }
    menu->m_menu_tag = int(ListTag::SystemMenu);
    // It stands over the popups opened before it, as the newest popup does.
    if (scene().find("Canvas_popup")) menu->m_canvas = "Canvas_popup";
    menu->init();
    menu->m_pos_info->x_type = int(DockMode::Centre);
    menu->m_pos_info->y_type = int(DockMode::High);
    menu->m_pos_info->x = 0;
    menu->m_pos_info->y = 1;
    menu->itemType = int(PanelState::Open);
    menu->id = "sys_button_info";
    menu->edit_t = 50;
    object->setPosition({0, 0, m_ui_pos});
}

}  // namespace vt
