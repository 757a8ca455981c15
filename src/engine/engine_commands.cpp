// The dispatcher and the commands whose state the engine owns.
#include "engine/buffer_temp.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/runtime.h"
#include "platform/scene/renderer.h"

namespace vt {
namespace {

/// Frames a command blocks the next one for.
constexpr int CommandDebounceFrames = 30;
/// These pass however recently another command was given.
constexpr std::string_view ExemptCommands[] = {"draw_temp", "show_image",     "listDraw", "showDraw",
                                               "saveDraw",  "saveSystemInfo", "add_layer"};

using Group = CommandTable::Group;
using Match = CommandTable::Match;

}  // namespace

// Runs commands of the Always group at once, without logging them or touching the counter.
// Anything else passes the debounce first, and restarts the counter even when no entry matches the
// name.
void bufferTemp::onButton(const std::string& command) {
    if (const CommandTable::Entry* always = m_commands.find(Group::Always, command)) return always->action(command);
    if (m_button_t > 1 && std::ranges::find(ExemptCommands, command) == std::end(ExemptCommands)) return;
    // Set before the action runs, so a command given from inside an action is dropped too, unless
    // it is in ExemptCommands or the action lowers the counter first.
    m_button_t = CommandDebounceFrames;
    if (command != "color") logInfo("onButton: {}", command);
    if (const CommandTable::Entry* entry = m_commands.find(Group::Debounced, command)) entry->action(command);
}

// Runs a command without debounce or log, and leaves the counter alone. Commands that the action
// itself gives through onButton are still debounced.
void bufferTemp::perform(const std::string& command) {
    const CommandTable::Entry* entry = m_commands.find(Group::Always, command);
    if (!entry) entry = m_commands.find(Group::Debounced, command);
    if (entry) entry->action(command);
}

// The first match in a group wins, so a prefix entry hides longer names added after it: a later
// "clear_layer_all" would never run, because "clear_layer" takes it. The actions capture this, so
// the object must stay at its address.
void bufferTemp::registerCommands() {
    registerLayerCommands();
    registerBrushCommands();
    registerCanvasCommands();
    m_commands.add("saveSystemInfo", Group::Debounced, [this](auto&) { saveSystemInfo(); });
    m_commands.add("reset", Group::Debounced, [this](auto&) {
        if (SceneObject* controller = scene().find("mapCon")) controller->resetTransform();
        if (m_target) {
            // Only x and y return to the centre; the depth is kept.
            m_target->setLocalPosition({0, 0, m_target->localPosition().z});
            m_target->setLocalScale(Vec3(1));
            m_target->setLocalRotation(NoRotation);
        }
        // The settings are reset before the light is turned, so turnLight works from the reset
        // values.
        m_sysInfo.reset(m_canvasType);
        turnLight();
        if (Light* light = scene().find<Light>("light")) light->setIntensity(1);
        scene().ambientLight = White;
        // Passes although this command has just restarted the counter, because "saveSystemInfo" is
        // exempt.
        onButton("saveSystemInfo");
        if (m_ready) reDraw();
        hooks->relist_ui();
    });
    // Switches between paths 0 and 1. The engine's own flag, the stored setting and the renderer's
    // path must change together, or the saved choice would differ from the one drawing.
    m_commands.add("engine", Group::Debounced, [this](auto&) {
        gpu_draw = gpu_draw == 0 ? 1 : 0;
        m_sysInfo.engine = gpu_draw;
        m_renderer.path = RenderPathKind(gpu_draw);
        onButton("saveSystemInfo");
        hooks->relist_ui();
    });
    m_commands.add("picker", Group::Debounced, [this](auto&) {
        m_act = 1;
        hooks->relist_ui();
    });
    m_commands.add("picker_image", Group::Debounced, [this](auto&) {
        m_act = 2;
        hooks->relist_ui();
    });
}

void bufferTemp::afterLayerChange() {
    reDraw();
    hooks->relist_ui();
}

void bufferTemp::registerLayerCommands() {
    // Returns an action bound to a direction. Nothing is redrawn when the layer could not move,
    // for instance when MoveCurrentLayer reports false.
    const auto moveBy = [this](int direction) {
        return [this, direction](auto&) {
            if (m_layers.MoveCurrentLayer(direction)) afterLayerChange();
        };
    };
    // All the move names are in the Always group, so quick repeated presses each move the layer
    // instead of being debounced.
    for (const char* name : {"layer_move_down", "move_layer_down", "layer_down", "down_layer"})
        m_commands.add(name, Group::Always, moveBy(-1));
    for (const char* name : {"layer_move_up", "move_layer_up", "layer_up", "up_layer"})
        m_commands.add(name, Group::Always, moveBy(+1));
    m_commands.add("add_layer", Group::Debounced, [this](auto&) {
        m_layers.addLayer();
        // Until m_ready is set, the layer is only added, with no redraw and no call to the
        // interface hooks.
        if (m_ready) afterLayerChange();
    });
    m_commands.add("next", Group::Debounced, [this](auto&) {
        if (!m_layers.next()) return;
        // "updateLayer" is not exempt and the counter now stands at 30, so without this zero the
        // call below would be dropped.
        m_button_t = 0;
        onButton("updateLayer");
    });
    m_commands.add("back", Group::Debounced, [this](auto&) {
        if (!m_layers.back()) return;
        m_button_t = 0;
        onButton("updateLayer");
    });
    m_commands.add("updateLayer", Group::Debounced, [this](auto&) {
        m_layers.updateLayer();
        afterLayerChange();
    });
    m_commands.add(
        "_layer:", Group::Debounced,
        [this](const std::string& command) {
            // Skips the seven characters of "_layer:", so "_layer:3" gives 3. Text that is not a
            // number counts as position 0.
            const int position = parseInt(command.substr(7)).value_or(0);
            // The layer the layer list marks, which is the current one, chosen again: its settings.
            if (m_layers.validIndex(position) && position == m_layers.layer_id) {
                // Cleared for the same reason as in "next": "layer_config" would not pass the
                // debounce.
                m_button_t = 0;
                onButton("layer_config");
                return;
            }
            // Only a layer that exists can be the current one.
            if (m_layers.validIndex(position)) m_layers.selectLayer(position);
            // Also runs for a position that does not exist, so the list is refreshed even when the
            // selection stays.
            hooks->relist_ui();
        },
        Match::Prefix);
    // As a prefix entry it also accepts a command with something after the name. The rest is
    // ignored and the current layer is cleared.
    m_commands.add(
        "clear_layer", Group::Debounced,
        [this](auto&) {
            if (DrawLayer* layer = m_layers.current()) {
                m_layers.clearLayer(*layer);
                m_watercolor.ClearWatercolorParticleStateOnly(layer);
            }
            reDraw();
        },
        Match::Prefix);
    m_commands.add(
        "drop_layer", Group::Debounced,
        [this](auto&) {
            if (m_layers.dropLayer()) afterLayerChange();
        },
        Match::Prefix);
    // Returns an action that shifts the current layer's wetness by a fixed amount; with no current
    // layer it does nothing.
    const auto humidity = [this](float change) {
        return [this, change](auto&) {
            DrawLayer* layer = m_layers.current();
            if (!layer) return;
            m_canvas->m_fillMat->set("m_rate", change);
            // A pass cannot read the texture it writes, so the result goes to tempBufferHeight and
            // is copied back. Whatever that buffer held before is lost.
            m_canvas->fillPass(5300, layer->data, *m_canvas->tempBufferHeight);
            layer->data->copyFrom(*m_canvas->tempBufferHeight);
            // The records start again, empty, from the layer's new wetness.
            m_watercolor.ClearWatercolorParticleStateOnly(layer);
            reDraw();
        };
    };
    m_commands.add("humidity_left", Group::Debounced, humidity(-0.07f));
    m_commands.add("humidity_right", Group::Debounced, humidity(+0.07f));
}

void bufferTemp::registerBrushCommands() {
    // What follows a changed value: the preview painted again, the labels refreshed, or both in this order.
    enum class After { ImageThenLabels, Image, LabelsThenImage, Labels };
    const std::pair<const char*, After> values[] = {{"blendType", After::ImageThenLabels},
                                                    {"render", After::ImageThenLabels},
                                                    {"m_shapePressureType", After::ImageThenLabels},
                                                    {"m_grainPressureType", After::ImageThenLabels},
                                                    {"m_paintPressureType", After::ImageThenLabels},
                                                    {"shape", After::Image},
                                                    {"grain", After::Image},
                                                    {"type", After::LabelsThenImage},
                                                    {"blend", After::LabelsThenImage},
                                                    {"grainType", After::Labels},
                                                    {"_paintType", After::Labels},
                                                    {"resetColor_button", After::Labels}};
    for (const auto& value : values) {
        // The action kind is copied into the lambda, because the table is local to this function
        // and gone by the time a command arrives.
        m_commands.add(value.first, Group::Debounced, [this, after = value.second](const std::string& command) {
            // The command name itself tells the brush which value to step, so one action serves
            // the whole table.
            m_brush.cycle(command);
            if (after == After::LabelsThenImage || after == After::Labels) hooks->relist_ui();
            // "show_image" is exempt, so it runs from inside this action although the counter was
            // just restarted.
            if (after != After::Labels) onButton("show_image");
            if (after == After::ImageThenLabels) hooks->relist_ui();
        });
    }
    m_commands.add("tools", Group::Debounced, [this](auto&) {
        m_brush.cycleTool();
        onButton("show_image");
    });
    // Takes a pointer to the settings member rather than its text, so the preset path is read when
    // the command runs and a path remembered later is honoured.
    const auto tool = [this](Tool kind, std::string SysInfo::*remembered) {
        return [this, kind, remembered](const std::string& command) {
            m_brush.m_info.m_toolsType = int(kind);
            m_brush.toolsType = int(kind);
            // A tool chosen again opens the brush list; choosing the paint tool without its preset does not.
            if (m_brush.m_button_str == command && command != "draw_temp") onButton("showDraw");
            // Stored only after the comparison above, which needs the previous command. "draw"
            // twice running opens the brush list; "e" followed by "draw" does not.
            m_brush.m_button_str = command;
            // "draw_temp" passes null here and so keeps the brush as it is, changing only the
            // tool.
            if (remembered) onLoadDraw(m_sysInfo.*remembered);
            hooks->relist_ui();
        };
    };
    m_commands.add("draw", Group::Debounced, tool(Tool::Brush, &SysInfo::m_drawPath));
    m_commands.add("e", Group::Debounced, tool(Tool::Eraser, &SysInfo::m_eraserPath));
    m_commands.add("daub", Group::Debounced, tool(Tool::Daub, &SysInfo::m_daubPath));
    m_commands.add("draw_temp", Group::Debounced, tool(Tool::Brush, nullptr));
    // The texture choosers: the next texture of the folder after the brush's own, the first after the last.
    const auto chooser = [this](const char* folder, std::string data_info::*name, TexturePtr Brush::*texture,
                                int mode) {
        return [this, folder, name, texture, mode](auto&) {
            // Only what is a picture can be chosen; anything else in the folder is skipped.
            std::vector<std::string> names = resources().textureNames(folder);
            // The inner parentheses build a std::string first; joining the folder and "/" directly
            // would add two character pointers, which does not compile.
            std::erase_if(names, [&](const std::string& each) { return !resources().texture(folder + ("/" + each)); });
            if (names.empty()) return;  // nothing to choose from: the brush stays as it is
            const auto found = std::ranges::find(names, m_brush.m_info.*name);
            // With a, b and c in the folder, b leads to c and c wraps to a. A name that is no
            // longer there also leads to a. The list must not be empty here.
            const std::string& next = found == names.end() || found + 1 == names.end() ? names.front() : *(found + 1);
            m_brush.m_info.*name = next;
            // Mode 15, used for shapes, is prepared with a lightness of 1; the grain and paint
            // textures take the brush's grain lightness.
            m_brush.*texture = preparedTexture(folder, next, mode, mode == 15 ? 1 : m_brush.m_info.m_grainLight);
            hooks->relist_ui();
            onButton("show_image");
        };
    };
    m_commands.add("shape_button", Group::Debounced, chooser("shape", &data_info::m_shapeName, &Brush::m_shape, 15));
    m_commands.add("grain_button", Group::Debounced, chooser("grain", &data_info::m_grainName, &Brush::m_grain, 150));
    m_commands.add("paint_button", Group::Debounced, chooser("grain", &data_info::m_paintName, &Brush::m_paint, 150));
    m_commands.add("paintButton", Group::Debounced, [this](auto&) {
        m_brush.nextPaint();
        // Shortens the wait from 30 to 10, so the next command is accepted sooner after stepping
        // through the paints.
        m_button_t = 10;
        hooks->relist_ui();
    });
    m_commands.add("drawType", Group::Debounced, [this](auto&) {
        m_brush.pressure_type = m_brush.pressure_type == 0 ? 1 : 0;
        logInfo("pressure_type{}", m_brush.pressure_type);
        hooks->relist_ui();
    });
    m_commands.add("saveDraw", Group::Debounced, [this](auto&) { saveDraw(); });
    m_commands.add("show_image", Group::Debounced, [this](auto&) { showImage(); });
    m_commands.add("saveDraw1", Group::Debounced, [this](auto&) { saveDraw(); });
}

void bufferTemp::registerCanvasCommands() {
    const auto paper = [this](IVec2 size) {
        return [this, size](auto&) {
            // The screen is measured when the command runs, not at registration, so 0 x 0 follows
            // a screen that has since changed.
            const IVec2 wanted = size.x > 0 ? size : screen().size();
            // Loaded before the canvas is made, because onSetPaper fills the colour buffers with
            // the brush colour of that moment. The preset stays loaded even if the canvas is
            // refused.
            onLoadDraw("data:draw0");
            onSetPaper(wanted);
        };
    };
    // The typed size comes from the new-canvas panel's fields; without them it is 0 x 0, which is the default size.
    m_commands.add("paper_a", Group::Debounced, [this](auto&) { onSetPaper(hooks->typedCanvasSize()); });
    m_commands.add("paper_b", Group::Debounced, paper({600, 1000}));
    m_commands.add("paper_c", Group::Debounced, paper({2000, 1050}));
    m_commands.add("paper_d", Group::Debounced, paper({4000, 2500}));
    m_commands.add("paper_screen", Group::Debounced, paper({0, 0}));
    m_commands.add("paperMat_button", Group::Debounced, [this](auto&) {
        onPaperMat();
        onButton("saveSystemInfo");
        hooks->relist_ui();
    });
    m_commands.add("size_button", Group::Debounced, [this](auto&) {
        // Steps through the four display levels, 0 to 3 and back to 0. The upper bound has to
        // agree with the Levels table that buildDisplay reads.
        m_sysInfo.m_mapLevel = m_sysInfo.m_mapLevel >= 3 ? 0 : m_sysInfo.m_mapLevel + 1;
        buildDisplay();
        hooks->relist_ui();
    });
    // Returns an action for either light angle, chosen by member pointer, so both axes share the
    // same step and range.
    const auto lightStep = [this](float SysInfo::*angle) {
        return [this, angle](auto&) {
            m_sysInfo.*angle += 1;
            // 60 is still allowed; the next step reaches 61 and wraps to -30. The light is turned
            // after the wrap, so it never gets the value out of range.
            if (m_sysInfo.*angle > 60) m_sysInfo.*angle = -30;
            turnLight();
            onButton("saveSystemInfo");
            hooks->relist_ui();
        };
    };
    m_commands.add("light_button", Group::Debounced, lightStep(&SysInfo::light_x));
    m_commands.add("light_button_y", Group::Debounced, lightStep(&SysInfo::light_y));
    m_commands.add("autoLight_button", Group::Debounced, [this](auto&) {
        // Any stored value other than 1 counts as off and becomes 1.
        m_sysInfo.light_auto = m_sysInfo.light_auto == 1 ? 0 : 1;
        turnLight();
        onButton("saveSystemInfo");
        hooks->relist_ui();
    });
}

}  // namespace vt
