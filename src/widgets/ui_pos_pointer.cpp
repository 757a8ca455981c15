// The pointer behaviour of panels: grab zones, dragging a live panel, joining a bar or the library, the long press
// that makes a panel live, the handle tap and the double click that pins it.
#include "engine/mapping.h"
#include "platform/runtime.h"
#include "widgets/ui_pos.h"
#include "widgets/ui_slider.h"

namespace vt {
namespace {

/// The anchored position of a panel that lives on the retained interface, in pixels.
Vec2 anchored(const SceneObject& object) { return Vec2(object.offset()); }

}  // namespace

// Stores the distance from the panel to the pointer in screen pixels, which the drag later
// subtracts so that the panel does not jump under the pointer. A panel at pixel 300 pressed at 320
// gives old_x 20, and a move to 350 then puts it at 330. A Menu panel is already placed in pixels
// and becomes live here at once; the other categories need their game position mapped first.
void ui_pos::grabOffset(int x, int y) {
    if (categroy == Category::Menu) {
        const Vec2 at = anchored(object());
        old_x = float(x) - at.x;
        old_y = float(y) - at.y;
        edit_t = 19;
        return;
    }
    const Vec3 at = object().position();
    old_x = float(x) - gameXtoScreen(at.x);
    old_y = float(y) - gameYtoScreen(at.y);
}

// Press and Release are handled whole inside the switch, while Drag breaks out of it and runs the
// code below. Other event types return without effect.
void ui_pos::onMouse(int x, int y, int type, int) {
    switch (UiEvent(type)) {
        case UiEvent::Press: {
            m_clickStartPosition = {float(x), float(y)};
            m_clickCandidate = true;
            pressTicks(x, y);
            // A square rect counts as upright: 2 by 2 gives 1, 3 by 2 gives 0.
            m_direction = m_rect.width <= m_rect.height ? 1 : 0;
            const Vec3 at = object().position();
            const float px = screenXtoGame(float(x)), py = screenYtoGame(float(y));
            const float c = ui_width;
            if (categroy == Category::Tools) {
                // The grab zone is the part of the panel from 1.5 ui_width below its top edge
                // upwards. With a height of 6 and a ui_width of 1 a press more than 1.5 above the
                // centre makes the panel live.
                if (m_direction == 0 && py - at.y > m_rect.height / 2 - 1.5f * c) edit_t = 15;
                if (m_direction == 1 && px - at.x > m_rect.width / 2 - 1.5f * c) edit_t = 19;
            }
            if (categroy != Category::Button && py - at.y > m_rect.height / 2 - 1.5f * c) edit_t = 15;
            if (categroy == Category::Dialog) {
                old_x = float(x) - gameXtoScreen(at.x);
                old_y = float(y) - gameYtoScreen(at.y);
                edit_t = 15;
            }
            // Runs after the zone tests, so a Menu panel ends with 19 whatever they set. The other
            // categories keep their edit_t.
            grabOffset(x, y);
            m_mouse_time = 0;
            return;
        }
        case UiEvent::Drag: break;
        case UiEvent::Release: {
            doubleClick(x, y);
            const Vec3 at = object().position();
            const float px = screenXtoGame(float(x)), py = screenYtoGame(float(y));
            // The handle is centred on the top edge: with a height of 6 and a ui_width of 1 the
            // release must be more than 2.5 above the centre and less than 0.5 to either side.
            if (py - at.y > m_rect.height / 2 - ui_width / 2 && std::abs(px - at.x) < ui_width / 2 && itemType >= 1)
                edit_t = 20;
            releaseTicks();
            // A button is laid out once more after its press, so that it takes its size back.
            if (categroy == Category::Button) edit_t = std::max(edit_t, 2);
            return;
        }
        default: return;
    }

    // Drag. Moving away cancels a double click, even when the panel was not pressed.
    if (m_clickCandidate && glm::distance(Vec2(float(x), float(y)), m_clickStartPosition) > ClickMoveTolerance) {
        m_clickCandidate = false;
        // Forgets an earlier click too, because clickTap pairs only with a time of 0 or more.
        m_lastClickTime = -1;
    }
    // pressTicks sets mouse_t to 1 and releaseTicks sets it to 0, so a drag without a held press
    // ends here.
    if (mouse_t < 1) return;
    WidgetHost* owner = host();
    SceneObject& own = object();
    init();
    if (categroy == Category::Menu && edit_t >= 1)
        own.setOffset(Vec3(float(x) - old_x, float(y) - old_y, own.offset().z));
    // A dialog follows the pointer whatever edit_t says, and returns before the joining and long
    // press steps.
    if (categroy == Category::Dialog) {
        own.setLocalPosition({screenXtoGame(float(x) - old_x), screenYtoGame(float(y) - old_y), 0.25f});
        m_pos_info->undock();
        return;
    }
    const float c = ui_width;
    if (edit_t >= 1) {
        if (categroy != Category::Menu)
            own.setLocalPosition({screenXtoGame(float(x) - old_x), screenYtoGame(float(y) - old_y), 0.25f});
        m_pos_info->undock();
        if (categroy == Category::Slider) {
            // Near the right screen edge the slider stands up. With a screen of 1000 pixels and a
            // ui_width_screen of 100, x 901 makes it 1 by 5 cells and x 900 leaves it 5 by 1. The
            // relist below is needed to rebuild the track for the new rect.
            const bool upright = float(x) > float(screen().width) - ui_width_screen;
            m_direction = upright ? 1 : 0;
            m_rect = upright ? Rect{0, 0, c, 5 * c} : Rect{0, 0, 5 * c, c};
            if (auto* slider = own.get<ui_slider>()) slider->relist();
        }
    }
    if (categroy == Category::Tools) m_direction = float(x) > float(screen().width) - ui_width_screen ? 1 : 0;
    bool joined = false;
    // Both joins share one flag. The library comes second, so where the pointer is over both, its
    // group_info is the one that stays.
    if (edit_t >= 1 && own.name() != "ui_tools") joinToolBar(x, y, joined);
    if (categroy != Category::Button) joinLibrary(x, y, joined);
    if (categroy != Category::Menu && owner) {
        const float scale = owner->settings().ui_scale *
                            (categroy == Category::Button ? toolButtonScale(owner->settings().tools_scale) : 1);
        own.setLocalScale({scale, scale, 1});
    }
    if (categroy == Category::Tools) update_ui();
    // Cleared only after both joins had their turn, so a live panel that is over neither loses its
    // group.
    if (!joined && edit_t >= 1) group_info = nullptr;

    // Refreshes mouse_t, which the long press test right below reads.
    dragTicks(x, y);
    if (mouse_t >= LongPressTicks && edit_t <= 0 && itemType >= 0) {
        m_pos_info->undock();
        edit_t = 30;
        // The pointer may have moved since the press, so the grab distance is taken afresh; with
        // the old one the panel would jump on the next drag.
        grabOffset(x, y);
    }
}

namespace {

/// Where in a bar's member list a panel dropped at screen x goes: the first member whose running extent passes
/// the pointer, else the front.
size_t insertionIndex(const std::vector<std::string>& names, const std::string& dragged, float barLeft, float pointer,
                      float toolCell) {
    // The extent starts at 0.2 and grows by a member's width plus 0.1. With a bar at 0 and two
    // buttons of cell 1 it reaches 1.3 and then 2.4, so a pointer at 1.5 gives index 1. A name
    // without a panel takes no room.
    float s = 0.2f;
    for (size_t i = 0; i < names.size(); ++i) {
        ui_pos* member = findPanel(names[i]);
        if (!member) continue;
        member->group = dragged;
        s += (member->categroy == Category::Button ? toolCell : member->getSize().x) + 0.1f;
        if (barLeft + s > pointer) return i;
    }
    return 0;
}

// Erasing first keeps the id in the list once. The index was counted before that, and for the
// library in another list, so it is cut to the length that is left: index 3 with one name
// remaining inserts at 1.
void moveTo(std::vector<std::string>& names, const std::string& id, size_t index) {
    std::erase(names, id);
    names.insert(names.begin() + std::ptrdiff_t(std::min(index, names.size())), id);
}

}  // namespace

// Runs on each drag of a live panel. Off the bar it takes the panel's name out of the member list,
// and over the bar it puts the name in again at the pointer, so the order follows the drag.
void ui_pos::joinToolBar(int x, int y, bool& joined) {
    ui_pos* bar = findPanel("ui_tools");
    if (!bar) return;
    if (isItem("ui_tools", float(x), float(y)) <= 0) {
        std::erase(bar->m_itemList, object().name());
        return;
    }
    WidgetHost* owner = host();
    id = object().name();
    group_info = bar;
    joined = true;
    if (edit_t > 20) bar->edit_t = 150;
    const float t = ui_width * (owner ? owner->settings().tools_scale : 1);
    // Counted from the left screen edge, like the pointer below, from which screenXtoGame(0) is
    // subtracted. A screen 20 wide with a bar 6 wide at x 0 gives 10 - 3 = 7.
    const float left = getScreenWidthInGame() / 2 - bar->m_rect.width / 2 + bar->object().position().x;
    const size_t index = insertionIndex(bar->m_itemList, id, left, screenXtoGame(float(x)) - screenXtoGame(0), t);
    moveTo(bar->m_itemList, id, index);
}

// Works as joinToolBar does, but finds the index among the objects in the library's m_list, whose
// names are collected first, and then changes m_itemList. The library cannot become a member of
// itself.
void ui_pos::joinLibrary(int x, int y, bool& joined) {
    ui_pos* library = findPanel("imageLib");
    if (!library) return;
    if (object().name() == "imageLib" || isItem("imageLib", float(x), float(y)) <= 0) {
        std::erase(library->m_itemList, object().name());
        return;
    }
    WidgetHost* owner = host();
    id = object().name();
    group_info = library;
    joined = true;
    std::vector<std::string> shown;
    for (const Ref<SceneObject>& member : library->m_list) {
        if (member) shown.push_back(member->name());
    }
    const float t = ui_width * (owner ? owner->settings().tools_scale : 1);
    const float left = (getScreenWidthInGame() - library->m_rect.width) / 2;
    const size_t index = insertionIndex(shown, id, left, screenXtoGame(float(x)) - screenXtoGame(0), t);
    library->edit_t = 35;
    moveTo(library->m_itemList, id, index);
}

void ui_pos::clickTap(Vec2 at) {
    const float now = realTime();
    if (m_lastClickTime >= 0 && now - m_lastClickTime <= DoubleClickInterval &&
        glm::distance(at, m_lastClickPosition) <= ClickMoveTolerance) {
        // A third quick click must not pair with the second, so it starts a new pair.
        m_lastClickTime = -1;
        init();
        m_pos_info->_fixed = m_pos_info->_fixed == 1 ? 0 : 1;
        edit_t = std::max(edit_t, 10);
        return;
    }
    m_lastClickTime = now;
    m_lastClickPosition = at;
}

void ui_pos::doubleClick(int x, int y) {
    if (!m_clickCandidate) return;
    // Used up by this release, so another release without a new press counts as no click.
    m_clickCandidate = false;
    // A press held longer than half a second is no click.
    if (realTime() - mouse_time > 0.5f) {
        m_lastClickTime = -1;
        return;
    }
    clickTap({float(x), float(y)});
}

}  // namespace vt
