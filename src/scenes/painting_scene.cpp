/*
 * Assembles the painting scene in a single pass: templates and cameras first, then the light and
 * the map, then the controller with its partners on one object, "buffer", and the controls at the
 * end. Later components take references to earlier ones, so the order of the add calls follows
 * those dependencies. Where two parts need each other, the second link is set by hand once both
 * exist, through a pointer or a callback.
 */
#include "documents/canvas_documents.h"
#include "input/canvas_input.h"
#include "input/code_manager.h"
#include "platform/runtime.h"
#include "platform/scene/renderer.h"
#include "scenes/painting_controls.h"
#include "scenes/painting_hooks.h"
#include "scenes/scenes.h"
#include "shell/brush_list.h"
#include "shell/gallery.h"
#include "shell/painting_shell.h"
#include "watercolor/watercolor.h"
#include "widgets/widget_router.h"

namespace vt {
namespace {

// Throws on a missing material, so that a broken resource stops the build here by name and the
// controller is not handed a null pointer.
MaterialPtr sceneMaterial(const char* name) {
    MaterialPtr material = resources().material(std::string("materials/") + name);
    if (!material) throw std::runtime_error(fmt::format("the material {} is missing", name));
    return material;
}

}  // namespace

void buildPaintingScene() {
    definePaintingTemplates();
    const Color surround{0.18f, 0.18f, 0.19f, 1};
    createMainCamera(surround);

    // The interface backdrop's camera frames what the main camera frames, but sees only the canvas. The controller
    // renders it when the backdrop is due, never every frame.
    SceneObject& backdrop = scene().create("uiTarget");
    backdrop.setLocalPosition({0, 0, -10});
    Camera& backdropCamera = backdrop.add<Camera>();
    backdropCamera.background = surround;
    backdropCamera.cullingMask = maskOf(Layer::Default);
    backdropCamera.setEnabled(false);

    SceneObject& light = scene().create("light");
    light.add<Light>().color = {1, 0.98f, 0.95f, 1};

    SceneObject& map = scene().create("map");
    map.setLocalPosition({0, 0, 0.5f});

    SceneObject& buffer = scene().create("buffer");
    bufferTemp& controller = buffer.add<bufferTemp>();
    controller.m_target = &map;
    controller.m_canvasType = 2;
    controller.m_map_material_a = sceneMaterial("map_test");
    controller.m_map_material_b = sceneMaterial("map");
    controller.m_map_material_c = sceneMaterial("map");
    CanvasInput& input = buffer.add<CanvasInput>();
    CanvasDocuments& documents = buffer.add<CanvasDocuments>(controller);
    DrawProcess& process = buffer.add<DrawProcess>(controller);
    // Documents are built before the process, so they learn of a running playback through this
    // callback, which reads the flag anew at each call.
    documents.playbackRunning = [&process] { return process.m_playingDrawProcessRecord; };
    attachWatercolor(buffer, controller, documents.saveSideFile, documents.loadSideFile);
    PaintingShell& shell = buffer.add<PaintingShell>();
    shell.activeInputType = [&input] { return int(input.m_drawToolsType); };
    buffer.add<WidgetRouter>();
    PaintingHooks& hooks = buffer.add<PaintingHooks>(controller, documents, process, shell);
    // The hooks take the controller in their constructor; this closes the loop in the other
    // direction.
    controller.hooks = &hooks;
    buffer.add<codeManager>();
    buffer.add<BrushList>(controller);
    buffer.add<Gallery>(controller, documents);
    // The presentation is a scene of its own over this one, which leaves everything here as it is.
    controller.commands().add("showScene", CommandTable::Group::Debounced, [](auto&) {
        // A repeated command finds the scene loaded and does nothing, so a second gallery is not
        // stacked on the first.
        if (!scene().isLoaded("scene0")) scene().load("scene0");
    });
    buffer.add<BrushCloud>(hooks, BrushCloudSettings::fromEnvironment(), environment().persistentFolder,
                           environment().cacheFolder, preferences());
    buildPaintingControls();
}

}  // namespace vt
