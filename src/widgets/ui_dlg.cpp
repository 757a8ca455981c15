/*
 * Drives one strip of items along x or y, as m_direction says. onStart wraps the strip in its
 * backdrop, addButton appends items and relist puts them in their slots. onMouse turns a press and
 * its drags into strip movement and item pulls, while onFrame springs things back and lets the
 * strip coast. The two share state: mouse_t is non-zero while a finger holds, a start_x or start_y
 * of -1 ends a pull, m_t tracks its progress and m_type can shut input off. A pull that goes far
 * enough starts the show routine or deletes the item.
 */
#include "widgets/ui_dlg.h"

#include "engine/mapping.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "widgets/close_ui.h"
#include "widgets/widget_look.h"

namespace vt {
namespace {

/// Pixels of pointer movement in world units (the same along either axis).
Vec2 worldDelta(Vec2 from, Vec2 to) {
    return {screenXtoGame(to.x) - screenXtoGame(from.x), screenYtoGame(to.y) - screenYtoGame(from.y)};
}

RectTransform* rectOf(const Ref<SceneObject>& object) { return object ? object->get<RectTransform>() : nullptr; }

}  // namespace

// Materials are copied before the first parameter is written, so the values set here and later go
// to the dialog's own copies. The backdrop comes last because buildBackdrop reads m_rect and the
// materials prepared above it.
void ui_dlg::onStart() {
    copyMaterials();
    if (material_dlg) material_dlg->set("_a", 0);
    m_x = m_y = 0;
    resetBounds();
    if (material) {
        material->set("_paper_uv_x", 1);
        material->set("_paper_uv_y", 0.4f);
        material->set("_paper_offset_x", 0);
        material->set("_paper_offset_y", 0);
    }
    // -1 stands for "no pointer"; a release puts mouse_x and mouse_y back to the same value.
    mouse_x = mouse_y = -1;
    SceneObject& own = object();
    own.tag = "touch";
    own.layer = Layer::Ui;
    own.setLocalPosition(Vec3(0));
    m_target = scene().find("buffer");
    buildBackdrop();
    m_speed = 0;
}

// Rebuilds the parent chain around the dialog's object. The mask takes over the old parent and the
// strip goes under the mask; the brush strip gets a side panel in between. World positions are
// kept while reparenting, so the placements made before it still hold, and the local positions at
// the end then shift the finished chain.
void ui_dlg::buildBackdrop() {
    SceneObject& own = object();
    const float sw = getScreenWidthInGame(), sh = getScreenHeightInGame();
    const float W = m_rect.width, H = m_rect.height;
    SceneObject& mask = scene().create("dlg_background");
    // The brush strip's side panel takes the dialog material; its backdrop is a plain dim of its own.
    MaterialPtr dim = material_dlg;
    // _type is written to a copy because the side panel shows material_dlg itself; writing it to
    // the shared material would turn the panel into a backdrop as well.
    if (!horizontal() && material_dlg) {
        dim = copyOf(material_dlg);
        dim->set("_type", int(WidgetLook::Backdrop));
    }
    showMesh(mask, quad9(sw, sh, {0.5f, 0.5f}), dim);
    mask.setPosition({0, 0, -0.5f});
    own.setPosition(horizontal() ? Vec3(-W * 0.5f - 5, 0, -0.6f) : Vec3(1, H * 0.5f + 5, -2));
    mask.setParent(own.parent(), SceneObject::Keep::World);
    own.setParent(&mask, SceneObject::Keep::World);
    mask.add<Collider>();
    mask.layer = Layer::Ui;
    mask.tag = "background";
    // In the gallery dim and material_dlg are the same material, so it just receives the same
    // values twice. In the brush strip they differ and both need the screen and rectangle values.
    // Either may be null.
    for (const MaterialPtr& m : {material_dlg, dim}) {
        if (!m) continue;
        m->set("_direction", 0);
        m->set("_start_x", ui_start_x);
        m->set("_start_y", ui_start_y);
        m->set("_width", ui_x - ui_start_x);
        m->set("_height", ui_y - ui_start_y);
        m->set("_pos", 0);
        m->set("_screenWidth", screen().width);
        m->set("_screenHeight", screen().height);
        m->set("_bgColor", Color{0, 0, 0, 0.9f});
        m->set("_color", Color{1, 1, 1, 0.3f});
        m->set("_a", 0);
    }
    m_mask = &mask;
    if (horizontal()) {
        // m_button is the object that show destroys when the dialog closes and that buildNote ties
        // the hint panel to: the mask here, the side panel in the brush strip.
        m_button = &mask;
        if (material) {
            material->set("_paper_uv_x", 1.f / 6);
            material->set("_paper_uv_y", 1.f / 15);
            material->set("_ambient_occlusion", 0.6f);
            material->set("_map_scale", 0.3f);
            material->set("_paper_ambient", 0.3f);
            material->set("_smoothess", 0.7f);
            material->set("_metallic", 0);
        }
        SceneObject& parked = scene().create("newCanvas_old");
        showMesh(parked, quad9(sw / 3, sh / 10, {0.5f, 0.5f}), material_dlg);
        parked.setPosition({100, 3, -1.5f});
        parked.add<Collider>();
    } else {
        SceneObject& side = scene().create("dlg_side");
        side.setPosition({-0.9f * sw, 0, -0.1f});
        set_ui_uv(0, 0, 0.4f * sw, sh, material_dlg, {0, 0.5f}, &side);
        // own.parent() is the mask by now, so the side panel lands between the mask and the strip.
        // Reading it before the reparenting above would hang the panel beside the mask instead.
        side.setParent(own.parent(), SceneObject::Keep::World);
        own.setParent(&side, SceneObject::Keep::World);
        own.getOrAdd<Collider>();
        side.add<Collider>();
        side.layer = Layer::Ui;
        side.tag = "touch";
        m_button = &side;
        if (material) {
            material->set("_paper_uv_x", 7.f / 60);
            material->set("_paper_uv_y", 7.f / 150);
            material->set("_ambient_occlusion", 0.7f);
            material->set("_paper_grain_scale", 0.15f);
            material->set("_map_scale", 0.3f);
            material->set("_paper_ambient", 0.65f);
            material->set("_smoothess", 0.65f);
            material->set("_metallic", 0);
            material->set("_paper_color", Color{0.88f, 0.88f, 0.88f, 1});
        }
        // onFrame zeroes m_speed whenever m_t is 0 or more, so -1 lets the brush strip coast after
        // a release from the start.
        m_t = -1;
    }
    mask.setLocalPosition({0, 0, -0.1f});
    if (!horizontal()) own.setLocalPosition({1, 5, -2});
}

// Lays the strip out again from m_list, with 5 units of margin at either end, and shifts it so
// that item m_index sits in the middle. With W = 20 and m_index = 2 the strip goes to x = -10 - 5
// - 40 = -55 and item 2 to 40 + 10 + 5 = 55 within it, which cancel out. The vertical strip does
// the same downwards along y. Without a valid rectangle nothing is touched.
void ui_dlg::relist() {
    if (!IsValidRect(m_rect)) return;
    dropDestroyedRows();
    const float W = m_rect.width, H = m_rect.height;
    const int n = count();
    SceneObject& own = object();
    // m_x is the running offset of the next slot on either axis; it grows by W sideways and falls
    // by H downwards.
    m_x = 0;
    if (horizontal()) {
        showMesh(own, quad9(W * float(n) + 10, H, {0, 0.5f}), material_button);
        own.getOrAdd<Collider>();
        own.setLocalPosition({-W * 0.5f - 5 - W * float(m_index), 0, -1});
        for (const Ref<SceneObject>& item : m_list) {
            item->setLocalPosition({m_x + W * 0.5f + 5, 0, -0.1f});
            m_x += W;
        }
    } else {
        showMesh(own, quad9(W, H * float(n) + 10, {0, 1}), material_button);
        own.getOrAdd<Collider>();
        own.setLocalPosition({1, H * 0.5f + 5 + H * float(m_index), -1});
        for (const Ref<SceneObject>& item : m_list) {
            item->setLocalPosition({W * 0.5f, m_x - H * 0.5f - 5, -0.1f});
            m_x -= H;
            item->setLocalScale(Vec3(1));
        }
    }
}

// Creates the item, appends it and lays the whole strip out again. The item is named by its path,
// and that name is what deleteFiles, show and the preset loading use as the file, so it must not
// be changed to a display name.
SceneObject& ui_dlg::addButton(const std::string& c_path, IVec2 pictureSize, TexturePtr picture) {
    const float W = m_rect.width, H = m_rect.height;
    if (material) {
        material->set("_width_rate", 0.1f);
        material->set("_height_rate", H > 0 ? W / H * 0.1f : 0.1f);
        material->set("_paper_uv_x", horizontal() ? 1.f / 3 : 7.f / 60);
        material->set("_paper_uv_y", horizontal() ? 2.f / 15 : 7.f / 150);
        material->set("_map_scale", horizontal() ? 0.15f : 0.3f);
        material->set("_paper_offset_x", 0);
        material->set("_paper_offset_y", 0);
        material->set("_ambient_occlusion", 0.7f);
        material->set("_paper_grain_scale", 0.15f);
        material->set("_paper_ambient", 0.65f);
        material->set("_smoothess", 0.65f);
        material->set("_metallic", 0);
        material->set("_paper_color", Color{0.88f, 0.88f, 0.88f, 1});
    }
    // In the gallery the quad's height follows the picture: 1000 by 500 gives 0.5, so half of H. A
    // width of 0 falls back to 1 instead of dividing by it. The slot spacing stays W either way.
    const float aspect = pictureSize.x > 0 ? float(pictureSize.y) / float(pictureSize.x) : 1;
    SceneObject& item = scene().create(c_path);
    MaterialPtr look = material;
    // The picture goes on a copy, since items without one show the shared material and would all
    // take on this _tex. The copy is made after the paper values are set so that it inherits them.
    if (picture && material) {
        look = copyOf(material);
        look->set("_tex", picture);
        look->set("_hasTex", 1);
    }
    showMesh(item, quad9(W, horizontal() ? H * aspect : H, {0.5f, 0.5f}), look);
    item.setParent(&object());
    m_list.emplace_back(&item);
    item.add<Collider>();
    item.layer = Layer::Ui;
    item.tag = "draw_button";
    relist();
    return item;
}

// Works on m_str, the name of the item last centred by a drag. It must run while that item is
// still in m_list, as the check below looks it up there.
void ui_dlg::deleteFiles() const {
    if (m_str.empty()) return;
    // Only a file the carousel lists is deleted: the one whose item the user pulled.
    const bool listed =
        std::ranges::any_of(m_list, [&](const Ref<SceneObject>& item) { return item && item->name() == m_str; });
    if (!listed) return;
    try {
        files::remove(m_str);
        // A preset takes its preview along: "a/b.json" loses five characters and becomes
        // "a/b.png". If removing the first file throws, the preview is left in place.
        if (m_str.ends_with(".json")) files::remove(m_str.substr(0, m_str.size() - 5) + ".png");
    } catch (const std::exception& failure) {
        logWarning("deleting {} failed: {}", m_str, failure.what());
    }
}

// Deletes files and nothing else; the callers destroy the item and take it out of m_list
// afterwards. Any word but "clear" is ignored.
void ui_dlg::onButton(const std::string& c_path) {
    if (c_path != "clear") return;
    deleteFiles();
    logInfo("clear:{}", m_str);
}

void ui_dlg::onButton() {
    // m_index is -1 after a deletion until a drag picks a new item, so a second call in between
    // does nothing.
    if (m_index < 0 || m_index >= count()) return;
    // The file goes first: once the item is destroyed or erased, deleteFiles no longer finds it
    // listed.
    onButton("clear");
    m_item = m_list[m_index];
    if (m_item) m_item->destroy();
    m_list.erase(m_list.begin() + m_index);
    // Leaves the armed state so that onMouse accepts input again. mouse_t of 0 makes a finger that
    // is still down press anew, and onFrame eases the remaining items into the gap.
    m_type = int(CarouselState::Active);
    m_t = 0;
    m_index = -1;
    mouse_t = 0;
}

// Scale of the gallery's middle item for a distance from the centre, within half a slot on either
// side. With W = 4 and an offset of 1 it is (2 - 1) * 0.1 + 0.8 = 0.9. Wide slots would go on
// growing, hence the cap of 1.05.
float ui_dlg::centreScale(float offset) const {
    const float W = m_rect.width;
    float m = 0.8f;
    if (offset > 0 && offset < W / 2)
        m = (W / 2 - offset) * 0.1f + 0.8f;
    else if (offset < 0 && offset > -W / 2)
        m = (W / 2 + offset) * 0.1f + 0.8f;
    return std::min(m, 1.05f);
}

void ui_dlg::onMouse(int x, int y, int type, int) {
    const UiEvent event = UiEvent(type);
    // A press while a discard is armed calls it off and is used up by that. mouse_t stays 0, so
    // the drags that follow it are ignored until the next press.
    if (event == UiEvent::Press && m_type == int(CarouselState::DiscardArmed)) {
        mouse_t = 0;
        m_type = int(CarouselState::Active);
        return;
    }
    if (m_type > 0) return;
    const float W = m_rect.width, H = m_rect.height;
    switch (event) {
        case UiEvent::Press: {
            mouse_x = start_x = float(x);
            mouse_y = start_y = float(y);
            mouse_time = realTime();
            const Vec3 origin = object().position();
            const bool near =
                horizontal() ? screenXtoGame(float(x)) > origin.x - W : screenYtoGame(float(y)) > origin.y - H;
            // Both values mark the strip as held; the first drag replaces them with the ticks
            // since the press.
            mouse_t = near ? 1 : 20;
            return;
        }
        case UiEvent::Release:
            start_x = start_y = 0;
            mouse_t = 0;
            button_t = 0;
            mouse_x = mouse_y = -1;
            logInfo("5");
            return;
        case UiEvent::Drag: break;
        default: return;
    }
    if (mouse_t < 1) return;
    // The drag handlers dereference every entry of m_list, so destroyed items have to be gone
    // before they run.
    dropDestroyedRows();
    const Vec2 delta = worldDelta({mouse_x, mouse_y}, {float(x), float(y)});
    if (horizontal()) {
        dragHorizontal(delta, x, y);
    } else if (!dragVertical(delta, x, y)) {
        // An item was deleted and mouse_t set to 0 to end the gesture; going on would overwrite it
        // below and keep the strip held.
        return;
    }
    mouse_x = float(x);
    mouse_y = float(y);
    mouse_t = ticksSince(mouse_time);
}

void ui_dlg::noteText(const std::string& key, bool confirm) {
    if (m_note_button) m_note_button->setActive(confirm);
    if (m_note_text) {
        WidgetHost* owner = host();
        m_note_text->text = owner ? owner->getString(key) : key;
        m_note_text->object().setActive(true);
    }
}

// Runs on each gallery drag but builds the panel once; if the template can't be instantiated, the
// next drag tries again.
void ui_dlg::buildNote() {
    if (m_note) return;
    SceneObject* note = scene().instantiate("noteImage", scene().find("Canvas"));
    if (!note) return;
    note->setName("note_ui_list_button");
    m_note = note;
    if (SceneObject* text = note->findChild("noteText")) m_note_text = text->get<Text>();
    if (m_note_text) {
        // Hidden until it has something to say: an empty text would show as a bare rectangle.
        m_note_text->text.clear();
        m_note_text->object().setActive(false);
    }
    if (SceneObject* button = note->findChild("noteButton")) {
        m_note_button = button;
        button->setActive(false);
    }
    if (RectTransform* rect = note->get<RectTransform>()) {
        const Vec2 size = rect->size();
        const float width = float(screen().width), height = float(screen().height);
        // The tighter of two limits wins: 15% of the screen's height or 90% of its width. On a
        // 1080 by 1920 screen a 400 by 100 panel gets min(2.88, 2.43) = 2.43, so it is 972 wide,
        // starts at x = 54 and waits at y = -244, just out of view.
        const float o = std::min(height * 0.15f / size.y, width * 0.9f / size.x);
        note->setLocalScale({o, o, 1});
        rect->setAnchoredPosition({(width - o * size.x) * 0.5f, -o * size.y - 1});
    }
    if (m_button) m_button->getOrAdd<close_ui>().m_ui = note;
}

// Moves the strip with the finger, finds the item in the middle and lets it follow the finger up
// or down. How far it is pulled then decides between a hint, opening and arming a discard.
void ui_dlg::dragHorizontal(Vec2 delta, int x, int y) {
    const float W = m_rect.width, H = m_rect.height;
    const int n = count();
    SceneObject& own = object();
    Vec3 position = own.localPosition();
    position.x += delta.x;
    own.setLocalPosition(position);
    m_speed = delta.x;
    // Slot borders fall on whole numbers and resting positions halfway between: with W = 20 and
    // the strip at -55 this is 50 / 20 = 2.5, so item 2. The inner max keeps the clamp range valid
    // for an empty strip.
    m_index = std::clamp(truncInt(((-5 - position.x) / W)), 0, std::max(n - 1, 0));
    buildNote();
    for (int k = 0; k < n; ++k) {
        SceneObject& item = *m_list[k];
        if (k != m_index) {
            item.setLocalRotation(fromEuler({0, item.localPosition().y, 0}));
            item.setLocalScale({0.8f, 0.8f, 1});
            item.setLocalPosition({W * float(k) + W * 0.5f + 5, item.localPosition().y, -0.05f});
            continue;
        }
        item.setLocalRotation(NoRotation);
        const float m = centreScale(item.localPosition().x + position.x);
        item.setLocalScale({m, m, 1});
        m_str = item.name();
        // onFrame sets start_y to -1 once the finger has wandered sideways, after which the item
        // no longer follows it until a new press.
        if (start_y >= 0 && float(y) != start_y)
            item.setLocalPosition(
                {W * float(k) + W * 0.5f + 5, screenYtoGame(float(y)) - screenYtoGame(start_y), -0.1f});
        const float pulled = item.localPosition().y;
        // With H = 10 a pull shows a hint up to 3 either way, opens above 5 and discards below -3.
        // Entering a hint zone resets m_t to -1, and crossing a limit changes it, so the drag
        // events that follow don't start the routine again. As m_t starts at 0, a pull can open
        // only after an event has landed in a hint zone.
        if (pulled > 0 && pulled < 0.3f * H) {
            m_t = -1;
            noteText("Open the artwork, release any cancellation actions.", false);
        } else if (pulled < 0 && pulled > -0.3f * H) {
            m_t = -1;
            noteText("Discard the artwork, release any cancellation actions.", false);
        }
        if (pulled > 0.5f * H && m_t != 0) {
            m_t = 0;
            noteText("Open the artwork, release any cancellation actions.", false);
            start(show("showImage"));
        }
        if (pulled < -0.3f * H && m_t != 1) {
            m_t = 1;
            noteText("Discard the artwork, release any cancellation actions.", false);
            start(show("clear"));
        }
    }
    (void)x;
}

// Returns false when the item was deleted, in which case the caller must drop the gesture.
bool ui_dlg::dragVertical(Vec2 delta, int x, int y) {
    const float W = m_rect.width, H = m_rect.height;
    const int n = count();
    SceneObject& own = object();
    Vec3 position = own.localPosition();
    position.y += delta.y;
    own.setLocalPosition(position);
    m_speed = delta.y;
    // A first estimate; the loop replaces it with the item that lies within half a row of the
    // middle, if there is one.
    m_index = std::clamp(truncInt(((position.y - 5 + H * 0.5f) / H)), 0, std::max(n - 1, 0));
    const float pointerY = screenYtoGame(float(y));
    const float raw = (position.y - 5 - pointerY) / H;
    // Row under the finger. Truncation would turn -0.5 into row 0, so anything above the first row
    // becomes -1, which matches no item.
    const int e = raw > 0 ? truncInt((raw)) : -1;
    WidgetHost* owner = host();
    for (int k = 0; k < n; ++k) {
        SceneObject& item = *m_list[k];
        const float a = std::abs(item.position().y);
        if (a >= H * 0.5f) {
            item.setLocalRotation(fromEuler({item.localPosition().y, 0, 0}));
            item.setLocalScale(Vec3(1));
            item.setLocalPosition({item.localPosition().x, -H * float(k) - H * 0.5f - 5, -0.05f});
            continue;
        }
        item.setLocalRotation(fromEuler({a * 10, 0, 0}));
        m_index = k;
        const float m = std::min((H / 2 - a) / (H / 2) * 0.1f + 1, 1.05f);
        item.setLocalScale({m, m, 1});
        m_str = item.name();
        // Only the middle item can be pulled, and only while the finger is on its own row.
        if (start_x >= 0 && e == k && float(x) != start_x)
            item.setLocalPosition(
                {W * 0.5f + screenXtoGame(float(x)) - screenXtoGame(start_x), -H * float(k) - H * 0.5f - 5, -0.5f});
        const float offset = item.localPosition().x - W * 0.5f;
        // Fades the dialog as the item goes right. With W = 4 and an offset of 2.1 the alpha is 1
        // - 1.05 * 2 / 4 = 0.475; it is about used up when the item has moved a full W, where it
        // is picked.
        if (offset > 0.1f && material_dlg) material_dlg->set("_color", Color{1, 1, 1, 1 - 1.05f * (offset - 0.1f) / W});
        if (item.localPosition().x > 1.5f * W) {
            if (owner) {
                owner->setDrawPath(item.name());
                owner->onButton("listDraw");
            }
            start(show("showDraw"));
        } else if (item.localPosition().x < -0.5f * W) {
            // The file is deleted while the item is still listed. Erasing shifts the later items
            // and makes n stale, so the loop has to be left at once.
            onButton("clear");
            item.destroy();
            m_list.erase(m_list.begin() + k);
            mouse_t = 0;
            m_type = int(CarouselState::Active);
            m_t = 0;
            return false;
        }
    }
    return true;
}

// Moves the hint panel a tenth of the remaining way out through the nearer edge on each call; one
// in the middle third of the screen stays put. With a height of 900, y = 700 becomes 720. While a
// discard is armed it doesn't move, so the confirm button stays within reach.
void ui_dlg::slideNoteBack() {
    RectTransform* rect = rectOf(m_note);
    if (!rect || m_type > 1) return;
    const float height = float(screen().height), width = float(screen().width);
    const Vec2 size = rect->size() * Vec2(m_note->localScale());
    Vec2 at = rect->anchoredPosition();
    const float centred = (width - size.x) * 0.5f;
    if (at.y > height * 2 / 3 && at.y < height)
        at += 0.1f * (Vec2(centred, height) - at);
    else if (at.y > -size.y && at.y < height / 3)
        at += 0.1f * (Vec2(centred, -size.y) - at);
    rect->setAnchoredPosition(at);
}

void ui_dlg::onFrame() {
    if (m_type == int(CarouselState::Inactive)) return;
    WidgetHost* owner = host();
    if (!owner || owner->drawToolsPressed() == 0) button_t = 0;
    if (m_t >= 0) m_speed = 0;
    dropDestroyedRows();
    const float W = m_rect.width, H = m_rect.height;
    const int n = count();
    SceneObject& own = object();
    const Vec3 p = own.localPosition();
    // Pulls a strip that is at rest but past an end back to it. With W = 20 and three items the
    // ends are -15 and -55; at x = -5 the speed changes by 10 * -0.1 = -1, which is also the
    // limit.
    if (m_speed > -0.1f && m_speed < 0.1f && mouse_t == 0 && H > 0) {
        if (horizontal()) {
            const float last = W * 0.5f - W * float(n) - 5, first = -W * 0.5f - 5;
            if (p.x < last) m_speed += (last - p.x) * 0.1f;
            if (p.x > first) m_speed += (p.x - first) * -0.1f;
        } else {
            const float first = H * 0.5f + 5, last = H * float(n) - H * 0.5f + 5;
            if (p.y < first) m_speed += (p.y - first) * -0.1f;
            if (p.y > last) m_speed += (p.y - last) * -0.1f;
        }
        m_speed = std::clamp(m_speed, -1.f, 1.f);
    }
    const bool held = mouse_t != 0;
    const float movedX = std::abs(screenXtoGame(mouse_x) - screenXtoGame(start_x));
    const float movedY = std::abs(screenYtoGame(mouse_y) - screenYtoGame(start_y));
    bool centred = false;
    for (int k = 0; k < n; ++k) {
        SceneObject& item = *m_list[k];
        Vec3 at = item.localPosition();
        if (horizontal()) {
            const Vec3 slot{W * float(k) + W * 0.5f + 5, 0, -0.1f};
            if (!held) at = at + 0.2f * (slot - at);
            const bool isCentre = k == m_index;
            const float m = isCentre ? centreScale(at.x + p.x) : 0.8f;
            const Vec3 scale = item.localScale();
            item.setLocalScale(scale + 0.2f * (Vec3(m, m, 1) - scale));
            if (isCentre) {
                centred = true;
                if (material_dlg) material_dlg->set("_a", (1 - (at.y - 0.5f * H - 0.1f) / H) * 0.5f);
                RectTransform* note = rectOf(m_note);
                // The panel slides in with the pull: from the top when the item goes up, from the
                // bottom when it goes down, fully shown at about 0.2 H. With H = 10, a 100 high
                // panel and a 1000 high screen, a pull of 1 puts it at 1000 - 50 + 5 = 955. An
                // armed discard takes the other branch, where slideNoteBack leaves it alone.
                if (note && movedX < 3.5f && m_type < 2) {
                    const Vec2 size = note->size() * Vec2(m_note->localScale());
                    const float screenH = float(screen().height);
                    const float x = (float(screen().width) - size.x) * 0.5f;
                    float y = 0;
                    if (at.y > 0.05f)
                        y = std::max(screenH + at.y / (-0.2f * H) * size.y + 5, screenH - size.y);
                    else
                        y = std::min(at.y / (-0.2f * H) * size.y - size.y - 5, 0.f);
                    note->setAnchoredPosition({x, y});
                } else {
                    slideNoteBack();
                }
                // Once the finger lets go or has moved 3.5 units sideways, the pull ends and the
                // item loses a tenth of its height per frame.
                if (!(movedX < 3.5f && held)) {
                    if (std::abs(at.y) > 0.1f) start_y = -1;
                    if (std::abs(at.y) > 0.01f) at.y *= 0.9f;
                }
            }
        } else {
            const Vec3 slot{W * 0.5f, -H * float(k) - H * 0.5f - 5, -0.1f};
            if (!held) at = at + 0.2f * (slot - at);
            const float a = std::abs(item.position().y);
            if (a < H * 0.5f) {
                item.setLocalRotation(fromEuler({a * 10, 0, 0}));
                const float m = std::min((H / 2 - a) / (H / 2) * 0.1f + 1, 1.05f);
                item.setLocalScale({m, m, 1});
                if (material_dlg) material_dlg->set("_a", (1 - (at.x - 0.5f * W - 0.1f) / W) * 0.5f);
            }
            // Every item but the one the finger is pulling sideways slides back into the strip.
            if (!(k == m_index && held && movedY < 0.7f)) {
                const float offset = at.x - W * 0.5f;
                if (std::abs(offset) > 0.1f) start_x = -1;
                if (std::abs(offset) > 0.01f) at.x = W * 0.5f + offset * 0.9f;
            }
        }
        item.setLocalPosition(at);
    }
    if (!centred && horizontal()) slideNoteBack();
    if (!horizontal() && m_button && m_button->get<MeshRenderer>() && material_dlg) {
        const float sw = getScreenWidthInGame();
        // Maps the panel's world x from the screen's left and right edges to 0 and 1.
        material_dlg->set("_img_offset", Vec2((m_button->position().x + sw * 0.5f) / sw, -0.5f));
    }
    // Coasting: the speed drops by 0.2 per frame, so a speed of 1 carries the strip 1 + 0.8 + 0.6
    // + 0.4 + 0.2 = 3 units. The max and min make it end at exactly 0, which the check for a
    // resting strip below relies on.
    if (!held) {
        Vec3 moved = own.localPosition();
        if (m_speed > 0) {
            (horizontal() ? moved.x : moved.y) += m_speed;
            m_speed = std::max(m_speed - 0.2f, 0.f);
        } else if (m_speed < 0) {
            (horizontal() ? moved.x : moved.y) += m_speed;
            m_speed = std::min(m_speed + 0.2f, 0.f);
        }
        own.setLocalPosition(moved);
    }
    if (!horizontal() && !held && m_speed == 0 && m_index >= 0 && m_index < n && owner) {
        const std::string& name = m_list[m_index]->name();
        if (name != owner->m_drawPath()) {
            // The path is recorded before loading, so the following frames find the same name and
            // don't load the preset again.
            owner->setDrawPath(name);
            owner->onLoadDraw(name);
        }
    }
}

// The word is taken by value because the routine outlives the call that started it. Likewise item
// holds its own reference, as m_list may change while the routine waits.
Routine ui_dlg::show(std::string str) {
    WidgetHost* owner = host();
    if (m_index < 0 || m_index >= count()) co_return;
    Ref<SceneObject> item = m_list[m_index];
    if (str == "showImage") {
        // The picture opens as a new canvas; its path never becomes the document the next save writes.
        if (owner) owner->onLoadImage(item->name());
        co_await riseAway(item, 1.1f);
        m_t = 0;
    } else if (str == "showDraw") {
        co_await slideAway(item);
    } else if (str == "clear") {
        // The pull must be held for 10 * 0.03 = 0.3 seconds. Letting go clears mouse_t and moving
        // back into a hint zone changes m_t; either one ends the routine with nothing armed.
        for (int i = 0; i < 10; ++i) {
            if (mouse_t == 0 || m_t != 1) co_return;
            co_await seconds(0.03);
        }
        mouse_t = 0;
        // Nothing is deleted yet. From here on drags are ignored, and either onButton() completes
        // the discard or the next press calls it off.
        m_type = int(CarouselState::DiscardArmed);
        button_t = 1;
        if (m_note_button) m_note_button->setActive(true);
        if (m_note_text) m_note_text->object().setActive(false);
        m_t = 1;
        co_return;
    } else {
        co_return;
    }
    // Reached after opening or picking; the clear branch has returned by now and leaves the dialog
    // up.
    if (m_note) m_note->destroy();
    if (m_button) m_button->destroy();
    co_await nextFrame();
}

}  // namespace vt
