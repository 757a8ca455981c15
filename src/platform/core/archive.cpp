/*
 * Packs and unpacks zip archives with libzip, without touching the disk. Writing lets libzip build
 * the archive in a memory source and then reads that source back out; reading opens the caller's
 * bytes and unpacks entries on demand. Both ways end in the same chunked read loop. Most of the
 * care goes into ownership, since libzip takes over sources and archives only when a call
 * succeeds.
 */
#include "platform/core/archive.h"

#include <zip.h>

#include <stdexcept>

namespace vt {
namespace {

using Source = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>;

// The bytes are neither copied nor freed by libzip, so they must outlive the source.
Source sourceOver(ByteView bytes) {
    return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

// On success there are two references, one for the archive and one for the caller's `Source`, so
// each can let go on its own. On failure nothing was taken over and the caller still frees the
// source.
zip_t* openArchive(const Source& source, int flags) {
    zip_t* archive = source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr;
    if (!archive) throw std::runtime_error("not a zip archive");
    zip_source_keep(source.get());  // the archive has taken over one reference
    return archive;
}

// `read` returns the number of bytes it delivered, 0 at the end and a negative number on failure.
template <class Read>
Bytes readAll(Read read, size_t limit) {
    Bytes content;
    uint8_t chunk[1 << 16];
    while (const zip_int64_t count = read(chunk, sizeof chunk)) {
        if (count < 0) throw std::runtime_error("damaged zip entry");
        // Checked before the chunk is added, so `content` never exceeds the limit. With a limit of
        // 100000, a second full chunk would make 131072 bytes and throws while 65536 are held.
        if (content.size() + count > limit) throw std::runtime_error("zip entry is too large");
        content.insert(content.end(), chunk, chunk + count);
    }
    return content;
}

}  // namespace

Bytes writeArchive(std::span<const ArchiveEntry> entries) {
    const Source memory = sourceOver({});
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive(openArchive(memory, ZIP_TRUNCATE), zip_discard);
    for (const ArchiveEntry& entry : entries) {
        Source content = sourceOver(entry.content);
        const zip_int64_t index = zip_file_add(archive.get(), entry.name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
        if (index < 0) throw std::runtime_error(zip_strerror(archive.get()));
        // The archive owns the source from here on; freeing it here as well would free it twice.
        // Its bytes are read only in zip_close, so `entries` must stay alive until then.
        content.release();
        constexpr zip_uint32_t SmallestDeflate = 9;
        if (zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, SmallestDeflate) < 0)
            throw std::runtime_error(zip_strerror(archive.get()));
    }
    if (zip_close(archive.get()) < 0) throw std::runtime_error(zip_strerror(archive.get()));
    // A successful zip_close has already freed the archive. After a failed one it is still open,
    // and the deleter discards it.
    archive.release();

    // libzip leaves no archive behind when there are no entries, so an empty `entries` ends in
    // this throw.
    if (zip_source_open(memory.get()) < 0) throw std::runtime_error("empty zip archive");
    return readAll([&](void* to, size_t count) { return zip_source_read(memory.get(), to, count); }, SIZE_MAX);
}

// The archive reads from `m_bytes` for as long as it lives, so that member must stay declared
// before `m_archive`: it is then filled first and destroyed last.
ArchiveReader::ArchiveReader(Bytes bytes)
    : m_bytes(std::move(bytes)), m_archive(openArchive(sourceOver(m_bytes), ZIP_RDONLY), zip_discard) {
    for (zip_int64_t i = 0; i < zip_get_num_entries(m_archive.get(), 0); ++i) {
        const char* name = zip_get_name(m_archive.get(), i, 0);
        // A missing name still takes its place as empty text, which keeps positions in `m_names`
        // equal to archive indexes.
        m_names.emplace_back(name ? name : "");
    }
}

uint64_t ArchiveReader::declaredSize(size_t index) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive.get(), index, 0, &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw std::runtime_error(zip_strerror(m_archive.get()));
    return stat.size;
}

Bytes ArchiveReader::read(size_t index, size_t limit) const {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(m_archive.get(), index, 0),
                                                                 zip_fclose);
    if (!file) throw std::runtime_error(zip_strerror(m_archive.get()));
    return readAll([&](void* to, size_t count) { return zip_fread(file.get(), to, count); }, limit);
}

}  // namespace vt
