#include "input/pen_tip.h"

#include "platform/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/renderer.h"

namespace vt {
namespace {

/// The tip's length and its radius at the ferrule, world units; the apex points at the viewer.
constexpr float TipLength = 3, TipRadius = 0.45f;
/// The paper lies at the canvas's depth: what of the tip is nearer to the viewer has gone through it.
constexpr float PaperDepth = 0.5f;

/// A cone of bristles with a blunt point, the apex toward -z: the deeper it goes, the wider its footprint.
MeshPtr bristleCone() {
    constexpr int Around = 32, Along = 8;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (int j = 0; j <= Along; ++j) {
        const float t = float(j) / Along;  // 0 at the apex, 1 at the ferrule
        const float r = TipRadius * (0.08f + 0.92f * t);
        for (int i = 0; i < Around; ++i) {
            const float a = 6.2831855f * float(i) / Around;
            vertices.push_back({{r * std::cos(a), r * std::sin(a), -TipLength / 2 + t * TipLength}, {0, 0, -1}});
        }
    }
    for (int j = 0; j < Along; ++j) {
        for (int i = 0; i < Around; ++i) {
            const uint32_t a = j * Around + i, b = j * Around + (i + 1) % Around, c = a + Around, d = b + Around;
            for (uint32_t index : {a, c, b, b, c, d, a, b, c, b, d, c}) indices.push_back(index);  // both faces
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace

void PenTip::build() {
    SceneObject& tip = scene().create("draw_shape_pos");
    tip.layer = Layer::PenTip;
    MaterialPtr ink = makeMaterial("common/unlit.frag");
    ink->set("_MainTex", makeTexture({1, 1}, White));
    ink->set("_Color", White);
    tip.add<MeshRenderer>(bristleCone(), ink);
    m_draw_shape_pos = &tip;

    m_shape_buffer = makeTexture({BufferSide, BufferSide}, Transparent);
    m_shape_buffer->name = "pen_tip";
    SceneObject& eye = tip.createChild("pen_tip_camera");
    Camera& camera = eye.add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = TipRadius * 1.6f;
    camera.cullingMask = maskOf(Layer::PenTip);
    camera.background = Transparent;
    camera.target = m_shape_buffer;
    camera.order = -10;
    // The tip is seen only by its own camera, never on screen.
    for (Camera* other : scene().all<Camera>())
        if (other != &camera) other->cullingMask &= ~maskOf(Layer::PenTip);
}

void PenTip::step(bufferTemp& buffer, bool penInput) {
    const std::optional<Pen>& pen = input().pen();
    if (buffer.brush().m_info.m_shapePressureType != PenShapePressureType || buffer.m_canvasType <= 0 || !penInput ||
        !pen || pen->pressure == 0)
        return;
    if (!m_draw_shape_pos) build();
    SceneObject& tip = *m_draw_shape_pos;
    const Vec2 at = glm::trunc(pen->position);
    const Vec3 target(screenXtoGame(at.x), screenYtoGame(at.y), 1 - 3 * pen->pressure);
    tip.setPosition(tip.position() + (target - tip.position()) * 0.2f);
    const Quat lean = fromEuler({pen->tilt.y * -70, pen->tilt.x * -70, 0});
    tip.setLocalRotation(glm::slerp(tip.localRotation(), lean, 0.2f));
    // The camera looks along +z at the tip, and sees only what lies before the paper.
    if (SceneObject* eye = tip.findChild("pen_tip_camera")) {
        eye->setRotation(NoRotation);
        eye->setPosition({tip.position().x, tip.position().y, -10});
        if (Camera* camera = eye->get<Camera>()) {
            camera->farPlane = 10 + PaperDepth;
            camera->render(*m_shape_buffer);
        }
    }
    // The footprint is copied into the brush's own shape, which keeps its name for the preset.
    TexturePtr& shape = buffer.brush().m_shape;
    if (!shape || shape->size() != m_shape_buffer->size()) {
        const std::string name = shape ? shape->name : "";
        shape = makeTexture(m_shape_buffer->size(), Transparent);
        shape->name = name;
    }
    shape->copyFrom(*m_shape_buffer);
}

}  // namespace vt
