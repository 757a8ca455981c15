// The popup backdrop: a full-screen object that closes the popup it guards when pressed, except during its first
// 30 rendered frames, so that the release of the press that opened the popup cannot close it again.
#pragma once

#include "platform/scene/scene_object.h"

namespace vt {

class close_ui : public Component {
public:
    static constexpr int GuardFrames = 30;

    Ref<SceneObject> m_ui;  ///< the popup
    int time = GuardFrames;

    void onFrame() override {
        if (time > 0) --time;
    }
    /// Closes the popup and the backdrop, once the guard has run out.
    void onClose(const std::string& str = "");
    /// Hands the word to the popup's settings panel and closes the popup, once the guard has run out.
    void onButton(const std::string& str);
};

}  // namespace vt
