#pragma once

#include <optional>

#include "platform/core/archive.h"
#include "platform/gpu/material.h"

namespace vt {

/// A zip of texts (".json", ".bytes"), textures (".png") and materials (".mat"). It is open while anyone holds it.
/// Assets are named by their file name without folder and extension, in any case.
class AssetBundle {
public:
    /// Throws std::runtime_error when the bytes are no bundle.
    static std::shared_ptr<AssetBundle> open(Bytes bytes);
    /// The open bundles, oldest first.
    static std::vector<std::shared_ptr<AssetBundle>> allOpen();

    std::vector<std::string> assetNames() const;
    std::vector<std::string> textNames() const;

    std::optional<std::string> text(std::string_view name) const;
    /// Null when missing. What is taken out outlives the bundle.
    TexturePtr texture(std::string_view name) const;
    MaterialPtr material(std::string_view name) const;

private:
    explicit AssetBundle(Bytes bytes) : m_archive(std::move(bytes)) {}
    std::optional<Bytes> read(std::string_view name, std::string_view extension) const;

    ArchiveReader m_archive;
};

using AssetBundlePtr = std::shared_ptr<AssetBundle>;

}  // namespace vt
