/*
 * Builds the watercolor components on the controller's object, puts the settings on an object of
 * their own, and fills the two document hooks that save and load the side file.
 */
#include "watercolor/watercolor.h"

#include "platform/runtime.h"
#include "watercolor/relief_controls.h"
#include "watercolor/side_file.h"
#include "watercolor/watercolor_process.h"
#include "watercolor/watercolor_settings.h"

namespace vt {

void attachWatercolor(SceneObject& controllerObject, bufferTemp& controller, SideFileHook& saveSideFile,
                      SideFileHook& loadSideFile) {
    WatercolorProcess& process = controllerObject.add<WatercolorProcess>(controller);
    CanvasHeightMeshBatchRenderer& relief = controllerObject.add<CanvasHeightMeshBatchRenderer>();
    relief.buildInstancesShader = std::make_shared<ComputeShader>(CanvasHeightMeshBatchRenderer::BuildShaderFolder);
    relief.instanceMesh = makeReliefBead();
    relief.instanceMaterial = makeMaterial(CanvasHeightMeshBatchRenderer::BatchShaderName);
    // The renderer starts disabled, although its shader, mesh and material are already set.
    relief.setEnabled(false);
    process.relief = &controllerObject.add<CanvasReliefControls>(controller);

    SceneObject& settingsObject = scene().create("watercolorSettings");
    WatercolorProcessSettings& settings = settingsObject.add<WatercolorProcessSettings>();
    settings.target = &controller;
    settings.processShader = std::make_shared<ComputeShader>(WatercolorProcess::ProcessShaderFolder);

    // Both hooks share this one object, which lives as long as either of them; it holds a
    // reference to the controller, so the controller must outlive the hooks.
    auto sideFile = std::make_shared<WatercolorSideFile>(controller);
    saveSideFile = [sideFile](const std::string& path) { sideFile->SaveWatercolorParticleStateAux(path); };
    loadSideFile = [sideFile](const std::string& path) { sideFile->LoadWatercolorParticleStateAux(path); };
}

}  // namespace vt
