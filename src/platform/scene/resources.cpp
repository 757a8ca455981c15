/*
 * Walks two resource folders once, at construction, into a map from relative path to full path,
 * and answers each later lookup by name from that map. Textures are kept after their first
 * successful load, while bytes and materials are read from disk on each request. Parsing a
 * material also looks up the textures it names, so it can fill the texture cache.
 */
#include "platform/scene/resources.h"

#include <fmt/core.h>

#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace vt {
namespace {

/// Enough for a tool button on the densest screen; mipmaps serve the smaller sizes.
constexpr int IconPixels = 192;

// A non-empty texture decides the form: the parameter is then a texture and value is ignored.
struct StoredParameter {
    std::string name;
    std::vector<float> value;
    std::string texture;
    VT_FIELDS(name, value, texture)
};

struct StoredMaterial {
    std::string shader;
    std::vector<StoredParameter> parameters;
    VT_FIELDS(shader, parameters)
};

}  // namespace

Resources::Resources() {
    for (const char* folder : {"/assets/resources", "/baked/resources"}) {
        const std::filesystem::path root = files::shareFolder() + folder;
        // With an error code, a folder that does not exist gives an empty walk instead of an
        // exception.
        std::error_code missing;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, missing)) {
            // The key keeps subfolders and extension, as in "icons/pen.svg". A baked file replaces
            // an asset with the same key, because its folder is walked second.
            if (entry.is_regular_file()) m_paths[entry.path().lexically_relative(root)] = entry.path();
        }
    }
}

// The pointer stays good as long as the Resources object does, since the map is not changed after
// construction.
const std::string* Resources::find(std::string_view name, std::string_view extension) const {
    const auto found = m_paths.find(fmt::format("{}{}", name, extension));
    return found == m_paths.end() ? nullptr : &found->second;
}

std::optional<Bytes> Resources::bytes(std::string_view name) const {
    const std::string* path = find(name, ".bytes");
    return path ? std::optional(files::read(*path)) : std::nullopt;
}

TexturePtr Resources::texture(std::string_view name) {
    if (const auto loaded = m_textures.find(name); loaded != m_textures.end()) return loaded->second;
    // When both exist, the picture wins and the icon is not read.
    const std::string *picture = find(name, ".png"), *icon = find(name, ".svg");
    if (!picture && !icon) return nullptr;
    TexturePtr texture;
    try {
        texture = picture ? makeTexture(Bitmap::decode(files::read(*picture)), {.wrap = Wrap::Repeat, .mipmaps = true})
                          : makeTexture(Bitmap::fromSvg(files::read(*icon), IconPixels), {.mipmaps = true});
    } catch (const std::exception& failure) {
        // A file that is not a picture is no texture: whoever lists the folder skips it.
        logWarning("the resource {} is not a picture: {}", name, failure.what());
        // A failure is not remembered, so the next request for this name reads the file and logs
        // again.
        return nullptr;
    }
    texture->name = files::stem(picture ? *picture : *icon);
    return m_textures[std::string(name)] = texture;
}

std::vector<std::string> Resources::names(std::string_view folder,
                                          std::initializer_list<std::string_view> extensions) const {
    std::vector<std::string> found;
    for (const auto& entry : m_paths) {
        const std::string& name = entry.first;
        const bool kind = std::ranges::any_of(extensions, [&](std::string_view e) { return name.ends_with(e); });
        // Only files directly in the folder count; those in its subfolders are left out.
        if (kind && files::folderOf(name) == folder) found.push_back(files::stem(name));
    }
    return found;
}

std::vector<std::string> Resources::textureNames(std::string_view folder) const {
    return names(folder, {".png", ".svg"});
}

std::vector<std::string> Resources::bytesNames(std::string_view folder) const { return names(folder, {".bytes"}); }

MaterialPtr Resources::material(std::string_view name) {
    const std::string* path = find(name, ".mat");
    return path ? parseMaterial(files::readText(*path)) : nullptr;
}

MaterialPtr Resources::parseMaterial(std::string_view text) {
    auto stored = json::parse<StoredMaterial>(text);
    // The text may come from a bundle: the shader it names must be one of ours, not any file on the disk.
    const std::string shader = files::normalized(stored.shader);
    // The last comparison accepts only a path that is already in its normalized form.
    if (shader.empty() || shader.starts_with('/') || shader.starts_with("..") || shader != stored.shader)
        throw std::runtime_error("a material names the shader \"" + stored.shader + "\", which is not one of ours");
    const MaterialPtr material = makeMaterial(stored.shader);
    for (auto& [name, value, textureName] : stored.parameters) {
        // Missing numbers become 0 and extra ones are dropped: [0.5] gives (0.5, 0, 0, 0).
        value.resize(4);
        textureName.empty() ? material->set(name, Vec4(value[0], value[1], value[2], value[3]))
                            : material->set(name, texture(textureName));
    }
    return material;
}

}  // namespace vt
