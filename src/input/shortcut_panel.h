// The shortcut configuration panel: a modal overlay that lists every binding with its key, captures the next key press
// as a row's new binding (Escape cancels, Delete or Backspace unbinds) and saves each change at once. While it is open
// the canvas takes no other input.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "input/code_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect_transform.h"

namespace vt {

/// How the panel fits a screen: the canvas scale, the safe area in canvas units and the kind of device.
struct ShortcutPanelFit {
    float canvasScale = 1;
    Rect safeArea;  ///< canvas units, from the bottom left
    bool desktop = true, portrait = false;
};
/// The panel's size for a safe area.
Vec2 shortcutPanelSize(const ShortcutPanelFit& fit);

class ShortcutPanel {
public:
    /// The controller's object, whose shortcut table the panel edits.
    explicit ShortcutPanel(SceneObject& controller) : m_controller(controller) {}
    ~ShortcutPanel() { CloseShortcutConfigUi(); }

    void ShowShortcutConfigUi();
    void CloseShortcutConfigUi();
    void RefreshShortcutConfigLayout();
    void RefreshShortcutConfigUi();
    /// The key capture, first thing every frame; true while the panel is open (the frame ends there).
    bool HandleShortcutConfigUiInput();
    void BeginShortcutCapture(const std::string& id);
    void SetShortcutStatus(const std::string& text);
    void SaveShortcutSettings();
    void ResetShortcutDefaults();

    std::string FormatShortcut(const std::string& id) const;
    static std::string FormatShortcut(const std::string& title, int key, int modifier);
    static std::string ShortcutKeyName(int key);
    /// The first key (in code order) that went down this frame and is no modifier, mouse or joystick button; 0: none.
    static int GetPressedShortcutKey();
    /// 5 for Ctrl, Shift and Alt together; else 1 Ctrl, 2 Alt, 3 Shift, 4 Command, tested in that order; else 0.
    static int GetCurrentShortcutModifier();
    static bool IsShortcutModifierKey(int key) { return key >= 303 && key <= 310; }

    bool isOpen() const { return bool(m_shortcutUiRoot); }
    SceneObject* root() const { return m_shortcutUiRoot.get(); }
    const std::string& captureId() const { return m_shortcutCaptureId; }
    std::string statusText() const;
    /// The key label of a row, or "" when there is none.
    std::string keyLabel(const std::string& id) const;

private:
    codeManager* table() const { return GetShortcutCodeManager(m_controller); }
    const codeManager::codeClass* binding(const std::string& id) const;
    /// Changes and writes the bindings; a failed write says why in the status line. True without a table.
    bool writeBindings(const std::function<void(codeManager&)>& change);
    void EnsureShortcutEventSystem();
    Text& CreateShortcutText(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                             Color color, Align horizontal);
    Button& CreateShortcutButton(SceneObject& parent, const std::string& name, const std::string& text,
                                 float preferredWidth, float preferredHeight);
    void CreateShortcutRow(SceneObject& parent, const codeManager::codeClass& binding);

    SceneObject& m_controller;
    Ref<SceneObject> m_shortcutUiRoot;
    Ref<CanvasScaler> m_shortcutCanvasScaler;
    Ref<RectTransform> m_shortcutPanelRect;
    Ref<Text> m_shortcutStatusText;
    std::string m_shortcutCaptureId;
    std::map<std::string, Ref<Text>> m_shortcutButtonTexts;
};

}  // namespace vt
