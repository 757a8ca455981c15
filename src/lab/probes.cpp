/*
 * Three separate experiments: two turn or move their object on each physics step, and the third
 * draws into two textures in one pass. The drawing one makes its material when enabled, renders on
 * a mouse press and shows the result from the GUI callback.
 */
#include "lab/probes.h"

#include "platform/gpu/device.h"
#include "platform/runtime.h"

namespace vt {

// Each step halves the rotation that is left, so about an eighth remains after three steps.
void drawTest::onPhysicsStep() { object().setLocalRotation(blend(object().localRotation(), NoRotation, 0.5f)); }

void drawTestScript::onPhysicsStep() {
    // Holding both keys cancels out: 0.1 * (1 - 1) = 0.
    const float distance = 0.1f * (input().held(Key::D) - input().held(Key::S));
    object().setPosition(object().position() + object().rotation() * Vec3(distance, 0, 0));
}

void MrtTest::onEnable() {
    constexpr IVec2 Size{600, 600};
    _material = makeMaterial(_shader);
    _mrt = {};
    rta = makeTexture(Size, Transparent);
    rtb = makeTexture(Size, Transparent, {Format::Rgba16F});
    rtr = makeTexture(Size, Transparent, {Format::Rgba16F});
}

void MrtTest::onDisable() {
    _material.reset();
    _mrt = {};
    rta = rtb = rtr = nullptr;
}

void MrtTest::onFrame() {
    if (input().wentDown(Key::Mouse0)) rtr = rImage(*rta);
}

// Both targets are made anew at the size of `source`, so a texture returned earlier keeps its
// picture.
TexturePtr MrtTest::rImage(const Texture& source) {
    const auto first = std::make_shared<Texture>(source.size());
    rtb = std::make_shared<Texture>(source.size(), TextureOptions{Format::Rgba16F});
    _mrt = {first, rtb};
    gpu::pass(*_material, {_mrt[0].get(), _mrt[1].get()});
    return first;
}

void MrtTest::onGui() {
    gui().label({0, 0, 200, 200}, fmt::format("Supported MRT count: {}", gpu::limits().maxRenderTargets));
    gui().drawTexture({0, 0, 100, 100}, rtr);
}

}  // namespace vt
