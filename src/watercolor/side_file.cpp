/*
 * Turns watercolor particle grids into side-file bytes and back, both in memory and for the
 * controller's layers. Both writers push their fields through put() into a write callback, so a
 * byte vector and an atomic file get the same format. Loading decodes and checks the whole file
 * first, then matches entries to layers, resamples each chosen grid to its layer's present size
 * and hands it to the particle store. Standard exceptions end inside the two member functions:
 * saving then tries to remove the old side file, loading clears the particle state.
 */
#include "watercolor/side_file.h"

#include <cstring>
#include <unordered_map>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace vt {
namespace {

// Four int32 fields open an entry, 4 x 4 = 16 bytes; the decoder divides the bytes left by this to
// bound the entry count.
constexpr size_t HeaderBytes = 12, EntryHeaderBytes = 16;

// The argument's type decides how many bytes go out, so callers cast sizes and positions to
// int32_t: a bare 64-bit size_t would write 8 bytes and shift everything after it.
template <class T>
void put(std::function<void(ByteView)>& write, T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // little-endian machines only, as every supported one is
    write(ByteView(bytes, sizeof(T)));
}

/// A file cut off part-way: reported with its reason, unlike a file that is no side file at all.
struct TruncatedFile : std::runtime_error {
    TruncatedFile() : std::runtime_error("the file ends before its last entry") {}
};

// Walks the bytes from front to back. m_at must not pass the end, because the unsigned subtraction
// in left() would wrap to a huge count.
class Reader {
public:
    explicit Reader(ByteView bytes) : m_bytes(bytes) {}
    size_t left() const { return m_bytes.size() - m_at; }
    int32_t int32() {
        if (left() < 4) throw TruncatedFile();
        int32_t value;
        std::memcpy(&value, m_bytes.data() + m_at, 4);
        m_at += 4;
        return value;
    }
    // Does not compare count with left() itself; the caller does that first, as the decoder does
    // for its records.
    ByteView take(size_t count) {
        const ByteView piece = m_bytes.subspan(m_at, count);
        m_at += count;
        return piece;
    }

private:
    ByteView m_bytes;
    size_t m_at = 0;
};

}  // namespace

std::string GetWatercolorParticleAuxPath(const std::string& canvasPath) {
    return canvasPath.empty() ? "" : files::withEnding(canvasPath, ".wcp");
}

void WriteWatercolorParticleState(std::function<void(ByteView)>& write, const WatercolorParticleState& state) {
    const WatercolorParticleState safe = SafeWatercolorParticleState(state);
    for (const float value : {safe.velocity.x, safe.velocity.y, safe.water, safe.pigmentMass}) put(write, value);
}

WatercolorParticleState ReadWatercolorParticleState(ByteView bytes) {
    WatercolorParticleState state;
    // A view longer than one record is read only up to the first record's end; a shorter one
    // leaves the remaining fields as constructed.
    std::memcpy(&state, bytes.data(), std::min(bytes.size(), sizeof state));
    return SafeWatercolorParticleState(state);
}

std::vector<WatercolorParticleState> ResizeWatercolorParticleState(const std::vector<WatercolorParticleState>& source,
                                                                   int sourceWidth, int sourceHeight, int targetWidth,
                                                                   int targetHeight) {
    const size_t target = size_t(std::max(targetWidth, 0)) * size_t(std::max(targetHeight, 0));
    if (sourceWidth <= 0 || sourceHeight <= 0 || source.size() < size_t(sourceWidth) * size_t(sourceHeight))
        return std::vector<WatercolorParticleState>(target);
    // A source longer than its grid does not take this shortcut: the loop below copies the grid
    // and drops the surplus.
    if (sourceWidth == targetWidth && sourceHeight == targetHeight && source.size() == target) return source;
    std::vector<WatercolorParticleState> resized(target);
    for (int r = 0; r < targetHeight; ++r) {
        // Samples at pixel centres. From 4 rows to 2, row 0 gives 0.5 / 2 * 4 = 1 and row 1 gives
        // 3; from 2 rows to 4, the rows read 0, 0, 1, 1.
        const int sr = std::clamp(int(std::floor((r + 0.5) / targetHeight * sourceHeight)), 0, sourceHeight - 1);
        for (int c = 0; c < targetWidth; ++c) {
            const int sc =
                std::clamp(int(std::floor((c + 0.5) / std::max(targetWidth, 1) * sourceWidth)), 0, sourceWidth - 1);
            resized[size_t(r) * targetWidth + c] = source[size_t(sr) * sourceWidth + sc];
        }
    }
    return resized;
}

std::vector<WatercolorFileEntry> decodeWatercolorParticleFile(ByteView file) {
    constexpr const char* BadFile = "invalid watercolor particle file";
    constexpr const char* BadLayer = "invalid watercolor particle layer";
    Reader in(file);
    // The magic is compared before the version is read, so a foreign file of only 4 bytes counts
    // as malformed, not as cut off.
    if (in.int32() != WatercolorParticleMagic || in.int32() != WatercolorParticleVersion)
        throw WatercolorFileError(BadFile);
    const int32_t count = in.int32();
    if (count < 0) throw WatercolorFileError(BadFile);
    // Every entry needs its header at least: a count the file cannot hold is refused before anything is made.
    if (size_t(count) > in.left() / EntryHeaderBytes) throw TruncatedFile();
    std::vector<WatercolorFileEntry> entries;
    entries.resize(size_t(count));
    for (WatercolorFileEntry& entry : entries) {
        entry.layerIndex = in.int32();
        entry.width = in.int32();
        entry.height = in.int32();
        const int32_t records = in.int32();
        // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits. Zero records
        // pass with any size that is not negative, which is how a layer without state is stored.
        if (entry.width < 0 || entry.height < 0 || records < 0 ||
            (records > 0 && int64_t(records) != int64_t(entry.width) * entry.height))
            throw WatercolorFileError(BadLayer);
        // Dividing the bytes left avoids a product that could overflow, and the check comes before
        // resize() so that a false count cannot cause a large allocation.
        if (size_t(records) > in.left() / WatercolorParticleStride) throw TruncatedFile();
        entry.records.resize(size_t(records));
        const ByteView bytes = in.take(size_t(records) * WatercolorParticleStride);
        // Each view runs on to the end of the block; the record reader copies just its first
        // record.
        for (size_t i = 0; i < entry.records.size(); ++i)
            entry.records[i] = ReadWatercolorParticleState(bytes.subspan(i * WatercolorParticleStride));
    }
    return entries;
}

Bytes encodeWatercolorParticleFile(const std::vector<WatercolorFileEntry>& entries) {
    Bytes bytes;
    std::function<void(ByteView)> write = [&](ByteView piece) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    };
    put(write, WatercolorParticleMagic);
    put(write, WatercolorParticleVersion);
    put(write, int32_t(entries.size()));
    for (const WatercolorFileEntry& entry : entries) {
        for (const int32_t field : {entry.layerIndex, entry.width, entry.height, int32_t(entry.records.size())})
            put(write, field);
        for (const WatercolorParticleState& record : entry.records) WriteWatercolorParticleState(write, record);
    }
    return bytes;
}

void WatercolorSideFile::SaveWatercolorParticleStateAux(const std::string& canvasPath) {
    const std::string path = GetWatercolorParticleAuxPath(canvasPath);
    const auto& layers = m_controller.layerStack().layers();
    if (path.empty()) return;
    try {
        files::createFolder(files::folderOf(path));
        files::AtomicFile file(path);
        std::function<void(ByteView)> write = [&](ByteView piece) { file.write(piece); };
        put(write, WatercolorParticleMagic);
        put(write, WatercolorParticleVersion);
        // Layers without state are counted too, as each still gets an entry header; entry number
        // and layer position therefore stay equal.
        put(write, int32_t(layers.size()));
        for (size_t position = 0; position < layers.size(); ++position) {
            const DrawLayer& layer = *layers[position];
            const IVec2 size = layer.layer ? layer.layer->size() : IVec2(0);
            const bool valid = WatercolorParticles::hasValidState(layer);
            // The position, not the identity: the canvas file's reader numbers its layers by position, so a layer
            // that was moved or follows a dropped one is found again.
            for (const int32_t field : {int32_t(position), size.x, size.y, valid ? size.x * size.y : 0})
                put(write, field);
            if (!valid) continue;
            for (const WatercolorParticleState& record : m_controller.watercolor().readState(layer))
                WriteWatercolorParticleState(write, record);
        }
        // Reached only when every record was written; an exception on the way skips it and goes to
        // the cleanup below.
        file.commit();
    } catch (const std::exception& failure) {
        logWarning("Save watercolor particle state failed: {}", failure.what());
        // The canvas beside it has just been written anew: an older side file would wet it where it is dry.
        try {
            if (!files::isFolder(path)) files::remove(path);
        } catch (const std::exception&) {
        }
    }
}

bool WatercolorSideFile::LoadWatercolorParticleStateAux(const std::string& canvasPath) {
    WatercolorParticles& particles = m_controller.watercolor();
    const std::string path = GetWatercolorParticleAuxPath(canvasPath);
    if (path.empty() || !files::exists(path)) {
        particles.ClearWatercolorParticleState();
        return false;
    }
    try {
        // Decoding finishes before a layer is touched, so a bad file never leaves some layers
        // loaded and others not.
        const std::vector<WatercolorFileEntry> entries = decodeWatercolorParticleFile(files::read(path));
        const auto& layers = m_controller.layerStack().layers();
        // Entries are applied in file order, so a layer that several entries name ends with the last of them: only
        // that one is resampled and uploaded, and a file of many entries costs one upload per layer at most.
        std::vector<const WatercolorFileEntry*> last(layers.size(), nullptr);
        std::unordered_map<int32_t, size_t> byIndex;
        // When two layers carry the same index, try_emplace keeps the lower position.
        for (size_t position = 0; position < layers.size(); ++position)
            byIndex.try_emplace(layers[position]->index, position);
        for (size_t i = 0; i < entries.size(); ++i) {
            // An entry whose number matches no layer's index falls back to its own place in the
            // file: the entry at place 2 naming 7, with no layer 7, goes to position 2.
            const auto named = byIndex.find(entries[i].layerIndex);
            const size_t position = named != byIndex.end() ? named->second : i;
            if (position < layers.size()) last[position] = &entries[i];
        }
        for (size_t position = 0; position < layers.size(); ++position) {
            DrawLayer* layer = layers[position].get();
            const WatercolorFileEntry* entry = last[position];
            if (!entry || !layer->layer) continue;
            const IVec2 size = layer->layer->size();
            // An entry without records still uploads a grid, a zeroed one, which replaces whatever
            // state the layer had.
            particles.SetWatercolorParticleStateData(
                layer, ResizeWatercolorParticleState(entry->records, entry->width, entry->height, size.x, size.y),
                size.x, size.y);
        }
        for (size_t i = entries.size(); i < layers.size(); ++i)
            particles.ClearWatercolorParticleStateOnly(layers[i].get());
        return true;
    } catch (const WatercolorFileError&) {
        // This handler has to stand before the general one: WatercolorFileError is a
        // std::exception too and would otherwise be logged.
        particles.ClearWatercolorParticleState();
        return false;
    } catch (const std::exception& failure) {
        logWarning("Load watercolor particle state failed: {}", failure.what());
        particles.ClearWatercolorParticleState();
        return false;
    }
}

}  // namespace vt
