/*
 * Builds a panel of rows from templates, lays them out and pages through them. Both onSet forms go
 * through addRow, which appends to m_list and grows the panel; the update_menu methods then place
 * the listed rows again, each in its own arrangement. The field page is the index of a row, not
 * the number of a page, and onButton moves it before asking for a new layout. m_mat, left by the
 * last row that has an image, is what the backdrop is later drawn with.
 */
#include "widgets/draw_ui.h"

#include "engine/mapping.h"
#include "platform/core/log.h"
#include "platform/runtime.h"
#include "widgets/config_mat.h"
#include "widgets/ui_group.h"

namespace vt {

void draw_ui::onStart() {
    update_menu();
    m_x = m_y = 0;
    m_direction = 0;
}

SceneObject* draw_ui::onSet(const std::string& c_type, WidgetHost* c_info, const std::string& c_id, float c_value,
                            float c_start, float c_end, const std::string& pre, const std::string& title,
                            SceneObject*) {
    // This form makes a full row, which also gets the button's value, the back button and the dark
    // look; the form that starts with an int does not.
    return addRow(true, c_type, c_info, c_id, c_value, c_start, c_end, pre, title);
}

SceneObject* draw_ui::onSet(int, const std::string& c_type, WidgetHost* c_info, const std::string& c_id, float c_value,
                            float c_start, float c_end, const std::string& pre, const std::string& title) {
    return addRow(false, c_type, c_info, c_id, c_value, c_start, c_end, pre, title);
}

SceneObject* draw_ui::addRow(bool full, const std::string& c_type, WidgetHost* c_info, const std::string& c_id,
                             float c_value, float c_start, float c_end, const std::string& pre,
                             const std::string& title) {
    const bool button = c_type == "button";
    // A template named by the caller comes first. Without one, a button with no title takes
    // LegacyButton, and the rest take the button or slider template.
    std::string templateName = button ? m_button_pre : m_slider_pre;
    if (!pre.empty()) templateName = pre;
    if (button && title.empty() && pre.empty()) templateName = LegacyButton;
    SceneObject* row = scene().instantiate(templateName, &object());
    if (!row) return nullptr;
    if (ui_group* group = row->get<ui_group>())
        group->onSet(c_info, c_id, c_value, c_start, c_end, nullptr, title, nullptr);
    if (button) {
        ui_group* group = row->get<ui_group>();
        if (group && group->m_buttonText && !title.empty()) group->m_buttonText->text = title;
        SceneObject* inner = group && group->m_button ? &group->m_button->object() : nullptr;
        // When the button is a separate object inside the row, its own group needs the id too, as
        // the row's group alone received it above. A button on the row itself needs nothing more.
        if (ui_group* innerGroup = inner && inner != row ? inner->get<ui_group>() : nullptr) {
            innerGroup->m_id = c_id;
            if (full) {
                innerGroup->m_value = c_value;
                if (m_backButton) innerGroup->m_bak = m_backButton;
            }
        }
    }
    m_list.emplace_back(row);
    RectTransform* rect = row->get<RectTransform>();
    const Vec2 rowSize = rect ? rect->size() : Vec2(RowWidth, RowHeight);
    row->setLocalScale(Vec3(1));
    m_y += std::trunc(rowSize.y);
    // The width is that of pageWidth columns with a margin around each: two columns and a bian of
    // 10 give 2 * RowWidth + 30. update_menu1 reads m_width later, so rows must be added before it
    // runs.
    m_width = int(float(pageWidth) * RowWidth + float(bian) * float(pageWidth + 1));
    // The panel is resized before its size is read, because the row's position is counted from the
    // panel's centre. With a bian of 10 and m_y at 0 before, a first row 100 high makes the panel
    // 120 high and lands at y = -110 + 60 + 50 = 0. Rows added earlier are not moved when the
    // panel grows; a layout call does that.
    if (RectTransform* panel = panelRect()) {
        panel->setSize(0, float(m_width));
        panel->setSize(1, m_y + 2 * float(bian));
        const Vec2 size = panel->size();
        if (rect)
            rect->setAnchoredPosition({float(bian) - size.x * 0.5f + rowSize.x * 0.5f,
                                       -(m_y + float(bian)) + size.y * 0.5f + rowSize.y * 0.5f});
    }
    if (Image* image = row->get<Image>()) {
        // Each row gets its own material copy, so that its settings stay off the other rows.
        if (image->material) image->material = copyOf(image->material);
        m_mat = image->material;
        WidgetHost* owner = findWidgetHost();
        if (m_mat) {
            const RectTransform* panel = panelRect();
            m_mat->set("_img", owner ? owner->uiTexture() : nullptr);
            m_mat->set("_direction", 1);
            if (panel) {
                m_mat->set("_start_x", panel->anchoredPosition().x);
                m_mat->set("_start_y", panel->anchoredPosition().y);
                m_mat->set("_width", panel->size().x * object().lossyScale().x);
                m_mat->set("_height", panel->size().y * object().lossyScale().y);
            }
            m_mat->set("_pos", 0);
            m_mat->set("_screenWidth", screen().width);
            m_mat->set("_screenHeight", screen().height);
            m_mat->set("_a", 1);
            if (full) m_mat->set("_bgColor", Color{0, 0, 0, 1});
            m_mat->set("_ui_hide", 0);
            m_mat->set("_type", 0);
        }
    }
    if (full) {
        if (config_mat* driver = row->get<config_mat>()) {
            driver->m_color = Color{0, 0, 0, 1};
            driver->m_t = 0.2f;
            driver->rect_range = 0.03f;
        }
    }
    return row;
}

// Puts a row at a centre given relative to the panel's centre. It also switches the row on, since
// a paged layout may have switched it off.
void draw_ui::place(SceneObject& row, Vec2 centre, Vec2 size) {
    row.setActive(true);
    row.setParent(&object());
    row.setLocalScale(Vec3(1));
    if (RectTransform* rect = row.get<RectTransform>()) {
        rect->setSize(0, size.x);
        rect->setSize(1, size.y);
        rect->setAnchoredPosition(centre);
    }
}

void draw_ui::update_menu() {
    resetBounds();
    // Destroyed rows must leave the list before rowCount is taken, because the loop dereferences
    // every entry.
    dropDestroyedRows();
    RectTransform* panel = panelRect();
    if (!panel) return;
    WidgetHost* owner = findWidgetHost();
    const float T = owner ? owner->m_ui_width_screen : 0;
    const float b = float(bian);
    const int n = rowCount();
    const Vec2 size{(b + RowWidth) * 2 + b, float((n + 1) / 2) * (b + RowHeight) + b + 40 + T};
    panel->setSize(0, size.x);
    panel->setSize(1, size.y);
    const float top = b + 40;  // room for the title
    for (int i = 0; i < n; ++i) {
        const float column = float(i % 2), line = float(i / 2);
        place(*m_list[i],
              {(b + RowWidth) * column + b - size.x * 0.5f + RowWidth / 2,
               size.y * 0.5f - (top + (b + RowHeight) * line) - RowHeight / 2},
              {RowWidth, RowHeight});
    }
    if (page >= BackdropPage) backdropImage();
}

// Shows at most pageSize rows, starting at index page, in the same two columns but without the
// title's room. With 7 rows, a pageSize of 4 and page at 4, three rows are shown on two lines.
void draw_ui::update_menu2() {
    resetBounds();
    dropDestroyedRows();
    RectTransform* panel = panelRect();
    if (!panel) return;
    WidgetHost* owner = findWidgetHost();
    const float T = owner ? owner->m_ui_width_screen : 0;
    const float b = float(bian);
    const int n = rowCount();
    // The lower bound of 0 covers a page beyond the end of the list, for instance after rows were
    // destroyed; the panel then has no lines.
    const int shown = std::max(0, std::min(pageSize, n - page));
    const Vec2 size{(b + RowWidth) * 2 + b, float((shown + 1) / 2) * (b + RowHeight) + b + T};
    panel->setSize(0, size.x);
    panel->setSize(1, size.y);
    for (int i = 0; i < n; ++i) {
        SceneObject& row = *m_list[i];
        if (i < page || i >= page + pageSize) {
            row.setActive(false);
            continue;
        }
        const float column = float((i - page) % 2), line = float((i - page) / 2);
        place(row,
              {(b + RowWidth) * column + b - size.x * 0.5f + RowWidth / 2,
               size.y * 0.5f - (b + (b + RowHeight) * line) - RowHeight / 2},
              {RowWidth, RowHeight});
    }
    if (page >= BackdropPage) backdropImage();
}

// Fills columns from top to bottom and keeps each row's own size, unlike the other two layouts.
// The panel's height is always that of pageSize lines, even when fewer rows are left.
void draw_ui::update_menu1() {
    resetBounds();
    dropDestroyedRows();
    RectTransform* panel = panelRect();
    if (!panel) return;
    WidgetHost* owner = findWidgetHost();
    const float T = owner ? owner->m_ui_width_screen : 0;
    const float b = float(bian);
    const int n = rowCount();
    const Vec2 size{float(m_width), T + b + float(pageSize) * (b + RowHeight)};
    panel->setSize(0, size.x);
    panel->setSize(1, size.y);
    for (int i = 0; i < n; ++i) {
        SceneObject& row = *m_list[i];
        if (i < page || i >= page + pageSize * pageWidth) {
            row.setActive(false);
            continue;
        }
        row.setActive(true);
        row.setParent(&object());
        row.setLocalScale(Vec3(1));
        RectTransform* rect = row.get<RectTransform>();
        if (!rect) continue;
        const Vec2 rowSize = rect->size();
        const float columnX = i - page < pageSize ? b : 2 * b + RowWidth;
        const float line = float((i - page) % pageSize);
        rect->setAnchoredPosition({columnX - size.x * 0.5f + rowSize.x * 0.5f,
                                   size.y * 0.5f - (T + b + (b + RowHeight) * line) - rowSize.y * 0.5f});
    }
    if (page >= BackdropPage) backdropImage();
}

void draw_ui::backdropImage() {
    RectTransform* panel = panelRect();
    if (!panel || !m_mat) return;
    // The copy keeps the values set below away from the row whose material m_mat was.
    m_mat = copyOf(m_mat);
    const float sw = getScreenWidthInGame(), sh = getScreenHeightInGame();
    const float width = float(std::max(screen().width, 1)), height = float(std::max(screen().height, 1));
    const Vec2 at = panel->anchoredPosition();
    SceneObject& image = scene().create("draw_ui_backdrop");
    image.setParent(&object());
    image.layer = Layer::Ui;
    // Turns the panel's position in screen pixels into game units about the screen's centre: an x
    // of half the screen width becomes 0. The width and height used as divisors are kept at 1 or
    // more.
    image.setLocalPosition({sw * (at.x / width) - sw * 0.5f, sh * (at.y / height) - sh * 0.5f, -0.1f});
    const Vec3 scale = object().localScale();
    set_ui_uv(0, 0, sw * panel->size().x / width * scale.x, sh * panel->size().y / height * scale.y, m_mat, {0, 0},
              &image);
    image.setLocalScale(Vec3(1));
    WidgetHost* owner = findWidgetHost();
    m_mat->set("_img", owner ? owner->uiTexture() : nullptr);
    m_mat->set("_direction", 1);
    m_mat->set("_start_x", ui_start_x);
    m_mat->set("_start_y", ui_start_y);
    m_mat->set("_width", ui_x - ui_start_x);
    m_mat->set("_height", ui_y - ui_start_y);
    m_mat->set("_pos", 0);
    m_mat->set("_screenWidth", screen().width);
    m_mat->set("_screenHeight", screen().height);
    m_mat->set("_scale", 0.3f);
    m_mat->set("_a", 1);
    // An empty word skips the debounce and the paging and only destroys the previous backdrop. It
    // must come before m_img takes the new image, or the new one would be destroyed instead.
    onButton("");
    m_img = &image;
}

void draw_ui::onButton(const std::string& str) {
    if (str == "close") object().destroy();
    // While m_direction is above 0, further words are dropped, so one press cannot turn several
    // pages. "close" has been handled by then and is not held back.
    if (m_direction > 0 && !str.empty()) return;
    if (!str.empty()) m_direction = DebounceSteps;
    const int n = rowCount();
    WidgetHost* owner = findWidgetHost();
    if (str == "back" && page > 0) {
        // A step back that would pass the start stops at row 0: from page 6 with a step of 8 it
        // gives 0, not -2.
        page = std::max(page - pageSize * pageWidth, 0);
        logInfo("back{}", page);
        update_menu();
        if (owner) owner->relist_ui();
        return;
    }
    if (str == "next" && page < n - 1) {
        // With 10 rows and a step of 8, page goes from 0 to 8, and the next press would give 16
        // but is held at 9. From there "next" no longer pages.
        page += pageSize * pageWidth;
        // Past the last row the page would be empty: it stops at the last row.
        if (page > n - 1) page = n - 1;
        logInfo("back{}", page);
        update_menu();
        if (owner) owner->relist_ui();
        return;
    }
    // Reached by an empty word, and by any other word that turned no page, such as "back" on the
    // first page: the backdrop goes and page stays as it was.
    if (m_img) m_img->destroy();
}

void draw_ui::update_ui() {
    m_scale = 1;
    resetBounds();
}

}  // namespace vt
