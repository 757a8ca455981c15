// The list menu's life and its answers: start-up and docking, taps on rows and their information, deleting a
// listed file, the second pointer handler and the show words.
#include "widgets/ui_menu.h"

#include "engine/mapping.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/runtime.h"
#include "platform/scene/collider.h"
#include "platform/scene/renderer.h"
#include "platform/ui/canvas.h"
#include "widgets/draw_ui.h"
#include "widgets/ui_group.h"

namespace vt {

void ui_menu::onStart() {
    init();
    const std::string& name = object().name();
    const bool tall = float(screen().height) / float(std::max(screen().width, 1)) > 1.7f;
    const auto dock = [&](DockMode x, DockMode y, float cx, float cy) {
        m_pos_info->x_type = int(x);
        m_pos_info->y_type = int(y);
        m_pos_info->x = cx;
        m_pos_info->y = cy;
        itemType = int(PanelState::Collapsed);
    };
    if (name == "menu")
        tall ? dock(DockMode::Centre, DockMode::High, 0, 2) : dock(DockMode::High, DockMode::High, 7, 0);
    if (name == "ui_lib_pos")
        tall ? dock(DockMode::Centre, DockMode::High, 0, 0) : dock(DockMode::Low, DockMode::High, 6, 0);
    if (name == "layer") dock(DockMode::High, DockMode::High, 0, 0);
    copyMaterials();
    if (material_dlg) material_dlg->set("_a", 0);
    m_x = m_y = 0;
    resetBounds();
    mouse_x = mouse_y = -1;
    object().tag = "touch";
    object().layer = Layer::Ui;
    m_speed = 0;
    edit_t = 30;
    ui_speed = 3;
}

RectTransform* ui_menu::content() const {
    if (!m_dlg_ui) return nullptr;
    if (const ScrollView* view = m_dlg_ui->getInChildren<ScrollView>(); view && view->content)
        return view->content.get();
    return m_dlg_ui->get<RectTransform>();
}

int ui_menu::rowCount() {
    WidgetHost* owner = host();
    return owner ? std::max(owner->list_getCount(*this, m_menu_tag), 0) : 0;
}

void ui_menu::onFrame() {
    const bool laidOut = edit_t >= 1 || mouse_t > 0;
    ui_pos::onFrame();
    if (laidOut) fitCollider();
    if (edit_t < 1 || itemType > int(PanelState::Open)) return;
    if (itemType == int(PanelState::Open)) {
        relist();
        layoutRows();
        fitCollider();
    }
}

void ui_menu::fitCollider() {
    const bool listed =
        m_menu_tag == int(ListTag::Layers) || m_menu_tag == int(ListTag::Paints) || m_menu_tag == int(ListTag::Presets);
    if (!listed || itemType > int(PanelState::Collapsed) || itemType < int(PanelState::Open)) return;
    SceneObject* shown = itemType == int(PanelState::Open) ? m_dlg_ui.get() : m_note_button.get();
    const Rect px = shown && shown->activeInHierarchy() ? shownOnScreen(*shown) : Rect{0, 0, 0, 0};
    SceneObject& own = object();
    if (px.width < 1 || px.height < 1) {
        if (Collider* collider = own.get<Collider>()) collider->destroy();
        if (MeshRenderer* renderer = own.get<MeshRenderer>()) renderer->setMesh(nullptr);
        return;
    }
    // The shown rectangle in the panel's own units.
    const Vec3 P = own.position(), k = glm::max(glm::abs(own.lossyScale()), Vec3(1e-4f));
    const float x0 = (screenXtoGame(px.x) - P.x) / k.x, x1 = (screenXtoGame(px.x + px.width) - P.x) / k.x;
    const float y0 = (screenYtoGame(px.y) - P.y) / k.y, y1 = (screenYtoGame(px.y + px.height) - P.y) / k.y;
    showMesh(own, makeGrid({x0, y0, x1 - x0, y1 - y0}), material_dlg);
    own.getOrAdd<Collider>();
}

void ui_menu::deleteListedFile(const std::string& path) {
    try {
        if (path.ends_with(".img")) files::remove(path);
        if (path.ends_with(".json")) {
            files::remove(path);
            files::remove(path.substr(0, path.size() - 5) + ".png");
        }
    } catch (const std::exception& failure) {
        logWarning("deleting {} failed: {}", path, failure.what());
    }
}

void ui_menu::onButton(const std::string& c_path) {
    if (c_path == "clear") {
        // Only a file this menu lists is deleted.
        const bool listed =
            std::ranges::any_of(m_list, [&](const Ref<SceneObject>& row) { return row && row->name() == m_str; }) ||
            std::ranges::any_of(itemList, [&](const auto& item) { return item && item->id == m_str; });
        if (listed) deleteListedFile(m_str);
        logInfo("clear:{}", m_str);
    } else if (c_path == "select") {
        m_t = 1;
        logInfo("select:{}", m_str);
    } else if (c_path == "back") {
        object().destroy();
    } else if (WidgetHost* owner = host()) {
        owner->onButton(c_path);
    }
}

void ui_menu::onButton() {
    dropDestroyedRows();
    if (m_index < 0 || m_index >= int(m_list.size())) return;
    onButton("clear");
    m_list[m_index]->destroy();
    m_list.erase(m_list.begin() + m_index);
    m_type = 0;
    m_t = 0;
    m_index = -1;
    mouse_t = 0;
}

void ui_menu::onRow(int index) {
    // The rows of an open list cover its panel and are not held for it (a press there scrolls the list): their
    // clicks count toward the double click that pins the list, as the shown row's do through the panel itself.
    if (itemType == int(PanelState::Open)) clickTap(input().mousePosition());
    m_index = index;
    if (WidgetHost* owner = host()) owner->list_on_button(*this, m_menu_tag, index);
}

namespace {

/// A popup of the factory's `kind` for the gallery, named `name` (its backdrop too) and held as a popup; null, and
/// nothing left behind, when the factory gives no settings panel.
draw_ui* openGalleryPopup(WidgetHost& owner, int kind, const std::string& name) {
    SceneObject* popup = owner.config_menu(nullptr, kind);
    draw_ui* panel = popup ? popup->get<draw_ui>() : nullptr;
    if (!panel) {
        if (popup) popup->destroy();
        return nullptr;
    }
    popup->setName(name);
    if (panel->m_backButton) panel->m_backButton->setName(name + "_background");
    if (ui_pos* place = popup->get<ui_pos>()) holdAsPopup(*place);
    return panel;
}

void titleGalleryPopup(SceneObject& popup, const std::string& title) {
    if (SceneObject* heading = popup.findChild("title")) {
        if (Text* text = heading->get<Text>()) text->text = title;
    }
}

/// A button row of a gallery popup: it sends `id` with the row's index as its value.
SceneObject* galleryButton(draw_ui& panel, WidgetHost& owner, const std::string& id, int index,
                           const std::string& caption) {
    SceneObject* row = panel.onSet("button", &owner, id, float(index), 0, 1, "", caption);
    if (!row) return nullptr;
    // The button is named for what it sends, its row after it.
    row->setName(id + "_row");
    if (const ui_group* group = row->get<ui_group>(); group && group->m_button) group->m_button->object().setName(id);
    return row;
}

/// Screen pixels a gallery popup's captions are set at, at least, and the share of the safe width it may take.
constexpr float ReadableCaptionPixels = 14, SafeWidthShare = 0.92f;

/// The popup's scale: as wide as ten cells on a portrait phone, seven elsewhere, for a panel `width` units across;
/// never wider than most of the safe area, so that its rim stays clear of the screen's edges. Its captions grow
/// where it is shown small, so that they read.
void scaleGalleryPopup(SceneObject& popup, const draw_ui& panel, const WidgetHost& owner, float width) {
    width = std::max(width, 1.f);
    const float s = std::min(owner.m_ui_width_screen * (owner.m_screenType == 1 ? 10.f : 7.f) / width,
                             owner.GetValidScreenSafeArea().width * SafeWidthShare / width);
    popup.setLocalScale({s, s, 1});
    for (const Ref<SceneObject>& object : panel.m_list) {
        const ui_group* row = object ? object->get<ui_group>() : nullptr;
        if (row && row->m_buttonText && s > 0.01f)
            row->m_buttonText->fontSize = std::clamp(ReadableCaptionPixels / s, 17.f, 34.f);
    }
}

std::string cancelCaption(const WidgetHost& owner) {
    // The English table holds no word for it: its own label then.
    const std::string word = owner.getString("cancel");
    return word != "cancel" ? word : "Cancel";
}

}  // namespace

void holdAsPopup(ui_pos& place) {
    place.init();
    place.m_menu_tag = int(ListTag::PopupPanel);
    place.m_pos_info->x = 0;
    place.m_pos_info->y = 2;
    place.m_pos_info->x_type = int(DockMode::Centre);
    place.m_pos_info->y_type = int(DockMode::Centre);
    place.itemType = int(PanelState::PlacedPopup);
    place.ui_speed = 0;
}

void ui_menu::onTouchInfo(int index) {
    logInfo("onTouchInfo{}", m_menu_tag);
    WidgetHost* owner = host();
    if (!owner) return;
    if (m_menu_tag != int(ListTag::Gallery)) {
        m_index = index;
        if (bufferTemp* buffer = owner->controller(); buffer && index >= 0 && index < buffer->layerStack().count())
            buffer->layerStack().selectLayer(index);
        owner->onButton("layer_config");
        return;
    }
    if (scene().find(ImageActionsName)) return;
    draw_ui* panel = openGalleryPopup(*owner, 50, ImageActionsName);
    if (!panel) return;
    SceneObject* popup = &panel->object();
    if (RectTransform* rect = popup->get<RectTransform>()) {
        rect->setAnchoredPosition({0, -50});
        rect->sizeDelta = {82, 10};
    }
    panel->pageWidth = 1;
    galleryButton(*panel, *owner, "drop_image", index, owner->getString("Drop"));
    galleryButton(*panel, *owner, "cancel", index, cancelCaption(*owner));
    panel->update_menu();
    owner->relist_ui();
    if (ui_pos* place = popup->get<ui_pos>()) place->edit_t = 100;
    scaleGalleryPopup(*popup, *panel, *owner, 380);
    titleGalleryPopup(*popup, owner->getString("Images"));
}

void ui_menu::onTouchInfoButton(const std::string& tag, int index) {
    logInfo("{}{}", tag, index);
    if (m_menu_tag != int(ListTag::Gallery)) return onTouchInfo(index);
    WidgetHost* owner = host();
    if (!owner || index < 0 || index >= int(itemList.size())) return;
    // One question at a time: a second one replaces the first.
    if (SceneObject* open = scene().find(DropQuestionName)) {
        if (const draw_ui* asked = open->get<draw_ui>(); asked && asked->m_backButton) asked->m_backButton->destroy();
        open->destroy();
    }
    draw_ui* panel = openGalleryPopup(*owner, 71, DropQuestionName);
    if (!panel) return;
    SceneObject* popup = &panel->object();
    if (RectTransform* rect = popup->get<RectTransform>()) rect->setAnchoredPosition({0, 100});
    // The confirm button sends "drop"; its row carries the file and the row of the gallery it stands for.
    if (SceneObject* confirm = galleryButton(*panel, *owner, "drop", index, owner->getString("Drop"))) {
        if (ui_group* row = confirm->get<ui_group>()) {
            row->m_id = itemList[index]->id;
            row->m_value = float(index);
        }
    }
    galleryButton(*panel, *owner, "cancel", index, cancelCaption(*owner));
    // The question reads as it stands in every language.
    titleGalleryPopup(*popup, "是否要丢弃这份画稿?");
    panel->update_menu();
    const RectTransform* rect = popup->get<RectTransform>();
    scaleGalleryPopup(*popup, *panel, *owner, rect ? rect->size().x : 380);
    owner->relist_ui();
    if (ui_pos* place = popup->get<ui_pos>()) place->edit_t = 80;
}

int ui_menu::removeItem(int index) {
    if (index < 0 || index >= int(itemList.size())) return 1;
    const std::shared_ptr<menuClass> item = itemList[index];
    if (item->ui) item->ui->destroy();
    try {
        files::remove(item->id);
    } catch (const std::exception& failure) {
        logWarning("deleting {} failed: {}", item->id, failure.what());
    }
    logInfo("{}", item->id);
    itemList.erase(itemList.begin() + index);
    if (index < int(imageList.size())) imageList.erase(imageList.begin() + index);
    relist();
    edit_t = 500;
    if (draw_ui* panel = object().get<draw_ui>(); panel && panel->m_backButton) panel->m_backButton->destroy();
    return 1;
}

void ui_menu::onMouse1(int x, int y, int type, int) {
    if (type == int(UiEvent::Press) && m_type == 2) {
        mouse_t = 0;
        m_type = 0;
        return;
    }
    if (m_type > 0) return;
    switch (UiEvent(type)) {
        case UiEvent::Press:
            pressTicks(x, y);
            // Far below the panel the press is no tap.
            if (screenYtoGame(float(y)) < object().position().y - m_rect.height) mouse_t = 20;
            return;
        case UiEvent::Drag:
            if (mouse_t >= 1) dragTicks(x, y);
            return;
        case UiEvent::Release:
            releaseTicks();
            start_x = start_y = 0;
            button_t = 0;
            pos_type = 1;
            logInfo("5");
            return;
    }
}

Routine ui_menu::show(std::string str) {
    if (str == "show_row" && itemType == int(PanelState::Open)) {
        co_await nextFrame();
        if (const std::optional<float> target = scrollTarget(m_index)) {
            for (int i = 0; i < 15 && content(); ++i) {
                RectTransform& list = *content();
                list.setAnchoredPosition(list.anchoredPosition() + 0.2f * (Vec2(0, *target) - list.anchoredPosition()));
                co_await nextFrame();
            }
            if (RectTransform* list = content()) list->setAnchoredPosition({0, *target});
        }
        co_return;
    }
    dropDestroyedRows();
    const Ref<SceneObject> item = m_index >= 0 && m_index < int(m_list.size()) ? m_list[m_index] : nullptr;
    if (str == "showImage" && item) {
        // The picture opens as a new canvas; its path never becomes the document the next save writes.
        if (WidgetHost* owner = host()) owner->onLoadImage(item->name());
        co_await riseAway(item, 1);
    }
    if (str == "hide" || str == "show" || str == "free") {
        for (const Ref<SceneObject>& row : m_list) {
            if (row) row->setActive(str == "show");
        }
        if (str == "free") {
            if (m_dlg_ui) m_dlg_ui->destroy();
            onButton("back");
        }
    }
    if (str == "showDraw") {
        co_await slideAway(item);
        co_return;
    }
    if (str == "clear") {
        // Held on the selected row for about 0.3 s, the row shows its confirmation.
        for (int i = 0; i < 10 && mouse_t != 0 && m_t == 1; ++i) co_await seconds(0.03);
        mouse_t = 0;
        m_type = 2;
        button_t = 1;
        if (m_note_button) m_note_button->setActive(true);
        if (m_note_text) m_note_text->object().setActive(false);
        m_t = 1;
        co_return;
    }
    if (m_note) m_note->destroy();
    if (m_button) m_button->destroy();
    // The menu goes last: an inactive object's routines wait until it is shown again.
    if (str == "hide") object().setActive(false);
    co_await nextFrame();
}

}  // namespace vt
