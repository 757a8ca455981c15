// The widget test scene: the tool bar with its highlight and size slider, the second bar, the slider column, the
// tool strip with its slider, the colour plane and hue strip, a paint list and the buttons that open the settings
// panel and both carousels, over paint of every tone.
#include "scenes/widget_test_scene.h"

#include "engine/mapping.h"
#include "platform/core/bitmap.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "scenes/scene_parts.h"
#include "scenes/scenes.h"
#include "scenes/widget_test_host.h"
#include "widgets/ui_index.h"
#include "widgets/ui_plane.h"
#include "widgets/ui_slider.h"
#include "widgets/ui_tools.h"
#include "widgets/widget_look.h"
#include "widgets/widget_router.h"

namespace vt {
namespace {

/// A painting of sorts: black on the left, white on the right, bands of colour across both, so that every
/// widget is seen over dark, light and saturated paint.
Bitmap backgroundPicture() {
    // Dark fills x 0 to 127 and light x 128 to 255. Of the 144 rows, 55 to 89 carry the orange and
    // blue mix and 90 to 100 the yellow band, since 0.62 * 144 is 89.28 and 0.7 * 144 is 100.8.
    // The coloured rows are written after the tone, so they run across both halves.
    constexpr int Width = 256, Height = 144;
    Bitmap picture({Width, Height});
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const float u = float(x) / Width, v = float(y) / Height;
            Vec3 color = u < 0.5f ? Vec3(0.04f) : Vec3(0.97f);
            // The sine lies in -1 to 1; halving it and adding 0.5 gives a mixing weight from 0 to
            // 1.
            const float band = std::sin(u * 9 + v * 4) * 0.5f + 0.5f;
            if (v > 0.38f && v < 0.62f) color = glm::mix(Vec3(0.85f, 0.3f, 0.12f), Vec3(0.1f, 0.35f, 0.75f), band);
            if (v > 0.62f && v < 0.7f) color = Vec3(0.95f, 0.8f, 0.1f);
            picture.at(x, y) = Pixel::from(Vec4(color, 1));
        }
    }
    return picture;
}

/// Keeps the painting filling the screen.
class Backdrop : public Component {
public:
    // The mesh is rebuilt only when the visible size changes. m_size starts at zero, so the first
    // frame with a real size gives the renderer its first mesh.
    void onFrame() override {
        const Vec2 size(getScreenWidthInGame(), getScreenHeightInGame());
        if (size == m_size) return;
        m_size = size;
        object().getOrAdd<MeshRenderer>().setMesh(ui_touch::quad9(size.x, size.y, {0.5f, 0.5f}));
    }

private:
    Vec2 m_size{0};
};

// The side of one layout cell in world units: 0.42 of the screen's dpi in pixels, at least 40 and
// at most a ninth of the shorter side. On 1280 x 720 the limit is 80, so 160 dpi gives 67.2 and
// 400 dpi gives 80. The inner max holds the upper bound at 40 or more, because std::clamp is
// undefined when its bounds cross.
float cellWorld() {
    const float pixels =
        std::clamp(screen().dpi * 0.42f, 40.f, std::max(std::min(screen().width, screen().height) / 9.f, 40.f));
    // Subtracting the position of pixel 0 removes the origin's offset and leaves a length.
    return screenXtoGame(pixels) - screenXtoGame(0);
}

ui_pos& panel(const std::string& name, std::string_view category) {
    ui_pos& created = scene().create(name).add<ui_pos>();
    created.categroy = category;
    return created;
}

// Makes a bar panel and a separate scene object for each button. The bar refers to its buttons
// only by name through m_itemList, so a command is also an object name and must not be used twice
// in the scene. In each pair the command comes first and the icon second: {"gallery", "folder"} is
// the object "gallery" with the folder icon.
void bar(const std::string& name, const std::vector<std::pair<std::string, std::string>>& buttons) {
    ui_pos& created = panel(name, Category::Tools);
    created.material_dlg = widgetMaterial(WidgetLook::Panel);
    created.material_button = widgetMaterial(WidgetLook::Panel);
    created.material = widgetMaterial(WidgetLook::Highlight);
    created.m_rect = {0, 0, 1, 1};
    // The size is worked out once, while the scene is built: a cell of 0.4 world units gives
    // buttons of 0.85.
    const float size = 0.85f * cellWorld() / 0.4f;
    for (const auto& [command, icon] : buttons) {
        ui_pos& button = panel(command, Category::Button);
        button.add_Button(command, "", size, size, widgetMaterial(WidgetLook::Button, icon), 0);
        created.m_itemList.push_back(command);
    }
}

void slider(const std::string& name) {
    ui_slider& created = scene().create(name).add<ui_slider>();
    created.material_dlg = widgetMaterial(WidgetLook::Track);
    created.material = widgetMaterial(WidgetLook::Knob);
    created.material_button = widgetMaterial(WidgetLook::Panel);
    created.m_direction = 0;
}

// Builds the two halves of the picker in different places: the plane is a rectangle under the
// canvas and takes widgetUiMaterial, while the hue strip is an object of the scene itself and
// takes widgetMaterial.
void colourPicker(SceneObject& canvas) {
    SceneObject& object = canvas.createChild("plane");
    RectTransform& rect = object.add<RectTransform>();
    // Anchors and pivot both sit in the upper left corner, so the position below is the offset of
    // the plane's own corner, with y negative going down.
    setAnchors(rect, {0, 1}, {0, 1});
    rect.pivot = {0, 1};
    const float side = 150;  // the host sizes and places it for the screen
    rect.sizeDelta = {side, side};
    const Rect safe = screen().safeArea();
    // The margin is 0.12 * 150 + 10 = 28 from the safe area's left and upper edges. The safe
    // area's y counts from the bottom, so the part cut off above it is height - y - safe height:
    // 720 - 0 - 690 = 30 puts the plane at y = -58.
    rect.setAnchoredPosition(
        {safe.x + side * 0.12f + 10, -(float(screen().height) - safe.y - safe.height) - side * 0.12f - 10});
    Image& image = object.add<Image>();
    ui_plane& plane = object.add<ui_plane>();
    plane.material_button = widgetUiMaterial(WidgetLook::ColourPlane);
    // The image draws with the material the plane holds, so both must keep pointing at the same
    // one.
    image.material = plane.material_button;
    plane.m_direction = int(PlaneLayout::Rectangle);
    plane._h = 0.58f;
    plane._s = 0.6f;
    plane._v = 0.55f;
    // The name decides which pointer of the plane receives the marker; going through string_view
    // compares the text and not the addresses.
    for (const char* name : {"sv_tag", "hue_tag"}) {
        SceneObject& marker = object.createChild(name);
        marker.add<RectTransform>().sizeDelta = Vec2(side * 0.11f);
        Image& mark = marker.add<Image>();
        mark.material = widgetUiMaterial(WidgetLook::Marker);
        // The markers lie over the plane and would otherwise take the presses meant for it.
        mark.raycastTarget = false;
        (std::string_view(name) == "sv_tag" ? plane.m_button : plane.index_tag) = &marker;
    }

    ui_index& strip = scene().create("index").add<ui_index>();
    strip.material_button = widgetMaterial(WidgetLook::HueStrip);
    strip.material = widgetMaterial(WidgetLook::Notch);
}

}  // namespace

void buildWidgetTestScene() {
    // Templates come first, so that they are known before a widget that makes rows or panels from
    // them exists.
    defineWidgetTemplates();
    createMainCamera({0.5f, 0.5f, 0.5f, 1});

    SceneObject& picture = scene().create("painting");
    picture.setPosition({0, 0, 5});
    MaterialPtr paint = makeMaterial("common/unlit.frag");
    paint->set("_MainTex", makeTexture(backgroundPicture()));
    paint->set("_Color", White);
    // The renderer starts without a mesh; Backdrop supplies it once the screen size is known.
    picture.add<MeshRenderer>(nullptr, paint);
    picture.add<Backdrop>();

    SceneObject& buffer = scene().create("buffer");
    buffer.add<WidgetTestHost>();
    buffer.add<WidgetRouter>().followMouse = true;

    SceneObject& canvas = scene().create("Canvas");
    canvas.add<UiCanvas>().sortingOrder = 1;
    canvas.add<GraphicRaycaster>();
    scene().create("EventSystem").add<EventSystem>();
    SceneObject& line = canvas.createChild("status");
    RectTransform& lineRect = line.add<RectTransform>();
    setAnchors(lineRect, {0.5f, 0}, {0.5f, 0});
    lineRect.sizeDelta = {200, 40};
    // Anchored to the middle of the lower edge and raised by a fifth of the screen height above
    // the safe area: 144 on a screen 720 high.
    lineRect.setAnchoredPosition({0, screen().safeArea().y + float(screen().height) * 0.2f});
    makeStatusPill(line, 18);

    bar("ui_tools",
        {{"draw", "brushes"}, {"daub", "daub"}, {"e", "e"}, {"picker", "picker"}, {"drawType", "drawType"}});
    // The bar has to exist by now, because the result of findPanel is dereferenced directly.
    dock(*findPanel("ui_tools"), DockMode::Centre, 0, DockMode::Low, 0, {3, 0});
    bar("ui_tools_ex", {{"save", "save"},
                        {"back", "back"},
                        {"next", "next"},
                        {"layers", "layers"},
                        {"settings", "settings"},
                        {"gallery", "folder"},
                        {"brushes", "palette"}});
    dock(*findPanel("ui_tools_ex"), DockMode::High, 0, DockMode::Centre, 0, {0, 3});
    slider("slider_size");

    ui_pos& column = panel("sliders_", Category::Info);
    column.material_dlg = widgetMaterial(WidgetLook::Panel);
    column.material_button = widgetMaterial(WidgetLook::Panel);
    column.itemType = int(PanelState::Open);
    column.m_rect = {0, 0, 1, 1};
    // Panels are docked by their centres: half the column's five cells keeps it inside the edge.
    dock(column, DockMode::Low, 2.6f, DockMode::Centre, -1);

    ui_tools& strip = scene().create("ui_tools_ex_").add<ui_tools>();
    strip.m_direction = 0;
    strip.material_dlg = widgetMaterial(WidgetLook::Panel);
    strip.material = widgetMaterial(WidgetLook::Highlight);
    strip.material_button = widgetMaterial(WidgetLook::Button);
    slider("slider_a_");

    colourPicker(canvas);

    ui_menu& menu = scene().create("menu").add<ui_menu>();
    // The tag is handed to the host with each list call and selects the paint rows there; index 1
    // starts with the second row selected.
    menu.m_menu_tag = int(ListTag::Paints);
    menu.m_index = 1;
}

}  // namespace vt
