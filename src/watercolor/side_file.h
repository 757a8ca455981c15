// The ".wcp" side file: each layer's watercolor particle grid beside its canvas file, so that a reopened painting
// is still wet where it was wet. Little-endian, no padding:
//   int32 magic "WCP1", int32 version 10, int32 entry count, then per entry, bottom layer first:
//   int32 layer position, int32 width, int32 height, int32 record count (width x height, or 0 without state),
//   then the records, 16 bytes each, row by row: float velocity x, velocity y, water, pigment.
// Every record passes the same clamp on the way out and in.
#pragma once

#include <functional>
#include <stdexcept>

#include "engine/buffer_temp.h"

namespace vt {

inline constexpr int32_t WatercolorParticleMagic = 0x31504357;
inline constexpr int32_t WatercolorParticleVersion = 10;

/// The file is not one: its header or an entry is malformed. Not logged; the state is cleared.
struct WatercolorFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WatercolorFileEntry {
    int32_t layerIndex = -1;
    int32_t width = 0, height = 0;
    std::vector<WatercolorParticleState> records;  ///< width x height, or none
};

/// The side file of a canvas file: its path with the extension ".wcp"; empty for an empty path.
std::string GetWatercolorParticleAuxPath(const std::string& canvasPath);
void WriteWatercolorParticleState(std::function<void(ByteView)>& write, const WatercolorParticleState& state);
WatercolorParticleState ReadWatercolorParticleState(ByteView bytes);
/// Nearest-neighbour resampling; a source that is missing or too short gives zeroed records.
std::vector<WatercolorParticleState> ResizeWatercolorParticleState(const std::vector<WatercolorParticleState>& source,
                                                                   int sourceWidth, int sourceHeight, int targetWidth,
                                                                   int targetHeight);
/// The whole file checked before anything is made: every count against the bytes that are really there. A file that
/// is not a side file throws WatercolorFileError; one cut off part-way throws std::runtime_error saying so.
std::vector<WatercolorFileEntry> decodeWatercolorParticleFile(ByteView file);
Bytes encodeWatercolorParticleFile(const std::vector<WatercolorFileEntry>& entries);

/// Writes and reads the side file of the controller's layers.
class WatercolorSideFile {
public:
    explicit WatercolorSideFile(bufferTemp& controller) : m_controller(controller) {}

    /// Replaces the file atomically; a failure is logged and the canvas save goes on.
    void SaveWatercolorParticleStateAux(const std::string& canvasPath);
    /// True when read; otherwise every layer's state is cleared and the canvas stays as loaded.
    bool LoadWatercolorParticleStateAux(const std::string& canvasPath);

private:
    bufferTemp& m_controller;
};

}  // namespace vt
