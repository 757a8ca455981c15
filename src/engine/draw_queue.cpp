/*
 * Queues pointer samples as messages, each tied to the brush state captured for its stroke, until
 * they are removed or cleared. A sample has to go through AddStrokePoint before
 * EnqueueDrawMessage, because the distance is measured to the entry before the last. When moves
 * pile up, they are merged or dropped, while begin and end messages stay.
 */
#include "engine/draw_queue.h"

#include <algorithm>

namespace vt {

std::shared_ptr<PaintInfo> CopyPaintInfoForDraw(const PaintInfo* source) {
    if (!source) return nullptr;
    auto copy = std::make_shared<PaintInfo>(*source);
    // Resets the inherited menu part to defaults, keeping only its id.
    static_cast<menuClass&>(*copy) = menuClass{.id = source->id};
    return copy;
}

void DrawQueue::AddStrokePoint(DrawPointPtr point) {
    m_pointList.push_back(std::move(point));
    while (m_pointList.size() > MaxStrokePointHistory) m_pointList.pop_front();
}

void DrawQueue::EnqueueDrawMessage(int what, DrawPointPtr point) {
    m_lastDrawInputTime = m_hooks.now();
    if (point && point->eventTime <= 0) point->eventTime = m_hooks.now();
    if (point) m_hooks.record(what, *point);
    // A missing state, as after the queue was cleared in mid-stroke, is captured anew.
    if (what == int(DrawCode::Begin) || !m_enqueueStrokeRenderState)
        m_enqueueStrokeRenderState = m_hooks.captureState();

    // Measured between the screen positions: the worker rewrites the points themselves into canvas pixels.
    float distance = 10.5f;
    if (point && m_pointList.size() >= 2) {
        const Vec2 previous = m_pointList[m_pointList.size() - 2]->screen;
        distance = glm::distance(point->screen, previous);
    }
    const int pointCount = static_cast<int>(m_pointList.size());
    const bool multiTouch = m_hooks.touchCount() > 1;

    if (!m_preview && isMove(what)) {
        const auto moves = std::ranges::count_if(m_msgList, [](const MessagePtr& m) { return isMove(m->what); });
        if (moves >= MaxQueuedMoveMessages || m_msgList.size() >= size_t(MaxQueuedDrawMessages)) {
            if (!m_msgList.empty() && isMove(m_msgList.back()->what) &&
                m_msgList.back()->renderState == m_enqueueStrokeRenderState) {
                // Overwrites the waiting move in place, so the latest position wins and the queue
                // does not grow. This needs a move of the same stroke at the tail; otherwise the
                // oldest move makes room.
                MsgClass& newest = *m_msgList.back();
                newest = {what, point, newest.renderState, distance, pointCount, multiTouch};
                return;
            }
            const auto oldest = std::ranges::find_if(m_msgList, [](const MessagePtr& m) { return isMove(m->what); });
            if (oldest != m_msgList.end()) m_msgList.erase(oldest);
        }
    }
    m_msgList.push_back(std::make_shared<MsgClass>(
        MsgClass{what, std::move(point), m_enqueueStrokeRenderState, distance, pointCount, multiTouch}));
    // Queued messages keep their own reference to the state.
    if (what == int(DrawCode::End)) m_enqueueStrokeRenderState = nullptr;
}

void DrawQueue::RemoveDrawMessage(const MessagePtr& message) {
    if (!m_msgList.empty() && m_msgList.front() == message) return m_msgList.pop_front();
    const auto found = std::ranges::find(m_msgList, message);
    if (found != m_msgList.end()) m_msgList.erase(found);
}

void DrawQueue::ClearDrawMessageQueue() {
    m_msgList.clear();
    m_enqueueStrokeRenderState = nullptr;
}

}  // namespace vt
