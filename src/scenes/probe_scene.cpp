/*
 * Builds a small scene of two coloured tiles and an empty object, each carrying one test
 * component.
 */
#include "lab/probes.h"
#include "platform/runtime.h"
#include "scenes/scenes.h"

namespace vt {
namespace {

SceneObject& createTile(std::string name, Vec3 position, Color color) {
    const MaterialPtr material = makeMaterial("common/unlit.frag");
    material->set("_Color", color);
    SceneObject& tile = scene().create(std::move(name));
    tile.setLocalPosition(position);
    // The grid runs from -1.5 to 1.5 and from -0.75 to 0.75, so the tile turns about its middle.
    tile.add<MeshRenderer>(makeGrid({-1.5f, -0.75f, 3, 1.5f}), material);
    return tile;
}

}  // namespace

void buildProbeScene() {
    createMainCamera({0.16f, 0.17f, 0.2f, 1});

    SceneObject& leaning = createTile("drawTest", {0, 1.5f, 0}, {0.9f, 0.6f, 0.2f, 1});
    // A quarter turn makes it 1.5 wide and 3 tall.
    leaning.setLocalRotation(fromEuler({0, 0, 90}));
    leaning.add<drawTest>();

    createTile("drawTestScript", {0, -1.5f, 0}, {0.3f, 0.6f, 0.9f, 1}).add<drawTestScript>();
    scene().create("MrtTest").add<MrtTest>();
}

}  // namespace vt
