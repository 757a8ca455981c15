// Object templates of the widget test scene: slider panels, settings rows, list rows, the menu content panel, the
// hint panel of the carousel and the settings panel.
#include "platform/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "scenes/scene_parts.h"
#include "scenes/widget_test_scene.h"
#include "shell/config_text.h"
#include "widgets/config_mat.h"
#include "widgets/draw_ui.h"
#include "widgets/ui_group.h"
#include "widgets/ui_slider.h"
#include "widgets/widget_look.h"

namespace vt {
namespace {

// Gives an object its background. The image is returned so that a caller can change it further, as
// menuContent does to let presses through.
Image& panelImage(SceneObject& object, WidgetLook look = WidgetLook::Panel) {
    Image& image = object.add<Image>();
    image.material = widgetUiMaterial(look);
    return image;
}

// Uses the same three looks as the sliders the scene builds directly, but leaves the direction at
// the component's default for whoever makes the panel.
SceneObject& sliderPanel() {
    SceneObject& object = scene().create("slider_ui");
    ui_slider& slider = object.add<ui_slider>();
    slider.material_dlg = widgetMaterial(WidgetLook::Track);
    slider.material = widgetMaterial(WidgetLook::Knob);
    slider.material_button = widgetMaterial(WidgetLook::Panel);
    return object;
}

/// A row of 170 x 70: a label over a slider.
SceneObject& settingSlider() {
    SceneObject& row = scene().create("setting_slider");
    rectOn(row, {draw_ui::RowWidth, draw_ui::RowHeight});
    panelImage(row);  // a tap on the row, off its slider, sends the row's id
    ui_group& group = row.add<ui_group>();
    Text& text = label(row, "label", {142, 28}, 15, Align::Start);  // inside the row's rim
    text.object().get<RectTransform>()->setAnchoredPosition({0, 14});
    group.m_text = &text;

    // The slider's rectangle takes the presses; a thin lane runs through its middle, filled up to the value.
    const SliderParts parts = makeSlider(row, "slider", {146, 26}, 6, 24);
    // The label is 14 up and the slider 14 down, so their centres are 28 apart. Half of 28 plus
    // half of 26 is 27, which leaves one unit between them; a taller label or slider would overlap
    // the other and take its presses.
    parts.slider.object().get<RectTransform>()->setAnchoredPosition({0, -14});
    parts.lane.color = {0.78f, 0.79f, 0.81f, 1};
    parts.fill.color = {0.26f, 0.47f, 0.86f, 1};
    parts.knob.material = widgetUiMaterial(WidgetLook::Knob);
    Slider& slider = parts.slider;
    group.m_slider = &slider;
    // The callback keeps a reference to the row's group. Slider and group belong to the same row
    // and go away together; a slider moved out of the row would be left with a dangling reference.
    slider.onValueChanged.add([&group](float value) { group.onValue(value); });
    return row;
}

/// A row of 170 x 70 holding one button; the button's own row component carries the command.
SceneObject& settingButton(const char* name) {
    // The template's name is passed in because two templates share this builder.
    SceneObject& row = scene().create(name);
    rectOn(row, {draw_ui::RowWidth, draw_ui::RowHeight});
    ui_group& group = row.add<ui_group>();
    SceneObject& buttonObject = row.createChild("button");
    rectOn(buttonObject, {150, 50});
    panelImage(buttonObject);
    Button& button = buttonObject.add<Button>();
    ui_group& inner = buttonObject.add<ui_group>();
    Text& caption = label(buttonObject, "caption", {140, 44}, 17);
    // The row's group reaches the button and its caption, while the group on the button knows the
    // caption alone. Both point at the same Text, so a caption written through either one shows on
    // the button.
    group.m_button = &button;
    group.m_buttonText = &caption;
    inner.m_buttonText = &caption;
    return row;
}

// The whole row is the button here, unlike settingButton, so the Button and the group sit on the
// row itself.
SceneObject& listRow() {
    SceneObject& row = scene().create("list_row");
    rectOn(row, {225, 45});
    panelImage(row);
    row.add<Button>();
    ui_group& group = row.add<ui_group>();
    Text& caption = label(row, "caption", {205, 40}, 16);
    RectTransform& captionRect = *caption.object().get<RectTransform>();
    // Stretching replaces the fixed label size with margins of 8 at the sides and 2 above and
    // below. The caption is then 209 x 41 in a row of 225 x 45 and follows the row when it is
    // resized.
    captionRect.stretch(8, 2, 8, 2);
    group.m_buttonText = &caption;
    row.add<config_mat>().m_type = int(MatKind::Still);
    return row;
}

// Three levels are needed for scrolling: the panel draws the background, the view clips, and the
// content is the part that moves. Anything that should scroll has to go under the content.
SceneObject& menuContent() {
    SceneObject& panel = scene().create("menu_content");
    rectOn(panel, {225, 225});
    // The background does not take presses; the view in front of it does that for the list.
    panelImage(panel).raycastTarget = false;
    SceneObject& view = panel.createChild("view");
    RectTransform& viewRect = rectOn(view, {0, 0});
    viewRect.stretch(0, 0, 0, 0);
    view.add<Mask>().showMaskGraphic = false;
    // The image is invisible but must stay, since the mask takes its shape from it.
    view.add<Image>().color = {1, 1, 1, 0};
    SceneObject& content = view.createChild("content");
    RectTransform& contentRect = rectOn(content, {224, 10});
    // With anchors and pivot in the upper left corner the content grows downwards, so its top
    // stays in place when its height changes from the initial 10.
    setAnchors(contentRect, {0, 1}, {0, 1});
    contentRect.pivot = {0, 1};
    ScrollView& scroll = view.add<ScrollView>();
    scroll.content = &contentRect;
    scroll.horizontal = false;
    return panel;
}

SceneObject& noteImage() {
    SceneObject& note = scene().create("noteImage");
    RectTransform& rect = rectOn(note, {760, 170});
    // Anchors and pivot in the lower left corner make any position given to the note the place of
    // that corner.
    setAnchors(rect, {0, 0}, {0, 0});
    rect.pivot = {0, 0};
    panelImage(note);
    Text& text = label(note, "noteText", {720, 70}, 20);
    text.wrap = true;
    text.object().get<RectTransform>()->setAnchoredPosition({0, 30});
    SceneObject& confirm = note.createChild("noteButton");
    // The text's centre is at 30 and the button's at -38, 68 apart; half heights of 35 and 27
    // leave a gap of 6 between them.
    rectOn(confirm, {220, 54}).setAnchoredPosition({0, -38});
    panelImage(confirm, WidgetLook::Highlight);
    confirm.add<Button>();
    confirm.add<ui_group>().m_id = "drop5";
    Text& caption = label(confirm, "caption", {200, 50}, 20);
    caption.text = "Drop";
    caption.object().add<config_text>();
    return note;
}

SceneObject& settingsPanel() {
    SceneObject& panel = scene().create("settings_panel");
    rectOn(panel, {370, 300});
    panelImage(panel);
    panel.add<draw_ui>();
    // Its material driver stands for the panel that holds it; the panel keeps its own look.
    panel.add<config_mat>().m_type = int(MatKind::Still);
    Text& title = label(panel, "title", {340, 40}, 20);
    RectTransform& titleRect = *title.object().get<RectTransform>();
    // Hung from the middle of the upper edge, so the title keeps its distance from the top when
    // the panel's height changes.
    setAnchors(titleRect, {0.5f, 1}, {0.5f, 1});
    titleRect.setAnchoredPosition({0, -26});
    title.bold = true;
    return panel;
}

}  // namespace

// Binds each template name to the function that builds its object. Every builder gives its object
// the same name as the template, so the two have to be renamed together.
void defineWidgetTemplates() {
    scene().defineTemplate("slider_ui", sliderPanel);
    scene().defineTemplate("setting_slider", settingSlider);
    // The lambda supplies the argument that the builder needs. The return type is spelled out
    // because a lambda would otherwise deduce a plain SceneObject and return a copy in place of
    // the reference.
    scene().defineTemplate("setting_button", []() -> SceneObject& { return settingButton("setting_button"); });
    scene().defineTemplate(draw_ui::LegacyButton,
                           []() -> SceneObject& { return settingButton(draw_ui::LegacyButton); });
    scene().defineTemplate("list_row", listRow);
    scene().defineTemplate("menu_content", menuContent);
    scene().defineTemplate("noteImage", noteImage);
    scene().defineTemplate("settings_panel", settingsPanel);
}

}  // namespace vt
