/*
 * Passes the widgets' reads and writes on to the painting controller on the same object, looked up
 * afresh at every use. Without a controller most reads give a fixed default and most writes do
 * nothing; settings and colour fall back to the host's own copies instead. A paper change runs in
 * a fixed order: record, material, redraw, save command. List calls go by tag to the functions
 * registered for it.
 */
#include "widgets/widget_host.h"

#include "engine/texts.h"
#include "platform/runtime.h"
#include "widgets/ui_menu.h"

namespace vt {

bufferTemp* WidgetHost::controller() const { return object().get<bufferTemp>(); }

// The reference may point into the controller or to the host's own record, and nothing is copied
// between the two here. Fetch it again rather than keep it.
SysInfo& WidgetHost::settings() {
    bufferTemp* buffer = controller();
    return buffer ? buffer->m_sysInfo : m_ownSettings;
}

data_info* WidgetHost::brushRecord() {
    bufferTemp* buffer = controller();
    return buffer ? &buffer->brush().m_info : nullptr;
}

TexturePtr WidgetHost::uiTexture() const {
    bufferTemp* buffer = controller();
    // ready() is tested first, so canvas() is reached only on a controller that reports itself
    // ready.
    return buffer && buffer->ready() ? buffer->canvas().m_ui_texture : nullptr;
}

Rect WidgetHost::GetValidScreenSafeArea() const {
    const Rect whole{0, 0, float(screen().width), float(screen().height)};
    const Rect area = screen().safeArea();
    // The half pixel allows for rounding: on a screen 1080 wide, x 40 with width 1040.3 ends at
    // 1080.3 and passes, while width 1041 ends at 1081 and gives the whole screen.
    const bool sane = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.width) &&
                      std::isfinite(area.height) && area.width > 0 && area.height > 0 && area.x >= 0 && area.y >= 0 &&
                      area.x + area.width <= whole.width + 0.5f && area.y + area.height <= whole.height + 0.5f;
    return sane ? area : whole;
}

void WidgetHost::onButton(const std::string& command) {
    if (bufferTemp* buffer = controller()) buffer->onButton(command);
}

void WidgetHost::showText(const std::string& text, const std::string& dlg) {
    if (bufferTemp* buffer = controller()) buffer->showText(text, dlg);
}

std::string WidgetHost::getString(std::string_view id) const {
    bufferTemp* buffer = controller();
    // The vt:: is needed: inside the class the bare name finds this one-argument member, not the
    // free function.
    return buffer ? buffer->getString(id) : vt::getString(id, environment().language);
}

Color WidgetHost::color() const {
    bufferTemp* buffer = controller();
    return buffer ? buffer->brush().m_color : m_ownColor;
}

void WidgetHost::setColor(Color color) {
    if (bufferTemp* buffer = controller()) buffer->brush().m_color = color;
    // Written with or without a controller, so color() still gives the last colour set here if the
    // controller goes away.
    m_ownColor = color;
}

void WidgetHost::setColorChannel(int channel, float value) {
    Color shown = color();
    Vec4 channels = shown.vec();
    // A channel out of range lands on the nearest one: -1 writes red, 7 writes alpha. The value
    // itself is not limited.
    channels[std::clamp(channel, 0, 3)] = value;
    setColor(Color{channels.r, channels.g, channels.b, channels.a});
}

void WidgetHost::setBrushSize(int size) {
    if (data_info* info = brushRecord()) info->size = size;
}

void WidgetHost::setThickness(float rate) {
    if (bufferTemp* buffer = controller()) buffer->brush().m_heightMapRate = rate;
}

void WidgetHost::setDiluteRate(float rate) {
    if (data_info* info = brushRecord()) info->diluteRate = rate;
}

// The setting is written before the save command goes out, and the material before the redraw that
// is to show it. The setting changes even when there is no paper material.
void WidgetHost::onPaperMat_smoothess(float value) {
    settings().m_smoothess = value;
    setPaperMaterial("_smoothess", value);
    reDraw();
    onButton("saveSystemInfo");
}

void WidgetHost::onPaperMat_metallic(float value) {
    settings()._metallic = value;
    setPaperMaterial("_metallic", value);
    reDraw();
    onButton("saveSystemInfo");
}

void WidgetHost::onSide(float value) {
    if (data_info* info = brushRecord()) info->sideRate = value;
}

// Sets the parameter alone; the caller asks for the redraw.
void WidgetHost::setPaperMaterial(std::string_view name, float value) {
    bufferTemp* buffer = controller();
    if (buffer && buffer->paperMaterial()) buffer->paperMaterial()->set(name, value);
}

void WidgetHost::reDraw() {
    bufferTemp* buffer = controller();
    if (buffer && buffer->ready()) buffer->reDraw();
}

void WidgetHost::turnLight() {
    SceneObject* light = scene().find("light");
    if (!light) return;
    const SysInfo& info = settings();
    // The controller's base angles, so that a settings row and a light button turn the light alike.
    const Vec3 base = controller() ? controller()->m_light_con_pos : m_light_con_pos;
    // Set outright rather than added to the present rotation, so repeated calls do not build up.
    // With base 50, -30, 0 and offsets 10 and -5 the light stands at 60, -35, 0.
    light->setLocalRotation(fromEuler({info.light_x + base.x, info.light_y + base.y, base.z}));
}

void WidgetHost::onLoadDraw(const std::string& path) {
    if (bufferTemp* buffer = controller()) buffer->onLoadDraw(path);
}

int WidgetHost::pickMode() const {
    bufferTemp* buffer = controller();
    return buffer ? buffer->m_act : 0;
}

int WidgetHost::pressureType() const {
    bufferTemp* buffer = controller();
    return buffer ? buffer->brush().pressure_type : 0;
}

int WidgetHost::toolsType() const {
    bufferTemp* buffer = controller();
    return buffer ? buffer->brush().m_info.m_toolsType : 0;
}

WidgetHost* findWidgetHost() { return scene().find<WidgetHost>("buffer"); }

// The pointer leads into the map, where adding other tags does not move it.
const WidgetHost::ListSource* WidgetHost::listSource(int tag) const {
    auto found = m_listSources.find(tag);
    return found == m_listSources.end() ? nullptr : &found->second;
}

int WidgetHost::list_getCount(ui_menu& menu, int tag) {
    const ListSource* source = listSource(tag);
    // A source may leave any of its functions unset; calling an empty std::function would throw,
    // hence the second test.
    return source && source->count ? source->count(menu) : 0;
}

SceneObject* WidgetHost::list_get_ui(ui_menu& menu, int tag, int index) {
    const ListSource* source = listSource(tag);
    return source && source->row ? source->row(menu, index) : nullptr;
}

void WidgetHost::list_on_button(ui_menu& menu, int tag, int index) {
    if (const ListSource* source = listSource(tag); source && source->tapped) source->tapped(menu, index);
}

}  // namespace vt
