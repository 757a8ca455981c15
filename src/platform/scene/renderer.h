// What cameras see: meshes and lights.
#pragma once

#include <optional>
#include <tuple>

#include "platform/core/redraw.h"
#include "platform/gpu/material.h"
#include "platform/gpu/mesh.h"
#include "platform/scene/scene_object.h"

namespace vt {

class MeshRenderer : public Component {
public:
    MeshRenderer(MeshPtr mesh = nullptr, MaterialPtr material = nullptr)
        : m_mesh(std::move(mesh)), m_material(std::move(material)) {}

    const MeshPtr& mesh() const { return m_mesh; }
    const MaterialPtr& material() const { return m_material; }
    /// A mesh equal to the present one is no change.
    void setMesh(MeshPtr mesh) {
        if (!mesh || !m_mesh || *mesh != *m_mesh) setVisible(m_mesh, std::move(mesh));
    }
    void setMaterial(MaterialPtr material) { setVisible(m_material, std::move(material)); }

private:
    MeshPtr m_mesh;
    MaterialPtr m_material;
};

/// Shines along its object's +z axis.
class Light : public Component {
public:
    enum class Kind { Directional, Spot };

    Kind kind = Kind::Directional;
    Color color = White;
    float spotAngle = 60;  ///< the whole cone, degrees
    LayerMask litLayers = AllLayers;

    float intensity() const { return m_intensity; }
    void setIntensity(float intensity) { setVisible(m_intensity, intensity); }
    /// Says whether a setting changed since the last call. Settings are plain fields, so the frame loop asks.
    bool takeSettingsChange() {
        const auto now = std::make_tuple(kind, color, spotAngle, litLayers);
        if (m_shownSettings == now) return false;
        m_shownSettings = now;
        return true;
    }

private:
    std::optional<std::tuple<Kind, Color, float, LayerMask>> m_shownSettings;
    float m_intensity = 1;
};

}  // namespace vt
