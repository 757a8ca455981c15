/*
 * Turns a tree of scene objects into rectangles to draw and to hit. collect() brings the layout up
 * to date, then walks the active objects parent first, which gives a back to front list of
 * graphics with pixel rectangles and clips. prepare() filters that list into m_items and render()
 * draws those, so a change shows only after the next prepare(). raycast() reads the same list
 * backwards, which keeps what the pointer meets in step with what is drawn.
 */
#include "platform/ui/canvas.h"

#include "platform/gpu/draw.h"
#include "platform/runtime.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"

namespace vt {
namespace {

// Rounds the two edges, not a position and a size, so that neighbours sharing an edge share it in
// pixels too: at scale 1.5 an edge at 20.4 becomes 31 for both. The inner max turns a negative
// size into an empty rectangle.
IRect toPixels(Rect rect, float scale) {
    const IVec2 min(glm::round(rect.min() * scale)), max(glm::round(rect.max() * scale));
    return IRect::between(min, glm::max(min, max));
}

bool isRoot(const UiCanvas& canvas) {
    const SceneObject* parent = canvas.object().parent();
    return !parent || !parent->getInParents<UiCanvas>();
}

void collectFrom(SceneObject& object, float scale, std::optional<IRect> clip, std::vector<UiCanvas::Shown>& shown) {
    if (!object.activeInHierarchy() || object.isDoomed()) return;
    const RectTransform* rect = object.get<RectTransform>();
    const Mask* mask = object.get<Mask>();
    const bool masking = mask && mask->isLive() && rect;
    if (Graphic* graphic = object.get<Graphic>(); graphic && graphic->isLive()) {
        // A hidden mask graphic is still listed, so that raycast() can hit it. It gets the clip
        // from above, since its own rectangle narrows the clip only for its children.
        const bool drawn = !masking || mask->showMaskGraphic;
        shown.push_back({graphic, toPixels(rect->canvasRect(), scale), clip, drawn});
    }
    if (masking) {
        const IRect own = toPixels(rect->canvasRect(), scale);
        clip = clip ? clip->intersection(own) : own;
    }
    for (size_t i = 0; i < object.children().size(); ++i) collectFrom(*object.children()[i], scale, clip, shown);
}

}  // namespace

void UiCanvas::onCreate() {
    RectTransform& rect = object().getOrAdd<RectTransform>();
    rect.pivot = Vec2(0);
    rect.m_canvas = this;
}

float UiCanvas::scaleFactor() const {
    const CanvasScaler* scaler = object().get<CanvasScaler>();
    const float factor = scaler && scaler->isLive() ? scaler->factorFor(screen().size()) : 1;
    // size() and the pixel to unit conversion of the controls divide by this, so a factor that is
    // zero, negative, tiny or not finite becomes 1.
    return std::isfinite(factor) && factor > 0.001f ? factor : 1;
}

Vec2 UiCanvas::size() const { return Vec2(screen().size()) / scaleFactor(); }

std::vector<UiCanvas::Shown> UiCanvas::collect() {
    rebuildLayout(object());
    std::vector<Shown> shown;
    const float scale = scaleFactor();
    collectFrom(object(), scale, std::nullopt, shown);
    return shown;
}

void UiCanvas::prepare() {
    std::vector<Item> items;
    const float scale = scaleFactor();
    for (const Shown& shown : collect()) {
        if (!shown.drawn || shown.pixels.empty() || (shown.clip && shown.clip->intersection(shown.pixels).empty()))
            continue;
        Graphic& graphic = *shown.graphic;
        const Color color = graphic.drawnColor();
        if (color.a <= 0 && !graphic.material) continue;
        float drawnScale = scale;
        if (const Text* text = dynamic_cast<const Text*>(&graphic)) {
            // An empty text draws nothing, not a plain rectangle of its colour.
            if (text->text.empty()) continue;
            // A text on a scaled object is set at the size it is shown, so that it stays sharp.
            const RectTransform* rect = graphic.object().get<RectTransform>();
            if (rect && rect->size().y > 0.001f) {
                // A text 20 units high that covers 60 pixels is set at scale 3, whatever the
                // canvas scale is.
                const float shownScale = float(shown.pixels.size().y) / rect->size().y;
                if (std::isfinite(shownScale) && shownScale > 0.01f) drawnScale = shownScale;
            }
        }
        TexturePtr picture = graphic.picture(shown.pixels.size(), drawnScale);
        items.push_back({shown.pixels, shown.clip, std::move(picture), graphic.material, color});
    }
    setVisible(m_items, std::move(items));
}

void UiCanvas::render(IVec2 targetSize) {
    static const MaterialPtr plain = makeMaterial("ui/image.frag");
    Parameters perDraw;
    perDraw.set("u_targetSize", Vec2(targetSize));
    for (const Item& item : m_items) {
        perDraw.set("u_rect", item.pixels);
        perDraw.set("_Color", item.color);
        perDraw.set("_MainTex", item.picture);
        gpu::setClip(item.clip);
        gpu::draw(*m_quad, item.material ? *item.material : *plain, &perDraw, nullptr);
    }
    gpu::setClip(std::nullopt);
}

float CanvasScaler::factorFor(IVec2 screenSize) const {
    if (mode == Mode::ConstantPixelSize) return scaleFactor;
    const Vec2 ratio = Vec2(screenSize) / glm::max(referenceResolution, Vec2(1));
    // With a reference of 800 by 600, a 1600 by 600 screen and a match of 0.5, the logarithms 1
    // and 0 blend to 0.5, a factor of about 1.41. A screen side of zero gives 0 or NaN here, which
    // UiCanvas::scaleFactor() replaces by 1.
    return std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), clamp01(matchWidthOrHeight)));
}

std::vector<Graphic*> GraphicRaycaster::raycast(Vec2 screenPoint) {
    std::vector<Graphic*> hits;
    UiCanvas* canvas = object().get<UiCanvas>();
    if (!canvas || !canvas->isLive()) return hits;
    const IVec2 pixel(glm::floor(screenPoint));
    const auto inside = [&](IRect rect) {
        // The whole pixel must lie inside: a rectangle from 10 to 20 holds pixels 10 to 19.
        return rect.intersection({pixel.x, pixel.y, 1, 1}) == IRect{pixel.x, pixel.y, 1, 1};
    };
    for (const UiCanvas::Shown& shown : canvas->collect()) {
        if (shown.graphic->raycastTarget && inside(shown.pixels) && (!shown.clip || inside(*shown.clip)))
            hits.push_back(shown.graphic);
    }
    std::ranges::reverse(hits);
    return hits;
}

std::vector<UiCanvas*> canvasesFrontFirst() {
    std::vector<UiCanvas*> canvases = scene().all<UiCanvas>();
    // Nested canvases are left out because the walk from their root already lists their graphics.
    std::erase_if(canvases, [](const UiCanvas* canvas) { return !isRoot(*canvas); });
    std::ranges::stable_sort(canvases, std::greater<>(), &UiCanvas::sortingOrder);
    return canvases;
}

std::vector<Graphic*> raycastInterface(Vec2 screenPoint) {
    std::vector<Graphic*> hits;
    for (UiCanvas* canvas : canvasesFrontFirst()) {
        GraphicRaycaster* tester = canvas->object().get<GraphicRaycaster>();
        // A canvas without a live tester is passed over, and does not hide the canvases behind it
        // from the pointer.
        if (!tester || !tester->isLive()) continue;
        for (Graphic* graphic : tester->raycast(screenPoint)) hits.push_back(graphic);
    }
    return hits;
}

void rebuildLayout(SceneObject& root) {
    if (!root.activeInHierarchy()) return;
    // Parents are laid out before their children, whose rectangles can depend on them. The scroll
    // view comes last, because its content must have its final size before it can be held in view.
    layOut(root);
    for (size_t i = 0; i < root.children().size(); ++i) rebuildLayout(*root.children()[i]);
    if (ScrollView* scroll = root.get<ScrollView>(); scroll && scroll->isLive()) scroll->keepContentInView();
}

}  // namespace vt
