/*
 * Drains the draw queue in a coroutine and turns its input samples into dabs for the renderer.
 * Each message is resolved to a brush, its point mapped to canvas pixels and its pressure derived,
 * before its code selects begin, move or end. A move walks from the last dab along a smoothed
 * heading, so heading, rotations, pressure and last position live in members and carry over
 * between moves. A begin has to come before its moves, because it sets the position they start
 * from and clears the previous stroke's state.
 */
#include "engine/stroke_worker.h"

#include "engine/mapping.h"
#include "platform/core/log.h"

namespace vt {
namespace {

constexpr float ReferenceDpi = 221;
constexpr float HeadingWindow = 50;  // degrees: turns within it are smoothed, sharper ones jump
constexpr float HeadingRate = 0.1f;
constexpr float PressureFollowRate = 0.01f;
constexpr float FadeLength = 30;  // points over which pressure type 1 fades the paint out
// The first factor only picks the spacing class; the second sets the size of the quad laid.
constexpr float BoxFactor = 1.2f, DabFactor = 1.5f;

// Adds a single turn, so the result lies in 0 to 360 only for inputs from -360 up: -10 gives 350.
float normalised(float angle) { return std::fmod(angle < 0 ? angle + 360 : angle, 360.f); }

}  // namespace

void StrokeWorker::start() {
    if (draw_t == 0) m_owner.start(camMove());
}

// The running flag admits one worker at a time. A start during the worker's last frame returns
// here at once, and the queue check at the end picks up what arrived meanwhile.
Routine StrokeWorker::camMove() {
    if (m_camMoveWorkerRunning) co_return;
    m_camMoveWorkerRunning = true;
    bool failed = false;
    try {
        co_await CamMoveWorker();
    } catch (const std::exception& failure) {
        logError("draw worker recovered from an exception: {}", failure.what());
        // Only noted here, since a coroutine cannot co_await inside a catch handler.
        failed = true;
    }
    draw_t = 0;
    m_camMoveWorkerRunning = false;
    if (failed) {
        // The message that threw is still at the head, as removal follows handling; left there, it
        // would throw again.
        if (!m_context.queue->empty()) m_context.queue->RemoveDrawMessage(m_context.queue->head());
        if (!m_context.queue->empty()) co_await nextFrame();
    }
    // Another worker may have started during the wait above, hence the second look at draw_t.
    if (draw_t == 0 && !m_context.queue->empty()) m_owner.start(camMove());
}

Routine StrokeWorker::CamMoveWorker() {
    draw_t = 1;
    // Resumes at the last dab, since the queue can run dry and end the worker in mid-stroke.
    m_last = {m_xBakDraw, m_yBakDraw};
    int count = 0, limit = m_context.messageLimit();
    for (;;) {
        if (count >= limit) {
            count = 0;
            co_await nextFrame();
            limit = m_context.messageLimit();
        }
        if (m_context.queue->empty()) {
            draw_t = 0;
            co_await nextFrame();
            co_return;
        }
        ++count;
        const MessagePtr message = m_context.queue->head();
        const bool yield = handle(message);
        if (yield) co_await nextFrame();
        m_context.queue->RemoveDrawMessage(message);
    }
}

// The result borrows raw pointers from the message's snapshot and the layer stack, so it must not
// outlive either.
std::optional<ResolvedBrush> StrokeWorker::resolve(const MsgClass& message) {
    if (!message.renderState) return std::nullopt;
    const DrawStrokeRenderState& state = *message.renderState;
    const int paintId = state.paintId;
    if (paintId < 0 || paintId >= int(state.paintList.size()) || !state.paintList[paintId]) return std::nullopt;
    LayerStack& layers = *m_context.layers;
    if (!layers.validIndex(state.layerId)) return std::nullopt;
    return ResolvedBrush{&state, state.paintList[paintId].get(), layers.layers()[state.layerId].get(), state.toolsType,
                         state.canvasType == 2};
}

bool StrokeWorker::handle(const MessagePtr& message) {
    const std::optional<ResolvedBrush> brush = resolve(*message);
    if (!brush || !message->obj) return false;
    DrawPoint& point = *message->obj;
    if (m_context.toCanvas) {
        const Vec2 canvas = m_context.toCanvas({point.x, point.y});
        // Overwrites the sample itself: handling the same message twice would map it twice.
        point.x = canvas.x;
        point.y = canvas.y;
    }

    float d = message->inputDistance;
    if (d > 0 && message->what == int(DrawCode::Begin) && d < 1) return false;
    if (d <= 0) d = 10.5f;
    const float k = m_context.dpi() / ReferenceDpi;
    float speed = m_drawSpeed;
    // Speed is estimated only during the stroke's first points, fewer than 30 at the reference
    // density, then held until the end resets it.
    if (k * 30 > message->strokePointCount) speed = m_drawSpeed = d / (k * 16);
    speed = m_drawSpeed = std::min(speed, 1.f);
    // A negative pressure is replaced by one derived from distance and speed. With k = 1 and d =
    // 10.5, early in a stroke, speed is 0.656 and reach 20/36, giving about 0.47.
    if (point.p < 0 && message->what != int(DrawCode::AnchorForShape)) {
        const float reach = std::clamp(d, 20 * k, 36 * k) / (36 * k);
        point.p = std::min(2 * (reach * ((1 - speed) * 0.2f + 0.8f) - 0.25f), 1.f);
    }
    point.p = clamp01(brush->state->pressureStart + brush->state->pressureScale * point.p);

    switch (message->what) {
        case int(DrawCode::Begin): beginStroke(*brush, point); return true;
        case int(DrawCode::Move):
        case int(DrawCode::HostMove): move(*brush, *message, point); return false;
        case int(DrawCode::End):
            m_context.renderer->endStroke(*brush);
            m_drawSpeed = 0;
            // Zero in both marks that no stroke is open, and move() then ignores samples.
            m_xBakDraw = m_yBakDraw = 0;
            m_context.strokeEnded(*brush);
            return false;
        default: return false;
    }
}

void StrokeWorker::beginStroke(const ResolvedBrush& brush, DrawPoint& point) {
    m_xBakDraw = point.x;
    m_yBakDraw = point.y;
    m_last = {point.x, point.y};
    m_show_range = m_show_range < 2 ? 50 : 0;
    m_context.renderer->beginStroke(brush, m_last);
    if (WatercolorParticles* watercolor = m_context.renderer->watercolor) watercolor->resetBrushFlow(point.eventTime);
    draw_r = m_shape_r = m_grain_r = m_paint_r = 0;
    draw_len = 0;
    m_laidPaint = false;
    // The value 1 means no heading yet: the first walk takes its direction unsmoothed, and
    // passed() cannot reject it.
    r_old = 1;
    pressure = point.p;
    if (m_context.strokeBegan) m_context.strokeBegan();
}

float StrokeWorker::dabSpacing(const data_info& info) const {
    const float widthAt = info.m_drawWidthStart + pressure * (info.m_drawWidth - info.m_drawWidthStart);
    // Size 400 at a width of 0.6 gives about 288, so dabs lie 2 pixels apart. Shape types from 1
    // up always get a spacing of 1.
    const int sizeClass = info.m_shapeType < 1 ? truncate(widthAt * info.size * BoxFactor) : 200;
    return sizeClass <= 200 ? 1.f : sizeClass <= 400 ? 2.f : 4.f;
}

bool StrokeWorker::passed(const data_info& info, Vec2 point) const {
    const float distance = glm::distance(m_last, point), spacing = dabSpacing(info);
    if (r_old == 1 || distance > 2 * spacing) return false;
    if (distance < spacing) return true;  // closer than the next dab would land: its direction is only noise
    // A negative dot product puts the point behind the heading.
    return glm::dot(point - m_last, getLinePosFloat(draw_r, 1)) < 0;
}

// Advances the member state dab by dab, so calling it twice with the same arguments gives
// different dabs.
std::vector<Dab> StrokeWorker::placeDabs(const data_info& info, int pressureType, float thickness, Vec2 point, float p,
                                         int strokePointCount) {
    const float distance = glm::distance(m_last, point);
    const float t = getRotate(m_last.x, m_last.y, point.x, point.y);
    if (r_old == 1) {
        draw_r = t;
    } else {
        draw_r = normalised(draw_r);
        const float turn = std::abs(normalised(t) - draw_r);
        // The second test catches turns across zero: from 350 to 10 the difference is 340, but 360
        // - 340 = 20 is still smoothed.
        draw_r = turn < HeadingWindow || 360 - turn < HeadingWindow ? lerp_angle(draw_r, t, HeadingRate) : t;
    }
    r_old = 6;

    // Fixed for the whole walk, although pressure changes with each dab.
    const float spacing = dabSpacing(info);

    std::vector<Dab> dabs;
    const float steps = distance / spacing;
    // A distance that is not finite gives no usable step count, so no dab is laid.
    if (!std::isfinite(steps) || truncate(steps) + 1 < 0) return dabs;
    Vec2 centre = m_last;
    for (int k = 1; m_xBakDraw >= 0 && m_yBakDraw >= 0; ++k) {
        const Vec2 previous = centre;
        centre += getLinePosFloat(draw_r, spacing);
        Dab dab;
        dab.centre = centre;
        dab.size =
            (info.m_drawWidthStart + pressure * (info.m_drawWidth - info.m_drawWidthStart)) * info.size * DabFactor;
        dab.tipAngle = draw_r - m_shape_r;
        dab.grainAngle = m_grain_r - draw_r;
        dab.paintAngle = m_paint_r - draw_r;
        dab.heading = draw_r;
        m_shape_r += info.m_shapeRotate;
        m_grain_r += info.m_grainRotate;
        m_paint_r += info.m_paintRotate;
        // Closes a hundredth of the gap per dab: from 0.5 towards 1, the first dab brings 0.505.
        // Size was taken before this step, amount comes after it.
        pressure += (p - pressure) * PressureFollowRate;
        // Type 1 ignores pressure: full paint at 0 points, about 0.71 at 15, none from 30 on. The
        // count is updated below, so a move's first dab still uses the previous one.
        dab.amount = pressureType == 1 ? (draw_len < FadeLength ? std::sqrt((FadeLength - draw_len) / FadeLength) : 0)
                                       : pressure;
        dab.heightRate = dab.amount * thickness * info.p;
        dabs.push_back(dab);
        // Re-aimed only at a point still ahead: one that the dab before has passed lies behind the heading.
        if (glm::dot(point - previous, getLinePosFloat(draw_r, 1)) > 0)
            draw_r = lerp_angle(draw_r, getRotate(previous.x, previous.y, point.x, point.y), HeadingRate);
        const float remaining = glm::distance(previous, point);
        draw_len = float(strokePointCount);
        m_last = centre;
        if (k > truncate(remaining / spacing) + 1) break;
    }
    return dabs;
}

void StrokeWorker::move(const ResolvedBrush& brush, const MsgClass& message, DrawPoint& point) {
    const Vec2 target{point.x, point.y};
    if ((m_xBakDraw <= 0 && m_yBakDraw <= 0) || glm::distance(m_last, target) < 1 || message.blockedByMultiTouch)
        return;
    // A walk ends within a spacing of its point, or up to two beyond it. Moves toward that point, while the pointer
    // rests, would turn the heading round, or sideways, and lay the tip so: a blade left a ridge at every pause.
    if (passed(brush.info(), target)) return;
    // Must precede placeDabs, which moves m_last off the start of this segment.
    if (WatercolorParticles* watercolor = m_context.renderer->watercolor)
        watercolor->TrackWatercolorBrushFlow(m_last.x, m_last.y, target.x, target.y, point.p, point.eventTime);
    const std::vector<Dab> dabs = placeDabs(brush.info(), brush.state->pressureType, brush.state->heightMapRate, target,
                                            point.p, message.strokePointCount);
    m_context.renderer->drawMove(brush, dabs, target);
    m_laidPaint = m_laidPaint || !dabs.empty();
    // Kept for a worker that starts later in the same stroke.
    m_xBakDraw = m_last.x;
    m_yBakDraw = m_last.y;
    if (m_context.moveDrawn) m_context.moveDrawn();
}

}  // namespace vt
