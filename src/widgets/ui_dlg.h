// The carousel dialog: item quads over a dark full-screen backdrop, each named by a file path. Swipe to centre an
// item, then pull it across the strip. Horizontal (the painting gallery): up opens, down arms a discard that the
// hint panel's confirm button completes. Vertical (the brush strip): coming to rest loads the preset, right picks
// it and closes, left deletes its preset file.
#pragma once

#include "platform/ui/graphic.h"
#include "widgets/ui_touch.h"

namespace vt {

/// States of a carousel (`m_type`).
enum class CarouselState { Active = 0, Inactive = 1, DiscardArmed = 2 };

class ui_dlg : public ui_touch {
public:
    Ref<SceneObject> m_target;  ///< the controller's object
    Ref<SceneObject> m_mask;    ///< the backdrop
    Ref<SceneObject> m_note;    ///< the hint panel
    Ref<SceneObject> m_note_button;
    Ref<Text> m_note_text;
    int m_t = 0;  ///< pull state: -1 in a hint zone, 0 idle or opening, 1 discarding
    Ref<SceneObject> m_item;
    int button_t = 0;

    void onStart() override;
    void onFrame() override;
    void relist() override;
    /// Not virtual: the input code calls the carousel's handler directly.
    void onMouse(int x, int y, int type, int tools) override;
    /// Deletes the centred item and its file.
    void onButton();
    void onButton(const std::string& c_path) override;
    /// An item for a file. The picture's size gives the item's aspect; a picture given is shown on the item,
    /// otherwise the item shows the shared paper.
    SceneObject& addButton(const std::string& c_path, IVec2 pictureSize, TexturePtr picture = nullptr);
    bool horizontal() const { return m_direction == 0; }
    int count() const { return int(m_list.size()); }

private:
    Routine show(std::string str);
    void buildBackdrop();
    void buildNote();
    void noteText(const std::string& key, bool confirm);
    void dragHorizontal(Vec2 delta, int x, int y);
    bool dragVertical(Vec2 delta, int x, int y);
    void slideNoteBack();
    void deleteFiles() const;
    float centreScale(float offset) const;
};

}  // namespace vt
