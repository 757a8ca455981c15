/*
 * Keeps the table of keyboard shortcuts, merges it with a JSON file, and answers each frame which
 * action the keyboard asks for. The list starts from the built-in defaults, takes the stored keys
 * over them, and is cleaned so that one key and modifier combination belongs to one action.
 * Polling goes through get, which yields at most one action id per call, while the free functions
 * at the end look up a single id on a controller object. Changes pass through SetCode, which
 * writes the file at once. List order matters throughout, since the earlier binding wins both in
 * cleaning and in polling.
 */
#include "input/code_manager.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/runtime.h"

namespace vt {
namespace {

struct DefaultBinding {
    const char* id;
    ShortcutModifier control;
    Key key;
    const char* title;
};

using enum ShortcutModifier;
// The order is a priority: defaults stand before entries that only the file has, so they win a
// shared key when the list is sanitized.
constexpr std::array DefaultBindings{
    DefaultBinding{"save", Ctrl, Key::S, "保存"},
    DefaultBinding{"back", Ctrl, Key::Z, "撤销"},
    DefaultBinding{"next", Alt, Key::Z, "重做"},
    DefaultBinding{"size", None, Key::S, "笔刷尺寸"},
    DefaultBinding{"thickness", None, Key::T, "笔刷厚度"},
    DefaultBinding{"color_sv", None, Key::V, "饱和度/明度"},
    DefaultBinding{"color_hue", None, Key::H, "色相"},
    DefaultBinding{"f", None, Key::F, "取色/填充"},
    DefaultBinding{"i", None, Key::I, "模式 I"},
    DefaultBinding{"p", None, Key::P, "模式 P"},
    DefaultBinding{"move", None, Key::Z, "移动画布"},
    DefaultBinding{"canvas_wetness_up", None, Key::M, "当前层加湿"},
    DefaultBinding{"canvas_wetness_down", None, Key::N, "当前层减湿"},
    DefaultBinding{"brush_wetness_up", Ctrl, Key::M, "笔刷加湿"},
    DefaultBinding{"brush_wetness_down", Ctrl, Key::N, "笔刷减湿"},
};

// Actions that last as long as their key is down. An id not named here, including an unknown one
// from the file, fires only on the frame its key goes down.
constexpr std::array HeldIds{"size", "thickness", "color_sv", "color_hue", "move", "scale"};

bool eitherHeld(const Input& keys, Key left, Key right) { return keys.held(left) || keys.held(right); }

}  // namespace

// Left and right keys count as the same modifier.
ModifierState ModifierState::of(const Input& keys) {
    return {eitherHeld(keys, Key::LeftControl, Key::RightControl), eitherHeld(keys, Key::LeftAlt, Key::RightAlt),
            eitherHeld(keys, Key::LeftShift, Key::RightShift), eitherHeld(keys, Key::LeftCommand, Key::RightCommand)};
}

std::string codeManager::GetConfigPath() const {
    return (m_folder.empty() ? environment().persistentFolder : m_folder) + "/codeManager.json";
}

void codeManager::AddDefaultCodes() {
    m_list.clear();
    for (const DefaultBinding& binding : DefaultBindings)
        add_code(binding.id, int(binding.control), int(binding.key), binding.title);
    shift_id = "shift";
}

void codeManager::add_code(const std::string& id, int control, int code, const std::string& title) {
    m_list.push_back({control, 0, code, id, title.empty() ? id : title});
}

// Raises the loaded flag and fills in the defaults before touching the file, so a missing, empty
// or unparsable file still leaves a usable list.
void codeManager::Load() {
    m_loaded = true;
    AddDefaultCodes();
    const std::string path = GetConfigPath();
    if (!files::exists(path)) return;
    try {
        const std::string text = files::readText(path);
        if (text.empty()) return;
        // The whole file is parsed before anything merges, so a broken one leaves the defaults as they are.
        codeList stored = json::parse<codeList>(text);
        // The first binding of each id, by position: a file of many entries merges in time linear in its length.
        std::unordered_map<std::string, size_t> first;
        first.reserve(m_list.size() + stored.list.size());
        m_list.reserve(m_list.size() + stored.list.size());
        // Positions are stored rather than pointers, because the merge appends to the list.
        for (size_t at = 0; at < m_list.size(); ++at) first.try_emplace(m_list[at].id, at);
        for (codeClass& entry : stored.list) {
            if (entry.id.empty()) continue;
            // Old one-letter ids are translated before the lookup, so a stored "s" rebinds "size"
            // instead of adding a second action.
            entry.id = NormalizeActionId(entry.id);
            // The size passed here is the index the new entry gets from the push_back below. An id
            // repeated in the file therefore finds its first entry, and the last repeat sets the
            // key.
            if (const auto [known, added] = first.try_emplace(entry.id, m_list.size()); added) {
                m_list.push_back(std::move(entry));
            } else {
                // Only the key and modifier are taken over; the title already in the list stays.
                m_list[known->second].control = entry.control;
                m_list[known->second].code = entry.code;
            }
        }
        SanitizeCodes();
    } catch (const std::exception& failure) {
        logWarning("Load codeManager failed: {}", failure.what());
    }
}

// Repairs values first and looks for duplicates second, since a modifier reset to 0 can make a
// binding collide with an earlier one. An action that loses its key stays in the list with code 0,
// which means unbound.
void codeManager::SanitizeCodes() {
    for (codeClass& binding : m_list) {
        if (binding.title.empty()) binding.title = binding.id;
        if (!IsKeyCode(binding.code)) binding.code = 0;
        if (binding.control < 0 || binding.control > int(CtrlShiftAlt)) binding.control = 0;
    }
    // The earliest binding of a key and combination keeps it; every later one is unbound.
    std::unordered_set<int64_t> taken;
    taken.reserve(m_list.size());
    for (codeClass& binding : m_list) {
        // Modifier and key are packed into one number, the modifier in the upper 32 bits: modifier
        // 1 with key 90 gives 4294967386. Unbound entries are skipped, so many actions may share
        // code 0.
        if (binding.code != 0 && !taken.insert(int64_t(binding.control) << 32 | uint32_t(binding.code)).second)
            binding.code = 0;
    }
}

void codeManager::Save() {
    EnsureLoaded();
    SanitizeCodes();
    files::writeText(GetConfigPath(), json::stringify(codeList{m_list}, json::Style::Indented));
}

void codeManager::SetCode(const std::string& rawId, int control, int code) {
    EnsureLoaded();
    const std::string id = NormalizeActionId(rawId);
    const auto known = std::ranges::find(m_list, id, &codeClass::id);
    if (known == m_list.end()) {
        add_code(id, control, code, id);
    } else {
        // The other holder must give up the key before Save sanitizes, where the earlier entry
        // would win. Moving "size" to Ctrl+S first unbinds "save"; otherwise "save", listed
        // earlier, would keep the key. Only codes change here, so the iterator stays valid.
        ClearConflictingBinding(id, control, code);
        known->control = control;
        known->code = code;
    }
    Save();
}

void codeManager::ClearConflictingBinding(const std::string& id, int control, int code) {
    // Unbinding an action conflicts with nothing.
    if (code == 0) return;
    for (codeClass& binding : m_list)
        if (binding.id != id && binding.control == control && binding.code == code) binding.code = 0;
}

// Drops actions that came only from the file as well, and overwrites the file with the defaults.
void codeManager::ResetDefaultCodes() {
    AddDefaultCodes();
    Save();
}

const std::vector<codeManager::codeClass>& codeManager::GetCodes() {
    EnsureLoaded();
    return m_list;
}

std::string codeManager::get() { return get(input()); }

// Returns the first binding in list order whose modifiers match and whose key is active. With S
// and T both held and no modifier, the default list gives "size" every frame. A modifier's own id
// comes back only when no binding matched: Shift+S matches no default, so it yields "shift".
std::string codeManager::get(const Input& keys) {
    EnsureLoaded();
    // Keys typed into a text field are text, not commands.
    if (keys.textEntry) return "";
    const ModifierState held = ModifierState::of(keys);
    for (const codeClass& binding : m_list) {
        if (binding.code == 0 || !ModifierMatches(binding.control, held)) continue;
        const Key key = static_cast<Key>(binding.code);
        if (IsOneShotCode(binding.id) ? keys.wentDown(key) : keys.held(key)) return binding.id;
    }
    if (held.shift && !shift_id.empty()) return shift_id;
    if (held.alt && !alt_id.empty()) return alt_id;
    if (held.ctrl && !control_id.empty()) return control_id;
    if (held.command && !command_id.empty()) return command_id;
    return "";
}

std::string codeManager::NormalizeActionId(const std::string& id) {
    static constexpr std::pair<std::string_view, const char*> Legacy[] = {
        {"s", "size"},      {"t", "thickness"},         {"v", "color_sv"},
        {"h", "color_hue"}, {"m", "canvas_wetness_up"}, {"n", "canvas_wetness_down"},
    };
    for (const auto& [old, current] : Legacy)
        if (id == old) return current;
    return id;
}

bool codeManager::IsOneShotCode(const std::string& id) { return std::ranges::find(HeldIds, id) == HeldIds.end(); }

// The match is exact, so extra modifiers rule a binding out: Ctrl+Z is "back" but not "move", and
// Ctrl+Shift+Z is neither. A value outside the enumeration matches nothing.
bool codeManager::ModifierMatches(int control, bool ctrl, bool alt, bool shift, bool command) {
    switch (static_cast<ShortcutModifier>(control)) {
        case None: return !ctrl && !alt && !shift && !command;
        case Ctrl: return ctrl && !alt && !shift && !command;
        case Alt: return !ctrl && alt && !shift && !command;
        case Shift: return !ctrl && !alt && shift && !command;
        case Command: return !ctrl && !alt && !shift && command;
        case CtrlShiftAlt: return ctrl && alt && shift && !command;
    }
    return false;
}

bool codeManager::IsKeyCode(int code) { return code > 0 && code < KeyCodeLimit && !keyName(Key(code)).empty(); }

std::string codeManager::ModifierPrefix(int control) {
    // Indexed by the modifier's number, so the order must follow ShortcutModifier.
    static constexpr const char* Prefixes[] = {"", "Ctrl+", "Alt+", "Shift+", "Command+", "Ctrl+Shift+Alt+"};
    return control >= 0 && control <= int(CtrlShiftAlt) ? Prefixes[control] : "";
}

// Prefers the manager on the object itself, then the first one in the scene; null if there is
// none.
codeManager* GetShortcutCodeManager(const SceneObject& controllerObject) {
    if (codeManager* own = controllerObject.get<codeManager>()) return own;
    const std::vector<codeManager*> anywhere = scene().all<codeManager>();
    return anywhere.empty() ? nullptr : anywhere.front();
}

// The result points into the manager's list, so don't keep it across a call that adds, reloads or
// resets bindings.
const codeManager::codeClass* GetShortcutActionInfo(const SceneObject& controllerObject, const std::string& id) {
    codeManager* codes = GetShortcutCodeManager(controllerObject);
    if (!codes) return nullptr;
    const auto& list = codes->GetCodes();
    const auto found = std::ranges::find(list, id, &codeManager::codeClass::id);
    return found == list.end() ? nullptr : &*found;
}

// Gives -1 for an unknown action and 0 for a known one without a key.
int GetShortcutKey(const SceneObject& controllerObject, const std::string& id) {
    const codeManager::codeClass* binding = GetShortcutActionInfo(controllerObject, id);
    return binding ? binding->code : -1;
}

int GetShortcutModifier(const SceneObject& controllerObject, const std::string& id) {
    const codeManager::codeClass* binding = GetShortcutActionInfo(controllerObject, id);
    return binding ? binding->control : 0;
}

void SetShortcut(const SceneObject& controllerObject, const std::string& id, int key, int modifier) {
    // Callers may pass -1 for no key, which the list stores as 0.
    if (codeManager* codes = GetShortcutCodeManager(controllerObject))
        codes->SetCode(id, modifier, key == -1 ? 0 : key);
}

namespace {

// The caller chooses between pressed and held through the member pointer, so neither HeldIds nor
// list order plays a part here. Unbound actions never report as active.
bool shortcutKey(const SceneObject& controllerObject, const std::string& id, bool (Input::*state)(Key) const) {
    const codeManager::codeClass* binding = GetShortcutActionInfo(controllerObject, id);
    return binding && binding->code > 0 && (input().*state)(static_cast<Key>(binding->code)) &&
           ShortcutModifierPressed(binding->control);
}

}  // namespace

bool ShortcutDown(const SceneObject& controllerObject, const std::string& id) {
    return shortcutKey(controllerObject, id, &Input::wentDown);
}

bool ShortcutHeld(const SceneObject& controllerObject, const std::string& id) {
    return shortcutKey(controllerObject, id, &Input::held);
}

bool ShortcutModifierPressed(int modifier) {
    return codeManager::ModifierMatches(modifier, ModifierState::of(input()));
}
bool ShortcutCtrlPressed() { return ModifierState::of(input()).ctrl; }
bool ShortcutAltPressed() { return ModifierState::of(input()).alt; }
bool ShortcutShiftPressed() { return ModifierState::of(input()).shift; }
bool ShortcutCommandPressed() { return ModifierState::of(input()).command; }
bool ShortcutCtrlOrCommandPressed() { return ShortcutCtrlPressed() || ShortcutCommandPressed(); }

}  // namespace vt
