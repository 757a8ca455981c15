// Small behaviours for trying out a motion or a rendering feature.
#pragma once

#include <array>

#include "platform/gpu/material.h"
#include "platform/scene/component.h"

namespace vt {

/// Eases its object back to upright.
class drawTest : public Component {
public:
    void onPhysicsStep() override;
};

/// Moves its object along its own x axis while S or D is held.
class drawTestScript : public Component {
public:
    void onPhysicsStep() override;
};

/// Renders into two targets at once on every click, and shows the first.
class MrtTest : public Component {
public:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onGui() override;

    /// Returns the first target. The second, of high dynamic range, is kept as `rtb`.
    TexturePtr rImage(const Texture& source);

    std::string _shader = "probes/MrtTest.frag";  ///< the program that writes both targets at once
    MaterialPtr _material;
    std::array<TexturePtr, 2> _mrt;  ///< the targets of the last pass: the first, then the high dynamic range one
    TexturePtr rta, rtb, rtr;
};

}  // namespace vt
