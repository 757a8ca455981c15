#include "shell/gallery.h"

#include "engine/buffer_temp.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "shell/preview_rows.h"
#include "widgets/config_mat.h"
#include "widgets/draw_ui.h"
#include "widgets/ui_dlg.h"
#include "widgets/ui_group.h"
#include "widgets/widget_host.h"
#include "widgets/widget_look.h"

namespace vt {
namespace gallery {

bool isCanvasFile(const std::string& path) { return path.ends_with(".img"); }

bool isPicture(const std::string& path) {
    const std::string lower = lowerCase(path);
    return lower.ends_with(".jpg") || lower.ends_with(".jpeg") || lower.ends_with(".png");
}

std::vector<std::string> folders(const std::string& persistentFolder, const std::string& cacheFolder,
                                 const std::string& workFolder) {
    return {persistentFolder + "/lib/", cacheFolder + "/Veltrassin/lib/", workFolder + "lib/"};
}

Bitmap thumbnail(const std::string& path) {
    const Bitmap preview =
        isCanvasFile(path) ? CanvasDocuments::getImage(path).colour : Bitmap::decode(files::read(path));
    const IVec2 quarter = preview.size() / 4;
    if (quarter.x < 1 || quarter.y < 1) return preview;
    return preview.scaled(quarter);
}

}  // namespace gallery

namespace {

/// The thumbnail shown for a file whose preview cannot be read.
constexpr IVec2 PlaceholderSize{160, 120};

/// Closes the popup `name` with the backdrop that guards it.
void closePopup(const char* name) {
    SceneObject* popup = scene().find(name);
    if (!popup) return;
    if (const draw_ui* panel = popup->get<draw_ui>(); panel && panel->m_backButton) panel->m_backButton->destroy();
    popup->destroy();
}

}  // namespace

void Gallery::onStart() {
    using Group = CommandTable::Group;
    CommandTable& commands = m_controller.commands();
    commands.add("lib", Group::Debounced, [this](auto&) { start(onShowLib()); });
    commands.add("drop", Group::Debounced, [this](auto&) { drop(); });
    commands.add("cancel", Group::Debounced, [this](auto&) { cancel(); });
    commands.add("lib_close", Group::Debounced, [this](auto&) {
        if (ui_menu* menu = scene().find<ui_menu>(MenuName)) closeMenu(*menu);
    });
    commands.add("drop5", Group::Debounced, [](auto&) {
        // Only an armed discard, and only the file of the item the user pulled: the interface refresh points the
        // carousel's path at the open painting meanwhile.
        ui_dlg* carousel = scene().find<ui_dlg>("ui_lib");
        if (!carousel || carousel->m_type != int(CarouselState::DiscardArmed)) return;
        if (carousel->m_index < 0 || carousel->m_index >= carousel->count() || !carousel->m_list[carousel->m_index])
            return;
        carousel->m_str = carousel->m_list[carousel->m_index]->name();
        carousel->onButton();
    });
    if (WidgetHost* host = findWidgetHost()) {
        host->setListSource(int(ListTag::Gallery),
                            {.count = [](ui_menu& menu) { return int(menu.itemList.size()); },
                             .row = [this](ui_menu& menu, int index) { return list_get_ui(menu, index); },
                             .tapped = [this](ui_menu& menu, int index) { list_on_button(menu, index); }});
        host->setDocumentOpener([this](const std::string& path) { m_documents.onLoadImage(path); });
    }
}

void Gallery::onFrame() {
    if (!m_view && !m_sheet) return;
    if (scene().find<ui_menu>(MenuName)) {
        // The screen may have turned or changed its safe area.
        if (SceneObject* frame = m_sheet ? m_sheet->findChild("showLib_safe") : nullptr) fitToSafeArea(*frame);
        // The sheet stays over the rest of the interface's canvas, the status line included, which a refresh of the
        // interface brings to the front.
        if (SceneObject* holder = m_sheet ? m_sheet->parent() : nullptr;
            holder && holder->children().back() != m_sheet.get()) {
            m_sheet->setParent(nullptr);
            m_sheet->setParent(holder);
        }
        return;
    }
    if (m_view) m_view->destroy();
    if (m_sheet) m_sheet->destroy();
    closePopup(ActionsDialogName);
    closePopup(DropDialogName);
}

ui_menu* Gallery::openMenu() {
    ui_menu* menu = scene().find<ui_menu>(MenuName);
    if (!menu) {
        if (SceneObject* made = scene().instantiate("show_lib")) {
            made->setName(MenuName);
            menu = made->get<ui_menu>();
        }
    }
    if (!menu) {
        // A full-screen list menu of its own, drawn by its frame on the interface canvas.
        SceneObject& made = scene().create(MenuName);
        menu = &made.add<ui_menu>();
        menu->m_pos_info = ui_info{};
        menu->material_dlg = widgetMaterial(WidgetLook::Hidden);
        menu->material_button = widgetMaterial(WidgetLook::Hidden);
        menu->material = widgetMaterial(WidgetLook::Hidden);
        menu->m_rect = {0, 0, 0.01f, 0.01f};
    }
    if (menu->m_list.empty()) buildFrame(*menu);
    return menu;
}

void Gallery::buildFrame(ui_menu& menu) {
    SceneObject* canvas = scene().find("Canvas");
    // The sheet: frosted glass from edge to edge (its rim and shadow beyond them), so that nothing of the painting's
    // interface shows through or takes a press while the gallery is open. Its contents keep to the safe area.
    SceneObject& sheet = scene().create(SheetName);
    sheet.setParent(canvas);
    rectOn(sheet, {0, 0}).stretch(-SheetOverhang, -SheetOverhang, -SheetOverhang, -SheetOverhang);
    // An opaque ground under the glass: the glass shows the painting alone, blurred, and none of the controls.
    sheet.add<Image>().color = {0.93f, 0.93f, 0.92f, 1};
    SceneObject& glass = sheet.createChild("showLib_glass");
    rectOn(glass, {0, 0}).stretch();
    Image& body = glass.add<Image>();
    body.material = widgetUiMaterial(WidgetLook::Panel);
    body.raycastTarget = false;
    SceneObject& frame = sheet.createChild("showLib_safe");
    rectOn(frame, {0, 0});
    fitToSafeArea(frame);
    // The view inside the frame, whose scroll content holds the grid; the glass draws the panel.
    SceneObject* view = scene().instantiate("menu_content", &frame);
    if (!view) {
        sheet.destroy();
        return;
    }
    view->setName("showLib_view");
    view->tag = "touch";
    if (Image* body = view->get<Image>()) body->material = widgetUiMaterial(WidgetLook::Hidden);
    if (RectTransform* rect = view->get<RectTransform>()) {
        setAnchors(*rect, {0.5f, 0.5f}, {0.5f, 0.5f});
        rect->pivot = {0.5f, 0.5f};
    }
    menu.m_dlg_ui = view;
    // The close button in the frame's top-left corner, above the view.
    SceneObject& close = scene().create("lib_close");
    close.setParent(&frame);
    RectTransform& closeRect = rectOn(close, {64, 64});
    setAnchors(closeRect, {0, 1}, {0, 1});
    closeRect.pivot = {0.5f, 0.5f};
    close.add<Image>().material = widgetUiMaterial(WidgetLook::Panel, "close");
    close.add<Button>();
    close.add<ui_group>().m_id = "lib_close";
    menu.m_list = {view, &close};
    m_view = view;
    m_sheet = &sheet;
}

void Gallery::fitToSafeArea(SceneObject& frame) {
    RectTransform* rect = frame.get<RectTransform>();
    if (!rect) return;
    const WidgetHost* host = findWidgetHost();
    const Rect area = host ? host->GetValidScreenSafeArea() : Rect{0, 0, float(screen().width), float(screen().height)};
    const UiCanvas* ui = scene().find<UiCanvas>("Canvas");
    const float k = ui ? ui->scaleFactor() : 1;
    rect->stretch(area.x / k + SheetOverhang, area.y / k + SheetOverhang,
                  (float(screen().width) - area.x - area.width) / k + SheetOverhang,
                  (float(screen().height) - area.y - area.height) / k + SheetOverhang);
}

void Gallery::closeMenu(ui_menu& menu) {
    for (const std::shared_ptr<menuClass>& item : menu.itemList) {
        if (item->ui) item->ui->destroy();
    }
    menu.itemList.clear();
    menu.imageList.clear();
    for (const Ref<SceneObject>& part : menu.m_list) {
        if (part) part->destroy();
    }
    menu.m_list.clear();
    if (SceneObject* sheet = scene().find(SheetName)) sheet->destroy();
    menu.object().destroy();
}

Routine Gallery::onShowLib() {
    // One gallery at a time.
    if (m_filling) co_return;
    if (const ui_menu* shown = scene().find<ui_menu>(MenuName); shown && !shown->m_list.empty()) co_return;
    Ref<ui_menu> menu = openMenu();
    if (!menu) co_return;
    m_filling = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_filling};
    menu->m_menu_tag = int(ListTag::Gallery);
    menu->itemType = int(PanelState::Open);
    menu->relist();
    co_await nextFrame();
    if (!menu) co_return;
    if (menu->m_pos_info) menu->m_pos_info->_fixed = 1;  // taps do not collapse it
    const Environment& platform = environment();
    const std::vector<std::string> listed =
        gallery::folders(platform.persistentFolder, platform.cacheFolder, m_documents.workFolder());
    logInfo("canvas folders: {} {}", listed[0], listed[2]);
    for (size_t f = 0; f < listed.size(); ++f) {
        std::vector<std::string> names;
        try {
            if (f < 2) files::createFolder(listed[f]);
            names = files::list(listed[f]);
        } catch (const std::exception& failure) {
            logWarning("list the gallery folder {} failed: {}", listed[f], failure.what());
            continue;
        }
        for (auto file = names.rbegin(); file != names.rend(); ++file) {
            if (!menu) co_return;
            const std::string& path = *file;
            if (!gallery::isListed(path)) continue;
            const bool known = std::ranges::any_of(menu->itemList, [&](const auto& item) { return item->id == path; });
            if (known) continue;
            TexturePtr picture;
            try {
                picture = makeTexture(gallery::thumbnail(path), {.wrap = Wrap::Clamp, .filter = Filter::Linear});
            } catch (const std::exception& failure) {
                logWarning("read the gallery preview of {} failed: {}", path, failure.what());
                picture = placeholderPicture(PlaceholderSize);
            }
            auto item = std::make_shared<menuClass>();
            item->id = path;
            // Item i and thumbnail i always belong together.
            menu->itemList.insert(menu->itemList.begin(), std::move(item));
            menu->imageList.insert(menu->imageList.begin(), std::move(picture));
            menu->edit_t = 30;
            menu->relist();
            co_await nextFrame();
        }
    }
    if (!menu) co_return;
    menu->edit_t = 30;
    menu->relist();
    // An empty gallery says where paintings and pictures come from.
    if (menu->itemList.empty() && m_view) {
        SceneObject& hint = m_view->createChild("showLib_empty");
        rectOn(hint, {0, 0}).stretch(60, 60, 60, 60);
        Text& text = hint.add<Text>();
        text.text = m_controller.getString("把PNG或者JPG格式的文件放入这个文件夹即可导入: ") + listed[0];
        // It grows with the cell on a phone.
        const WidgetHost* host = findWidgetHost();
        text.fontSize = 20 * std::max(1.f, host ? host->m_ui_width_screen / 60 : 1.f);
        text.wrap = true;
        text.color = {0.3f, 0.31f, 0.33f, 1};
        text.horizontal = Align::Center;
        text.vertical = Align::Center;
        text.raycastTarget = false;
    }
    co_await nextFrame();
}

SceneObject* Gallery::loadImageInfo(const std::string& path, ui_menu& menu, int index) {
    SceneObject& row = makePictureRow(path, Vec2(CellSide), menu, index);
    if (config_mat* driver = row.get<config_mat>()) driver->m_type = int(MatKind::Still);
    // The file's name under its picture.
    SceneObject& name = row.createChild("caption");
    RectTransform& nameRect = rectOn(name, {CellSide - 40, 70});
    setAnchors(nameRect, {0.5f, 0}, {0.5f, 0});
    nameRect.pivot = {0.5f, 0};
    nameRect.setAnchoredPosition({0, 18});
    Text& caption = name.add<Text>();
    caption.text = path.substr(path.find_last_of("/\\") + 1);
    caption.fontSize = 34;
    caption.color = {0.16f, 0.17f, 0.19f, 1};
    caption.horizontal = Align::Center;
    caption.vertical = Align::Center;
    caption.wrap = false;
    caption.raycastTarget = false;
    // The information button in the corner opens the popup of what can be done with the file.
    SceneObject& info = row.createChild("info_" + files::stem(path));
    RectTransform& rect = rectOn(info, {90, 90});
    setAnchors(rect, {1, 1}, {1, 1});
    rect.pivot = {1, 1};
    rect.setAnchoredPosition({-14, -14});
    info.add<Image>().material = widgetUiMaterial(WidgetLook::Panel, "info");
    info.add<Button>();
    ui_group& group = info.add<ui_group>();
    group.m_id = "infoButton";
    group.m_value = float(index);
    group.m_button_pre = &menu.object();
    return &row;
}

SceneObject* Gallery::list_get_ui(ui_menu& menu, int index) {
    if (index < 0 || index >= int(menu.itemList.size())) return nullptr;
    menuClass& item = *menu.itemList[index];
    if (!item.ui) item.ui = loadImageInfo(item.id, menu, index);
    SceneObject& row = *item.ui;
    row.setName(item.id);
    setRowIndex(row, index);
    showPicture(row, index < int(menu.imageList.size()) ? menu.imageList[index] : nullptr, true);
    return &row;
}

void Gallery::list_on_button(ui_menu& menu, int index) {
    if (index < 0 || index >= int(menu.itemList.size())) return;
    if (menu.itemList[index]->id == m_controller.m_filePath) return;  // the painting that is open
    start(startLoad(menu, index));
}

Routine Gallery::startLoad(ui_menu& menu, int index) {
    // The path is taken at the tap: rows still arriving at the top move the others down.
    const std::string path = menu.itemList[index]->id;
    Ref<ui_menu> shown = &menu;
    m_opening = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_opening};
    co_await nextFrame();
    logInfo("load: {}", path);
    if (shown) {
        shown->edit_t = 30;
        closeMenu(*shown);
    }
    m_controller.m_button_t = 10;
    co_await nextFrame();
    m_documents.onLoadImage(path);
}

void Gallery::drop() {
    SceneObject* question = scene().find(DropDialogName);
    const draw_ui* panel = question ? question->get<draw_ui>() : nullptr;
    if (!panel) return;
    // The confirm button's row carries the file and its row in the gallery.
    std::string path;
    int index = -1;
    for (const Ref<SceneObject>& row : panel->m_list) {
        const ui_group* group = row ? row->get<ui_group>() : nullptr;
        const ui_group* button = group && group->m_button ? group->m_button->object().get<ui_group>() : nullptr;
        if (button && button->m_id == "drop") {
            path = group->m_id;
            index = truncInt(group->m_value);
        }
    }
    closePopup(DropDialogName);
    ui_menu* menu = scene().find<ui_menu>(MenuName);
    if (!menu || path.empty()) return;
    // Only a file the gallery lists, and only the one the user was asked about: rows arriving at the top since may
    // have moved it down.
    if (index < 0 || index >= int(menu->itemList.size()) || menu->itemList[index]->id != path) {
        auto found = std::ranges::find_if(menu->itemList, [&](const auto& item) { return item->id == path; });
        if (found == menu->itemList.end()) return;
        index = int(found - menu->itemList.begin());
    }
    logInfo("drop: {}", path);
    menu->removeItem(index);
}

void Gallery::cancel() {
    closePopup(ActionsDialogName);
    closePopup(DropDialogName);
}

}  // namespace vt
