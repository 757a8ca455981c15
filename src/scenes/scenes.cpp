/*
 * Ties scene names to the functions that build them, and makes the main camera that such builders
 * share.
 */
#include "scenes/scenes.h"

#include "platform/runtime.h"
#include "scenes/widget_test_scene.h"

namespace vt {

void defineScenes() {
    scene().defineScene("probes", buildProbeScene);
    scene().defineScene("painting", buildPaintingScene);
    scene().defineScene("lab", buildLabScene);
    scene().defineScene("widgets", buildWidgetTestScene);
    scene().defineScene("scene0", buildPresentationScene);
}

Camera& createMainCamera(Color background) {
    SceneObject& object = scene().create("Main Camera");
    object.tag = Camera::MainTag;
    // Set back along z, so that content near z 0 lies in front of the camera.
    object.setLocalPosition({0, 0, -10});
    Camera& camera = object.add<Camera>();
    camera.background = background;
    return camera;
}

}  // namespace vt
