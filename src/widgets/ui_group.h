// A row of the canvas-interface panels: a label, a button or a slider that shows one value and saves it by its id,
// or sends one command. Slider changes are saved once, half a second after the last one, and never in the row's
// first 50 physics steps (the change that setting up the row raises is not the user's).
#pragma once

#include "platform/ui/controls.h"
#include "widgets/widget_host.h"

namespace vt {

class ui_group : public Component {
public:
    /// Physics steps during which slider changes are neither shown nor saved.
    static constexpr int LoadSteps = 50;
    /// Seconds after the last change that the value is saved and the label comes back.
    static constexpr double SaveDelay = 0.5;
    /// Seconds that a number shown by a tap stays in the label.
    static constexpr double TapLabelDelay = 2;
    /// What a tap on "left" or "right" moves the value by, in the row's units.
    static constexpr float TapStep = 0.01f;

    std::string m_id;
    float m_value = 0;
    Ref<Text> m_text;
    Ref<Button> m_button;
    Ref<Text> m_buttonText;
    float m_start = 0, m_end = 1;
    Ref<Slider> m_slider;
    Ref<InputField> m_textField;
    Ref<WidgetHost> m_info;
    Ref<SceneObject> m_bak;  ///< the popup's backdrop
    Ref<SceneObject> m_slider_pre;
    Ref<SceneObject> m_button_pre;  ///< the list menu object that owns the row
    int m_load_t = 0;
    int m_select = 0;
    Ref<Text> m_dlg_text;

    void onStart() override { m_load_t = 0; }
    void onPhysicsStep() override { ++m_load_t; }

    void onSet(WidgetHost* c_info, const std::string& c_id, float c_value, float c_start, float c_end,
               SceneObject* pre = nullptr, const std::string& title = "", SceneObject* bak = nullptr);
    void onValue(float position);
    void onSetText();
    void onSave();
    void onButton(const std::string& c_str);

    /// The fixed label of an id that the localisation tables do not know; empty when there is none.
    static std::string fixedLabel(std::string_view id);

private:
    WidgetHost* controller();
    void rearm(const std::string& name, double delay, std::function<void()> action);
};

}  // namespace vt
