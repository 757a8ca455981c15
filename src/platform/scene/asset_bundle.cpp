/*
 * Finds assets in a zip archive by bare name and turns them into texts, textures or materials. The
 * getters go through read(), which walks the entry list and unpacks the first match; the bundle
 * keeps no decoded result, so each call does the work again. A process-wide list of weak pointers
 * records the open bundles without keeping them alive. Materials are parsed by the current
 * Runtime's resources, so a Runtime must exist by then.
 */
#include "platform/scene/asset_bundle.h"

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/runtime.h"

namespace vt {
namespace {

constexpr size_t MaxAssetBytes = 64 << 20;

std::vector<std::weak_ptr<AssetBundle>> s_open;

}  // namespace

AssetBundlePtr AssetBundle::open(Bytes bytes) {
    const AssetBundlePtr bundle(new AssetBundle(std::move(bytes)));
    // Expired entries are dropped only here, which is why allOpen() has to skip them too.
    std::erase_if(s_open, [](const auto& other) { return other.expired(); });
    s_open.push_back(bundle);
    return bundle;
}

std::vector<AssetBundlePtr> AssetBundle::allOpen() {
    std::vector<AssetBundlePtr> bundles;
    for (const auto& bundle : s_open) {
        if (!bundle.expired()) bundles.push_back(bundle.lock());
    }
    return bundles;
}

std::vector<std::string> AssetBundle::assetNames() const {
    std::vector<std::string> names;
    for (const std::string& entry : m_archive.names()) names.push_back(files::stem(entry));
    return names;
}

std::vector<std::string> AssetBundle::textNames() const {
    std::vector<std::string> names;
    for (const std::string& entry : m_archive.names()) {
        if (entry.ends_with(".json") || entry.ends_with(".bytes")) names.push_back(files::stem(entry));
    }
    return names;
}

// Folders are ignored, so "a/Icon.png" and "b/icon.png" both answer to "icon" and the earlier
// entry wins. The extension, unlike the name, must match in case.
std::optional<Bytes> AssetBundle::read(std::string_view name, std::string_view extension) const {
    for (size_t i = 0; i < m_archive.names().size(); ++i) {
        const std::string& entry = m_archive.names()[i];
        if (entry.ends_with(extension) && lowerCase(files::stem(entry)) == lowerCase(name))
            return m_archive.read(i, MaxAssetBytes);
    }
    return std::nullopt;
}

std::optional<std::string> AssetBundle::text(std::string_view name) const {
    for (const char* extension : {".json", ".bytes"}) {
        if (const auto bytes = read(name, extension)) return std::string(asText(*bytes));
    }
    return std::nullopt;
}

TexturePtr AssetBundle::texture(std::string_view name) const {
    const auto bytes = read(name, ".png");
    return bytes ? makeTexture(Bitmap::decode(*bytes), {.mipmaps = true}) : nullptr;
}

MaterialPtr AssetBundle::material(std::string_view name) const {
    const auto bytes = read(name, ".mat");
    return bytes ? resources().parseMaterial(asText(*bytes)) : nullptr;
}

}  // namespace vt
