// The panel layout: every frame in which a panel is live (pressed, or its `edit_t` above 0) it gets its target size
// from its name or category, is docked to the safe area by its dock record and eases there; bars and information
// panels place their members; tool buttons show their press.
#include "engine/mapping.h"
#include "platform/runtime.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_pos.h"
#include "widgets/ui_slider.h"

namespace vt {
namespace {

// Bars are known by object name, not by category. relist tests the same two names on its own, so a
// new bar name has to go into both places.
bool isBar(const std::string& name) { return name == "ui_tools" || name == "ui_tools_ex"; }

/// A bar member that is a row of an information panel stays with that panel.
bool isInfoRow(const ui_pos& member) { return member.group_info && member.group_info->categroy == Category::Info; }

// Moves the fraction f of the way and lands exactly once within 0.05, so a size does not creep on.
// From 1 to 2 at 0.2 it gives 1.2, then 1.36; an f above 1 counts as 1 and cannot overshoot.
float ease(float current, float target, float f) {
    return std::abs(target - current) <= 0.05f ? target : current + std::min(f, 1.f) * (target - current);
}

}  // namespace

// A press keeps the layout running without using up edit_t. Otherwise each frame costs one, and
// the frame that reaches 0 does no layout, so the last laid-out frame is the one with edit_t at 1.
void ui_pos::onFrame() {
    if (!pressed()) {
        if (edit_t >= 1) {
            if (--edit_t == 0) return;
        } else {
            return;
        }
    }
    layout();
}

BarMetrics barMetrics(float cell, float toolsScale) {
    const float t = cell * toolsScale;
    return {t, std::max(0.05f * t, 0.1f), std::max(0.025f * t, 0.1f)};
}

// The order matters: size first, then the dock position, then the clamp to the screen, then the
// bar's members, which are placed from the position the bar ended up with. A panel with group_info
// skips all four, because its owner places it; information rows and press feedback still run.
bool ui_pos::layout() {
    if (!m_pos_info) return false;
    WidgetHost* owner = host();
    if (!owner) return false;
    if (ui_speed >= 1) --ui_speed;
    ui_width = owner->m_ui_width;
    ui_width_screen = owner->m_ui_width_screen;
    float f = ui_speed >= 1 ? 1 : 0.2f;
    const std::string& name = object().name();
    const float c = ui_width;

    if (!group_info) {
        const Vec2 size = targetSize(*owner, f);
        // Bars size themselves in their own step, and so do information panels (below).
        if (categroy != Category::Tools && categroy != Category::Info) {
            m_dlg_rect = {0, 0, size.x - 0.3f * c, size.y - c};
            m_rect.width = ease(m_rect.width, size.x, f);
            m_rect.height = ease(m_rect.height, size.y, f);
        }
        moveToDock(*owner, f);
        if (isBar(name) || name == "layer" || categroy == Category::Button) keepOnScreen(*owner);
        if (isBar(name)) layoutBarMembers(*owner, size, f);
    }
    if (categroy == Category::Info) layoutInfoRows(*owner, f);
    pressFeedback();
    if (categroy == Category::Tools && (ui_speed > 0 || edit_t <= 1)) update_ui();
    return true;
}

// Works out the wanted size, later name branches replacing earlier values, but also changes state:
// some names force itemType, "showLib" and sliders write m_rect directly, and a bar may raise f.
// Those effects hold even for information panels, whose returned size layout does not use.
Vec2 ui_pos::targetSize(WidgetHost& owner, float f) {
    const std::string& name = object().name();
    const float c = ui_width;
    const bool collapsed = itemType == int(PanelState::Collapsed);
    Vec2 size{1, 1};
    if (categroy == Category::Button || name == "color" || name == "color1") size = {2 * c, 2 * c};
    if (name == "layer" || name == "layer1") {
        size = {c, c};
        m_rect.width = m_rect.height = c;
    }
    if (name == "menu1" || name == "ui_lib_pos1") size = {7 * c, 2 * c};
    if (isBar(name)) return barSize(owner, f);

    // Height over width of the content, or 1 where there is no content or no width to divide by.
    // Content 300 wide and 600 high gives 2, so "listDraw_menu" becomes c + 16c = 17c high.
    const auto ratio = [&] {
        const RectTransform* content = m_dlg_ui ? m_dlg_ui->get<RectTransform>() : nullptr;
        return content && content->size().x > 0 ? content->size().y / content->size().x : 1.f;
    };
    if (name == "menu1") {
        size = {5 * c, collapsed ? c : 3 * c + 0.2f * c + (c * float(m_itemList.size()) + 0.5f)};
        if (!collapsed && m_bottom_ui) size.y += m_bottom_rect.height;
    } else if (name == "ui_lib_pos1" || name == "sys_info_menu1") {
        size = {6 * c, collapsed ? 1.8f * c : 0.2f * c + 3 * 1.8f * c};
    } else if (name == "layer" || name == "layer1") {
        size = {3 * c, collapsed ? 2 * c : 3 * 2 * c + 1.2f * c};
    } else if (name == "plane") {
        size = {3 * c, collapsed ? c : c + 1.2f * c};
    } else if (name == "imageLib") {
        size = {6 * c, 8 * c};
        m_dlg_ui = scene().find("plane");
        itemType = int(PanelState::Library);
    } else if (name == "rgb_info" || name == "paint_info") {
        size = {6 * c, 0.7f * c + 1.2f * c * float(m_list.size())};
        itemType = int(PanelState::Open);
    } else if (name == "showLib") {
        size = {getScreenWidthInGame(), getScreenHeightInGame()};
        m_rect.width = size.x;
        m_rect.height = size.y;
        m_pos_info->undock();
    } else if (name == "listDraw_menu") {
        size = {8 * c, c + 8 * c * ratio()};
    } else if (name == "shape_button_info_menu" || name == "grain_button_info_menu" ||
               name == "paint_button_info_menu") {
        size = {8 * c, 8 * c * ratio() + 0.2f * c};
    }
    if (categroy == Category::Slider) {
        // The length of a slider standing alone; inside a bar getSize decides instead, for example
        // 3c rather than 5c for an ordinary slider on screen type 0. m_rect takes the size at
        // once, so layout has nothing left to ease.
        float length = 5 * c;
        if (owner.m_screenType == 1 && name != "slider_size" && name != "slider_houdu") length = 3 * c;
        m_rect = m_direction == 1 ? Rect{0, 0, c, length} : Rect{0, 0, length, c};
        size = {m_rect.width, m_rect.height};
        relist();
    }
    return size;
}

// barSize and layoutBarMembers both call this, so the bar's length and the steps between its
// members come from the same numbers. Names without a panel and rows of information panels take no
// room.
BarMetrics ui_pos::fittedBar(WidgetHost& owner) {
    BarMetrics bar = barMetrics(ui_width, owner.settings().tools_scale);
    float members = 0;
    int count = 0;
    for (const std::string& name : m_itemList) {
        ui_pos* member = findPanel(name);
        if (!member || isInfoRow(*member)) continue;
        // A member is measured in the bar's cell: one the bar has just made has not laid itself out yet.
        member->ui_width = ui_width;
        member->ui_width_screen = ui_width_screen;
        members += member->categroy == Category::Button ? bar.t : member->getSize().x;
        ++count;
    }
    // The ends and the gaps have a floor in world units, which on a narrow screen of many pixels is wider than the
    // room left beside the members: there they share what room is left, so the bar stays inside the safe area.
    const Rect safe = owner.GetValidScreenSafeArea();
    const float room = m_pos_info->horizontal() ? screenXtoGame(safe.x + safe.width) - screenXtoGame(safe.x)
                                                : screenYtoGame(safe.y + safe.height) - screenYtoGame(safe.y);
    if (count > 0 && 2 * bar.pad + members + bar.gap * float(count - 1) > room) {
        // count + 1 is the two ends plus count - 1 gaps. Three buttons of 3 in a room of 9.2 leave
        // 0.2, so the share is 0.05 and 0.1 + 9 + 0.1 fills the room. If the members alone exceed
        // it, the share is 0 and the bar is still too long.
        const float share = std::max(room - members, 0.f) / float(count + 1);
        bar.pad = std::min(bar.pad, share);
        bar.gap = std::min(bar.gap, share);
    }
    return bar;
}

// Returns the target size, while m_rect only moves toward it by f. f is a reference: raised to 1
// here, it also applies to the docking step of the same frame.
Vec2 ui_pos::barSize(WidgetHost& owner, float& f) {
    const BarMetrics bar = fittedBar(owner);
    float length = 2 * bar.pad;
    bool counted = false;
    for (const std::string& name : m_itemList) {
        ui_pos* member = findPanel(name);
        if (!member || isInfoRow(*member)) continue;
        member->group = id;
        length += bar.gap + (member->categroy == Category::Button ? bar.t : member->getSize().x);
        counted = true;
    }
    // Each member added a gap, but gaps stand only between members. Three buttons of 3 with pad
    // 0.15 and gap 0.1 give 0.3 + 9.3 - 0.1 = 9.5. A bar with no counted member keeps just its two
    // ends.
    if (counted) length -= bar.gap;
    const float thickness = bar.t + 2 * bar.pad;
    const Vec2 size = m_pos_info->horizontal() ? Vec2(length, thickness) : Vec2(thickness, length);
    if ((size.x > size.y && m_rect.width < size.y) || (size.x < size.y && m_rect.width > size.y)) f = 1;
    m_rect.width += f * (size.x - m_rect.width);
    m_rect.height += f * (size.y - m_rect.height);
    relist();
    return size;
}

Vec2 ui_pos::dockTarget(WidgetHost& owner) const {
    const Rect safe = owner.GetValidScreenSafeArea();
    const float width = float(screen().width), height = float(screen().height);
    const float C = ui_width_screen;
    Vec3 at = object().position();
    if (categroy == Category::Menu) at = {screenXtoGame(object().offset().x), screenYtoGame(object().offset().y), at.z};
    // Offsets count in units of ui_width_screen pixels and point inward from either edge. The
    // result is where the object's position goes, with no allowance for the panel's own size;
    // keepOnScreen makes up for that on bars, buttons and "layer".
    const auto axis = [&](int mode, float offset, float p, float screenSide, float safeStart, float safeSize,
                          auto toGame, auto toScreen) -> float {
        switch (DockMode(mode)) {
            case DockMode::Hold: {
                const float k = float(int(C));
                const float pixel = std::trunc(toScreen(p));
                return std::trunc(toGame(k == 0 ? pixel : pixel / k * k));
            }
            // The inset from the screen's edge is the safe area's margin, but at least 10 pixels.
            // With side 1000, safe end 960, C = 50 and offset 1 it is 1000 - 40 - 50 = 910; with
            // no margin, 940.
            case DockMode::High:
                return toGame(screenSide - std::max(screenSide - (safeStart + safeSize), 10.f) - C * offset);
            case DockMode::Low: return toGame(std::max(safeStart, 10.f) + C * offset);
            case DockMode::FromScreen: return toGame(C * offset);
            case DockMode::Centre: return toGame(safeStart + safeSize / 2 + C * offset);
            default: return 0;
        }
    };
    const ui_info& dock = *m_pos_info;
    return {axis(dock.x_type, dock.x, at.x, width, safe.x, safe.width, screenXtoGame, gameXtoScreen),
            axis(dock.y_type, dock.y, at.y, height, safe.y, safe.height, screenYtoGame, gameYtoScreen)};
}

void ui_pos::moveToDock(WidgetHost& owner, float f) {
    if (!m_pos_info->docked()) {
        // A panel the user moved stays where it was left, but is rebuilt there: a list's shown row goes with it.
        if (!pressed() && edit_t <= 14) relist();
        return;
    }
    if (pressed()) return;
    const Vec2 target = dockTarget(owner);
    SceneObject& own = object();
    if (categroy == Category::Menu) {
        const Rect safe = owner.GetValidScreenSafeArea();
        const float width = float(screen().width), height = float(screen().height);
        const Vec3 scale = own.lossyScale();
        const RectTransform* rect = own.get<RectTransform>();
        const Vec2 shown = rect ? glm::abs(rect->size() * Vec2(scale)) : Vec2(0);
        // Works in pixels from the screen's centre. With side 1000, a safe area from 50 to 950 and
        // extent 200, a goal of 480 is cut to 350, which puts the far edge at 950. A menu larger
        // than the area is centred on it.
        const auto place = [](float goal, float safeStart, float safeSize, float side, float extent) {
            if (safeSize < extent) return safeStart + safeSize / 2 - side / 2;
            goal = std::max(goal, safeStart - side / 2 + extent / 2);
            return std::min(goal, safeStart + safeSize - side / 2 - extent / 2);
        };
        const Vec2 goal{place(gameXtoScreen(target.x) - width / 2, safe.x, safe.width, width, shown.x),
                        place(gameYtoScreen(target.y) - height / 2, safe.y, safe.height, height, shown.y)};
        const Vec2 now(own.offset());
        const Vec2 next = glm::distance(now, goal) < 3 ? goal : now + 0.2f * (goal - now);
        own.setOffset(Vec3(next, own.offset().z));
    } else {
        const Vec3 goal{target, 0.35f};
        const Vec3 now = own.position();
        own.setPosition(glm::distance(now, goal) < 150.05f ? goal : now + std::min(f, 1.f) * (goal - now));
    }
    // In its last frames the panel is rebuilt where it comes to rest, since setMaterialBounds
    // takes the shader rectangle from the object's position.
    if (edit_t <= 14) relist();
}

void ui_pos::keepOnScreen(WidgetHost& owner) {
    SceneObject& own = object();
    Vec3 at = own.position();
    const float w = m_rect.width, h = m_rect.height;
    const float sw = getScreenWidthInGame(), sh = getScreenHeightInGame();
    if (w / 2 < 1 && (at.x < w / 2 - sw / 2 || at.x > sw / 2 - w / 2))
        at.x = std::clamp(at.x, w / 2 - sw / 2, sw / 2 - w / 2);
    if (h / 2 < 1) at.y = std::max(at.y, h / 2 - sh / 2);
    const Rect safe = owner.GetValidScreenSafeArea();
    const float x0 = screenXtoGame(safe.x), x1 = screenXtoGame(safe.x + safe.width);
    const float y0 = screenYtoGame(safe.y), y1 = screenYtoGame(safe.y + safe.height);
    // This clamp comes last and decides: in an area from -8 to 8 a width of 4 keeps x within -6 to
    // 6, while a width of 20 is centred at 0, as no position could fit both edges.
    at.x = x1 - x0 < w ? (x0 + x1) / 2 : std::min(std::max(at.x, x0 + w / 2), x1 - w / 2);
    at.y = y1 - y0 < h ? (y0 + y1) / 2 : std::min(std::max(at.y, y0 + h / 2), y1 - h / 2);
    own.setPosition(at);
}

void ui_pos::layoutBarMembers(WidgetHost& owner, Vec2 size, float f) {
    const SysInfo& info = owner.settings();
    const BarMetrics bar = fittedBar(owner);
    const bool flat = m_pos_info->horizontal();
    const Vec3 at = object().position();
    // While edit_t runs, members go straight to their places and so stay with a moving bar; the
    // slower step f applies only with edit_t at 0, when a press alone keeps the bar live.
    const float u = std::clamp(edit_t >= 1 ? 1.f : f, 0.f, 1.f);
    float s = bar.pad;
    for (const std::string& name : m_itemList) {
        SceneObject* memberObject = scene().find(name);
        if (!memberObject) {
            memberObject = scene().instantiate("slider_ui");
            if (!memberObject) continue;
            memberObject->setName(name);
        }
        ui_pos* member = memberObject->get<ui_pos>();
        if (!member || isInfoRow(*member)) continue;
        member->group_info = this;
        member->group = id;
        Vec3 target;
        if (member->categroy == Category::Slider) {
            const Vec2 wanted = member->getSize();
            const float th = wanted.y < 0 ? 0.6f * bar.t : wanted.y;
            member->m_direction = flat ? 0 : 1;
            member->m_rect = flat ? Rect{0, 0, wanted.x, th} : Rect{0, 0, th, wanted.x};
            // s is the distance from the bar's start to the member's near edge, so the pivot's
            // share of the length is added. Bar at 0 and 12 long, s = 0.15, slider 6 long, pivot
            // 0.5: -6 + 0.15 + 3 = -2.85.
            target = flat ? Vec3(at.x + s - size.x / 2 + member->m_rect.width * member->m_pivot.x, at.y, at.z - 0.1f)
                          : Vec3(at.x, at.y + s - size.y / 2 + member->m_rect.height * member->m_pivot.y, at.z - 0.1f);
            member->relist();
            s += bar.gap + (flat ? member->m_rect.width : member->m_rect.height);
        } else {
            const Rect memberSize = member->m_rect;
            if (flat) {
                const Vec3 fixed = fixedToPoint({0.5f * bar.t + s - size.x / 2, 0}, memberSize, member->m_pivot,
                                                {0.5f, 0.5f}, {0.5f, 0.5f});
                // The cell's centre along the bar; only the cross axis comes from fixedToPoint.
                // With t = 3, pad 0.15, gap 0.1 and length 9.5, three buttons stand at -3.1, 0 and
                // 3.1.
                target = {at.x + 0.5f * bar.t + s - size.x / 2, fixed.y, at.z - 0.1f};
            } else {
                const Vec3 fixed = fixedToPoint({0, 0.5f * bar.t + s - size.y / 2}, memberSize, member->m_pivot,
                                                {0.5f, 0.5f}, {0.5f, 0.5f});
                target = {fixed.x, at.y + 0.5f * bar.t + s - size.y / 2, at.z - 0.1f};
            }
            member->m_rect = {0, 0, bar.t, bar.t};
            member->relist();
            const float k = toolButtonScale(info.tools_scale);
            memberObject->setLocalScale({k, k, 1});
            s += bar.t + bar.gap;
        }
        const Vec3 now = memberObject->position();
        memberObject->setPosition(now + u * (target - now));
    }
    // Runs after the members have moved, because the highlight copies the active tool's position.
    if (categroy == Category::Tools) update_ui();
}

void ui_pos::layoutInfoRows(WidgetHost&, float f) {
    const float c = ui_width;
    const bool collapsed = itemType == int(PanelState::Collapsed);
    const float W = 5 * c;
    // o runs down from the panel's top edge and starts below a head space of about 3.53c. Rows are
    // placed from the target height H, not from the eased m_rect, so they do not shift while the
    // body grows.
    float o = 0.2f * c + 3 * c / 0.9f;
    // Each row takes its cell and a gap of 0.1 below it; the panel counts the gaps too, and a little room below
    // the last row, so that no row hangs out of it.
    const float H = collapsed ? c : o + (c + 0.1f) * float(m_itemList.size()) + 0.1f * c;
    const Vec3 at = object().position();
    for (const std::string& name : m_itemList) {
        const std::string rowName = name + "_info";
        SceneObject* rowObject = scene().find(rowName);
        if (!rowObject) {
            rowObject = scene().instantiate("slider_ui");
            if (!rowObject) continue;
            rowObject->setName(rowName);
        }
        ui_pos* row = rowObject->get<ui_pos>();
        if (!row) continue;
        row->id = name;
        // This runs in each laid-out frame, so the check keeps a row from being listed twice;
        // targetSize takes the height of "rgb_info" and "paint_info" from the count of m_list.
        if (std::ranges::none_of(m_list, [&](const Ref<SceneObject>& r) { return r.get() == rowObject; }))
            m_list.insert(m_list.begin(), Ref<SceneObject>(rowObject));
        row->group_info = this;
        row->group = id;
        if (row->categroy == Category::Slider) {
            row->m_direction = 0;
            row->m_rect = {0, 0, 0.9f * W, c};
            rowObject->setPosition({at.x - row->m_rect.width * (0.5f - row->m_pivot.x),
                                    at.y + H / 2 - o - row->m_rect.height * (1 - row->m_pivot.y), at.z - 0.1f});
            row->relist();
            o += c + 0.1f;
        } else {
            const Vec2 rowSize = row->getSize();
            row->m_rect = {0, 0, 5 * c, rowSize.y};
            row->relist();
            // Rows that are not sliders stand centred across the panel, one below the other.
            const Vec3 now = rowObject->position();
            const Vec3 target{at.x, at.y + H / 2 - o - rowSize.y / 2, at.z - 0.1f};
            rowObject->setPosition(now + 0.25f * (target - now));
            o += rowSize.x + 0.1f;
        }
    }
    const float k = std::clamp(f, 0.f, 1.f);
    m_rect.width += k * (W - m_rect.width);
    m_rect.height += k * (H - m_rect.height);
    relist();
}

void ui_pos::pressFeedback() {
    if (categroy != Category::Button || m_rect.width <= 0) return;
    // Dividing by the width makes the change a fixed amount before the base scale: a width of 2
    // counts as 1.9 for ticks 1 to 9 and as 2.15 from tick 151. Ticks 10 to 150 and a released
    // button give the plain size.
    float scale = 1;
    if (mouse_t >= 1 && mouse_t <= 9)
        scale = 1 - 0.1f / m_rect.width;
    else if (mouse_t >= LongPressTicks)
        scale = 1 + 0.15f / m_rect.width;
    // Relative to the button's own scale, so that a button looks the same in a bar, outside one and after a press.
    WidgetHost* owner = host();
    const float base = toolButtonScale(owner ? owner->settings().tools_scale : 1.5f);
    object().setLocalScale({base * scale, base * scale, 1});
}

}  // namespace vt
