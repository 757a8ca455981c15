/*
 * Fills the preset menu, draws its rows and turns taps into preset loads. The host calls back for
 * count, row and tap, while a routine spread over several frames adds ids to the menu's own
 * itemList; row objects are made only when the menu asks for them. The id ties everything
 * together: it names the row, keys the thumbnail cache and is compared with the controller's
 * current path to find the selected row. The menu can vanish between frames, so it is looked up
 * afresh or held through a Ref that is tested after each wait.
 */
#include "shell/brush_list.h"

#include "engine/preset_rules.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/runtime.h"
#include "shell/preview_rows.h"
#include "widgets/config_mat.h"
#include "widgets/ui_dlg.h"
#include "widgets/widget_host.h"
#include "widgets/widget_look.h"

namespace vt {
namespace {

// Returns null while the scene has no such menu, so callers have to test the result.
ui_menu* presetMenu() { return scene().find<ui_menu>(BrushList::MenuName); }

}  // namespace

void BrushList::onStart() {
    if (WidgetHost* host = findWidgetHost()) {
        // The callbacks capture this, so the component must live as long as the host may call
        // them. Without a host only the list source is left out; the command below is still added.
        host->setListSource(int(ListTag::Presets),
                            {.count = [this](ui_menu& menu) { return list_getCount(menu); },
                             .row = [this](ui_menu& menu, int index) { return list_get_ui(menu, index); },
                             .tapped = [this](ui_menu& menu, int index) { list_on_button(menu, index); }});
    }
    m_controller.commands().add("showDraw", CommandTable::Group::Debounced, [this](auto&) { start(onShowDraw("")); });
}

void BrushList::onFrame() {
    const std::string& current = m_controller.m_drawPath();
    if (current == m_followed) return;
    // The path is remembered before the menu is looked up, so a change seen while there is no menu
    // is not repeated here; onShowDraw selects the row when it lists.
    m_followed = current;
    if (ui_dlg* strip = scene().find<ui_dlg>("ui_showDraw")) strip->m_str = current;
    ui_menu* menu = presetMenu();
    if (!menu) return;
    for (size_t i = 0; i < menu->itemList.size(); ++i) {
        if (menu->itemList[i]->id == current) menu->m_index = int(i);  // the last match
    }
    // max never shortens a longer count already running, such as the 100 set by onShowDraw.
    menu->edit_t = std::max(menu->edit_t, 30);
    menu->relist();
}

void BrushList::addRow(ui_menu& menu, const std::string& id) {
    // The listing runs again each time a collapsed list is opened, so ids already present are
    // skipped; this keeps their row objects and the ids unique.
    const bool listed = std::ranges::any_of(menu.itemList, [&](const auto& item) { return item && item->id == id; });
    if (listed) return;
    auto item = std::make_shared<menuClass>();
    item->id = id;
    menu.itemList.push_back(std::move(item));
}

Routine BrushList::onShowDraw(std::string) {
    // A counter and not a flag, because the command and a tap can start overlapping listings;
    // isBusy stays true until the last one ends. The guard below lowers it on every way out,
    // including the early co_return.
    ++m_listing;
    struct Done {
        int& count;
        ~Done() { --count; }
    } done{m_listing};
    const std::string folder = presets::userFolder(environment().persistentFolder);
    logInfo("onShowDraw");
    try {
        files::createFolder(folder);
    } catch (const std::exception& failure) {
        logWarning("create the brush folder failed: {}", failure.what());
    }
    // A Ref and not a plain pointer, because the menu may be destroyed while this routine waits
    // for a frame.
    Ref<ui_menu> menu = presetMenu();
    if (!menu) co_return;
    menu->edit_t = std::max(menu->edit_t, 100);
    if (const AssetBundlePtr& bundle = m_controller.brushesList()) {
        for (const std::string& name : bundle->textNames()) {
            if (name.find("Info") != std::string::npos) continue;
            // The prefix marks a preset as built in and keeps it apart from a file of the same
            // name; thumbnail() cuts it off again to find the packed picture.
            addRow(*menu, std::string(presets::DataPrefix) + name);
        }
    }
    std::vector<std::string> found;
    // A folder that cannot be read leaves the list of files empty; the built-in rows and the
    // selection below still work.
    try {
        found = files::list(folder, ".json");
    } catch (const std::exception& failure) {
        logWarning("list the brush folder failed: {}", failure.what());
    }
    co_await nextFrame();
    logInfo("load draw.{}", found.size());
    for (const std::string& file : found) {
        if (!menu) co_return;
        if (!file.ends_with(".json")) continue;
        addRow(*menu, file);
        // Waits after files that were already listed too, so 20 files take at least 20 frames. The
        // test at the top of the loop, and the one after it, cover the menu going away during this
        // wait.
        co_await nextFrame();
    }
    if (!menu) co_return;
    // The preset in use may have been painted again: its row shows the thumbnail on disk now.
    const std::string& current = m_controller.m_drawPath();
    for (size_t i = 0; i < menu->itemList.size(); ++i) {
        const std::shared_ptr<menuClass>& item = menu->itemList[i];
        if (item->id != current) continue;
        if (TexturePtr painted = thumbnail(item->id, true); painted && item->ui) showPicture(*item->ui, painted);
        menu->m_index = int(i);
        menu->edit_t = std::max(menu->edit_t, 30);
        menu->start(menu->show("show_row"));
        break;
    }
    // Rows made before their thumbnails were painted show them now. (A row asks for its thumbnail when it is first
    // shown, so nothing is painted for a list nobody opens.)
    for (const std::shared_ptr<menuClass>& item : menu->itemList) {
        // Looking up an id that is not in the map inserts an empty pointer, which thumbnail()
        // treats as not yet known. Rows without an object are passed over, since they fetch their
        // picture when first made.
        if (!item->ui || m_thumbnails[item->id]) continue;
        if (TexturePtr painted = thumbnail(item->id, true)) showPicture(*item->ui, painted);
    }
    menu->relist();
}

// Looks in memory, then in the bundle for built-in presets, then on disk. With reread the
// remembered picture is bypassed but still returned when nothing newer is found, and no painting
// is asked for. The reference into the map stays valid while other entries are added.
TexturePtr BrushList::thumbnail(const std::string& preset, bool reread) {
    TexturePtr& known = m_thumbnails[preset];
    if (known && !reread) return known;
    if (preset.starts_with(presets::DataPrefix)) {
        if (const AssetBundlePtr& bundle = m_controller.brushesList()) {
            if (TexturePtr packed = bundle->texture(preset.substr(presets::DataPrefix.size()))) return known = packed;
        }
    }
    const std::string file = presets::thumbnailOf(preset, environment().persistentFolder, environment().cacheFolder);
    if (TexturePtr read = readPicture(file)) return known = read;
    // A preset without a thumbnail (every built-in one at first, a preset file copied in by hand) has one painted.
    if (!reread) m_controller.paintPresetThumbnail(preset);
    return known;
}

SceneObject* BrushList::loadDrawInfo(const std::string& path, ui_menu& menu, int index) {
    SceneObject& row = makePictureRow(path, RowSize, menu, index);
    if (config_mat* driver = row.get<config_mat>()) driver->m_type = int(MatKind::HoverRowLit);
    if (path.starts_with("data:")) logInfo("loadDrawInfo{}", path.substr(5));  // a built-in preset, by name
    TexturePtr picture = thumbnail(path, false);
    if (!picture) {
        // One placeholder is made on first need and shared by the rows; 50 x 20 has the same 5 to
        // 2 shape as RowSize.
        if (!m_placeholder) m_placeholder = placeholderPicture({50, 20});
        picture = m_placeholder;
    }
    showPicture(row, picture);
    return &row;
}

SceneObject* BrushList::list_get_ui(ui_menu& menu, int index) {
    if (index < 0 || index >= int(menu.itemList.size())) return nullptr;
    menuClass& item = *menu.itemList[index];
    // The row object is made on the first request and reused afterwards, so name, index and
    // highlight are set again on each call.
    if (!item.ui) item.ui = loadDrawInfo(item.id, menu, index);
    SceneObject& row = *item.ui;
    row.setName(item.id);
    setRowIndex(row, index);
    // The preset in use is marked in the open list; a collapsed list's row takes the look of the collapsed row, so
    // marking it too would change it back and forth at every layout.
    const bool current = item.id == m_controller.m_drawPath();
    Image* frame = row.get<Image>();
    if (frame && frame->material && menu.itemType != int(PanelState::Collapsed)) {
        frame->material->set("_type", int(current ? WidgetLook::Highlight : WidgetLook::Panel));
        frame->material->set("_a", 1);
    }
    return &row;
}

void BrushList::list_on_button(ui_menu& menu, int index) {
    if (index < 0 || index >= int(menu.itemList.size())) return;
    if (menu.itemType == int(PanelState::Collapsed)) {
        // A collapsed list opens and lists again; nothing is chosen.
        menu.itemType = int(PanelState::Open);
        start(onShowDraw(""));
        menu.edit_t = 30;
        return;
    }
    // Choosing from an open list closes it unless it is pinned. This comes before the test for the
    // preset in use, so a list still open there is a pinned one.
    if (menu.itemType == int(PanelState::Open) && !menu.pinned()) {
        menu.itemType = int(PanelState::Collapsed);
        menu.edit_t = 30;
    }
    const std::string id = menu.itemList[index]->id;
    if (id == m_controller.m_drawPath() && menu.itemType == int(PanelState::Open)) {
        // The preset in use, tapped in a list pinned open: its settings.
        m_controller.onButton("listDraw");
        m_controller.m_sysInfo.m_drawPath = id;
        m_controller.onButton("saveSystemInfo");
        return;
    }
    // The choice is stored and saved only when the preset loaded; the path must be in m_sysInfo
    // before the save command is sent.
    if (m_controller.onLoadDraw(id)) {
        m_controller.m_sysInfo.m_drawPath = id;
        m_controller.onButton("saveSystemInfo");
    }
    m_controller.showText(m_controller.getString("draw") + ": " + std::to_string(index));
    menu.edit_t = 30;
    m_controller.m_button_t = 10;
    // Lists again so that the highlight leaves the old row and marks the new one.
    if (WidgetHost* host = findWidgetHost()) host->relist_ui();
}

}  // namespace vt
