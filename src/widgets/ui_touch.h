// The base of the world-space widgets: a quad mesh drawn by the main camera in front of the canvas, its screen
// bounds, and the record of pointer state that the controller's input code drives. Widgets never hit-test
// themselves; the input code captures one per press and forwards press (1), drag (6) and release (5) to it.
#pragma once

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gpu/material.h"
#include "platform/scene/collider.h"
#include "widgets/widget_host.h"

namespace vt {

/// Pointer event codes of `onMouse`.
enum class UiEvent { Press = 1, Release = 5, Drag = 6 };

/// A release while the press's tick counter is at most this is a tap (about 0.47 s).
inline constexpr int TapTicks = 14;

class ui_touch : public Component {
public:
    static constexpr float MinUiMeshSize = 0.001f;
    static constexpr float MaxUiMeshSize = 100;

    std::string m_id;
    Ref<SceneObject> m_button;  ///< the hide button of a panel, the knob of a slider
    std::string m_str;          ///< name of the selected row of the default list
    std::vector<Ref<SceneObject>> m_list;
    int m_type = 0;  ///< widget kind; panels skip their rebuild at 17
    float m_x = 0;   ///< running stacking offset, world units
    float m_y = 0;
    MaterialPtr material_dlg, material_button, material;
    float m_speed = 0;  ///< scroll speed of the default list, world units a frame; a slider's value 0..1
    int mouse_t = 0;    ///< press tick counter: 0 not pressed, else ticks of 1/30 s from 1
    float mouse_time = 0;
    float mouse_x = -1, mouse_y = -1;
    Rect m_rect{0, 0, 0, 0};  ///< size in world units; x and y stay 0
    int m_direction = 1;      ///< 0 horizontal, 1 vertical
    int m_index = 0;
    Vec2 m_pivot{0.5f};
    float start_x = 0, start_y = 0;
    float ui_x = -100, ui_y = -100;            ///< largest screen fraction reached by the last screen-mapped quad
    float ui_start_x = 100, ui_start_y = 100;  ///< smallest
    Rect m_rectOld{0, 0, 0, 0};
    int m_menu_tag = 0;
    float ui_width = 1;           ///< the cell, world units
    float ui_width_screen = 100;  ///< the cell, pixels

    void onStart() override;
    void onFrame() override;

    virtual void relist() {}
    virtual void onButton(const std::string& c_path);
    virtual void onMouse(int x, int y, int type, int tools);
    virtual SceneObject& add_Button(const std::string& c_path, const std::string& imagePath, float w, float h,
                                    MaterialPtr mat, int itemType);

    /// A 3 x 3-vertex quad of w x h about the pivot on `target` (null: a new object). The two leading arguments
    /// are not used.
    SceneObject& set_ui(float xt, float yt, float w, float h, const MaterialPtr& m, Vec2 pivot, SceneObject* target);
    /// A 2 x 2-vertex quad whose first texture coordinates are its corners' screen fractions; widens the bounds.
    SceneObject& set_ui_uv(float xt, float yt, float w, float h, const MaterialPtr& m, Vec2 pivot, SceneObject* target);
    /// A row of the default list.
    SceneObject& addButton(const std::string& c_path);
    /// Takes a new row of `size` into the default list, below the rows before it, as a tagged image button.
    SceneObject& listRow(SceneObject& row, const std::string& name, Vec2 size, Layer layer);

    static bool IsValidRect(Rect rect) {
        return IsFinite(rect.width) && IsFinite(rect.height) && rect.width > 0 && rect.height > 0;
    }
    static bool IsFinite(float value) { return std::isfinite(value); }
    static float ClampFinite(float value, float min, float max, float defaultValue) {
        return std::clamp(IsFinite(value) ? value : defaultValue, min, max);
    }
    /// A size as the mesh builders take it: its magnitude, 0.001 when not finite, within the mesh limits.
    static float meshSize(float size) {
        return ClampFinite(std::abs(size), MinUiMeshSize, MaxUiMeshSize, MinUiMeshSize);
    }
    static Vec2 meshPivot(Vec2 pivot) {
        return {ClampFinite(pivot.x, -10, 10, 0.5f), ClampFinite(pivot.y, -10, 10, 0.5f)};
    }

    /// The 3 x 3-vertex quad itself, for widgets that build on other objects.
    static MeshPtr quad9(float w, float h, Vec2 pivot);
    /// The 2 x 2-vertex quad with plain corner texture coordinates.
    static MeshPtr quad4(float w, float h, Vec2 pivot);

    /// The host on "buffer", or null.
    WidgetHost* host() const { return findWidgetHost(); }
    void resetBounds() { ui_x = ui_y = -100, ui_start_x = ui_start_y = 100; }

protected:
    // The press tick counter, the same for every widget so that the tap rule means one thing.
    void pressTicks(int x, int y);
    void dragTicks(int x, int y);
    void releaseTicks();
    /// Puts a mesh and material on an object, adding the renderer when missing.
    static void showMesh(SceneObject& target, MeshPtr mesh, const MaterialPtr& m);
    /// Own copies of the three materials, so that every widget sets its parameters alone.
    void copyMaterials();
    void dropDestroyedRows();
    /// An item leaving upward, 0.1 world units a frame for 20 frames, its scale times `growth` each frame.
    static Routine riseAway(Ref<SceneObject> item, float growth);
    /// An item leaving to the right, 0.1 world units a frame for 30 frames, tilting 3 degrees further each frame.
    static Routine slideAway(Ref<SceneObject> item);
};

/// A float truncated toward zero as a whole number, held within the range of int; not a number gives 0. Values
/// from the pointer and from files can be anything, and a cast of one out of range would be undefined.
inline int truncInt(float value) {
    if (!std::isfinite(value)) return value > 0 ? INT_MAX : value < 0 ? INT_MIN : 0;
    return int(std::clamp(double(std::trunc(value)), double(INT_MIN), double(INT_MAX)));
}

/// Ticks of 1/30 s since `pressTime`, counted from 1; a time that cannot be counted gives the lowest count.
int ticksSince(float pressTime);

// Widgets shown as images of the canvas interface rather than as world quads.
/// Where an image of the canvas interface shows, in screen pixels from the bottom left; empty when it is none.
Rect shownOnScreen(const SceneObject& image);
/// Puts a marker at a point relative to its parent's centre: a canvas-interface child by its anchored position, a
/// world object by its local position; in front either way.
void placeMarker(SceneObject& marker, Vec2 at);

}  // namespace vt
