/*
 * Builds the shortcut overlay from the controller's binding table, then edits that table from key
 * presses. ShowShortcutConfigUi creates the object tree and keeps references to the parts that
 * change later: the scaler, the panel rectangle, the status line and one key label per row. A
 * row's button stores its id in m_shortcutCaptureId, and HandleShortcutConfigUiInput, polled once
 * a frame, turns the next key press into that row's binding. Changes go through writeBindings,
 * which turns an exception into a status message. Labels are not edited piecemeal:
 * RefreshShortcutConfigUi reads them all again from the table.
 */
#include "input/shortcut_panel.h"

#include "engine/buffer_temp.h"
#include "platform/runtime.h"
#include "platform/ui/layout.h"
#include "shell/responsive_ui.h"

namespace vt {
namespace {

constexpr Color TitleInk{0.08f, 0.09f, 0.1f, 1}, StatusInk{0.3f, 0.32f, 0.36f, 1}, LabelInk{0.12f, 0.13f, 0.15f, 1};
constexpr Color ButtonFace{0.18f, 0.2f, 0.23f, 1}, ButtonLit{0.24f, 0.27f, 0.31f, 1},
    ButtonDown{0.11f, 0.13f, 0.16f, 1};

const char* const IdleStatus = "点击右侧按钮，然后按新的快捷键。Esc取消，Delete清空。";
const char* const CaptureStatus = "请按新的快捷键。Esc取消，Delete/Backspace清空。";
// This text doubles as the success signal of a save: setAndReport compares the status line with it
// after SaveShortcutSettings.
const char* const SavedStatus = "快捷键已保存。";
const char* const SaveFailedStatus = "快捷键保存失败：";

// The size test comes first because std::equal reads as many characters of text as the prefix has.
// The casts keep bytes above 127 from reaching std::tolower as negative values, which is
// undefined.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Adds the element on first use and returns the same one afterwards, so a caller may adjust the
// sizes of an object that already has one.
LayoutElement& element(SceneObject& object) { return object.getOrAdd<LayoutElement>(); }

LayoutGroup& group(SceneObject& object, LayoutGroup::Axis axis, float spacing) {
    LayoutGroup& layout = object.add<LayoutGroup>(axis);
    layout.spacing = spacing;
    return layout;
}

/// The screen as the panel sees it at an interface scale of 1.
ShortcutPanelFit currentFit() {
    const ResponsiveUiMetrics metrics = ResponsiveUi::Calculate(screen(), environment().isMobile(), 1);
    // The lower bound keeps the divisions by the scale finite, here and in
    // RefreshShortcutConfigLayout.
    const float s = std::max(metrics.canvasScale, 0.01f);
    return {s, ResponsiveUi::GetLogicalSafeArea(screen(), s), metrics.deviceClass == ResponsiveUiDeviceClass::Desktop,
            metrics.portrait};
}

}  // namespace

// Takes a share of the safe area, then limits it. A landscape desktop area of 1920 x 1080 asks for
// 1190.4 x 928.8 and gets the upper limits, 900 x 920. A portrait phone area of 360 x 640 asks for
// 345.6 x 576 and gets 340 x 576, because the margin of 20 caps the width.
Vec2 shortcutPanelSize(const ShortcutPanelFit& fit) {
    const float margin = fit.desktop ? 36 : 20;
    const float fw = fit.portrait ? 0.96f : fit.desktop ? 0.62f : 0.86f, fh = fit.portrait ? 0.9f : 0.86f;
    const float W = fit.safeArea.width, H = fit.safeArea.height;
    const float wCap = std::max(W - margin, 1.f), hCap = std::max(H - margin, 1.f);
    float width = fw * W, height = fh * H;
    // The cap wins over the minimum: on an area too narrow for 360 units the panel shrinks to what
    // the margin leaves instead of running over the edge. The height follows the same rule with
    // 430 and 920.
    width = width < std::min(wCap, 360.f) ? std::min(wCap, 360.f) : std::min(width, std::min(wCap, 900.f));
    height = height < std::min(hCap, 430.f) ? std::min(hCap, 430.f) : std::min(height, std::min(hCap, 920.f));
    return {width, height};
}

const codeManager::codeClass* ShortcutPanel::binding(const std::string& id) const {
    return GetShortcutActionInfo(m_controller, id);
}

// An event system that already exists is reused. A new one is a scene object of its own, not a
// child of the panel, so closing the panel leaves it in place.
void ShortcutPanel::EnsureShortcutEventSystem() {
    if (!EventSystem::current()) scene().create("EventSystem").add<EventSystem>();
}

Text& ShortcutPanel::CreateShortcutText(SceneObject& parent, const std::string& name, const std::string& text,
                                        float fontSize, Color color, Align horizontal) {
    SceneObject& object = parent.createChild(name);
    rectOn(object, {100, fontSize * 1.5f});
    Text& part = object.add<Text>();
    part.text = text;
    part.fontSize = fontSize;
    part.color = color;
    part.horizontal = horizontal;
    part.vertical = Align::Center;
    part.wrap = true;
    // Text takes no pointer hits, so it can't intercept a click meant for something beneath it.
    part.raycastTarget = false;
    // Callers fetch this element with get and dereference it unchecked, so it has to exist before
    // the text is returned.
    element(object);
    return part;
}

Button& ShortcutPanel::CreateShortcutButton(SceneObject& parent, const std::string& name, const std::string& text,
                                            float preferredWidth, float preferredHeight) {
    SceneObject& object = parent.createChild(name);
    rectOn(object, {preferredWidth, preferredHeight});
    // The button's state colours tint its image: the image itself stays white, so that they show as they are.
    object.add<Image>();
    Button& button = object.add<Button>();
    button.colors.normal = ButtonFace;
    button.colors.highlighted = ButtonLit;
    button.colors.pressed = ButtonDown;
    button.colors.selected = ButtonLit;
    LayoutElement& size = element(object);
    size.preferredWidth = preferredWidth;
    size.preferredHeight = preferredHeight;
    size.minHeight = preferredHeight;
    // CreateShortcutRow finds the caption by the name "Text" and dereferences the result; a rename
    // has to be made in both places.
    SceneObject& label = object.createChild("Text");
    rectOn(label, {preferredWidth, preferredHeight}).stretch(8, 2, 8, 2);
    Text& caption = label.add<Text>();
    caption.text = text;
    caption.fontSize = 18;
    caption.color = White;
    caption.horizontal = caption.vertical = Align::Center;
    caption.wrap = false;
    caption.raycastTarget = false;
    return button;
}

void ShortcutPanel::CreateShortcutRow(SceneObject& parent, const codeManager::codeClass& entry) {
    SceneObject& row = parent.createChild("Shortcut_" + entry.id);
    rectOn(row, {100, 46});
    LayoutGroup& layout = group(row, LayoutGroup::Axis::Horizontal, 12);
    layout.controlWidth = layout.controlHeight = true;
    layout.expandWidth = false;
    layout.childAlignment = {0, 0.5f};
    element(row).preferredHeight = 46;
    // An entry without a title shows its id. The flexible width gives the label the row's spare
    // space, which pushes the key button to the far end.
    CreateShortcutText(row, "Label", entry.title.empty() ? entry.id : entry.title, 18, LabelInk, Align::Start)
        .object()
        .get<LayoutElement>()
        ->flexibleWidth = 1;
    Button& key = CreateShortcutButton(row, "KeyButton", FormatShortcut(entry.id), 190, 40);
    // The callback runs long after this call, so it captures its own copy of the id and not the
    // reference to the table's entry.
    const std::string id = entry.id;
    key.onClick.add([this, id] { BeginShortcutCapture(id); });
    m_shortcutButtonTexts[id] = key.object().findChild("Text")->get<Text>();
}

void ShortcutPanel::ShowShortcutConfigUi() {
    if (bufferTemp* controller = m_controller.get<bufferTemp>()) controller->m_sysInfo.sanitize();
    // Showing an open panel rebuilds it: the old tree goes first, so two overlays never stack and
    // no label of the old rows stays in the map.
    CloseShortcutConfigUi();
    EnsureShortcutEventSystem();
    m_shortcutCaptureId.clear();
    m_shortcutButtonTexts.clear();

    SceneObject& root = scene().create("ShortcutConfigCanvas");
    rectOn(root, Vec2(screen().size()));
    root.add<UiCanvas>().sortingOrder = 9000;
    m_shortcutCanvasScaler = &root.add<CanvasScaler>();
    root.add<GraphicRaycaster>();
    m_shortcutUiRoot = &root;

    SceneObject& dim = root.createChild("ShortcutConfigDim");
    rectOn(dim, {100, 100}).stretch();
    dim.add<Image>().color = {0, 0, 0, 0.45f};

    SceneObject& panel = dim.createChild("ShortcutConfigPanel");
    m_shortcutPanelRect = &rectOn(panel, {640, 720});
    panel.add<Image>().color = {0.93f, 0.94f, 0.96f, 1};
    LayoutGroup& column = group(panel, LayoutGroup::Axis::Vertical, 12);
    column.padding = {22, 22, 20, 20};
    column.controlWidth = column.controlHeight = true;
    column.expandWidth = true;
    column.expandHeight = false;

    SceneObject& header = panel.createChild("Header");
    rectOn(header, {100, 44});
    LayoutGroup& headerRow = group(header, LayoutGroup::Axis::Horizontal, 12);
    headerRow.controlWidth = headerRow.controlHeight = true;
    headerRow.expandWidth = false;
    element(header).preferredHeight = 44;
    CreateShortcutText(header, "Title", "快捷键设置", 26, TitleInk, Align::Start)
        .object()
        .get<LayoutElement>()
        ->flexibleWidth = 1;
    CreateShortcutButton(header, "Close", "X", 48, 40).onClick.add([this] { CloseShortcutConfigUi(); });

    m_shortcutStatusText = &CreateShortcutText(panel, "Status", IdleStatus, 16, StatusInk, Align::Start);
    m_shortcutStatusText->object().get<LayoutElement>()->preferredHeight = 34;

    SceneObject& scroll = panel.createChild("ShortcutScroll");
    rectOn(scroll, {100, 220});
    scroll.add<Image>().color = {1, 1, 1, 0.96f};
    ScrollView& view = scroll.add<ScrollView>();
    view.horizontal = false;
    view.vertical = true;
    view.scrollSensitivity = 36;
    LayoutElement& scrollSize = element(scroll);
    // The list is the one child of the column with a flexible height. It absorbs what the header,
    // status line and footer leave, and scrolls when the rows need more.
    scrollSize.flexibleHeight = 1;
    scrollSize.minHeight = 220;

    SceneObject& viewport = scroll.createChild("Viewport");
    rectOn(viewport, {100, 100}).stretch();
    viewport.add<Image>().color = White;
    // The viewport's image gives the mask its shape for clipping the rows, but is not drawn
    // itself, so the scroll area's own background shows.
    viewport.add<Mask>().showMaskGraphic = false;
    view.viewport = viewport.get<RectTransform>();

    SceneObject& content = viewport.createChild("Content");
    RectTransform& contentRect = rectOn(content, {0, 0});
    // Anchored across the viewport's top edge with the pivot at its own top, the content grows
    // downward as the fitter adjusts its height, and the list starts at the first row.
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.setAnchoredPosition({0, 0});
    LayoutGroup& rows = group(content, LayoutGroup::Axis::Vertical, 8);
    rows.padding = {12, 12, 12, 12};
    rows.controlWidth = rows.controlHeight = true;
    rows.expandWidth = true;
    rows.expandHeight = false;
    content.add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    view.content = &contentRect;

    // Without a table the panel still opens, with an empty list.
    if (codeManager* codes = table()) {
        for (const codeManager::codeClass& entry : codes->GetCodes()) CreateShortcutRow(content, entry);
    }

    SceneObject& footer = panel.createChild("Footer");
    rectOn(footer, {100, 46});
    LayoutGroup& buttons = group(footer, LayoutGroup::Axis::Horizontal, 10);
    buttons.controlWidth = buttons.controlHeight = true;
    buttons.expandWidth = true;
    element(footer).preferredHeight = 46;
    CreateShortcutButton(footer, "ResetDefaults", "恢复默认", 130, 42).onClick.add([this] { ResetShortcutDefaults(); });
    CreateShortcutButton(footer, "SaveShortcuts", "保存", 110, 42).onClick.add([this] { SaveShortcutSettings(); });
    CreateShortcutButton(footer, "Done", "关闭", 110, 42).onClick.add([this] { CloseShortcutConfigUi(); });

    // The layout pass comes after the whole tree is built: it needs the stored scaler and panel,
    // and it measures the rows and buttons.
    RefreshShortcutConfigLayout();
    RefreshShortcutConfigUi();
}

// Drops an unfinished capture without touching the bindings. It may be called when nothing is
// open, as ShowShortcutConfigUi and the destructor do; the references are then already empty.
void ShortcutPanel::CloseShortcutConfigUi() {
    m_shortcutCaptureId.clear();
    m_shortcutStatusText = nullptr;
    m_shortcutCanvasScaler = nullptr;
    m_shortcutPanelRect = nullptr;
    m_shortcutButtonTexts.clear();
    if (SceneObject* root = m_shortcutUiRoot.get()) root->destroy();
    m_shortcutUiRoot = nullptr;
}

void ShortcutPanel::RefreshShortcutConfigLayout() {
    SceneObject* root = m_shortcutUiRoot.get();
    CanvasScaler* scaler = m_shortcutCanvasScaler.get();
    RectTransform* panel = m_shortcutPanelRect.get();
    // Does nothing while the panel is closed, so a caller needn't check first.
    if (!root || !scaler || !panel) return;
    const ShortcutPanelFit fit = currentFit();
    scaler->mode = CanvasScaler::Mode::ConstantPixelSize;
    scaler->scaleFactor = fit.canvasScale;
    const Vec2 size = shortcutPanelSize(fit);
    panel->setSize(0, size.x);
    panel->setSize(1, size.y);
    const Rect& area = fit.safeArea;
    const float s = fit.canvasScale;
    // The offset runs from the screen's centre to the safe area's centre, in canvas units. With a
    // scale of 2, a screen 2400 pixels wide is 1200 units; a safe area from 60 with a width of
    // 1140 has its centre at 630, so the panel moves 30 to the right.
    panel->setAnchoredPosition({area.x + area.width / 2 - std::max(screen().width / s, 1.f) / 2,
                                area.y + area.height / 2 - std::max(screen().height / s, 1.f) / 2});
    rebuildLayout(*root);
}

void ShortcutPanel::RefreshShortcutConfigUi() {
    for (auto& [id, text] : m_shortcutButtonTexts) {
        // The row being captured shows a prompt in place of its key. Clearing or moving
        // m_shortcutCaptureId therefore takes effect on screen at the next refresh.
        if (Text* label = text.get()) label->text = id == m_shortcutCaptureId ? "按键..." : FormatShortcut(id);
    }
}

bool ShortcutPanel::HandleShortcutConfigUiInput() {
    if (!m_shortcutUiRoot) return false;
    if (m_shortcutCaptureId.empty()) return true;
    // A copy, because setAndReport clears the member and still needs the id for SetCode.
    const std::string id = m_shortcutCaptureId;
    const codeManager::codeClass* entry = binding(id);
    const std::string title = entry ? entry->title : id;
    // Escape, and Delete and Backspace below, are tested before the general key scan, so this
    // panel can't bind them, whatever modifiers are held.
    if (input().wentDown(Key::Escape)) {
        m_shortcutCaptureId.clear();
        RefreshShortcutConfigUi();
        SetShortcutStatus("已取消修改。");
        return true;
    }
    const auto setAndReport = [&](int key, int modifier, const std::string& done) {
        // Cleared before the refresh, or the row would go on showing the prompt instead of its new
        // key.
        m_shortcutCaptureId.clear();
        const bool written = writeBindings([&](codeManager& codes) { codes.SetCode(id, modifier, key); });
        if (written) SaveShortcutSettings();
        RefreshShortcutConfigUi();
        // A failed save said so in the status line; that stays.
        if (written && statusText() == SavedStatus) SetShortcutStatus(done);
    };
    if (input().wentDown(Key::Delete) || input().wentDown(Key::Backspace)) {
        // Code 0 marks a binding as empty; FormatShortcut shows any code of 0 or less as unset.
        setAndReport(0, 0, title + " 已清空。");
        return true;
    }
    const int key = GetPressedShortcutKey();
    // A modifier pressed alone yields 0, so the capture goes on waiting. For Ctrl+K, the frame
    // with Ctrl going down changes nothing; the frame with K going down reads Ctrl as held and
    // stores K with modifier 1.
    if (key == 0) return true;
    const int modifier = GetCurrentShortcutModifier();
    setAndReport(key, modifier, title + " 已保存为 " + FormatShortcut(title, key, modifier));
    return true;
}

// An id without a binding is ignored. Starting on another row during a capture moves the capture
// there, and the refresh gives the first row its key back.
void ShortcutPanel::BeginShortcutCapture(const std::string& id) {
    if (!binding(id)) return;
    m_shortcutCaptureId = id;
    RefreshShortcutConfigUi();
    SetShortcutStatus(CaptureStatus);
}

void ShortcutPanel::SetShortcutStatus(const std::string& text) {
    if (Text* status = m_shortcutStatusText.get()) status->text = text;
}

std::string ShortcutPanel::statusText() const {
    const Text* status = m_shortcutStatusText.get();
    return status ? status->text : "";
}

std::string ShortcutPanel::keyLabel(const std::string& id) const {
    const auto found = m_shortcutButtonTexts.find(id);
    return found != m_shortcutButtonTexts.end() && found->second ? found->second->text : "";
}

bool ShortcutPanel::writeBindings(const std::function<void(codeManager&)>& change) {
    codeManager* codes = table();
    if (!codes) return true;
    // Exceptions derived from std::exception end here, as a status message and a false result;
    // callers must not overwrite that message with one of success.
    try {
        change(*codes);
        return true;
    } catch (const std::exception& failure) {
        // The old file is still whole; the user must hear that the change is not on disk.
        SetShortcutStatus(SaveFailedStatus + std::string(failure.what()));
        return false;
    }
}

void ShortcutPanel::SaveShortcutSettings() {
    if (writeBindings([](codeManager& codes) { codes.Save(); })) SetShortcutStatus(SavedStatus);
}

void ShortcutPanel::ResetShortcutDefaults() {
    const bool written = writeBindings([](codeManager& codes) { codes.ResetDefaultCodes(); });
    // The capture ends even if the write failed, and the labels are read again so that they match
    // what the table now holds.
    m_shortcutCaptureId.clear();
    RefreshShortcutConfigUi();
    if (written) SetShortcutStatus("已恢复默认快捷键并保存。");
}

std::string ShortcutPanel::FormatShortcut(const std::string& id) const {
    const codeManager::codeClass* entry = binding(id);
    if (!entry || entry->code <= 0) return "未设置";
    return codeManager::ModifierPrefix(entry->control) + ShortcutKeyName(entry->code);
}

// Formats a key that need not be in the table. A modifier outside 1 to 5 gives no prefix.
std::string ShortcutPanel::FormatShortcut(const std::string& /*title*/, int key, int modifier) {
    return (modifier >= 1 && modifier <= 5 ? codeManager::ModifierPrefix(modifier) : "") + ShortcutKeyName(key);
}

std::string ShortcutPanel::ShortcutKeyName(int key) {
    if (key == int(Key::Space)) return "Space";
    std::string name = keyName(Key(key));
    // Shortens the names for display: "Alpha1" becomes "1" and "Keypad7" becomes "Num7". The cut
    // lengths 5 and 6 are those of the two prefixes.
    if (startsWithIgnoringCase(name, "Alpha")) return name.substr(5);
    if (startsWithIgnoringCase(name, "Keypad")) return "Num" + name.substr(6);
    return name;
}

int ShortcutPanel::GetPressedShortcutKey() {
    // Starts at 1 because 0 is the answer for no key. Codes without a name are passed over, since
    // a row could not show them.
    for (int code = 1; code < KeyCodeLimit; ++code) {
        if (IsShortcutModifierKey(code)) continue;
        const std::string name = keyName(Key(code));
        if (name.empty() || startsWithIgnoringCase(name, "Mouse") || startsWithIgnoringCase(name, "Joystick")) continue;
        if (input().wentDown(Key(code))) return code;
    }
    return 0;
}

int ShortcutPanel::GetCurrentShortcutModifier() {
    const ModifierState held = ModifierState::of(input());
    // The triple must be tested first, or the Ctrl test would hide it. Other combinations keep one
    // modifier: Ctrl+Shift gives 1 and Alt+Shift gives 2.
    if (held.ctrl && held.shift && held.alt) return 5;
    if (held.ctrl) return 1;
    if (held.alt) return 2;
    if (held.shift) return 3;
    if (held.command) return 4;
    return 0;
}

}  // namespace vt
