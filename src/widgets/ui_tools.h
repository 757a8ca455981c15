// The tool strip: quad buttons laid out along one axis, with a highlight square behind the active member. The
// interface refresh fills it (addButton), sets the active index and the size, and calls relist. A member may be a
// slider, which takes the room that is left.
#pragma once

#include <map>

#include "widgets/ui_touch.h"

namespace vt {

class ui_tools : public ui_touch {
public:
    /// One member's layout record: "w", "h", "pivotX", "pivotY", "type", and the placed "x", "y".
    using Record = std::map<std::string, float, std::less<>>;

    float m_button_spacing = 0.05f;
    std::vector<Record> rectList;

    void onStart() override;
    void onFrame() override {}
    void relist() override;
    SceneObject& addButton(const std::string& c_path, SceneObject* p_button, Rect rect, int p_type);
    /// Destroys every member that is not a slider and forgets all of them and their records.
    void clear();
    SceneObject* highlight() const { return m_button.get(); }
};

}  // namespace vt
