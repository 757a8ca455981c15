// Zip archives in memory. Failures throw std::runtime_error.
#pragma once

#include <memory>
#include <string>

#include "platform/core/bytes.h"

struct zip;

namespace vt {

struct ArchiveEntry {
    std::string name;
    Bytes content;
};

/// Deflates every entry at the strongest level.
Bytes writeArchive(std::span<const ArchiveEntry> entries);

class ArchiveReader {
public:
    explicit ArchiveReader(Bytes bytes);

    /// Entry names as stored, in archive order. They come from outside: never use one as a path.
    const std::vector<std::string>& names() const { return m_names; }
    /// The unpacked size the archive claims for an entry: a claim, not a promise.
    uint64_t declaredSize(size_t index) const;
    /// Unpacks an entry, giving up as soon as it grows beyond `limit` bytes, whatever size it claims.
    Bytes read(size_t index, size_t limit) const;

private:
    Bytes m_bytes;
    std::unique_ptr<::zip, void (*)(::zip*)> m_archive;
    std::vector<std::string> m_names;
};

}  // namespace vt
