// Object templates of the painting scene: those of the widget toolkit, and a settings row that holds a text field.
#include "platform/runtime.h"
#include "platform/ui/controls.h"
#include "scenes/painting_controls.h"
#include "scenes/widget_test_scene.h"
#include "widgets/draw_ui.h"
#include "widgets/ui_group.h"
#include "widgets/ui_menu.h"
#include "widgets/widget_look.h"

namespace vt {
namespace {

/// Anchors a rectangle to its parent's left and right edges, `margin` inside them, keeping its height.
RectTransform& spanAcross(RectTransform& rect, float margin) {
    rect.anchorMin.x = 0;
    rect.anchorMax.x = 1;
    rect.sizeDelta.x = -2 * margin;
    return rect;
}

/// A text on `object`, centred in its rectangle's height, that takes no presses.
Text& labelOn(SceneObject& object, float size, Color color, Align horizontal = Align::Start) {
    Text& text = object.add<Text>();
    text.fontSize = size;
    text.color = color;
    text.horizontal = horizontal;
    text.vertical = Align::Center;
    text.raycastTarget = false;
    return text;
}

/// A row of 170 x 70: a label over a field for a typed value. It takes no taps of its own: the field is focused
/// by a press and its text read by whoever needs it.
SceneObject& settingField() {
    SceneObject& row = scene().create("setting_field");
    rectOn(row, {draw_ui::RowWidth, draw_ui::RowHeight});
    Image& body = row.add<Image>();
    body.material = widgetUiMaterial(WidgetLook::Panel);
    body.raycastTarget = false;
    SceneObject& caption = row.createChild("label");
    // The caption and the field keep their margins when the row is made wider.
    spanAcross(rectOn(caption, {150, 26}), 10).setAnchoredPosition({0, 16});
    Text& text = labelOn(caption, 15, {0.16f, 0.17f, 0.19f, 1});
    text.wrap = false;
    SceneObject& box = row.createChild("field");
    spanAcross(rectOn(box, {146, 28}), 12).setAnchoredPosition({0, -12});
    box.add<Image>().color = {1, 1, 1, 0.95f};
    InputField& input = box.add<InputField>();
    input.characterLimit = 240;
    SceneObject& typed = box.createChild("text");
    spanAcross(rectOn(typed, {138, 26}), 4);
    Text& shown = labelOn(typed, 15, {0.1f, 0.1f, 0.12f, 1});
    shown.wrap = false;
    input.textComponent = &shown;
    return row;
}

/// The note that slides up from the bottom edge: one line of text on a frosted panel.
SceneObject& noteText() {
    SceneObject& note = scene().create("noteText_show");
    RectTransform& rect = rectOn(note, {460, 56});
    setAnchors(rect, {0.5f, 0}, {0.5f, 0});
    rect.pivot = {0.5f, 0};
    Image& body = note.add<Image>();
    body.material = widgetUiMaterial(WidgetLook::Panel);
    body.raycastTarget = false;
    ui_group& row = note.add<ui_group>();
    SceneObject& line = note.createChild("text");
    rectOn(line, {430, 50});
    Text& text = labelOn(line, 18, {0.12f, 0.12f, 0.14f, 1}, Align::Center);
    text.wrap = false;
    row.m_text = &text;
    return note;
}

/// A button row with an information button at its right end, which sends the row's id followed by "_info": the
/// rows of the brush popup that have options of their own.
SceneObject& buttonGroup() {
    SceneObject& row = *scene().instantiate("setting_button");
    row.setName("button_group");
    if (SceneObject* button = row.findChild("button")) {
        RectTransform& rect = *button->get<RectTransform>();
        rect.setSize(0, 110);
        rect.setAnchoredPosition({-20, 0});
        if (SceneObject* caption = button->findChild("caption")) caption->get<RectTransform>()->setSize(0, 102);
    }
    SceneObject& info = row.createChild("info");
    RectTransform& infoRect = rectOn(info, {44, 50});
    infoRect.setAnchoredPosition({58, 0});
    Image& chip = info.add<Image>();
    chip.material = widgetUiMaterial(WidgetLook::Panel, "info");
    info.add<Button>();
    info.add<ui_group>().m_id = "info";
    return row;
}

/// The web note: a dim over the whole screen with a card of the web site's address and a close button.
SceneObject& webNote() {
    SceneObject& note = scene().create("webNote");
    note.add<RectTransform>();
    Image& dim = note.add<Image>();
    dim.material = widgetUiMaterial(WidgetLook::Backdrop);
    dim.color = {1, 1, 1, 0.6f};
    SceneObject& card = note.createChild("card");
    rectOn(card, {560, 190});
    card.add<Image>().material = widgetUiMaterial(WidgetLook::Panel);
    SceneObject& heading = card.createChild("title");
    rectOn(heading, {500, 40}).setAnchoredPosition({0, 50});
    Text& title = heading.add<Text>();
    title.fontSize = 20;
    title.color = {0.16f, 0.17f, 0.19f, 1};
    title.horizontal = Align::Center;
    title.raycastTarget = false;
    SceneObject& line = card.createChild("address");
    rectOn(line, {520, 50}).setAnchoredPosition({0, -10});
    labelOn(line, 20, {0.16f, 0.17f, 0.19f, 1}, Align::Center);
    SceneObject& shut = card.createChild("close_webNote");
    RectTransform& shutRect = rectOn(shut, {44, 44});
    setAnchors(shutRect, {1, 1}, {1, 1});
    shutRect.setAnchoredPosition({-30, -30});
    shut.add<Image>().material = widgetUiMaterial(WidgetLook::Panel, "close");
    shut.add<Button>();
    shut.add<ui_group>().m_id = "close:webNote";
    return note;
}

/// The system menu: a list menu of its own, a world widget whose rows the shell serves.
SceneObject& systemMenuView() {
    SceneObject& object = scene().create("system_menuView");
    ui_menu& menu = object.add<ui_menu>();
    menu.material_dlg = widgetMaterial(WidgetLook::Hidden);
    menu.material_button = widgetMaterial(WidgetLook::Hidden);
    menu.material = widgetMaterial(WidgetLook::Hidden);
    menu.m_rect = {0, 0, 0.01f, 0.01f};
    return object;
}

}  // namespace

void definePaintingTemplates() {
    defineWidgetTemplates();
    // Every popup panel is a settings panel; the system menu is a list.
    for (const char* name : {"menu_width", "workPath1", "NewCanvas", "get_button", "Image_ui_width", "Image_ui"}) {
        scene().defineTemplate(name, []() -> SceneObject& { return *scene().instantiate("settings_panel"); });
    }
    scene().defineTemplate("system_menuView", systemMenuView);
    scene().defineTemplate("setting_field", settingField);
    scene().defineTemplate("noteText_show", noteText);
    scene().defineTemplate("button_group", buttonGroup);
    scene().defineTemplate("webNote", webNote);
}

}  // namespace vt
