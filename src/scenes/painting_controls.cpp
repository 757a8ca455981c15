// The controls of the painting scene: the tool bars along the bottom and the right edge, the three sliders at the
// left, the colour swatch and its panel at the top left, the paint and layer lists at the top right, the brush
// preset list and the gallery list, the presentation button and the status line. The shell places and refreshes
// them; these functions only build them.
#include "scenes/painting_controls.h"
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "scenes/scene_parts.h"
#include "shell/config_text.h"
#include "shell/painting_shell.h"
#include "widgets/config_mat.h"
#include "widgets/ui_group.h"
#include "widgets/ui_index.h"
#include "widgets/ui_menu.h"
#include "widgets/ui_plane.h"
#include "widgets/ui_slider.h"
#include "widgets/ui_tools.h"
#include "widgets/widget_look.h"

namespace vt {
namespace {

ui_pos& panel(const std::string& name, std::string_view category) {
    ui_pos& created = scene().create(name).add<ui_pos>();
    created.categroy = category;
    return created;
}

/// An empty tool bar: the shell makes the tool buttons and gives each bar its members.
void bar(const std::string& name) {
    ui_pos& created = panel(name, Category::Tools);
    created.material_dlg = widgetMaterial(WidgetLook::Panel);
    created.material_button = widgetMaterial(WidgetLook::Panel);
    created.material = widgetMaterial(WidgetLook::Highlight);
    created.m_rect = {0, 0, 1, 1};
}

void slider(const std::string& name, int direction) {
    ui_slider& created = scene().create(name).add<ui_slider>();
    created.material_dlg = widgetMaterial(WidgetLook::Track);
    created.material = widgetMaterial(WidgetLook::Knob);
    created.material_button = widgetMaterial(WidgetLook::Panel);
    created.m_direction = direction;
}

/// A list menu of the data source's tag, collapsed to its current row.
ui_menu& list(const std::string& name, ListTag tag, DockMode x, float cx, DockMode y, float cy) {
    ui_menu& menu = scene().create(name).add<ui_menu>();
    menu.m_menu_tag = int(tag);
    menu.m_pos_info = ui_info{};
    menu.m_pos_info->x_type = int(x);
    menu.m_pos_info->y_type = int(y);
    menu.m_pos_info->x = cx;
    menu.m_pos_info->y = cy;
    menu.itemType = int(PanelState::Collapsed);
    menu.material_dlg = widgetMaterial(WidgetLook::Hidden);
    menu.material_button = widgetMaterial(WidgetLook::Hidden);
    menu.material = widgetMaterial(WidgetLook::Highlight);
    menu.m_rect = {0, 0, 0.01f, 0.01f};
    return menu;
}

/// A world button drawn as one quad: the shell sizes it; its name is its command.
void plainButton(const std::string& name, MaterialPtr look) {
    SceneObject& object = scene().create(name);
    object.layer = Layer::Ui;
    object.tag = "image_button";
    object.add<MeshRenderer>(ui_touch::quad9(1, 1, {0.5f, 0.5f}), std::move(look));
    object.add<Collider>();
}

/// A swatch of the colour panel: tapping it makes its colour the brush colour.
void swatch(SceneObject& parent, int index, Color color, Vec2 at, float side) {
    SceneObject& chip = parent.createChild("swatch:" + std::to_string(index));
    RectTransform& rect = rectOn(chip, {side, side});
    setAnchors(rect, {0, 1}, {0, 1});
    rect.pivot = {0, 1};
    rect.setAnchoredPosition(at);
    Image& image = chip.add<Image>();
    image.material = widgetUiMaterial(WidgetLook::Swatch);
    image.color = color;
    chip.add<Button>();
    chip.add<ui_group>().m_id = chip.name();
}

/// The palette of the swatch panel: a ramp of greys, then rows of earth and bright pigments.
std::vector<Color> palette() {
    std::vector<Color> colors;
    for (int i = 0; i < 6; ++i) {
        const float v = float(i) / 5;
        colors.push_back({v, v, v, 1});
    }
    const Vec3 pigments[] = {{0.89f, 0.16f, 0.13f}, {0.96f, 0.45f, 0.07f}, {0.99f, 0.83f, 0.0f}, {0.36f, 0.62f, 0.22f},
                             {0.0f, 0.42f, 0.36f},  {0.05f, 0.36f, 0.7f},  {0.0f, 0.13f, 0.52f}, {0.42f, 0.2f, 0.55f},
                             {0.78f, 0.33f, 0.53f}, {0.55f, 0.32f, 0.16f}, {0.8f, 0.62f, 0.38f}, {0.37f, 0.24f, 0.18f}};
    for (const Vec3& pigment : pigments) colors.push_back({pigment.r, pigment.g, pigment.b, 1});
    return colors;
}

/// One channel of the RGB panel: its name, a slider and a field for a typed value.
void channelRow(SceneObject& parent, const char* name, const char* field, float y, int channel) {
    SceneObject& row = parent.createChild(std::string("rgb_") + name);
    RectTransform& rect = rectOn(row, {236, 34});
    setAnchors(rect, {0, 1}, {0, 1});
    rect.pivot = {0, 1};
    rect.setAnchoredPosition({12, y});
    Text& caption = label(row, "label", {24, 30}, 15, Align::Center);
    caption.text = std::string(1, char(std::toupper(name[0])));
    caption.object().get<RectTransform>()->setAnchoredPosition({-106, 0});
    const SliderParts parts = makeSlider(row, "slider", {130, 26}, 6, 22);
    parts.slider.object().get<RectTransform>()->setAnchoredPosition({-16, 0});
    parts.lane.color = {0.78f, 0.79f, 0.81f, 1};
    parts.fill.color = {0.26f, 0.47f, 0.86f, 1};
    parts.knob.material = widgetUiMaterial(WidgetLook::Knob);
    parts.slider.onValueChanged.add([channel](float value) {
        if (PaintingShell* shell = findShell()) shell->setChannel(channel, value);
    });
    if (!field) return;
    SceneObject& box = row.createChild(field);
    RectTransform& boxRect = rectOn(box, {54, 28});
    boxRect.setAnchoredPosition({88, 0});
    Image& back = box.add<Image>();
    back.color = {1, 1, 1, 0.9f};
    InputField& input = box.add<InputField>();
    input.characterLimit = 3;
    Text& typed = label(box, "text", {48, 26}, 15, Align::Center);
    input.textComponent = &typed;
    input.onEndEdit.add([channel](const std::string& text) {
        if (PaintingShell* shell = findShell()) shell->typedChannel(channel, text);
    });
}

void colourPanel(SceneObject& canvas) {
    // Wide enough for the plane, the hue strip beside it and six swatches to a row.
    constexpr float PanelWidth = 292;
    // The panel opens below the swatch; the shell shows and hides it with the command "color".
    SceneObject& root = canvas.createChild("color_button");
    RectTransform& rect = rectOn(root, {PanelWidth, 396});
    setAnchors(rect, {0, 1}, {0, 1});
    rect.pivot = {0, 1};
    Image& body = root.add<Image>();
    body.material = widgetUiMaterial(WidgetLook::Panel);

    SceneObject& object = root.createChild("plane");
    RectTransform& planeRect = rectOn(object, {236, 196});
    setAnchors(planeRect, {0, 1}, {0, 1});
    planeRect.pivot = {0, 1};
    planeRect.setAnchoredPosition({12, -12});
    Image& image = object.add<Image>();
    ui_plane& plane = object.add<ui_plane>();
    plane.material_button = widgetUiMaterial(WidgetLook::ColourPlane);
    image.material = plane.material_button;
    plane.m_direction = int(PlaneLayout::Rectangle);
    // The colour panel's place is the panel "plane": a double click of its field pins the panel open.
    object.add<ui_pos>().categroy = Category::Menu;
    for (const char* name : {"sv_tag", "hue_tag"}) {
        SceneObject& marker = object.createChild(name);
        marker.add<RectTransform>().sizeDelta = Vec2(18);
        Image& mark = marker.add<Image>();
        mark.material = widgetUiMaterial(WidgetLook::Marker);
        mark.raycastTarget = false;
        (std::string_view(name) == "sv_tag" ? plane.m_button : plane.index_tag) = &marker;
    }
    // The hue strip beside the plane; the plane lays it out when it starts.
    SceneObject& stripObject = object.createChild("index");
    rectOn(stripObject, {24, 196});
    stripObject.add<Image>();
    ui_index& strip = stripObject.add<ui_index>();
    strip.material_button = widgetUiMaterial(WidgetLook::HueStrip);
    SceneObject& notch = stripObject.createChild("tag");
    notch.add<RectTransform>().sizeDelta = {30, 9};
    Image& notchImage = notch.add<Image>();
    notchImage.material = widgetUiMaterial(WidgetLook::Notch);
    notchImage.raycastTarget = false;
    strip.m_button = &notch;

    // Swatches, or the RGB channels: one at a time, swapped by the button below them.
    SceneObject& colors = root.createChild("colors");
    RectTransform& colorsRect = rectOn(colors, {260, 130});
    setAnchors(colorsRect, {0, 1}, {0, 1});
    colorsRect.pivot = {0, 1};
    colorsRect.setAnchoredPosition({0, -214});
    const std::vector<Color> chips = palette();
    for (int i = 0; i < int(chips.size()); ++i)
        swatch(colors, i, chips[i], {12 + float(i % 6) * 40, -4 - float(i / 6) * 40}, 34);

    SceneObject& rgb = root.createChild("colors_rgb");
    RectTransform& rgbRect = rectOn(rgb, {260, 130});
    setAnchors(rgbRect, {0, 1}, {0, 1});
    rgbRect.pivot = {0, 1};
    rgbRect.setAnchoredPosition({0, -214});
    channelRow(rgb, "r", "r_value", -4, 0);
    channelRow(rgb, "g", "g_value", -44, 1);
    channelRow(rgb, "b", "b_value", -84, 2);
    rgb.setActive(false);

    SceneObject& swap = root.createChild("colors_button");
    RectTransform& swapRect = rectOn(swap, {184, 36});
    setAnchors(swapRect, {0.5f, 0}, {0.5f, 0});
    swapRect.setAnchoredPosition({26, 30});
    // Left of the switch, a chip of the colour a swatch gave last.
    SceneObject& chip = root.createChild("colorShow");
    RectTransform& chipRect = rectOn(chip, {44, 36});
    setAnchors(chipRect, {0.5f, 0}, {0.5f, 0});
    chipRect.setAnchoredPosition({-94, 30});
    Image& chipImage = chip.add<Image>();
    chipImage.material = widgetUiMaterial(WidgetLook::Swatch);
    chipImage.color = Color{65 / 255.f, 105 / 255.f, 0.4f, 1};
    chipImage.raycastTarget = false;
    Image& swapImage = swap.add<Image>();
    swapImage.material = widgetUiMaterial(WidgetLook::Panel);
    swap.add<Button>();
    swap.add<ui_group>().m_id = "colors_button";
    Text& swapText = label(swap, "caption", {220, 32}, 15, Align::Center);
    swapText.text = "RGB";
    swapText.object().add<config_text>();
    swap.add<config_mat>().m_type = int(MatKind::Still);
}

void statusLine(SceneObject& canvas) {
    SceneObject& line = canvas.createChild("status");
    RectTransform& lineRect = line.add<RectTransform>();
    setAnchors(lineRect, {0.5f, 1}, {0.5f, 1});
    lineRect.pivot = {0.5f, 1};
    lineRect.sizeDelta = {0, 34};
    makeStatusPill(line, 17);
}

}  // namespace

void buildPaintingControls() {
    bar("ui_tools");
    dock(*findPanel("ui_tools"), DockMode::Centre, 0, DockMode::Low, 0.25f, {3, 0});
    bar("ui_tools_ex");
    dock(*findPanel("ui_tools_ex"), DockMode::High, 0, DockMode::Low, 0, {0, 3});
    // The page panel of the switches and listed canvas sizes opens from a button of its own, below the
    // presentation button in the top-right corner.
    ui_pos& page = panel("showPage", Category::Button);
    page.add_Button("showPage", "", 1, 1, widgetMaterial(WidgetLook::Button, "settings"), 0);
    dock(page, DockMode::High, 0, DockMode::High, 2.3f, {0, 0});

    // The opacity slider at the left; the size and thickness sliders are members of the tool bars.
    slider("slider_a_", 1);
    // Below it, a column of the tools a painter reaches for most, made again by every refresh. The column holds the
    // strip below the opacity slider; the strip places itself at the column's top-left corner.
    SceneObject& column = scene().create("tool_column");
    column.layer = Layer::Ui;
    ui_tools& strip = column.createChild("ui_tools_ex_").add<ui_tools>();
    strip.m_direction = 1;
    strip.material_dlg = widgetMaterial(WidgetLook::Panel);
    strip.material = widgetMaterial(WidgetLook::Highlight);
    strip.material_button = widgetMaterial(WidgetLook::Button);

    MaterialPtr swatchLook = widgetMaterial(WidgetLook::Swatch);
    plainButton("color", swatchLook);
    plainButton("showScene_", widgetMaterial(WidgetLook::Panel, "showScene"));

    list("paintButton", ListTag::Paints, DockMode::High, 5.6f, DockMode::High, 0.9f);
    list("layer_button", ListTag::Layers, DockMode::High, 1.9f, DockMode::High, 3.4f);
    list("ui_lib_pos", ListTag::Presets, DockMode::Low, 4.6f, DockMode::High, 0.9f);
    list("showLib", ListTag::Gallery, DockMode::Centre, 0, DockMode::Centre, 0);

    SceneObject& canvas = scene().create("Canvas");
    canvas.add<UiCanvas>().sortingOrder = 1;
    canvas.add<GraphicRaycaster>();
    scene().create("EventSystem").add<EventSystem>();
    // Popups stand on a canvas of their own, over every list row and control. The colour panel is the first part of
    // the interface's canvas, so that a list opened while it is open shows over it.
    SceneObject& popups = scene().create("Canvas_popup");
    popups.add<UiCanvas>().sortingOrder = 2;
    popups.add<GraphicRaycaster>();
    colourPanel(canvas);
    statusLine(canvas);
    // Notes slide up from the bottom of the safe area, over everything else; the shell keeps its rectangle on it.
    SceneObject& items = scene().create("Canvas_items");
    items.add<UiCanvas>().sortingOrder = 3;
    items.createChild("Canvas_item").add<RectTransform>().stretch();
}

}  // namespace vt
