// The two asset bundles: the enciphered material bundle, opened once at start-up, and the brush bundle, shared by
// every canvas of the process.
#include "build_settings.h"
#include "engine/buffer_temp.h"
#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/runtime.h"

namespace vt {
namespace {

// One row of the platform table: the resource names that readBundles passes to onLoadText, and the
// line that logPlatform writes.
struct PlatformBundles {
    const char* materials;  ///< none: this platform reads no material bundle
    const char* brushes;
    const char* logLine;
};

PlatformBundles bundlesFor(PlatformKind platform) {
    switch (platform) {
        case PlatformKind::Android: return {"image0", "brushesData0", "Running on Android"};
        case PlatformKind::IPhone: return {"image1", "brushesData1", "Running on IPhonePlayer"};
        case PlatformKind::Windows: return {"image2", "brushesData2", "Running on WindowsPlayer"};
        case PlatformKind::MacOs: return {"image3", "brushesData3", "Running on OSXPlayer"};
        case PlatformKind::Other: break;
    }
    // Without a material name, readBundles skips the deciphering, so dataBytes is not filled here.
    // The brush bundle is the one Android uses.
    return {nullptr, "brushesData0", "Not running on Android Linux"};
}

}  // namespace

bool bufferTemp::AssetBundleHasAssetName(const AssetBundle& bundle, std::string_view assetName) {
    return std::ranges::any_of(bundle.assetNames(),
                               [&](const std::string& each) { return lowerCase(each) == lowerCase(assetName); });
}

// One of the three names is enough, whatever its letter case. A null bundle gives false, so
// callers may pass an unchecked pointer.
bool bufferTemp::LooksLikeMapBundle(const AssetBundle* bundle) {
    return bundle && (AssetBundleHasAssetName(*bundle, "map_test") || AssetBundleHasAssetName(*bundle, "blendTest_a") ||
                      AssetBundleHasAssetName(*bundle, "layerBlend"));
}

AssetBundlePtr bufferTemp::FindLoadedBrushesBundle() {
    for (const AssetBundlePtr& open : AssetBundle::allOpen()) {
        if (LooksLikeBrushesBundle(open.get())) return open;
    }
    return nullptr;
}

AssetBundlePtr bufferTemp::FindLoadedMapBundle() {
    for (const AssetBundlePtr& open : AssetBundle::allOpen()) {
        if (LooksLikeMapBundle(open.get())) return open;
    }
    return nullptr;
}

bool bufferTemp::LooksLikeBrushesBundle(const AssetBundle* bundle) {
    // The material test comes first, so a material bundle that also holds names ending in "info"
    // is not taken for the brush bundle.
    if (!bundle || LooksLikeMapBundle(bundle)) return false;
    const std::vector<std::string> names = bundle->assetNames();
    const auto isInfo = [](const std::string& name) { return lowerCase(name).ends_with("info"); };
    // Needs at least one name ending in "info" and at least one that does not: {"Ink", "InkInfo"}
    // passes, {"InkInfo"} alone fails, and so does an empty list, since any_of finds nothing in
    // it.
    return std::ranges::any_of(names, isInfo) && !std::ranges::all_of(names, isInfo);
}

// Tries the cheapest source first: the bundle already shared, then an open one that looks right,
// and only then the bytes. It counts no reference itself; the caller hands the result to
// SetSharedBrushesList for that. After a failed open it searches the open bundles once more, and
// the result may be null.
AssetBundlePtr bufferTemp::LoadSharedBrushesBundle(const Bytes& bytes) {
    if (s_sharedBrushesList) return s_sharedBrushesList;
    if (AssetBundlePtr open = FindLoadedBrushesBundle()) return open;
    try {
        return AssetBundle::open(bytes);
    } catch (const std::exception& failure) {
        logWarning("Load brushes AssetBundle failed: {}", failure.what());
        return FindLoadedBrushesBundle();
    }
}

AssetBundlePtr bufferTemp::LoadTransientMapBundle(const Bytes& bytes, bool& shouldUnload) {
    // Cleared before any return, so a bundle that was found, or a failed open, reports false. It
    // turns true only for a non-null bundle opened from these bytes, which is the one case where
    // drawImage_f lets go of it early.
    shouldUnload = false;
    if (AssetBundlePtr open = FindLoadedMapBundle()) return open;  // another owner's: not ours to unload
    try {
        AssetBundlePtr opened = AssetBundle::open(bytes);
        shouldUnload = opened != nullptr;
        return opened;
    } catch (const std::exception& failure) {
        logWarning("Load map AssetBundle failed: {}", failure.what());
        return FindLoadedMapBundle();
    }
}

std::optional<Bytes> bufferTemp::onLoadText(std::string_view str) { return resources().bytes(str); }

std::vector<TexturePtr> bufferTemp::onLoadTextues(std::string_view str) {
    std::vector<TexturePtr> textures;
    for (const std::string& name : resources().textureNames(str))
        textures.push_back(resources().texture(fmt::format("{}/{}", str, name)));
    return textures;
}

TexturePtr bufferTemp::onLoadTextue(std::string_view str) {
    resources().texture(str);
    return nullptr;
}

std::vector<Bytes> bufferTemp::onLoadTexts(std::string_view str) {
    std::vector<Bytes> texts;
    // The names are relative to the folder, so each is joined to it again before loading. An entry
    // that yields no bytes is skipped, which means the result can be shorter than the name list
    // and its positions need not match it.
    for (const std::string& name : resources().bytesNames(str)) {
        if (std::optional<Bytes> text = onLoadText(fmt::format("{}/{}", str, name))) texts.push_back(std::move(*text));
    }
    return texts;
}

// Swaps this canvas's brush bundle and keeps the process-wide count at one per registered canvas.
// Two canvases that set the same bundle bring the count to 2. Null just releases the old one.
void bufferTemp::SetSharedBrushesList(const AssetBundlePtr& bundle) {
    // Setting the bundle this canvas is already registered for must not count it a second time, as
    // the release takes off only one.
    if (bundle && m_registeredSharedBrushesList && bundle == m_brushesList) return;
    ReleaseSharedBrushesList();
    m_brushesList = bundle;
    if (!bundle) return;
    // The first bundle set becomes the shared one. While it stays so, a canvas given a different
    // bundle keeps that for itself, uncounted and unregistered.
    if (!s_sharedBrushesList) s_sharedBrushesList = bundle;
    if (bundle == s_sharedBrushesList) {
        ++s_sharedBrushesListRefCount;
        m_registeredSharedBrushesList = true;
    }
}

void bufferTemp::ReleaseSharedBrushesList() {
    // Only a canvas that added to the count may take from it. The flag is cleared below, so a
    // second call in a row changes nothing.
    if (m_registeredSharedBrushesList && m_brushesList && m_brushesList == s_sharedBrushesList) {
        const int before = s_sharedBrushesListRefCount;
        s_sharedBrushesListRefCount = std::max(before - 1, 0);
        // From 2 the count falls to 1 and the shared bundle stays; from 1 it falls to 0 and the
        // static pointer is dropped, so that the next bundle set can become the shared one.
        if (before <= 1) s_sharedBrushesList = nullptr;
    }
    m_brushesList = nullptr;
    m_registeredSharedBrushesList = false;
}

// A "color" texture in the material bundle wins over this file in either order: takeMaterials
// overwrites the table loaded here, and a table already taken makes this return at once.
void bufferTemp::loadColorBlendTable() {
    if (m_brush.m_colorBlend) return;  // once: every canvas shares it
    try {
        const Bitmap table = Bitmap::decode(files::read(files::shareFolder() + "/baked/color_blend.png"));
        m_brush.m_colorBlend = makeTexture(table, {.wrap = Wrap::Clamp, .filter = Filter::Linear});
    } catch (const std::exception& failure) {
        logWarning("the colour blend table could not be read, so paint mixes by channels: {}", failure.what());
    }
}

void bufferTemp::logPlatform() { logInfo("{}", bundlesFor(environment().platform).logLine); }

void bufferTemp::readBundles() {
    const PlatformBundles names = bundlesFor(environment().platform);
    logPlatform();
    // A non-zero draw_image marks a preview canvas, which stops after the log line and reads
    // neither bundle here.
    if (draw_image) return;
    if (names.materials) {
        if (const std::optional<Bytes> stored = onLoadText(names.materials); stored && !stored->empty()) {
            try {
                // If deciphering throws, the assignment never happens and dataBytes keeps its
                // earlier state; the brush bundle below is still read.
                dataBytes = Decipher(*stored, build::ResourceKey);
            } catch (const std::exception& failure) {
                logWarning("the material bundle cannot be deciphered: {}", failure.what());
            }
        }
    }
    if (const std::optional<Bytes> brushes = onLoadText(names.brushes); brushes && !brushes->empty()) {
        // Loading finds or opens the bundle and setting registers this canvas as a user of it. A
        // null result leaves the canvas without a brush bundle.
        SetSharedBrushesList(LoadSharedBrushesBundle(*brushes));
        logInfo("load: dataBytes");
    }
}

// Spreads over several frames: it yields once, then polls until other code moves the handshake off
// Idle. The canvas must exist by then, because takeMaterials writes into m_canvas.
Routine bufferTemp::drawImage_f() {
    // The deciphered bytes are the bundle as it was packed: there is nothing more to complete before it is opened.
    logPlatform();
    co_await nextFrame();
    // Waits for the start-up to reach its handshake, then takes the materials out of the bundle.
    while (code == Handshake::Idle) co_await nextFrame();
    logInfo("{} code {}", int(code), dataBytes ? dataBytes->size() : 0);
    try {
        // Bytes that are not a bundle still go to the opener, which falls back to a material bundle already open.
        bool shouldUnload = false;
        AssetBundlePtr bundle = LoadTransientMapBundle(*dataBytes, shouldUnload);
        takeMaterials(bundle.get());
        // What was taken outlives the bundle; one that another part of the application opened stays open.
        if (shouldUnload) bundle.reset();
    } catch (const std::exception& failure) {
        logWarning("Load map AssetBundle failed: {}", failure.what());
    }
    code = Handshake::MaterialsTaken;  // whatever happened, the start-up must not wait for ever
}

void bufferTemp::takeMaterials(const AssetBundle* bundle) {
    if (!bundle) return;
    // Replaces a material only when the bundle has one of that name. A missing "layerBlend", for
    // example, leaves the canvas with the layer material it was built with.
    const auto take = [&](const char* name, MaterialPtr& into) {
        if (MaterialPtr material = bundle->material(name)) into = material;
    };
    take("map_test", m_map_material_a);
    take("map", m_map_material_b);
    take("blendTest_a", m_canvas->mat);
    take("layerBlend", m_canvas->m_layerMat);
    take("test", m_canvas->m_fillMat);
    if (TexturePtr table = bundle->texture("color")) m_brush.m_colorBlend = table;
    // Runs even when "map_test" was not in the bundle; the paper material is then whatever
    // m_map_material_a held before.
    m_paper_mat = m_map_material_a;
}

}  // namespace vt
