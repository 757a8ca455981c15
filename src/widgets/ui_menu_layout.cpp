// The list menu's layout: its collapsed row, its open content panel and the rows in it, the gallery's grid and
// frame, popups, footers and information rows placed about the panel, and where a row scrolls into view.
#include "engine/mapping.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "widgets/config_mat.h"
#include "widgets/ui_group.h"
#include "widgets/ui_menu.h"

namespace vt {
namespace {

Material* materialOf(SceneObject& row) {
    Graphic* graphic = row.get<Image>();
    return graphic && graphic->material ? graphic->material.get() : nullptr;
}

Vec2 screenSize() { return {float(std::max(screen().width, 1)), float(std::max(screen().height, 1))}; }

}  // namespace

float ui_menu::rowHeight() const {
    switch (ListTag(m_menu_tag)) {
        case ListTag::Layers: return 170;
        case ListTag::Paints:
        case ListTag::SystemMenu: return 45;
        case ListTag::Presets: return 105;
        default: return ui_width_screen;
    }
}

Vec2 ui_menu::collapsedRowSize() const {
    switch (ListTag(m_menu_tag)) {
        case ListTag::Layers: return {170, 170};
        case ListTag::Paints: return {225, 45};
        case ListTag::Presets: return {315, 105};
        // The system menu and popup panels keep the size their rows have.
        case ListTag::SystemMenu:
        case ListTag::PopupPanel: return Vec2(-1);
        default: return {10, 10};
    }
}

void ui_menu::relist() {
    if (categroy == "screen") return;
    WidgetHost* owner = host();
    if (!owner) return;
    ui_width = owner->m_ui_width;
    ui_width_screen = owner->m_ui_width_screen;
    if (m_menu_tag == int(ListTag::Gallery) && !m_list.empty()) {
        // The gallery frame: the view fills its holder (the screen, or the safe area) less two cells above and
        // below; up to four corner buttons stand in those bands, a quarter cell in from the holder's edges so that
        // they clear the rim of a frame drawn there.
        const float C = ui_width_screen;
        for (size_t i = 0; i < m_list.size() && i < 5; ++i) {
            RectTransform* rect = m_list[i] ? m_list[i]->get<RectTransform>() : nullptr;
            if (!rect) continue;
            if (i == 0) {
                const RectTransform* holder = rect->parentRect();
                const Vec2 room = holder ? holder->size() : screenSize();
                rect->setSize(0, room.x);
                rect->setSize(1, room.y - 4 * C);
                m_list[i]->setLocalScale(object().lossyScale());
                rect->setAnchoredPosition({0, 0});
                continue;
            }
            const float k = rect->size().y > 0 ? C / rect->size().y : 1;
            m_list[i]->setLocalScale({k, k, 1});
            const float in = C * 0.75f;
            const Vec2 corners[] = {{in, -in}, {-in, -in}, {-in, in}, {0, -in}};
            rect->setAnchoredPosition(corners[i - 1]);
        }
        return;
    }
    if (itemType == int(PanelState::Collapsed))
        collapsedRow();
    else if (itemType <= int(PanelState::Open))
        openPanel();
    placePopups();
}

void ui_menu::placePopups() {
    const float sw = getScreenWidthInGame(), sh = getScreenHeightInGame();
    const Vec2 px = screenSize();
    const float C = ui_width_screen, c = ui_width;
    const float w = m_rect.width, h = m_rect.height;
    const Vec3 P = object().position();
    // World lengths as pixels of the screen.
    const auto pixelsX = [&](float x) { return x / sw * px.x; };
    const auto pixelsY = [&](float y) { return y / sh * px.y; };
    // A part of the canvas interface placed about the screen's centre.
    const auto onCanvas = [this](SceneObject& part) -> RectTransform* {
        RectTransform* rect = part.get<RectTransform>();
        if (!rect) return nullptr;
        if (SceneObject* canvas = scene().find(m_canvas); canvas && part.parent() != canvas) part.setParent(canvas);
        setAnchors(*rect, {0.5f, 0.5f}, {0.5f, 0.5f});
        rect->pivot = {0.5f, 0.5f};
        return rect;
    };
    const auto named = [&](SceneObject& part) {
        if (!id.empty()) part.setName(id);
    };
    RectTransform* panel = m_dlg_ui ? m_dlg_ui->get<RectTransform>() : nullptr;

    // A menu of the canvas interface shows its content in its upper part.
    if (itemType == int(PanelState::Open) && categroy == Category::Menu && panel) {
        if (const RectTransform* own = object().get<RectTransform>()) {
            panel->setSize(0, own->size().x);
            panel->setSize(1, 0.76f * own->size().y);
        }
        m_dlg_ui->setLocalScale(object().lossyScale());
        panel->setAnchoredPosition({0, 0});
    }
    // A docked popup hangs its content under the panel's top edge, a placed one under its place.
    if (itemType == int(PanelState::DockedPopup) && m_dlg_ui && (panel = onCanvas(*m_dlg_ui))) {
        named(*m_dlg_ui);
        panel->setAnchoredPosition(
            {pixelsX(P.x - m_pivot.x * w), pixelsY(P.y + h / 2 - m_pivot.y * h) - 0.7f * C - panel->size().y / 2});
    }
    if (itemType == int(PanelState::PlacedPopup) && m_dlg_ui && (panel = onCanvas(*m_dlg_ui))) {
        named(*m_dlg_ui);
        const float height = panel->size().y;
        panel->setAnchoredPosition(
            {pixelsX(P.x) - m_pivot.x * 300, pixelsX(P.y) + height / 2 - m_pivot.y * height - 0.7f * C});
    }
    // The footer sits along the panel's bottom edge, most of its width.
    if (RectTransform* footer = m_bottom_ui ? onCanvas(*m_bottom_ui) : nullptr) {
        const float s = footer->size().x > 0 ? 0.85f * pixelsX(w) / footer->size().x : 1;
        m_bottom_ui->setLocalScale({s, s, 1});
        footer->setAnchoredPosition(
            {pixelsX(P.x + w / 2 - m_pivot.x * w), 0.1f * C + pixelsY(P.y - h / 2) + footer->size().y * s / 2});
    }
    // Rows of an information menu hang one below the other from its top centre.
    const auto hangBelowTop = [&](SceneObject& part, ui_touch& row, float down) {
        row.relist();
        Vec3 at = fixedToPoint({0, -down}, row.m_rect, row.m_pivot, {0.5f, 1}, {0.5f, 1});
        at.z = P.z - 0.1f;
        part.setPosition(at);
    };
    if (categroy == Category::Info) {
        dropDestroyedRows();
        for (size_t i = 0; i < m_list.size(); ++i) {
            ui_touch* row = m_list[i]->get<ui_touch>();
            if (!row) continue;
            row->m_rect = {m_rect.x, m_rect.y, 0.9f * w, c};
            hangBelowTop(*m_list[i], *row, 0.7f * c + 1.2f * c * float(i));
        }
    }
    // The picture library shows its plane under its title.
    if (itemType == int(PanelState::Library) && m_dlg_ui) {
        m_dlg_ui->setParent(&object());
        if (ui_touch* plane = m_dlg_ui->get<ui_touch>()) {
            plane->m_rect = {m_rect.x, m_rect.y, 0.9f * w, 0.9f * w};
            hangBelowTop(*m_dlg_ui, *plane, 0.7f * c);
        }
        m_dlg_ui->setLocalScale(Vec3(1));
    }
}

void ui_menu::collapsedRow() {
    WidgetHost& owner = *host();
    if (hide_button) hide_button->destroy();
    SceneObject* row = owner.list_get_ui(*this, m_menu_tag, m_index);
    // The row shown before goes unless it is the one to show: rows are kept by their records, whose places in
    // the list change.
    if (m_note_button && m_note_button.get() != row) {
        m_note_button->setParent(nullptr);
        m_note_button->setActive(false);
        m_note_button = nullptr;
    }
    if (m_dlg_ui) {
        m_dlg_ui->destroy();
        m_dlg_ui = nullptr;
    }
    if (!row) return;
    m_note_button = row;
    const SysInfo& theme = owner.settings();
    // A row whose look follows the frosted backdrop gets its background and direction from that every step.
    bool backdropLook = false;
    if (config_mat* driver = row->get<config_mat>()) {
        driver->m_type =
            m_menu_tag == int(ListTag::Presets) || m_menu_tag == int(ListTag::Layers) ? int(MatKind::Still) : 0;
        driver->m_color = Color{0.2f, 0.2f, 0.2f, 0.5f};
        // The shown row stands for its list: holding it holds the list, two clicks of it pin the list open.
        driver->m_target = &object();
        backdropLook = driver->m_type != int(MatKind::Still);
    }
    row->setParent(scene().find(m_canvas));
    row->setActive(true);
    Image* image = row->get<Image>();
    if (image) image->color = m_menu_tag == int(ListTag::Layers) ? White : theme.ui_color;
    if (Material* m = materialOf(*row)) {
        m->set("_ui_hide", itemType);
        m->set("_view_rect", Vec4(0, 0, 1, 1));
        Color ink = theme.ui_text_color;
        if (m_menu_tag == int(ListTag::Paints) || m_menu_tag == int(ListTag::SystemMenu)) ink = White;
        if (m_menu_tag == int(ListTag::Presets)) ink = Color{1, 1, 1, 0};
        m->set("_color", ink);
        if (!backdropLook) {  // else two writers would change it back and forth, redrawing every frame
            m->set("_bgColor", theme.ui_color);
            m->set("_direction", 1);
        }
        m->set("_a", 1);
        // A layer's row keeps its own look, its picture; the others show as a panel or a lit row.
        if (m_menu_tag != int(ListTag::Layers))
            m->set("_type", m_menu_tag == int(ListTag::Paints) || m_menu_tag == int(ListTag::SystemMenu) ? 3 : 0);
    }
    if (const ui_group* group = row->get<ui_group>(); group && group->m_buttonText)
        group->m_buttonText->color = Color{0.16f, 0.17f, 0.19f, 1};  // ink on the light body of a collapsed row
    RectTransform* rect = row->get<RectTransform>();
    if (!rect) return;
    Vec2 size = collapsedRowSize();
    if (size.x < 0) {
        size = rect->size();
    } else {
        rect->setSize(0, size.x);
        rect->setSize(1, size.y);
    }
    const float C = ui_width_screen;
    float k = 1;
    if (m_menu_tag == int(ListTag::Layers)) k = owner.m_screenType == 1 ? 2.8f : 2.5f;
    if (m_menu_tag == int(ListTag::Paints) || m_menu_tag == int(ListTag::Presets)) k = 6;
    const float scale = size.x > 0 ? k * C / size.x : 1;
    row->setLocalScale({scale, scale, 1});
    // The row hangs from the panel's place, centred on it (a layer row from its right edge).
    const Vec3 at = object().position();
    const float across = m_menu_tag == int(ListTag::Layers) ? 1 : 0.5f;
    rect->pivot = {0.5f, 0.5f};
    setAnchors(*rect, {0, 0}, {0, 0});
    rect->setAnchoredPosition(
        {gameXtoScreen(at.x) - (across - 0.5f) * size.x * scale, gameYtoScreen(at.y) - 0.5f * size.y * scale});
}

void ui_menu::openPanel() {
    if (!m_dlg_ui) {
        SceneObject* panel = scene().instantiate(m_item, scene().find(m_canvas));
        if (!panel) return;
        m_dlg_ui = panel;
    }
    SceneObject& panel = *m_dlg_ui;
    panel.setName(id.empty() ? object().name() + "_content" : id);
    if (config_mat* driver = panel.get<config_mat>()) driver->m_target = &object();
    panel.tag = "touch";
    WidgetHost& owner = *host();
    if (Text* title = panel.findChild("title") ? panel.findChild("title")->get<Text>() : nullptr) {
        if (m_menu_tag == int(ListTag::Layers)) title->text = owner.getString("Layer");
        if (m_menu_tag == int(ListTag::Paints)) title->text = owner.getString("Paints");
        if (m_menu_tag == int(ListTag::Presets)) title->text = owner.getString("Burshes");
    }
}

void ui_menu::styleRow(SceneObject& row, const RectTransform& view) {
    // In the open list a row is a row alone: a press on it scrolls the list or chooses.
    if (config_mat* driver = row.get<config_mat>()) driver->m_target = nullptr;
    Material* m = materialOf(row);
    RectTransform* rect = row.get<RectTransform>();
    if (!m || !rect) return;
    const Vec2 screenPx = screenSize();
    const Vec3 scale = row.lossyScale();
    const Rect shown = rect->canvasRect();
    m->set("_start_x", shown.x);
    m->set("_start_y", shown.y);
    m->set("_width", rect->size().x * scale.x);
    m->set("_height", rect->size().y * scale.y);
    m->set("_pos", 0);
    m->set("_screenWidth", screen().width);
    m->set("_screenHeight", screen().height);
    m->set("_ui_hide", itemType);
    const Rect visible = view.canvasRect();
    m->set("_view_rect", Vec4(visible.x / screenPx.x, visible.y / screenPx.y, visible.width / screenPx.x,
                              visible.height / screenPx.y));
}

void ui_menu::layoutRows() {
    RectTransform* panel = m_dlg_ui ? m_dlg_ui->get<RectTransform>() : nullptr;
    RectTransform* list = content();
    WidgetHost* owner = host();
    if (!panel || !list || !owner) return;
    const int count = rowCount();
    const float e = rowHeight();
    const float C = ui_width_screen;
    const Vec3 at = object().position();
    if (m_menu_tag == int(ListTag::Gallery)) return layoutGallery(count);
    float width = e, height = e * float(count), scale = 1;
    float across = 0.5f;
    switch (ListTag(m_menu_tag)) {
        case ListTag::Layers:
            height = std::min(height, 7 * e);
            scale = (owner->m_screenType == 1 ? 2.8f : 2.5f) * C / width;
            across = 1;
            break;
        case ListTag::Paints:
            width = 5 * e;
            scale = 6 * C / width;
            break;
        case ListTag::Presets:
            width = 3 * e;
            scale = 6 * C / width;
            height = std::min(height, 7 * e);
            break;
        case ListTag::SystemMenu:
            // A window of five and a half rows that scrolls, six cells wide.
            width = 150;
            height = 250;
            scale = 6 * C / (width - 1);
            // On a short screen the window keeps above the safe area's bottom edge, a cell clear of it.
            if (const float room = gameYtoScreen(at.y) - owner->GetValidScreenSafeArea().y - C; room > 0)
                scale = std::min(scale, room / height);
            break;
        default: width = 3 * e; break;
    }
    // A list scrolls rather than run off the screen or over the main bar along the bottom, and one with more room
    // above its place than below opens upward; at least one row shows.
    bool upward = false;
    if (m_menu_tag == int(ListTag::Layers) || m_menu_tag == int(ListTag::Paints) ||
        m_menu_tag == int(ListTag::Presets)) {
        const Rect safe = owner->GetValidScreenSafeArea();
        const float top = gameYtoScreen(at.y);
        const float below = top - safe.y - 2.2f * C, above = safe.y + safe.height - top - 0.3f * C;
        upward = above > below && height * scale > below;
        if (const float room = (upward ? above : below) / scale; room > e) height = std::min(height, room);
    }
    panel->setSize(0, width);
    panel->setSize(1, height);
    m_dlg_ui->setLocalScale({scale, scale, 1});
    setAnchors(*panel, {0, 0}, {0, 0});
    panel->pivot = {0.5f, upward ? 0.f : 1.f};
    // The content hangs from the panel's top, centred under it (the layer list from its right edge).
    panel->setAnchoredPosition({gameXtoScreen(at.x) - (across - 0.5f) * width * scale, gameYtoScreen(at.y)});
    list->setSize(0, width - 1);
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        SceneObject* row = owner->list_get_ui(*this, m_menu_tag, i);
        if (!row) continue;
        row->setParent(&list->object());
        row->setActive(true);
        row->setLocalScale(m_menu_tag == int(ListTag::SystemMenu) ? Vec3(1, 1, 0) : Vec3(1));
        RectTransform* rect = row->get<RectTransform>();
        if (!rect) continue;
        setAnchors(*rect, {0, 1}, {0, 1});
        rect->pivot = {0, 1};
        float rowH = e;
        if (m_menu_tag == int(ListTag::Layers)) {
            const Image* image = row->get<Image>();
            if (image && image->texture && image->texture->size().x > 0)
                rowH = (width - 1) * float(image->texture->size().y) / float(image->texture->size().x);
            if (Material* m = materialOf(*row)) m->set("_bgColor", Color{1, 1, 1, i == m_index ? 1.f : 0.3f});
        } else if (Material* m = materialOf(*row)) {
            m->set("_direction", 0);
        }
        rect->setSize(0, width - 1);
        rect->setSize(1, rowH);
        rect->setAnchoredPosition({0, -sum});
        sum += rowH;
        if (m_menu_tag == int(ListTag::SystemMenu)) row->layer = Layer::Water;
        styleRow(*row, *panel);
    }
    if (m_menu_tag != int(ListTag::SystemMenu)) {
        list->setSize(1, sum + 1);
        return;
    }
    // The system menu opens on its first row; then it stays where the user scrolls it, live or not.
    const float contentHeight = 45 * float(count) + 30;
    if (list->size().y == contentHeight) return;
    list->setSize(1, contentHeight);
    if (ScrollView* view = m_dlg_ui->getInChildren<ScrollView>()) view->setNormalizedPosition({0, 1});
}

void ui_menu::layoutGallery(int count) {
    RectTransform* list = content();
    WidgetHost* owner = host();
    if (!list || !owner || count == 0) return;
    const Vec2 screenPx = screenSize();
    const float g = screenPx.x * 0.86f * (owner->m_screenType == 1 ? 0.5f : 0.25f);
    const float menuWidth = m_rect.width / getScreenWidthInGame() * screenPx.x;
    const int h = std::max(truncInt((menuWidth / g)), 1);
    const int k = std::min(count, h);
    const int n = (count + k - 1) / k;
    // The content spans the gallery view, less a pixel.
    if (const RectTransform* view = m_dlg_ui ? m_dlg_ui->get<RectTransform>() : nullptr)
        list->setSize(0, std::max(view->size().x - 1, 1.f));
    const float contentWidth = list->size().x;
    list->setSize(1, 1.35f * g * float(n));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < k; ++j) {
            const int item = count - 1 - (i * k + j);
            if (item < 0) continue;
            SceneObject* cell = owner->list_get_ui(*this, m_menu_tag, item);
            RectTransform* rect = cell ? cell->get<RectTransform>() : nullptr;
            if (!rect) continue;
            cell->setParent(&list->object());
            setAnchors(*rect, {0, 1}, {0, 1});
            rect->pivot = {0, 1};
            rect->setSize(0, 500);
            rect->setSize(1, 500);
            cell->setLocalScale({g / 500, g / 500, 1});
            rect->setAnchoredPosition(
                {g * float(j) + (contentWidth - g * float(h)) / float(h + 1) * float(j + 1), -g * float(i) - 20});
            if (Material* m = materialOf(*cell)) {
                m->set("_direction", 0);
                m->set("_rate", 50);
                m->set("_image_scale", 0.1f);
                m->set("_ui_hide", itemType);
                m->set("_a", 1);
                m->set("_type", 0);
            }
        }
    }
}

Rect ui_menu::put_ui(SceneObject& item) {
    m_dlg_ui = &item;
    const RectTransform* rect = item.get<RectTransform>();
    const Vec2 size = rect ? rect->size() : Vec2(0);
    const Vec3 scale = item.lossyScale();
    const Vec2 screenPx = screenSize();
    m_rect = {0, 0, size.x * scale.x / screenPx.x * getScreenWidthInGame(),
              size.y * scale.y / screenPx.y * getScreenHeightInGame()};
    return m_rect;
}

std::optional<float> ui_menu::scrollTarget(int index) const {
    const float C = ui_width_screen;
    float w = 1;  // the row step, pixels
    switch (ListTag(m_menu_tag)) {
        case ListTag::Layers:
        case ListTag::Gallery: w = 2 * C; break;
        case ListTag::Paints:
        case ListTag::SystemMenu: w = C; break;
        case ListTag::Presets: w = 1.8f * C; break;
        default: break;
    }
    const RectTransform* list = content();
    const RectTransform* view = m_dlg_ui ? m_dlg_ui->get<RectTransform>() : nullptr;
    if (!list || !view) return std::nullopt;
    // The rows as they are laid out, in the content's own units: the list's scale makes a cell's pixels another
    // length there.
    if (const int count = const_cast<ui_menu*>(this)->rowCount(); count > 0 && m_menu_tag != int(ListTag::Gallery)) {
        const float margin = m_menu_tag == int(ListTag::SystemMenu) ? 30 : 1;
        if (const float pitch = (list->size().y - margin) / float(count); pitch > 0) w = pitch;
    }
    const float offset = list->anchoredPosition().y, viewHeight = view->size().y;
    const float row = float(std::max(index, 0));
    if (offset < w * row && offset + viewHeight > w * (row + 1)) return std::nullopt;
    return std::min(std::max(0.f, w * (row + 1) - viewHeight), list->size().y - viewHeight);
}

Rect ui_menu::onShow(int index) {
    const std::optional<float> target = scrollTarget(index);
    RectTransform* list = content();
    if (!target || !list) return {0, 0, 0, 0};
    const Vec2 at = list->anchoredPosition();
    list->setAnchoredPosition(at + 0.2f * (Vec2(0, *target) - at));
    return {0, 0, 100, 100};
}

Rect ui_menu::getRect(int index) const {
    if (!IsValidRect(m_rect)) return {0, 0, 0, 0};
    return {-105 * float(index), -m_rect.height, 100, 100};
}

}  // namespace vt
