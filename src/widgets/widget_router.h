// Pointer routing for the widgets: what a press hit, which widget it captures, and the tap rule. The controller's
// input code calls it once a frame for presses and releases and once a physics step for drags; the widget test
// scene uses it alone.
#pragma once

#include "widgets/ui_touch.h"

namespace vt {

class ui_dlg;
class close_ui;
class ui_group;
class ui_pos;

class WidgetRouter : public Component {
public:
    /// What a press at a screen point (pixels from the bottom left) reached.
    struct Hit {
        Ref<SceneObject> object;  ///< the world object the line met, or null
        Ref<ui_touch> widget;     ///< the widget it captures, or null
        Ref<ui_dlg> carousel;     ///< a carousel that takes the press
        Ref<ui_group> row;        ///< a canvas-interface row under the pointer
        /// The panel a canvas-interface element stands for through its material driver (a list's shown row or its
        /// open content, a popup's body): it hears the press, its drags and its release beside the element.
        Ref<ui_pos> target;
        bool backdrop = false;  ///< a popup backdrop
        bool panel = false;     ///< the body of a canvas-interface panel: taken, and nothing more

        /// The pointer is on the row's slider, which takes the press itself.
        bool onRowSlider = false;
    };
    static Hit hitAt(Vec2 screenPoint);
    /// The settings row a canvas-interface graphic belongs to: its own or the nearest above it, unless a button of
    /// its own lies between (a dialog's panel over its backdrop). Null when there is none.
    static ui_group* rowOf(SceneObject& graphic);
    /// The backdrop of an open popup that lies over `element`, a part of the canvas interface, or null. A backdrop
    /// covers every canvas behind the one its popup stands on.
    static close_ui* backdropOver(const SceneObject& element);

    /// Press (1): captures a widget that is not already pressed and sends it the press. Says whether the press was
    /// the interface's, so that no stroke opens.
    bool press(Vec2 screenPoint);
    /// Drag (6) to the captured widget.
    void drag(Vec2 screenPoint);
    /// Release (5): a short press of a captured widget is a tap, whose command (the widget's object name) goes
    /// first. With nothing captured, the row or the button under the release acts, wherever the press began.
    void release(Vec2 screenPoint);
    bool holding() const { return m_widget || m_carousel || m_row || m_target; }

    /// Drives itself from the mouse when set (the widget test scene); the painting scene's input code calls it.
    bool followMouse = false;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    Ref<ui_touch> m_widget;
    Ref<ui_dlg> m_carousel;
    Ref<ui_group> m_row;
    Ref<ui_pos> m_target;
    Vec2 m_rowPressPoint{0};
    bool m_releaseActs = true;
    bool m_rowPressOnSlider = false;
};

}  // namespace vt
