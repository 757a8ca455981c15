// The stroke worker: takes messages from the draw queue, a bounded number per frame, maps each sample onto the
// canvas, derives its pressure, and lays dabs along the smoothed heading.
#pragma once

#include <functional>

#include "engine/brush.h"
#include "engine/stroke_renderer.h"
#include "platform/scene/component.h"

namespace vt {

class SceneObject;

inline constexpr int MaxDrawMessagesPerFrame = 12;
inline constexpr int MaxDrawMessagesPerFrameIOS = 6;

class StrokeWorker {
public:
    /// What the worker needs from its owner.
    struct Context {
        DrawQueue* queue;
        LayerStack* layers;
        StrokeRenderer* renderer;
        Brush* brush;
        std::function<Vec2(Vec2)> toCanvas;  ///< screen to canvas pixels; none on a preview canvas
        std::function<float()> dpi;
        std::function<int()> messageLimit;
        /// Called at every stroke end, after the merge: the history step, the autosave count.
        std::function<void(const ResolvedBrush&)> strokeEnded;
        std::function<void()> moveDrawn;
        /// Called when a stroke begins, before its first move is drawn.
        std::function<void()> strokeBegan;
    };

    StrokeWorker(Component& owner, Context context) : m_owner(owner), m_context(std::move(context)) {}

    /// Starts a worker unless one runs.
    void start();
    bool busy() const { return draw_t != 0 || m_camMoveWorkerRunning; }

    int draw_t = 0;
    bool m_camMoveWorkerRunning = false;
    float m_xBakDraw = 0, m_yBakDraw = 0;
    float draw_r = 0;
    int r_old = 0;
    float pressure = 0;
    float m_drawSpeed = 0;
    float draw_len = 0;
    float m_shape_r = 0, m_grain_r = 0, m_paint_r = 0;
    int m_show_range = 0;
    /// Whether the open (or last) stroke has laid a dab: a stroke that laid none changed no pixel.
    bool laidPaint() const { return m_laidPaint; }

    /// The dabs a move lays from the last dab toward `point`, advancing the heading, rotations and pressure.
    std::vector<Dab> placeDabs(const data_info& info, int pressureType, float thickness, Vec2 point, float p,
                               int strokePointCount);

private:
    /// The distance between dabs at the running pressure: 1, 2 or 4 pixels by the dab's size class.
    float dabSpacing(const data_info& info) const;
    /// Whether the walk has reached `point`: it lies closer than a spacing, or within two behind the heading.
    bool passed(const data_info& info, Vec2 point) const;
    Routine camMove();
    Routine CamMoveWorker();
    /// One message; returns whether the worker must yield a frame before the next.
    bool handle(const MessagePtr& message);
    std::optional<ResolvedBrush> resolve(const MsgClass& message);
    void beginStroke(const ResolvedBrush& brush, DrawPoint& point);
    void move(const ResolvedBrush& brush, const MsgClass& message, DrawPoint& point);

    bool m_laidPaint = false;
    Component& m_owner;
    Context m_context;
    Vec2 m_last{0};
};

}  // namespace vt
