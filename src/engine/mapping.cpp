/*
 * Converts between screen pixels, the main camera's world plane and canvas pixels. Camera and
 * screen are read afresh on every call, so results follow zoom and resizing with no state to
 * refresh. CanvasMapping treats the canvas in its object's local space as filling the screen,
 * apart from a height correction: going to the canvas applies the inverse transform, going to the
 * screen the forward one. The angle helpers at the end depend on neither camera nor canvas.
 */
#include "engine/mapping.h"

#include "platform/runtime.h"
#include "platform/scene/camera.h"

namespace vt {
namespace {

constexpr float Tiny = 0.0001f;
// The angle tables of stored records were made with this value of pi; keeping it keeps them reproducible.
constexpr float Pi = 3.1415925f;

// Catches NaN and infinity as well as values too near zero to divide by.
bool degenerate(float value) { return !std::isfinite(value) || std::abs(value) <= Tiny; }

// ortho is half the visible world height, while width is the whole visible width. On a 1920 by
// 1080 screen with ortho 5, width is about 17.78.
struct View {
    float ortho = 0, width = 0, ws = 0, hs = 0;
    Vec2 camera{0};
    bool valid = false;
};

View view() {
    View v;
    const Camera* camera = Camera::main();
    v.ws = float(screen().width);
    v.hs = float(screen().height);
    // Returning here leaves valid false, which callers test before dividing by these fields.
    if (!camera || v.ws <= 0 || v.hs <= 0 || degenerate(camera->orthographicSize)) return v;
    v.ortho = camera->orthographicSize;
    v.width = 2 * v.ortho * v.ws / v.hs;
    v.camera = Vec2(camera->object().position());
    v.valid = !degenerate(v.width);
    return v;
}

}  // namespace

float screenXtoGame(float x) {
    const View v = view();
    if (!std::isfinite(x) || !v.valid) return 0;
    // With width 17.78 and the camera at 0, the left edge maps to -8.89 and the middle of the
    // screen to 0.
    return v.width * (x / v.ws) - v.width / 2 + v.camera.x;
}

float screenYtoGame(float y) {
    const View v = view();
    if (!std::isfinite(y) || !v.valid) return 0;
    return 2 * v.ortho * (y / v.hs) - v.ortho + v.camera.y;
}

float gameXtoScreen(float x) {
    const View v = view();
    if (!v.valid) return 0;
    // Pixels per world unit are the same on both axes, so the height gives the scale for x too. A
    // non-finite x passes through, which is why the canvas mappings check their results.
    return (v.width / 2 + (x - v.camera.x)) * v.hs / (2 * v.ortho);
}

float gameYtoScreen(float y) {
    const View v = view();
    if (!v.valid) return 0;
    return (v.ortho + (y - v.camera.y)) * v.hs / (2 * v.ortho);
}

float getScreenWidthInGame() {
    const View v = view();
    return v.valid ? v.width : 1;
}

float getScreenHeightInGame() {
    const View v = view();
    return v.valid ? 2 * v.ortho : 1;
}

bool CanvasMapping::degenerate() const {
    return !m_object || m_size.x <= 0 || m_size.y <= 0 || screen().width <= 0 || screen().height <= 0;
}

float CanvasMapping::GetCanvasYScale() const {
    const float ws = float(screen().width), hs = float(screen().height);
    if (m_size.x <= 0 || m_size.y <= 0 || ws <= 0 || hs <= 0) return 1;
    // A 1000 by 1000 canvas on a 1000 by 500 screen gives 1000 / 500 = 2.
    const float scale = m_size.y / (hs / ws * m_size.x);
    return vt::degenerate(scale) ? 1 : scale;
}

Vec2 CanvasMapping::toCanvas(Vec2 point) const {
    if (!m_object) return point;
    const Vec3 local =
        glm::inverse(m_object->localToWorld()) * Vec4(screenXtoGame(point.x), screenYtoGame(point.y), 0, 1);
    // Each product is a float before the division, so the integer sizes do not truncate. With an
    // identity transform, x 960 on a 1920 wide screen lands at 1000 on a 2000 wide canvas.
    return {gameXtoScreen(local.x) * m_size.x / screen().width,
            gameYtoScreen(local.y / GetCanvasYScale()) * m_size.y / screen().height};
}

Vec2 CanvasMapping::ScreenPointToCanvasPoint(Vec2 point) const {
    if (degenerate()) return point;
    Vec2 canvas = toCanvas(point);
    // Clamping cannot be relied on to remove NaN, so it is replaced first.
    if (!std::isfinite(canvas.x)) canvas.x = 0;
    if (!std::isfinite(canvas.y)) canvas.y = 0;
    return glm::clamp(canvas, Vec2(0), Vec2(glm::max(m_size - 1, 0)));
}

Vec2 CanvasMapping::CanvasPointToScreenPoint(Vec2 point) const {
    if (degenerate()) return point;
    if (!std::isfinite(point.x)) point.x = 0;
    if (!std::isfinite(point.y)) point.y = 0;
    point = glm::clamp(point, Vec2(0), Vec2(glm::max(m_size - 1, 0)));
    const float gx = screenXtoGame(point.x * screen().width / m_size.x);
    const float gy = screenYtoGame(point.y * screen().height / m_size.y);
    // Undoes toCanvas in reverse order: the height scale divided out after the inverse transform
    // is multiplied in before the forward one.
    const Vec3 world = m_object->localToWorld() * Vec4(gx, gy * GetCanvasYScale(), 0, 1);
    return {gameXtoScreen(world.x), gameYtoScreen(world.y)};
}

float CanvasMapping::gameXtoMap(float x) const {
    const Camera* camera = Camera::main();
    if (!camera) return 0;
    const float ortho = camera->orthographicSize, hs = float(screen().height);
    // Half the visible width is taken from the canvas aspect, while the pixel scale still comes
    // from the screen height.
    return (2 * ortho * (float(m_size.x) / float(m_size.y)) / 2 + (x - camera->object().position().x)) * hs /
           (2 * ortho);
}

float CanvasMapping::gameYtoMap(float y) const {
    const Camera* camera = Camera::main();
    if (!camera) return 0;
    const float ortho = camera->orthographicSize;
    return (ortho + (y - camera->object().position().y)) * float(screen().height) / (2 * ortho);
}

namespace {
float referenceWidth() { return screen().height < screen().width ? 1960.f : 1080.f; }
}  // namespace

float CanvasMapping::gameXtoScreen1080(float x) const {
    return referenceWidth() * gameXtoMap(x) / float(screen().width);
}

float CanvasMapping::gameYtoScreen1080(float y) const {
    const float hs = float(screen().height);
    // hs cancels out, leaving y scaled by reference width over screen width, the same factor as x.
    return gameYtoMap(y) / hs * referenceWidth() * hs / float(screen().width);
}

std::optional<IRect> CanvasMapping::screenRectOf(IRect canvasRect) const {
    // Without a valid view every corner would map to 0 and yield a small, wrong rectangle instead
    // of none.
    if (degenerate() || !view().valid) return std::nullopt;
    // The display's shading reads the neighbours of every canvas pixel.
    const IRect grown = canvasRect.grown(2);
    const float ws = float(screen().width), hs = float(screen().height);
    const Mat4 toWorld = m_object->localToWorld();
    Vec2 low(INFINITY), high(-INFINITY);
    // The object may be rotated, so any of the four corners can be the extreme one.
    for (const IVec2 corner :
         {grown.min(), grown.max(), IVec2(grown.x, grown.max().y), IVec2(grown.max().x, grown.y)}) {
        const float gx = screenXtoGame(float(corner.x) * ws / m_size.x);
        const float gy = screenYtoGame(float(corner.y) * hs / m_size.y);
        const Vec3 world = toWorld * Vec4(gx, gy * GetCanvasYScale(), 0, 1);
        const Vec2 shown(gameXtoScreen(world.x), gameYtoScreen(world.y));
        if (!std::isfinite(shown.x) || !std::isfinite(shown.y)) return std::nullopt;
        low = glm::min(low, shown);
        high = glm::max(high, shown);
    }
    // Rounds outward and adds two pixels, so partly covered pixels are included.
    return IRect::between(IVec2(glm::floor(low)) - 2, IVec2(glm::ceil(high)) + 2);
}

float getRotate(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1, dy = y2 - y1;
    if (dx == 0) return dy == 0 ? 0 : dy > 0 ? 90 : 270;
    if (dy == 0) return dx > 0 ? 0 : 180;
    // asin covers only -90 to 90, so the lines below pick the quadrant: (-1, 1) gives 45 and
    // becomes 135, (1, -1) gives -45 and becomes 315.
    const float c = std::asin(dy / std::sqrt(dx * dx + dy * dy)) / Pi * 180;
    if (dx < 0) return 180 - c;
    return dy < 0 ? c + 360 : c;
}

float lerp_angle(float angle1, float angle2, float rate) {
    const float a = std::fmod(angle1 < 0 ? angle1 + 360 : angle1, 360.f);
    // From 350 to 10, d is -340 and becomes 20, so half way is 360, returned as 0. From 10 to 350,
    // d is 340 and the turn goes back by 20 instead.
    const float d = std::fmod(angle2 + 360, 360.f) - a;
    const float result = d > 180 ? a - (360 - d) * rate : a + (d < -180 ? d + 360 : d) * rate;
    return std::fmod(result + 360, 360.f);
}

Vec2 getLinePosFloat(float angle, float length) {
    // Cosine and sine of a rounded pi leave small residues; these four values, which getRotate
    // returns exactly, avoid them.
    if (angle == 0) return {length, 0};
    if (angle == 90) return {0, length};
    if (angle == 180) return {-length, 0};
    if (angle == 270) return {0, -length};
    return {std::cos(angle * Pi / 180) * length, std::sin(angle * Pi / 180) * length};
}

float getLineLen(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

Vec2 getLinePosByAngle(float length, float angle) {
    // 6.28 falls short of a full turn by about 0.18 degrees at 360.
    const float turn = angle / 360 * 6.28f;
    return {std::cos(turn) * length, std::sin(turn) * length};
}

Vec3 RotateRound(Vec3 position, Vec3 center, Vec3 axis, float angle) {
    return center + glm::angleAxis(glm::radians(angle), glm::normalize(axis)) * (position - center);
}

}  // namespace vt
