// The draw queue: every pointer sample that paints passes through it, first in first out, to the stroke worker.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/brush_record.h"
#include "platform/gpu/texture.h"

namespace vt {

/// Message codes of the queue and of process records.
enum class DrawCode { Begin = 1, End = 5, Move = 6, AnchorForShape = 10, HostMove = 15 };

inline bool isMove(int code) { return code == int(DrawCode::Move) || code == int(DrawCode::HostMove); }

/// Moves waiting in the queue beyond this are merged, so a slow frame never builds a backlog.
inline constexpr int MaxQueuedMoveMessages = 96;
inline constexpr int MaxQueuedDrawMessages = 160;
inline constexpr size_t MaxStrokePointHistory = 2048;

/// One pointer sample. The stroke worker rewrites x, y and p in place into canvas pixels and final pressure.
struct DrawPoint {
    int what = 0;
    float x = 0, y = 0;
    float p = -1;  ///< 0 to 1; negative: the device gave none
    float eventTime = 0;
    Vec2 screen{0};  ///< where the sample was on the screen, kept apart from the in-place rewrite

    VT_FIELDS(what, x, y, p, eventTime)
};
using DrawPointPtr = std::shared_ptr<DrawPoint>;

/// The brush as it was when a stroke began; every message of the stroke shares it.
struct DrawStrokeRenderState {
    data_info info;
    std::shared_ptr<PaintInfo> paintInfo;
    std::vector<std::shared_ptr<PaintInfo>> paintList;  ///< only the entry at paintId is set
    Color color;
    TexturePtr grain, shape, paint, colorBlend;
    int paintId = 0, layerId = 0;
    int toolsType = 0;
    int pressureType = 0;
    int canvasType = 0;
    int useImage = 0;
    bool loadColor = false;  ///< the stroke starts loaded with `color`, as a washed brush does
    float heightMapRate = 1;
    float paperScale = 1;
    float pressureScale = 1, pressureStart = 0;
};
using RenderStatePtr = std::shared_ptr<DrawStrokeRenderState>;

struct MsgClass {
    int what = 0;
    DrawPointPtr obj;
    RenderStatePtr renderState;
    float inputDistance = 0;  ///< screen pixels to the previous sample
    int strokePointCount = 0;
    bool blockedByMultiTouch = false;
};
using MessagePtr = std::shared_ptr<MsgClass>;

std::shared_ptr<PaintInfo> CopyPaintInfoForDraw(const PaintInfo* source);

class DrawQueue {
public:
    /// What the queue asks of its owner.
    struct Hooks {
        std::function<RenderStatePtr()> captureState;
        std::function<void(int what, const DrawPoint&)> record = [](int, const DrawPoint&) {};
        std::function<int()> touchCount = [] { return 0; };
        std::function<float()> now = [] { return 0.f; };
    };

    DrawQueue(Hooks hooks, bool preview) : m_hooks(std::move(hooks)), m_preview(preview) {}
    /// A preview canvas queues its whole sample stroke at once, and merges none of it.
    void setPreview(bool preview) { m_preview = preview; }
    bool preview() const { return m_preview; }

    void AddStrokePoint(DrawPointPtr point);
    void clearStrokePoints() { m_pointList.clear(); }
    void EnqueueDrawMessage(int what, DrawPointPtr point);
    void RemoveDrawMessage(const MessagePtr& message);
    void ClearDrawMessageQueue();

    const std::deque<MessagePtr>& messages() const { return m_msgList; }
    bool empty() const { return m_msgList.empty(); }
    MessagePtr head() const { return m_msgList.empty() ? nullptr : m_msgList.front(); }
    const std::deque<DrawPointPtr>& points() const { return m_pointList; }
    float lastDrawInputTime() const { return m_lastDrawInputTime; }

private:
    Hooks m_hooks;
    bool m_preview;
    std::deque<MessagePtr> m_msgList;
    std::deque<DrawPointPtr> m_pointList;
    RenderStatePtr m_enqueueStrokeRenderState;
    float m_lastDrawInputTime = 0;
};

}  // namespace vt
