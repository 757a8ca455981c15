// The application's named resources: the files under assets/resources and baked/resources, by path without extension.
// A name is only ever looked up in that index, so one that comes from a user's file cannot reach any other file.
#pragma once

#include <optional>

#include "platform/gpu/material.h"

namespace vt {

class Resources {
public:
    Resources();

    /// A ".bytes" file.
    std::optional<Bytes> bytes(std::string_view name) const;
    /// A ".png" picture (tiling) or an ".svg" icon (clamped), with mipmaps, loaded once and shared. Null when missing.
    TexturePtr texture(std::string_view name);
    /// The names of the textures directly in a folder, without the folder, sorted.
    std::vector<std::string> textureNames(std::string_view folder) const;
    /// The names of the ".bytes" files directly in a folder, without the folder, sorted.
    std::vector<std::string> bytesNames(std::string_view folder) const;
    /// A fresh material from a ".mat" file. Null when missing.
    MaterialPtr material(std::string_view name);

    /// A material from the text of a ".mat" file, which is JSON:
    /// {"shader": PATH, "parameters": [{"name": NAME, "value": [UP TO FOUR NUMBERS]} or {"name": NAME, "texture":
    /// RESOURCE}]}
    MaterialPtr parseMaterial(std::string_view text);

private:
    std::vector<std::string> names(std::string_view folder, std::initializer_list<std::string_view> extensions) const;
    const std::string* find(std::string_view name, std::string_view extension) const;

    std::map<std::string, std::string> m_paths;  ///< by name with extension
    std::map<std::string, TexturePtr, std::less<>> m_textures;
};

}  // namespace vt
