// Keyboard shortcuts: a key with an exact modifier combination gives an action id. The user's file "codeManager.json"
// is merged over fifteen built-in bindings; at most one id is reported per frame.
#pragma once

#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/devices/input.h"
#include "platform/scene/component.h"

namespace vt {

/// Which modifiers a binding needs, exactly. Stored in the bindings file.
enum class ShortcutModifier : int { None = 0, Ctrl = 1, Alt = 2, Shift = 3, Command = 4, CtrlShiftAlt = 5 };

/// The modifier keys held now; left and right count alike.
struct ModifierState {
    bool ctrl = false, alt = false, shift = false, command = false;

    static ModifierState of(const Input& keys);
};

class codeManager : public Component {
public:
    /// One binding. `t` is carried through the file and read nowhere.
    struct codeClass {
        int control = 0;
        int t = 0;
        /// A key code of the key table; 0 is unbound.
        int code = 0;
        std::string id;
        std::string title;

        VT_FIELDS(control, t, code, id, title)
    };
    /// The file's root.
    struct codeList {
        std::vector<codeClass> list;

        VT_FIELDS(list)
    };

    /// The bindings in priority order.
    std::vector<codeClass> m_list;
    /// Reported while the modifier is held and no binding matches.
    std::string control_id, alt_id, shift_id, command_id;
    bool m_loaded = false;

    void onStart() override { Load(); }

    void Load();
    void EnsureLoaded() {
        if (!m_loaded) Load();
    }
    std::string GetConfigPath() const;
    void AddDefaultCodes();
    void add_code(const std::string& id, int control, int code, const std::string& title);
    void SanitizeCodes();
    /// Writes the bindings file, replacing it whole. Throws when it cannot be written.
    void Save();
    void SetCode(const std::string& id, int control, int code);
    void ClearConflictingBinding(const std::string& id, int control, int code);
    void ResetDefaultCodes();
    const std::vector<codeClass>& GetCodes();

    /// The action id of this frame, or "".
    std::string get();
    std::string get(const Input& keys);

    static std::string NormalizeActionId(const std::string& id);
    /// Held ids report every frame while their key is down; the others only in the frame it goes down.
    static bool IsOneShotCode(const std::string& id);
    static bool ModifierMatches(int control, bool ctrl, bool alt, bool shift, bool command);
    static bool ModifierMatches(int control, ModifierState held) {
        return ModifierMatches(control, held.ctrl, held.alt, held.shift, held.command);
    }
    static bool IsKeyCode(int code);
    /// "Ctrl+", "Alt+" and so on, as bindings are shown.
    static std::string ModifierPrefix(int control);

    /// Where the bindings file lives; the persistent data folder unless a test says otherwise.
    std::string m_folder;
};

/// The shortcut table of the controller on `controllerObject`: its own, else the first in the scene, else none.
codeManager* GetShortcutCodeManager(const SceneObject& controllerObject);

// Queries over the controller's shortcut table; without a table each answers none (null, -1, 0 or false) and
// setting does nothing.
/// The first binding of this id, or null.
const codeManager::codeClass* GetShortcutActionInfo(const SceneObject& controllerObject, const std::string& id);
/// Its key code, or -1 without a binding; its modifier combination, or 0.
int GetShortcutKey(const SceneObject& controllerObject, const std::string& id);
int GetShortcutModifier(const SceneObject& controllerObject, const std::string& id);
/// Binds the id to a key and combination (-1: unbound) and writes the file; throws when it cannot be written.
void SetShortcut(const SceneObject& controllerObject, const std::string& id, int key, int modifier);
/// The id's key went down this frame, or is held, with exactly its combination.
bool ShortcutDown(const SceneObject& controllerObject, const std::string& id);
bool ShortcutHeld(const SceneObject& controllerObject, const std::string& id);
bool ShortcutModifierPressed(int modifier);
bool ShortcutCtrlPressed();
bool ShortcutAltPressed();
bool ShortcutShiftPressed();
bool ShortcutCommandPressed();
bool ShortcutCtrlOrCommandPressed();

}  // namespace vt
