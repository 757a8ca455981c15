// The canvas's pointer input: presses and releases open and close strokes each frame, and every physics step adds
// one move sample to an open stroke. It sits on the object "buffer" beside the painting controller.
#pragma once

#include "engine/buffer_temp.h"

namespace vt {

/// Where samples come from.
enum class InputType { Mouse = 0, Pen = 1, Host = 2, StylusTouch = 3, TouchPressure = 4 };

class CanvasInput : public Component {
public:
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

    InputType m_drawToolsType = InputType::Mouse;
    int m_drawTools_t = 0;  ///< press latch: a held pen presses once

    /// The sample position and pressure of the current input type, screen pixels from the bottom left.
    Vec2 samplePosition() const;
    float samplePressure() const;

private:
    bool released() const;
    void countDownDebounce();
    void pressAndOpen();
    void release();
    void keys();
    /// The function keys F3 and F5 to F12, and the paste key.
    void functionKeys();
    /// The one-shot shortcut actions of the binding table.
    void shortcuts();

    Ref<bufferTemp> m_buffer;
};

}  // namespace vt
